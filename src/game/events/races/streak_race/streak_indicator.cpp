/*
 * Fills a strip of multiplier slices from the player's streak in the running streak race. Each
 * enable of the strip leads to a full refill: the streak is read from the event system, a template
 * is picked per slice, and the slice receives its sprite, text and colour. Nothing here listens
 * for streak changes, so a strip that stays enabled needs another Initialize call to follow them.
 */
#include "game/events/races/streak_race/streak_indicator.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/streak_race/streak_race.h"

REGISTER_TYPE(StreakIndicatorSlice);
REGISTER_TYPE(StreakIndicator);

void StreakIndicatorSlice::Describe(Fields& fields) {
    fields.Required("background", background);
    fields.Required("innerText", innerText);
}

void StreakIndicatorSlice::Initialize(const Sprite& backgroundSprite, const std::string& text, Color textColor) {
    background->SetSprite(backgroundSprite);
    innerText->SetText(text);
    innerText->SetColor(textColor);
}

void StreakIndicator::SliceTemplate::Describe(Fields& fields) {
    fields("isActive", isActive);
    fields("textColor", textColor);
    fields.Required("backgroundLeftCorner", backgroundLeftCorner);
    fields.Required("background", background);
    fields.Required("backgroundRightCorner", backgroundRightCorner);
}

void StreakIndicator::Describe(Fields& fields) {
    fields.Required("slices", slices);
    fields.Required("sliceTemplates", sliceTemplates);
}

void StreakIndicator::Initialize() {
    using InGameEvents::StreakRace;
    const auto& events = InGameEvents::InGameEventSystem::Instance();
    const Ref<StreakRace> race = events ? events->GetInGameEvent<StreakRace>() : nullptr;
    // Without an event system or a race the streak counts as 0, which lights the first slice.
    const int streak = race ? race->StreakCount() : 0;
    const int last = static_cast<int>(slices.size()) - 1;
    for (int index = 0; index <= last; ++index) {
        // With a streak of 2, slice 2 takes the first template marked active and the others the
        // first one not marked. A slice with no matching template keeps its present look.
        const auto found = std::ranges::find(sliceTemplates, index == streak, &SliceTemplate::isActive);
        if (found == sliceTemplates.end()) {
            continue;
        }
        const Sprite& sprite = index == 0      ? found->backgroundLeftCorner
                               : index == last ? found->backgroundRightCorner
                                               : found->background;
        // Slices beyond the highest streak repeat the last multiplier rather than read past the
        // table.
        const int multiplier = StreakRace::MULTIPLIERS[std::min(index, StreakRace::MAX_STREAK)];
        slices[index]->Initialize(sprite, "X" + std::to_string(multiplier), found->textColor);
    }
}
