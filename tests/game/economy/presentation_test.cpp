/*
 * Plays the gift and currency presentations in a started economy scene and checks both what is
 * drawn and what reaches the player's balance. Tests begin a presentation, let time pass with
 * Finish or WaitSeconds, tap a corner of the screen where one waits for the player, and then read
 * texts, positions, stock or the count of pooled pictures. Pool, controllers and inventory are
 * shared instances, so a case inside a loop has to give its pictures back before the next one
 * starts.
 */
#include "engine/assets/phrases.h"
#include "engine/core/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/inventory/inventory_item_ui.h"
#include "game/economy/presentation/gift_area.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/economy/presentation/gift_details_panel.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/economy/presentation/packed_gifts_ui_controller.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/ui/messages/warning_message_text.h"
#include "support/economy_test.h"

using Gifts::Gift;

namespace {

constexpr auto SOURCE = CurrencyChangeSource::Debugger;

class Presentation : public EconomyTest {
protected:
    void SetUp() override {
        StartEconomy();
        row = Scene::Find("Row")->Get<GiftArea>();
    }

    // Builds count separate items of 100 gold each, not one merged item: GoldPiles(4) is worth 400
    // gold and is drawn as four pictures.
    static std::shared_ptr<Gift> GoldPiles(int count) {
        return Gift::Of(Gifts::ConsumableItems(count, ConsumableItem::Counted(Item::Gold, 100)));
    }
    // Counts the active pictures in the shared pool, whoever took them, so a picture that is not
    // returned shows up in later counts too.
    static int PicturesInUse() {
        return static_cast<int>(
            ObjectPoolController::Instance()->GetObjectPool(ObjectType::CurrencyObject).activeObjects.size());
    }
    void Finish(const Task& task) {
        WaitUntilTrue("the presentation", [&] { return task.IsDone(); });
    }

    Ref<GiftArea> row;
};

// A square is as high as the area unless the width's share is smaller. With neighbours overlapping
// by 12, four items in 500 get (500 + 3 * 12) / 4 = 134, and two in 193 get (193 + 12) / 2 =
// 102.5, expected as 102. Two squares of 200 leave room for a gap of 10, as 2 * 200 + 10 = 410
// fits into 500.
TEST_F(Presentation, AnAreaFitsItsItemsInOneRow) {
    const struct {
        Vec2 room;
        int items;
        float side;
        float spacing;
    } cases[] = {
        {{500, 100}, 5, 100, -12}, {{500, 200}, 4, 134, -12}, {{500, 200}, 2, 200, 10}, {{193, 200}, 2, 102, -12}};
    for (const auto& [room, items, side, spacing] : cases) {
        row->Reset();
        row->node->SetSize(room);
        row->Initialize(GoldPiles(items));
        const auto grid = row->node->GetInChildren<GridLayout>();
        EXPECT_EQ(grid->CellSize().x, side);
        EXPECT_EQ(grid->Spacing().x, spacing);
        EXPECT_EQ(PicturesInUse(), items);
    }
}

// Three ways of collecting run on the same row of 200 gold. The balance starts at 2,000, so 2,400
// means that two of the three calls grant and one leaves the balance alone.
TEST_F(Presentation, AnAreaGrantsOnceInEachWayThatGrantsAndGivesItsPicturesBack) {
    row->Initialize(GoldPiles(2));
    Finish(row->CollectAndMoveUpDuplicatedObjectAndFadeOut(SOURCE, 1, 0.2f));
    Finish(row->CollectAndMoveToTargetObject(SOURCE, 0.2f));
    Finish(row->CollectAndMoveUpCurrencyObjects(SOURCE, {}, 1, 0.2f));
    row->Reset();
    WaitSeconds(1);
    EXPECT_EQ(TextOf("GoldIndicator/Value"), "2,400");
    EXPECT_EQ(PicturesInUse(), 0);
}

// Each rise waits a tenth of a second more than the one before it: 0, 100, 300 and 600 ms after the grant.
TEST_F(Presentation, AnAreasItemsRiseOneAfterAnotherEachWaitingLonger) {
    row->Initialize(GoldPiles(4));
    const std::vector<Ref<CurrencyObject>> pictures = row->node->GetAllInChildren<CurrencyObject>();
    ASSERT_EQ(pictures.size(), 4u);
    const double start = Time::UnscaledElapsed();
    std::vector<std::optional<double>> rose(pictures.size());
    // The hook has to call runFrame itself, or no frame would run, and it looks at the pictures
    // afterwards. A scale other than 1 marks the start of a rise, and the first such time is kept.
    aroundFrame = [&](const std::function<void()>& runFrame) {
        runFrame();
        for (std::size_t index = 0; index < pictures.size(); ++index) {
            if (!rose[index] && pictures[index]->node->LocalScale().x != 1) {
                rose[index] = Time::UnscaledElapsed() - start;
            }
        }
    };
    Finish(row->CollectAndMoveUpCurrencyObjects(SOURCE, {}, 1, 0.5f));
    // The hook refers to local variables, so it is removed before a failed assertion can leave the
    // test and end their lifetime.
    aroundFrame = {};
    const double startedAt[] = {0, 0.1, 0.3, 0.6};
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        ASSERT_TRUE(rose[index]) << index;
        EXPECT_NEAR(*rose[index], startedAt[index], 0.04) << index;
    }
    EXPECT_EQ(TextOf("GoldIndicator/Value"), "2,400");
}

