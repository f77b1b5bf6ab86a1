/*
 * Fills the continue panel's season pass warning from the live pass. Initialize reads the stage,
 * target and lock state of the pass behind the field and hands them to the widgets that Describe
 * binds as required. OnDisable takes the indicator back to its reset state.
 */
#include "game/events/season_pass/zud_oriv_custom_field.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/events/season_pass/progression_target_indicator.h"
#include "game/events/season_pass/zud_oriv.h"

REGISTER_TYPE(ZudOrivCustomField);

using namespace InGameEvents;

namespace {

constexpr int FIRST_PASS_INDEX = 1;

} // namespace

Ref<ZudOriv> ZudOrivCustomField::ZudOriv() {
    return InGameEvent().As<::InGameEvents::ZudOriv>();
}

void ZudOrivCustomField::Describe(Fields& fields) {
    InGameEventCustomField::Describe(fields);
    fields.Required("descriptionText", descriptionText);
    fields.Required("progressRateText", progressRateText);
    fields.Required("targetIndicator", targetIndicator);
}

void ZudOrivCustomField::Initialize() {
    ContinuePanelCustomField::Initialize();
    const Ref<::InGameEvents::ZudOriv> pass = ZudOriv();
    const int stage = pass->CurrentStageIndex();
    const bool isIntroduction = pass->eventIndex == FIRST_PASS_INDEX && pass->IsLocked();
    // A locked first pass takes the magnitude of its last shown score, so -12 gives 12; otherwise
    // the current stage sets the target.
    const int target = isIntroduction ? std::abs(pass->LastShownScore()) : pass->GetRequiredScore(stage);
    targetIndicator->Initialize(stage);
    // Target over itself shows the stage as complete.
    progressRateText->SetText(Progress(target, target));
    descriptionText->SetText(pass->IsLocked() ? Strings::Replace(Phrases::Get("InGameEvents/ZudOriv/UnlockPassWarning"),
                                                                 "*", pass->HeaderText())
                                              : Phrases::Get("WinStreakWarning"));
}

void ZudOrivCustomField::OnDisable() {
    targetIndicator->ResetIndicator();
}
