/*
 * Turns clicks on the power-up buttons into a selection, a cancellation or the offer of a pack.
 * SetSelected keeps the button, the state, the bars and powerInUse in step, and Update passes each
 * frame to the power-up held there. highlightedObjects lists the pieces it may be used on, which
 * PowerUp::PointedTarget checks through IsExistOnHighlightedObjects. Deselecting goes through
 * HideTargets, from here or from a power-up that has fired.
 */
#include "game/level/pieces/power_ups/power_up_controller.h"

#include "engine/ui/button.h"
#include "game/economy/inventory/extra_booster_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/commands/commands.h"
#include "game/foundation/signals.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/unit.h"
#include "game/level_ui/bars/main_bottom_bar.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/tutorials/power_ups/power_up_tutorial.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"

namespace {

const Ref<GameUIController>& Hud() {
    return GameManager::Instance()->gameUIController;
}

} // namespace

REGISTER_TYPE(PowerUpController);

void PowerUpController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("powerUps", powerUps);
    fields.Required("settingsButton", settingsButton);
    fields.Required("powerUpButtonsParentObject", powerUpButtonsParentObject);
    fields.Required("powerUpButtonsHighlightParentObject", powerUpButtonsHighlightParentObject);
}

void PowerUpController::OnEnable() {
    // The changed type is ignored and every badge is redrawn.
    LevelSignals::InventoryItemCountChanged.Subscribe(this, [this](InventoryItemType) { RefreshBadges(); });
}

void PowerUpController::OnDisable() {
    LevelSignals::InventoryItemCountChanged.Unsubscribe(this);
}

void PowerUpController::Update() {
    // A selected power-up stops reading the finger once the game is finished, even if it has not
    // been deselected.
    if (powerInUse && !GameManager::Instance()->IsGameFinished()) {
        powerInUse->OnUpdate();
    }
}

void PowerUpController::Initialize() {
    // The order matters: deselecting sets the buttons' interactability, which Lock then settles
    // for the level, and the badges come last because their text depends on the lock.
    ResetSystem();
    for (const Ref<PowerUp>& powerUp : powerUps) {
        powerUp->Lock(!powerUp->IsAvailable());
        powerUp->SetActiveButtonParticles(false);
    }
    RefreshBadges();
}

void PowerUpController::RefreshBadges() {
    for (const Ref<PowerUp>& powerUp : powerUps) {
        powerUp->Initialize();
    }
}

void PowerUpController::ResetSystem() {
    for (const Ref<PowerUp>& powerUp : powerUps) {
        if (powerUp->GetState() != PowerUpState::Inactive) {
            HideTargets(powerUp);
        }
    }
}

void PowerUpController::OnPowerButtonClick(const Ref<PowerUp>& powerUp) {
    if (powerUp->IsLocked() || powerUp->GetState() == PowerUpState::Active) {
        return;
    }
    // A second click on the selected button cancels it, except during a tutorial, which would lose
    // its selected power-up.
    if (powerUp->GetState() == PowerUpState::ReadyToUse) {
        if (!PowerUpTutorials::PowerUpTutorialSystem::Instance()->IsAnyPowerUpTutorialInUse()) {
            HideTargets(powerUp);
        }
        return;
    }

    Hud()->mainBottomBar->SetPowerUpPingAnimationState(false);
    if (IsSystemAvailable()) {
        InputManager::Instance()->inputTimer = 0;
        // The free level counts as usable, so a player with none is not offered a pack there.
        powerUp->IsUsable() || powerUp->IsTutorialMode() ? ShowTargets(powerUp) : OfferPack(*powerUp);
    }
}

bool PowerUpController::IsSystemAvailable() const {
    const Ref<GameManager>& game = GameManager::Instance();
    const Ref<InputManager>& input = InputManager::Instance();
    // The clicked button has already been checked for firing; this covers a different power-up
    // whose animation is still running.
    const bool isFiring = powerInUse && powerInUse->GetState() == PowerUpState::Active;
    return !game->IsGameFinished() && !game->cameraController->isMoving && input->isActive &&
           input->GetMovesLeft() > 0 && input->waitingObjectsCountToEnableInputSystem < 1 &&
           !Hud()->IsInputDisablerActive() && !isFiring;
}