// Takes the picture out of a running flight, once early and once later. Both times the task must
// still finish and the 100 gold must still arrive: 2,000 + 2 * 100 = 2,200.
TEST_F(Presentation, AFlightThatThePoolsCutShortStillGrantsAndUnmutes) {
    for (const float secondsInFlight : {0.05f, 0.3f}) {
        CurrencyObjectController::Instance()->GetCurrencyObject(0, ConsumableItem::Counted(Item::Gold, 100),
                                                                {.isCollected = true});
        const Task flight = CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(SOURCE);
        WaitSeconds(secondsInFlight);
        ObjectPoolController::Instance()->ResetAllActiveObjects();
        Finish(flight);
    }
    WaitSeconds(1);
    EXPECT_EQ(TextOf("GoldIndicator/Value"), "2,200");
}

// The presentations' template names every amount; the corner's names only those above one.
TEST_F(Presentation, APictureNamesAnAmountAboveOneAndCountsUpOnlyFromAbove100) {
    constexpr int PRESENTATION = 0;
    constexpr int CORNER = 1;
    // The text is read at rest, directly after AnimateAmountText, and again when the count-up has
    // had 1.1 seconds to end. With 101 bombs the middle reading is empty and the last one is x101,
    // while 100 bombs read x100 all three times.
    const struct {
        int templateIndex;
        int bombs;
        std::string shown;
        std::string rightAfterCountUp;
    } cases[] = {{CORNER, 1, "", ""},
                 {PRESENTATION, 1, "x1", "x1"},
                 {CORNER, 2, "x2", "x2"},
                 {CORNER, 100, "x100", "x100"},
                 {CORNER, 101, "x101", ""}};
    for (const auto& [templateIndex, bombs, shown, rightAfterCountUp] : cases) {
        const Ref<CurrencyObject> picture = CurrencyObjectController::Instance()->GetCurrencyObject(
            templateIndex, ConsumableItem::Counted(Item::Bomb, bombs));
        EXPECT_EQ(picture->AmountText()->GetText(), shown) << bombs;
        picture->AnimateAmountText(0);
        EXPECT_EQ(picture->AmountText()->GetText(), rightAfterCountUp) << bombs;
        WaitSeconds(1.1f);
        EXPECT_EQ(picture->AmountText()->GetText(), shown) << bombs;
        picture->Disable(0);
    }
}

// No picture has been collected, and neither check lets a frame run first, so both the completion
// and the callback have to happen inside the call itself.
TEST_F(Presentation, AnEmptyBatchCompletesAtOnceAndStillCallsBack) {
    bool isCalledBack = false;
    const Task batch = CurrencyObjectController::Instance()->MoveCurrencyObjectsToTargets(
        SOURCE, {.callBack = [&] { isCalledBack = true; }});
    EXPECT_TRUE(batch.IsDone());
    EXPECT_TRUE(isCalledBack);
}

