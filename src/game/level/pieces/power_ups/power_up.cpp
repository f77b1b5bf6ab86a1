/*
 * Carries what the power-ups share: the badge and lock on the button, aiming, and the course of a
 * shot. While one is selected, OnUpdate leads through Aim to the CastRay of the subclass, which
 * calls Fire with its animation. Fire stops the board and spends the item, and the kill of that
 * animation leads to FinishFiring, which undoes the stop and lets the subclass tidy up. The state
 * decides whether a press may fire and whether there is still something to deselect.
 */
#include "game/level/pieces/power_ups/power_up.h"

#include "engine/core/frame_loop.h"
#include "engine/core/strings.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/feedback/in_game_character_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/level/pieces/unit_lookup.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/custom_game_settings.h"
#include "game/tutorials/power_ups/power_up_tutorial.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"

namespace {

constexpr int PACK_AMOUNT = 3;
constexpr int SHAKE_VIBRATO = 10;

bool IsWatery() {
    return GameManager::Instance()->gameMode == GameMode::Watery;
}

} // namespace

void PowerUp::Describe(Fields& fields) {
    fields.Required("tutorial", tutorial);
    fields.Required("button", button);
    fields.Required("face", face);
    fields.Required("targetLayer", targetLayer);
    fields.Operation("Click", [this] { PowerUpController::Instance()->OnPowerButtonClick(this); });
}

void PowerUp::OnDestroy() {
    // A destroyed power-up may still be holding the board stopped, so the time scale is put back
    // directly, without going through GameManager.
    if (firing) {
        Time::SetScale(1);
    }
}

Gifts::ConsumableItemType PowerUp::GetConsumableItemType() const {
    return Extensions::ToConsumableItemType(GetPowerUpType());
}

PowerUpPack PowerUp::PowerUpPackToOffer() const {
    return {GetConsumableItemType(), GetPowerUpType(), PackCost(), PACK_AMOUNT};
}

void PowerUp::Initialize() {
    SetCountText();
    face->iconImage->SetSprite(GetIcon());
}

void PowerUp::SetCountText() {
    const bool isFree = IsTutorialMode();
    // An owned count of 2 shows "2" on the red badge, and none owned shows the plus without text.
    // A locked power-up with none gets "0" on red, though Lock hides that background. The free
    // level shows the infinity badge without text.
    const bool showsCount = !isFree && (GetCount() != 0 || isLocked);
    face->countText->SetText(showsCount ? std::to_string(GetCount()) : "");
    face->countBackgroundImage->SetSprite(showsCount ? face->redSprite
                                          : isFree   ? face->infinitySprite
                                                     : face->plusSprite);
}

int PowerUp::GetCount() const {
    return InventorySystem::Instance()->GetInventoryItemCount(GetPowerUpType());
}

Sprite PowerUp::GetIcon() const {
    return InventorySystem::Instance()->GetInventoryItem(GetPowerUpType()).sprite;
}

std::string PowerUp::GetHeader() const {
    return InventorySystem::Instance()->GetInventoryItem(GetPowerUpType()).itemName;
}

std::string PowerUp::GetDescription() const {
    return InventorySystem::Instance()->GetInventoryItem(GetPowerUpType()).itemDescription;
}

bool PowerUp::IsTutorialMode() const {
    // Being free is tied to the exact target level, so on the next level the count applies again.
    // Watery mode and the tutorial debug mode are never free.
    return !IsWatery() && !*PowerUpTutorials::PowerUpTutorialSystem::isDebugMode &&
           CustomGameSettings::IsTutorialSystemActive &&
           tutorial->targetLevel == LevelManager::Instance()->GetOriginalCurrentLevelIndex();
}

bool PowerUp::IsTutorialActive() const {
    return tutorial->isActive;
}

bool PowerUp::IsReadyToShowTutorialPanelOnMenu() const {
    // The preference holds enum names joined by '-'. With "PopOne-PopArea" stored, Shuffle is
    // still ready to show, while PopOne is not. Names are compared whole.
    const std::vector<std::string> shown =
        Strings::Split(QZPlayerPrefs::GetString(PlayerprefKeys::displayedPowerUpTutorialPanels), '-');
    return std::ranges::find(shown, EnumName(GetPowerUpType())) == shown.end();
}

bool PowerUp::IsAvailable() const {
    // With a target level of 10, a last submitted level of 9 is enough (9 + 1 >= 10) and 8 is not.
    // Watery mode ignores progress.
    return IsWatery() || UserDataController::Instance()->lastSubmittedLevel + 1 >= tutorial->targetLevel;
}

