/*
 * Fills the Economy scene with sample items, chests and boxes, then saves either the widgets at
 * rest or the presentations in which gifts are claimed. FillWidgets prepares the scene for both
 * tours and must run first, since they look up its nodes by name. It also changes the shared user
 * data and economy singletons, which the presentation tour changes further. Gifts are built from
 * one fixed list, so the same items come up in each run.
 */
#include "driver/gallery.h"
#include "engine/assets/phrases.h"
#include "engine/scene/scene.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_item_ui.h"
#include "game/economy/presentation/gift_area.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/economy/presentation/gift_details_panel.h"
#include "game/economy/presentation/gift_system.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"

using namespace Gifts;
using enum ConsumableItemType;

namespace {

constexpr auto SOURCE = CurrencyChangeSource::Debugger;
constexpr Vec2 ANYWHERE{20, 20};

// Returns the first count entries of the fixed list, in its order. The count must lie between 0
// and 7, as the end of the range is computed from it without a check. SomeItems(5) ends with the
// three Shuffles, and SomeItems(7) adds the timed CrossRocket and PopArea.
ConsumableItems SomeItems(int count) {
    const ConsumableItems items{ConsumableItem::Counted(Gold, 500),  ConsumableItem::Counted(Bomb, 1),
                                ConsumableItem::Timed(Life, 3600),   ConsumableItem::Counted(PopOne, 2),
                                ConsumableItem::Counted(Shuffle, 3), ConsumableItem::Timed(CrossRocket, 900),
                                ConsumableItem::Counted(PopArea, 1)};
    return {items.begin(), items.begin() + count};
}

Ref<GiftArea> Area(const std::string& name) {
    return Scene::Find("Canvas")->Find(name)->Get<GiftArea>();
}

void FillWidgets(Gallery& gallery) {
    gallery.Launch({.scene = "Economy"});
    UserDataController::Instance()->levelIndex = Constants::BOOSTER_UNLOCK_LEVEL;
    GameEconomy::Instance()->CollectItems(ConsumableItems{ConsumableItem::Timed(Bomb, 5000),
                                                          ConsumableItem::Counted(Life, -2),
                                                          ConsumableItem::Counted(Gold, 2030)},
                                          SOURCE);
    gallery.WaitFor("RocketTile")->Get<InventoryItemUI>()->Reset();
    gallery.WaitFor("CrossTile")->Get<InventoryItemUI>()->Select();

    Area("Row")->Initialize(Gift::Of(SomeItems(5)));
    // Each look numbers a chest and a box from 1, so look 0 fills Chest1 and Box1. There are four
    // looks but only three stages, hence the narrower test inside.
    for (int look = 0; look < 4; ++look) {
        // The look is cast straight to the enums, so their order decides what each chest shows.
        // Locks repeat after three: looks 0 to 3 take lock values 0, 1, 2 and 0.
        CollectionInfo info{.source = CollectionSource::Chest,
                            .chestMaterial = ChestMaterial(look),
                            .chestColor = ChestColor(look),
                            .chestLock = LockType(look % 3),
                            .boxType = BoxType(look)};
        Area(fmt::format("Chest{}", look + 1))->Initialize(Gift::Of(SomeItems(3), info));
        if (look < 3) {
            const auto state = GiftBundleInteractableState(look);
            const auto stage = gallery.WaitFor(fmt::format("Stage{}", look + 1))->Get<UI::InteractableGiftChestUI>();
            // Only the Claimed state is staged open. The bool is cast to the object state, which
            // relies on 0 being closed and 1 being open.
            const bool isOpen = state == GiftBundleInteractableState::Claimed;
            stage->Initialize(info, info.chestLock, GiftBundleObjectState(isOpen), nullptr);
            stage->SetInteractableState(state).SetScoreText(120).SetChestMaterial(look == 0);
        }
        // The same info is reused for the box, so the source may change only after the chest and
        // the stage have taken theirs.
        info.source = CollectionSource::Box;
        Area(fmt::format("Box{}", look + 1))->Initialize(Gift::Of(SomeItems(7), info));
    }
}

void TourWidgets(Gallery& gallery) {
    FillWidgets(gallery);
    gallery.Save("tiles");
    gallery.WaitFor("RocketTile")->Get<InventoryItemUI>()->SetLockState(true);
    const auto details = Scene::Find("Canvas")->GetInChildren<GiftDetailsPanel>();
    details->Show(Area("Chest2")->ClickableArea(), Gift::Of(SomeItems(7)), ItemTypeFilter::Everything);
    gallery.Save("details");
    details->Hide();
    CurrencySystem::Instance()->SpawnTurningGold(150, 12, {0, -6}, gallery.WaitFor("GoldIndicator/Icon"),
                                                 CurrencySystem::CoinFlight::Menu, true);
    gallery.Save("coins");
}

void TourPresentations(Gallery& gallery) {
    FillWidgets(gallery);
    // Sees one presentation through to its end: it waits for the prompt, saves, taps to claim, and
    // returns a second after the reward layer has gone. The next CollectGift therefore starts with
    // no earlier presentation on the screen.
    const auto claim = [&](const std::string& name) {
        gallery.WaitFor("TapToClaim");
        gallery.Save(name, 1.5f);
        gallery.TapAt(ANYWHERE);
        gallery.WaitUntilGone("RewardLayer");
        gallery.WaitSeconds(1);
    };
    Area("Chest2")->CollectGift(SOURCE, {.title = "Well done!"});
    gallery.Save("chest-closed", 1.2f);
    claim("chest");
    Area("Box4")->CollectGift(SOURCE);
    claim("box");
    // As the menu presents the gift of a milestone level.
    constexpr int MILESTONE_LEVEL = 25;
    UserDataController::Instance()->shownLevelIndex = MILESTONE_LEVEL;
    // The star in the phrase stands for the level number, so it is replaced with 25 here. The
    // texts are set before the loose gift is collected, because its presentation is what shows
    // them.
    GiftSystem::Instance()->nonPackedGiftsUIController->Initialize(
        Phrases::Get("Congratulations"),
        Strings::Replace(Phrases::Get("BeatLevelsUnlockRewards"), "*", std::to_string(MILESTONE_LEVEL)), true);
    Area("Row")->CollectGift(SOURCE);
    claim("loose");
}

const GalleryTour widgetsTour("economy-widgets", TourWidgets);
const GalleryTour presentationsTour("economy-gifts", TourPresentations);

} // namespace
