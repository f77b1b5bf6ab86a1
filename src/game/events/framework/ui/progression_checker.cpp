/*
 * Swaps the child objects and the background sprite of a menu button when told whether a gift can
 * be claimed.
 */
#include "game/events/framework/ui/progression_checker.h"

#include "engine/core/fields.h"
#include "engine/ui/image.h"

REGISTER_TYPE(InGameEvents::MenuButton::ProgressionChecker);

namespace InGameEvents::MenuButton {

void ProgressionChecker::Describe(Fields& fields) {
    fields("claimObject", claimObject);
    fields.Required("defaultObject", defaultObject);
    fields("backgroundImage", backgroundImage);
    fields("defaultBackgroundSprite", defaultBackgroundSprite);
    fields("claimBackgroundSprite", claimBackgroundSprite);
}

// Does nothing without a claimObject, not even to the background, so a button without a claim look
// stays as it is.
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

} // namespace InGameEvents::MenuButton
