#include "game/events/framework/ui/progression_checker.h"

#include "engine/ui/image.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"

REGISTER_TYPE(InGameEvents::MenuButton::ProgressionChecker);
REGISTER_TYPE(InGameEvents::MenuButton::ZudOrivProgressionChecker);

namespace InGameEvents::MenuButton {

void ProgressionChecker::Describe(Fields& fields) {
    fields("claimObject", claimObject);
    fields.Required("defaultObject", defaultObject);
    fields("backgroundImage", backgroundImage);
    fields("defaultBackgroundSprite", defaultBackgroundSprite);
    fields("claimBackgroundSprite", claimBackgroundSprite);
}

void ProgressionChecker::SetState(bool isClaimable) {
    if (!claimObject) {
        return;
    }
    defaultObject->SetActive(!isClaimable);
    claimObject->SetActive(isClaimable);
    if (backgroundImage) {
        backgroundImage->SetSprite(isClaimable ? claimBackgroundSprite : defaultBackgroundSprite);
    }
}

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
        ProgressionChecker::SetState(isClaimable && pass->CollectedKeyCount() >= 0);
    }
}

} // namespace InGameEvents::MenuButton