void PowerUp::Lock(bool locked) {
    // Set first, because SetActiveCountBackground reads it: the true passed below shows the
    // background only if the power-up is unlocked.
    isLocked = locked;
    face->lockImage->node->SetActive(locked);
    face->iconImage->node->SetActive(!locked);
    SetActiveCountBackground(true);
    SetUIInteractable(!locked);
}

void PowerUp::SetUIInteractable(bool isInteractable) {
    button->SetInteractable(isInteractable);
}

void PowerUp::SetUIColors(Color color) {
    for (const Ref<Image>& image : {face->iconImage, face->lockImage, button->node->Get<Image>()}) {
        image->SetColor(color);
    }
}

void PowerUp::SetActiveCountBackground(bool isActive) {
    face->countBackgroundImage->node->SetActive(isActive && !isLocked);
}

void PowerUp::AddListenerForCastRayCallback(Object* owner, Action callback) {
    castRayCallback.Subscribe(owner, std::move(callback));
}

void PowerUp::OnUpdate() {
    // While anything is still being waited for, the press is not read at all, though the power-up
    // stays selected.
    if (InputManager::Instance()->waitingObjectsCountToEnableInputSystem <= 0 && !isLocked) {
        Aim();
    }
}

void PowerUp::Aim() {
    // The Active check keeps a second press from firing again during the animation, and the UI
    // check keeps a press on a button from striking the piece behind it.
    if (Input::TouchBegan() && state != PowerUpState::Active && !InputManager::Instance()->IsPointerOverUI()) {
        CastRay();
    }
}

Vec2 PowerUp::PointerPosition() {
    return Camera::ScreenToWorld(Input::Position());
}

Ref<Node> PowerUp::PointedTarget(LayerMask layers) {
    // Goes on past colliders whose piece is not highlighted, so one lying over a target does not
    // block it. Null if none qualifies.
    for (const Ref<Collider>& collider : Physics::OverlapPoint(PointerPosition(), layers)) {
        if (PowerUpController::Instance()->IsExistOnHighlightedObjects(Extensions::GetUnitComponent(collider))) {
            return collider->node;
        }
    }
    return nullptr;
}

void PowerUp::ShakeCamera(float strength) {
    GameManager::Instance()->cameraController->Shake(Vec2(strength), std::nullopt, LoopType::Restart, SHAKE_VIBRATO);
}

void PowerUp::Fire(const Tween& animation) {
    const Ref<GameManager>& game = GameManager::Instance();
    state = PowerUpState::Active;
    game->SetGameTimeScale(0);
    // Unscaled is essential: with the game's time scale at 0 the animation would otherwise stand
    // still and never release the board. The clean-up hangs on the kill, not on completion, so
    // that cutting the animation short also runs it.
    firing = animation.Unscaled().OnKill([this] { FinishFiring(); });
    game->gameUIController->DisplayMainBottomBar(false);
    game->gameUIController->DisplayPowerTopBar(false, this);

    DecreaseCount();
    // The signal is emptied before it is called, so each listener hears one cast, and one that
    // subscribes again during the call is kept for the next.
    std::exchange(castRayCallback, {})();
    InGameCharacterController::Instance()->BlinkEye();
}

void PowerUp::FinishFiring() {
    // Time runs again before the subclass cleans up, so what it starts there does not begin on a
    // stopped board.
    GameManager::Instance()->SetGameTimeScale(1);
    Deselect();
    OnAnimationComplete();
}

void PowerUp::ShowMainBottomBar() {
    // The level may be leaving meanwhile.
    if (const Ref<GameManager>& game = GameManager::Instance(); game && game->gameUIController) {
        game->gameUIController->DisplayMainBottomBar(true);
    }
}

void PowerUp::Deselect() {
    // A subclass may have deselected earlier, as PopOne does on impact. Calling HideTargets again
    // would clear powerInUse, and with it another power-up chosen since.
    if (state != PowerUpState::Inactive) {
        PowerUpController::Instance()->HideTargets(this);
    }
}

void PowerUp::DecreaseCount() {
    // Only the spending is skipped on the free level; the logging and the signal below happen for
    // every use.
    if (!IsTutorialMode()) {
        GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(GetConsumableItemType(), -1),
                                             CurrencyChangeSource::PowerUpBar);
        SetCountText();
    }
    const std::string name = EnumName(GetPowerUpType());
    EventLogger::LogPower(name);
    // Reading and clearing in one step logs a suggestion at most once, with the first use after
    // it.
    if (std::exchange(isPinged, false)) {
        EventLogger::LogPingedPower(name);
    }
    LevelSignals::OnAnyPowerUpUsed(GetPowerUpType());
}