void PowerUpController::OfferPack(const PowerUp& powerUp) {
    offeredPowerPack = powerUp.PowerUpPackToOffer();
    // Takes the type by value, so the command does not depend on the power-up reference outliving
    // this call.
    const auto offer = [type = powerUp.GetPowerUpType()] {
        Hud()->ExtraBoosterPanel()->Initialize(type, Hud()->menuController);
        return Task();
    };
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(Hud()->ExtraBoosterPanel(), offer), true,
                                          false);
}

void PowerUpController::ShowTargets(const Ref<PowerUp>& powerUp) {
    // Selected even if the highlighting below is skipped, because aiming needs powerInUse in a
    // tutorial too. The list of targets then comes from ResetHighlightedObjectsForTutorial.
    SetSelected(powerUp, true);
    // Those tutorials choose the one target themselves.
    if (!powerUp->tutorial->IsInUse() || powerUp->GetPowerUpType() == InventoryItemType::Shuffle) {
        HighlightTargets(*powerUp);
    }
}

void PowerUpController::HighlightTargets(const PowerUp& powerUp) {
    const Ref<HighlightSystem>& highlight = GameManager::Instance()->highlightSystem;
    // The old highlight goes before the list is replaced, so pieces of an earlier selection do not
    // stay lit beside the new ones.
    highlight->HideHighlightUnits(false);
    highlightedObjects = highlight->GetHighlightedUnits(powerUp);
    highlight->ShowHighlightUnits(highlightedObjects, false, true);
    if (powerUp.GetPowerUpType() == InventoryItemType::Shuffle) {
        highlight->SetShadowMaskSortingOrder(0);
    }
}

void PowerUpController::HideTargets(const Ref<PowerUp>& powerUp) {
    // The list of targets keeps its old contents until the next highlighting; with powerInUse
    // empty, Update has no power-up to aim with them.
    SetSelected(powerUp, false);
    GameManager::Instance()->highlightSystem->HideHighlightUnits(true);
}

void PowerUpController::SetSelected(const Ref<PowerUp>& powerUp, bool isSelected) {
    HighlightPowerUpButton(isSelected, powerUp);
    powerUp->SetState(isSelected ? PowerUpState::ReadyToUse : PowerUpState::Inactive);
    powerInUse = isSelected ? powerUp : nullptr;
    // An active tutorial keeps the top bars as they are, on selection and on deselection.
    if (!powerUp->IsTutorialActive()) {
        Hud()->DisplayMainTopBar(!isSelected);
        Hud()->DisplayPowerTopBar(isSelected, powerUp);
    }
    for (const Ref<PowerUp>& other : powerUps) {
        // While one is selected only its own button can be clicked, which is what allows the
        // cancelling click. Afterwards each button goes back to its own availability, so those not
        // yet reached stay disabled.
        other->SetUIInteractable(isSelected ? other == powerUp : other->IsAvailable());
    }
    settingsButton->SetInteractable(!isSelected);
    powerUp->SetActiveButtonParticles(isSelected);
}

void PowerUpController::HighlightPowerUpButton(bool isHighlighted, const Ref<PowerUp>& powerUp) {
    // The parent alone decides whether the button is drawn over the masks, so each lift needs the
    // matching call with false.
    powerUp->node->SetParent(isHighlighted ? powerUpButtonsHighlightParentObject : powerUpButtonsParentObject, false);
    powerUp->isHighlighted = isHighlighted;
}

bool PowerUpController::IsExistOnHighlightedObjects(const Ref<Unit>& unit) const {
    return unit && std::ranges::find(highlightedObjects, unit) != highlightedObjects.end();
}

Ref<PowerUp> PowerUpController::GetPowerUp(InventoryItemType type) const {
    // The projection asks each power-up for its type. If two shared a type, the first in the list
    // would win.
    const auto found = std::ranges::find(powerUps, type, &PowerUp::GetPowerUpType);
    return found == powerUps.end() ? nullptr : *found;
}

Ref<PowerUp> PowerUpController::GetPingedPowerUp() const {
    // If several are pinged, the first in the order of the list is returned.
    const auto found = std::ranges::find_if(powerUps, &PowerUp::isPinged);
    return found == powerUps.end() ? nullptr : *found;
}

void PowerUpController::ResetPowerUpsPingedInfo() {
    for (const Ref<PowerUp>& powerUp : powerUps) {
        powerUp->isPinged = false;
    }
}