TEST_F(Presentation, ASilentItemIsShownAgainAndOnlyThenCounts) {
    row->Initialize(Gift::Of({ConsumableItem::Timed(Item::RewardMultiplier, 900)}));
    Finish(row->CollectAndMoveUpDuplicatedObjectAndFadeOut(SOURCE, 1, 0.2f));
    EXPECT_EQ(InventorySystem::Instance()->GetRewardMultiplier(), 1);

    // Collecting leaves the multiplier at 1, because this timed item is granted by a queued
    // command and not by the first presentation. Next starts that command, so the wait asks the
    // manager, not a task, for its end.
    CommandManager::Next();
    WaitUntilTrue("the silent item", [] { return !CommandManager::IsThereAnyCommandInFlow(); });
    EXPECT_EQ(InventorySystem::Instance()->GetRewardMultiplier(), 2);
    EXPECT_NEAR(InventorySystem::Instance()->GetInventoryItemTimer(InventoryItemType::RewardMultiplier), 900, 2);
    WaitUntilGone("RewardLayer");
    EXPECT_TRUE(CanPress("GoldIndicator"));
}

TEST_F(Presentation, ATargetGiftWithoutACounterIsGrantedAtTheTapAndReturnsInput) {
    const auto& loose = GiftSystem::Instance()->nonPackedGiftsUIController;
    const Task claim = loose->AnimateGiftTransform(WaitFor("Stage1/Chest"), ConsumableItem::Counted(Item::Bomb, 2),
                                                   SOURCE, {.collect = false});
    // Three seconds in, the presentation has granted nothing and the stock is still 3. The tap
    // brings the two bombs, 3 + 2 = 5, and lets the claim finish.
    WaitSeconds(3);
    EXPECT_EQ(Bombs(), 3);
    TapAt({20, 20});
    Finish(claim);
    EXPECT_EQ(Bombs(), 5);
    EXPECT_TRUE(CanPress("GoldIndicator"));
}

// The caller's title, description and level badge stay for the presentation they were set for; the next one without
// them has the usual title alone.
TEST_F(Presentation, ALooseGiftKeepsItsCallersTextsOnceAndThenFallsBackToTheUsualTitle) {
    const auto& loose = GiftSystem::Instance()->nonPackedGiftsUIController;
    UserDataController::Instance()->shownLevelIndex = 41;
    loose->Initialize("Well done", "For the week", true);
    Task claim = loose->CollectGifts(GoldPiles(1), SOURCE);
    WaitSeconds(2);
    EXPECT_EQ(TextOf("Loose/Heading/Title"), "Well done");
    EXPECT_EQ(TextOf("Loose/Heading/Description"), "For the week");
    EXPECT_EQ(TextOf("Loose/Heading/Badge/Level"), "41");
    TapAt({20, 20});
    Finish(claim);

    // No Initialize comes between the two claims, so texts left over from the first would show up
    // here as a wrong title or a visible description or badge.
    claim = loose->CollectGifts(GoldPiles(1), SOURCE);
    WaitSeconds(2);
    EXPECT_EQ(TextOf("Loose/Heading/Title"), "Your reward!");
    EXPECT_FALSE(IsVisible("Loose/Heading/Description"));
    EXPECT_FALSE(IsVisible("Loose/Heading/Badge"));
    TapAt({20, 20});
    Finish(claim);
}

