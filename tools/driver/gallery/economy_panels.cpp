/*
 * Saves the panels that give the player something and the ones that sell boosters or lives. Gift
 * panels are pushed through the command flow and claimed one after another, with an idle menu
 * awaited between them. The sale panels are reached as a player would reach them, by emptying a
 * count and then tapping for the missing item. Both ways depend on the state of the economy
 * singleton, so the order of grants, removals and taps matters.
 */
#include "driver/gallery.h"
#include "game/economy/game_economy.h"
#include "game/economy/inventory/inventory_prize_panel.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/special/special_time_period_gift_panel.h"
#include "game/economy/special/update_reward_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/styles/stylized_panel.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/user_inventory_service.h"
#include "game/server/transport/zub_zorph_services.h"

using enum Gifts::ConsumableItemType;
using namespace ZubZorphAPI::Models;

namespace {

/// The first that has boosters and no tutorial.
constexpr int LEVEL_WITH_BOOSTERS = 10;

// Sets the counted amount to zero whatever it was before, so that a tap which needs the item leads
// to its sale panel.
void RunOutOf(Gifts::ConsumableItemType type) {
    GameEconomy::Instance()->SetItemCount(type, Gifts::ConsumableItemAmountType::CountBased, 0,
                                          CurrencyChangeSource::Debugger);
}

// Needs both conditions: the play button must take a tap, and no command may be in flow. A button
// that can be tapped does not rule out a command that is still running.
void WaitForIdleMenu(Gallery& gallery) {
    gallery.WaitUntilTrue("an idle menu",
                          [&] { return gallery.CanTap("PlayButton") && !CommandManager::IsThereAnyCommandInFlow(); });
}

void ShowPanel(const Ref<Panel>& panel, Commands::CommandTask task = {}) {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel, std::move(task)), true, true);
}

// Reuses one open panel for all ranks and saves it under the given name, a dash and the rank's
// name. The panel is only restyled, so the caller must have opened it and must close it
// afterwards.
void SaveInEachRank(Gallery& gallery, const std::string& panel, const std::string& name) {
    for (const LevelRank rank : EnumValues<LevelRank>()) {
        gallery.WaitFor(panel)->Get<StylizedPanel>()->ShowRank(rank);
        gallery.Save(name + "-" + EnumName(rank), 0.4f);
    }
}

void TourGiftPanels(Gallery& gallery) {
    // The tapped node serves as the sign that the panel is up and as the way to claim. A second
    // view catches the rewards in flight, and the wait for an idle menu keeps the next panel from
    // being pushed too early.
    const auto claim = [&](const std::string& tapped, const std::string& name) {
        gallery.WaitFor(tapped);
        gallery.Save(name, 1.5f);
        gallery.Tap(tapped);
        gallery.Save(name + "-flight", 0.85f);
        WaitForIdleMenu(gallery);
    };
    gallery.Launch({.level = 8});
    WaitForIdleMenu(gallery);
    // The game restarts one day later, which brings up the daily lives without any panel being
    // pushed from here.
    gallery.Restart(TimeSpan::FromDays(1));
    claim("DailyLifeGiftPanel/Claim", "daily-lives");

    const Ref<MenuUIController> menu = GameManager::Instance()->menuController->menuUIController;
    ShowPanel(menu->UpdateRewardPanel());
    menu->UpdateRewardPanel()->Initialize(UpdateRewardPanel::RewardType::BigUpdate);
    claim("UpdateRewardPanel/Claim", "update");

    const auto gift =
        Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gold, 500), Gifts::ConsumableItem::Counted(Bomb, 2),
                         Gifts::ConsumableItem::Timed(Life, 3600)});
    ShowPanel(menu->SpecialTimePeriodGiftPanel());
    menu->SpecialTimePeriodGiftPanel()->SetUI(
        {.title = "CalendarGifts/NewYear/Title", .description = "CalendarGifts/NewYear/Description", .gift = gift});
    claim("SpecialTimePeriodGiftPanel/Hint", "calendar");

    // The inventory must hold prizes before the panel is shown, so two entries are parsed as if
    // the server had sent them: 250 gold and two shuffles.
    ZubZorphServices::UserInventoryService().ParseInventoryItems(
        {{.currencyId = CurrencyID::Gold, .totalAmount = 250, .addUserCurrencyId = 1, .description = "bug"},
         {.currencyId = CurrencyID::ShuffleCountBased,
          .totalAmount = 2,
          .addUserCurrencyId = 2,
          .description = "bug"}});
    ShowPanel(menu->InventoryPrizePanel());
    claim("InventoryPrizePanel/Claim", "prize");
}

void TourSales(Gallery& gallery) {
    gallery.Launch({.level = LEVEL_WITH_BOOSTERS});
    WaitForIdleMenu(gallery);
    // With no bombs, tapping the booster opens its sale panel; with no lives, tapping Play opens
    // the lives panel instead of a level.
    RunOutOf(Bomb);
    RunOutOf(Life);
    gallery.Tap("PlayButton");
    gallery.Tap("LevelDetailsPanel/Bomb");
    SaveInEachRank(gallery, "ExtraBoosterPanel", "booster");
    gallery.Tap("ExtraBoosterPanel/Close");
    gallery.Tap("LevelDetailsPanel/Play");
    SaveInEachRank(gallery, "ExtraLifePanel", "lives");

    // One life is enough for the next tap on Play to enter the level. Losing and giving up spends
    // it, so Play then brings up the lives panel inside the level, a different setting from the
    // menu above.
    GameEconomy::Instance()->CollectItem(Gifts::ConsumableItem::Counted(Life, 1), CurrencyChangeSource::Debugger);
    LifeSystem::Instance()->TryToAddUserLifeInfos(
        LifeSystem::UserLifeInfos(2, {.status = LifeStatus::Active, .lifeSource = LifeSource::FreeLife}), false);
    gallery.Tap("LevelDetailsPanel/Play");
    gallery.LoseLevel();
    gallery.GiveUpLevel();
    gallery.Tap("LevelDetailsPanel/Play");
    gallery.WaitFor("ExtraLifePanel");
    gallery.Save("lives-in-level");
}

// Takes the lives away once the game is running, so that Play opens the offer instead of starting
// the level. The offer is saved before the ad is watched, as the reward panel follows it.
void TourLivesForAnAd(Gallery& gallery) {
    constexpr int LEVEL_WITH_ADS = 11;
    gallery.Launch({.level = LEVEL_WITH_ADS});
    gallery.DismissPopUps();
    RunOutOf(Life);
    gallery.Tap("PlayButton");
    gallery.Tap("LevelDetailsPanel/Play");
    gallery.Save("offer");
    gallery.Tap("ExtraLifePanel/WatchAd");
    gallery.WaitFor("RewardedAdGiftPanel");
    gallery.Save("gift");
}

const GalleryTour livesForAnAdTour("economy-ad", TourLivesForAnAd);
const GalleryTour giftPanelsTour("economy-panels", TourGiftPanels);
const GalleryTour salesTour("economy-sales", TourSales);

} // namespace
