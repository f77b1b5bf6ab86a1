/*
 * Shows the active tutorial's power-up with its inventory sprite, name and description, and plays
 * a reward flight when the action button is tapped. Initialize takes the power-up from the
 * tutorial system and hands it to SetPowerUp, which also keeps it for Claim. The tap queues Claim
 * as a command, and Claim ends by noting in the player prefs that this panel was displayed. Input
 * goes off in Close and comes back at the end of Claim.
 */
#include "game/tutorials/power_ups/power_up_tutorial_panel.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/pieces/power_ups/power_up.h"
#include "game/tutorials/power_ups/power_up_tutorial.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"

REGISTER_TYPE(PowerUpTutorialPanel);

namespace {

constexpr int ICON_TEMPLATE = 1;
// One icon is made for each position, so the length of this array sets how many fly.
constexpr Vec2 ICON_POSITIONS[] = {{0, 350}, {-150, 200}, {150, 200}};
constexpr int MILLISECONDS_BETWEEN_ICONS = 150;
constexpr float ICON_SCALE = 0.75f;
constexpr float GROW_SECONDS = 0.15f;
constexpr float FLIGHT_SECONDS = 0.5f;

} // namespace

void PowerUpTutorialPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("powerUpIcon", powerUpIcon);
    fields.Required("powerUpHeader", powerUpHeader);
    fields.Required("powerUpDescription", powerUpDescription);
}

void PowerUpTutorialPanel::Initialize(Ref<MenuController>) {
    // With no active tutorial nothing is filled in, and SetPowerUp must then be called before a
    // tap, since Claim reads powerUp.
    if (const auto tutorial = PowerUpTutorials::PowerUpTutorialSystem::Instance()->activePowerUpTutorial) {
        SetPowerUp(tutorial->powerUp);
    }
    actionButton->SetOnClick(this, [self = Ref(this)] {
        CommandManager::PushCommandInMainFlow(Commands::BaseCommand::Create([self] { return self->Claim(); }), true,
                                              true);
    });
}

void PowerUpTutorialPanel::SetPowerUp(Ref<PowerUp> value) {
    powerUp = std::move(value);
    const InventoryItem& item = InventorySystem::Instance()->GetInventoryItem(powerUp->GetPowerUpType());
    powerUpIcon->SetSprite(item.sprite);
    powerUpHeader->SetPhrase(item.itemName);
    powerUpDescription->SetPhrase(item.itemPopUpDescription);
}

void PowerUpTutorialPanel::Close(Action callback, bool ignoreCommand) {
    CommonSignals::SetInputState(false);
    Panel::Close(std::move(callback), ignoreCommand);
}

Task PowerUpTutorialPanel::Claim() {
    const Ref<CurrencyObjectController> icons = CurrencyObjectController::Instance();
    const auto item = Gifts::ConsumableItem::Counted(powerUp->GetConsumableItemType(), 1);
    for (const Vec2 position : ICON_POSITIONS) {
        // Scale 0 hides the icon until its tween starts 150 ms later, so the three begin to grow
        // at 150, 300 and 450 ms. The last growth is not awaited before the flight.
        const Ref<CurrencyObject> icon = icons->GetCurrencyObject(
            ICON_TEMPLATE, item, {.localPosition = position, .localScale = 0, .isCollected = true});
        icons->MoveOnCurrencyObjectCanvas(icon);
        co_await Delay(MILLISECONDS_BETWEEN_ICONS, Lifetime());
        Tween::Scale(icon, ICON_SCALE, GROW_SECONDS).SetEase(Ease::OutBack);
    }
    co_await icons->MoveCurrencyObjectsToTargets({}, {.duration = FLIGHT_SECONDS, .collectItem = false});
    CommonSignals::SetInputState(true);
    // Each name is added with a dash in front: after A and then B the text ends in "-A-B". Nothing
    // looks for a name already there, so a repeated claim adds it again.
    const std::string shown = QZPlayerPrefs::GetString(PlayerprefKeys::displayedPowerUpTutorialPanels);
    QZPlayerPrefs::SetString(PlayerprefKeys::displayedPowerUpTutorialPanels,
                             shown + "-" + EnumName(powerUp->GetPowerUpType()));
}