// Up to five items stand on one arc; six stand on two arcs of three, the upper one the wider, each arc spread over
// 120 degrees above the chest.
TEST_F(Presentation, AChestThrowsItsItemsOntoOneArcOrTwo) {
    // Offsets are measured from the chest, with the wider arc's items first. An arc's middle item
    // is straight above the chest and its neighbours are 60 degrees to either side, so on a circle
    // a half width of 3 means a radius of 3 / sin 60, about 3.46, and one of 2.5 about 2.89.
    const struct {
        int items;
        std::vector<float> offsetsX;
    } cases[] = {{3, {-3, 0, 3}}, {6, {-3, 0, 3, -2.5f, 0, 2.5f}}};
    for (const auto& [items, offsetsX] : cases) {
        const std::shared_ptr<Gift> gift = GoldPiles(items);
        gift->collectionInfo = Gifts::CollectionInfo{.source = Gifts::CollectionSource::Chest};
        const Task claim =
            GiftSystem::Instance()->packedGiftsUIController->CollectGiftChest(gift, WaitFor("Stage1/Chest"), SOURCE);
        WaitSeconds(3);
        const float chestX = WaitFor("OpeningChest")->Position().x;
        const auto& shown = CurrencyObjectController::Instance()->CollectedCurrencyObjects();
        ASSERT_EQ(shown.size(), offsetsX.size());
        for (std::size_t index = 0; index < shown.size(); ++index) {
            EXPECT_NEAR(shown[index]->node->Position().x - chestX, offsetsX[index], 0.01f) << items << " " << index;
        }
        TapAt({20, 20});
        Finish(claim);
    }
}

// The gift holds two piles of gold and an event token; two pictures in use mean that the filter
// left the token out.
TEST_F(Presentation, ThePopOverListsWhatItsFilterPassesUntilTheNextTouch) {
    const auto gift = GoldPiles(2);
    gift->AddGiftItems({std::make_shared<Gifts::InGameEventToken>(InGameEvents::InGameEventType::QuickRace, 3)});
    Scene::FindFirst<GiftDetailsPanel>()->Show(row, gift, Gifts::ItemTypeFilter::ConsumableItem);
    EXPECT_EQ(PicturesInUse(), 2);
    TapAt({20, 20});
    EXPECT_EQ(PicturesInUse(), 0);
}

// Five items to a line; a second showing for the same tile closes the pop-over, and it then says it is closed.
TEST_F(Presentation, ThePopOverListsFiveToALineAndATapOnTheSameTileClosesIt) {
    const Ref<GiftDetailsPanel> details = Scene::FindFirst<GiftDetailsPanel>();
    const auto grid = details->node->GetInChildren<GridLayout>(true);
    for (const auto& [items, lines] : {std::pair(5, 1), {6, 2}, {11, 3}}) {
        details->Show(row, GoldPiles(items), Gifts::ItemTypeFilter::Everything);
        EXPECT_EQ(grid->ConstraintCount(), lines) << items;
        EXPECT_EQ(PicturesInUse(), items);
        EXPECT_TRUE(details->IsPanelActive());
        // Without this, the next Show for the same row would count as a second showing and close
        // the panel instead of filling it.
        details->ResetPanel();
        EXPECT_FALSE(details->IsPanelActive());
    }
    details->Show(row, GoldPiles(2), Gifts::ItemTypeFilter::Everything);
    // This gift is a new object, so it is the tile, not the gift, by which the panel recognises a
    // repeated showing.
    details->Show(row, GoldPiles(2), Gifts::ItemTypeFilter::Everything);
    WaitSeconds(0.5f);
    EXPECT_FALSE(details->IsPanelActive());
    EXPECT_EQ(PicturesInUse(), 0);
}

TEST_F(Presentation, ATileUnlocksOnceAndAnUnlimitedBoosterPicksItself) {
    const auto tile = WaitFor("BombTile")->Get<InventoryItemUI>();
    tile->SetUIObjects();
    EXPECT_FALSE(CanTap("BombTile"));
    UserDataController::Instance()->levelIndex = Constants::BOOSTER_UNLOCK_LEVEL;
    tile->SetUIObjects();
    tile->SetLockState(true);
    Finish(tile->UnlockAnimation());
    EXPECT_NEAR(WaitFor("BombTile")->Find("Lock")->AnchoredPosition().y, 8 - 50, 0.5f) << "the lock drops a short way";
    EXPECT_TRUE(CanPress("BombTile"));
    EXPECT_EQ(TextOf("BombTile/Count"), "3");

    // A reference into the controller's own list, so the checks below see it change without asking
    // for it again.
    const auto& pick = InventorySystem::Instance()->boosterSelectionController->GetCachedBoosters();
    // The timed bomb lasts two seconds. While it runs, the booster is picked on its own and its
    // tile takes no tap; three seconds later it has expired and the pick must be gone.
    Grant(ConsumableItem::Timed(Item::Bomb, 2));
    EXPECT_THAT(pick, testing::ElementsAre(InventoryItemType::Bomb));
    EXPECT_FALSE(CanTap("BombTile"));
    WaitSeconds(3);
    EXPECT_TRUE(pick.empty());
}

