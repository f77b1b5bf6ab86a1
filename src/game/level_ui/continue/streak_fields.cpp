/*
 * Fills the win streak warnings with the state of the streak that their data names. The base class
 * finds the streak through WinStreakSystem, and the golden field narrows it to its own kind to
 * show the count as text and as a filled bar.
 */
#include "game/level_ui/continue/streak_fields.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_system.h"

REGISTER_TYPE(WinStreakCustomField);
REGISTER_TYPE(GoldenStreakCustomField);

void WinStreakCustomField::Describe(Fields& fields) {
    fields.Required("streakType", streakType);
}

const Ref<WinStreakBase>& WinStreakCustomField::WinStreakBase() {
    if (!winStreak) {
        winStreak = WinStreakSystem::Instance()->GetWinStreak(streakType);
    }
    return winStreak;
}

Ref<GoldenStreak> GoldenStreakCustomField::GoldenStreak() {
    // The leading colons pick the class, since the plain name means this method here.
    return WinStreakBase().As<::GoldenStreak>();
}

void GoldenStreakCustomField::Describe(Fields& fields) {
    WinStreakCustomField::Describe(fields);
    fields.Required("countText", countText);
    fields.Required("filledImage", filledImage);
    fields.Required("pieceLayout", pieceLayout);
}

void GoldenStreakCustomField::Initialize() {
    const Ref<::GoldenStreak> streak = GoldenStreak();
    const int maxLevel = streak->MaxStreakLevel();
    countText->SetText(Progress(streak->StreakCount(), maxLevel));
    // Divided as floats, because 1 of 3 would be 0 in whole numbers.
    filledImage->SetFillAmount(static_cast<float>(streak->StreakCount()) / static_cast<float>(maxLevel));
    ContinuePanelCustomField::Initialize();
}

void GoldenStreakCustomField::Start() {
    // Copies join the end while model walks from the front, so the pattern repeats: two pieces A
    // and B grow to A B A B and so on. A full layout gets none.
    for (int model = 0; pieceLayout->ChildCount() < ::GoldenStreak::MAX_STREAK_LEVEL; ++model) {
        Instantiate(AnyNode(pieceLayout->Child(model)), pieceLayout);
    }
}
