/*
 * Switches a menu button's progression display between the finished text and the base class's
 * default and claim objects, by how far the pass has been shown.
 */
#include "game/events/season_pass/ui/zud_oriv_progression_checker.h"

#include "engine/core/fields.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"

REGISTER_TYPE(InGameEvents::MenuButton::ZudOrivProgressionChecker);

namespace InGameEvents::MenuButton {

void ZudOrivProgressionChecker::Describe(Fields& fields) {
    ProgressionChecker::Describe(fields);
    fields.Required("finishedText", finishedText);
}

void ZudOrivProgressionChecker::SetState(bool isClaimable) {
    const Ref<ZudOriv> pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    if (!pass) {
        return;
    }
    const bool isFinished = pass->LastShowedStageIndex() == pass->StageCount();
    finishedText->SetActive(isFinished);
    if (isFinished) {
        defaultObject->SetActive(false);
        claimObject->SetActive(false);
    } else if (!pass->IsFirstZudOriv()) {
        // A key count below zero passes false whatever the caller says. The introductory pass
        // changes nothing here.
        ProgressionChecker::SetState(isClaimable && pass->CollectedKeyCount() >= 0);
    }
}

} // namespace InGameEvents::MenuButton