// A claimed stage chest answers a tap with a warning instead of its contents; a chest that is not interactable takes
// no tap at all.
TEST_F(Presentation, AClaimedStageChestWarnsAndAChestThatIsNotInteractableIgnoresTaps) {
    std::vector<std::string> warnings;
    WarningMessageText::Warning.Subscribe(row.Get(),
                                          [&warnings](const std::string& text) { warnings.push_back(text); });
    const auto chest = WaitFor("Stage1")->Get<Gifts::UI::InteractableGiftChestUI>();
    const Gifts::CollectionInfo info{.source = Gifts::CollectionSource::Chest};
    chest->Initialize(info, Gifts::LockType::Default, Gifts::GiftBundleObjectState::Close, GoldPiles(1), {}, true);
    chest->SetInteractableState(Gifts::GiftBundleInteractableState::Claimed);
    Tap("Stage1");
    EXPECT_THAT(warnings, testing::ElementsAre(Phrases::Get("InGameEvents/ZudOriv/AlreadyCollected")));

    chest->Initialize(info, Gifts::LockType::Default, Gifts::GiftBundleObjectState::Close, GoldPiles(1), {}, false);
    EXPECT_FALSE(CanTap("Stage1"));
}

TEST_F(Presentation, AChestRedrawnWithNoStateKeepsItsCoverAndLock) {
    using enum Gifts::ChestMaterial;
    // Three draws tell apart what a redraw replaces. With no state the body turns bronze while the
    // closed cover and lock keep their gold sprites; as open, the open cover turns bronze and the
    // closed one stays gold.
    const Ref<Node> tile = WaitFor("Stage1");
    const auto chest = tile->Get<Gifts::UI::GiftChestUI>();
    const auto picture = [&](const char* image) { return tile->Find(image)->Get<Image>()->GetSprite(); };
    const auto asset = [](Gifts::ChestMaterial material) {
        return GiftSystem::Instance()->GetAsset(material, Gifts::ChestColor::Default);
    };
    const auto lock = [](Gifts::ChestMaterial material) {
        return GiftSystem::Instance()->packedGiftsUIController->GetLockAsset(material, Gifts::LockType::Default);
    };
    // If both materials shared one cover sprite, the checks for a kept gold cover would pass
    // whatever was drawn.
    ASSERT_NE(asset(Gold).closedCoverSprite, asset(Bronze).closedCoverSprite);

    chest->SetAssets(Gold, Gifts::ChestColor::Default, Gifts::ChestTexture::None, Gifts::LockType::Default,
                     Gifts::GiftBundleObjectState::Close);
    chest->SetAssets(Bronze, Gifts::ChestColor::Default, Gifts::ChestTexture::None, Gifts::LockType::Default,
                     std::nullopt);
    EXPECT_EQ(picture("Body"), asset(Bronze).bodySprite);
    EXPECT_EQ(picture("CoverClosed"), asset(Gold).closedCoverSprite);
    EXPECT_EQ(picture("LockClosed"), lock(Gold).closedSprite);
    EXPECT_TRUE(tile->Find("CoverClosed")->IsActiveSelf()) << "the closed cover shows with no state";

    chest->SetAssets(Bronze, Gifts::ChestColor::Default, Gifts::ChestTexture::None, Gifts::LockType::Default,
                     Gifts::GiftBundleObjectState::Open);
    EXPECT_EQ(picture("CoverOpen"), asset(Bronze).openedCoverSprite);
    EXPECT_EQ(picture("CoverClosed"), asset(Gold).closedCoverSprite) << "an open chest draws the open cover only";
}

} // namespace
