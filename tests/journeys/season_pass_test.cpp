#include "engine/assets/scene_loader.h"
#include "engine/platform/paths.h"
#include "engine/render/sprite_renderer.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

class SeasonPass : public Journey {
protected:
    static Ref<ZudOriv> Pass() { return InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>(); }

    /// The items of the page on show that stand built, by their ids.
    static std::vector<std::string> BuiltItems() {
        std::vector<std::string> built;
        const auto page = EnvironmentSystem::Instance()->currentEnvironment;
        for (const Ref<EnvironmentSystems::Item>& item : page->GetAllItems()) {
            const auto sprite = item->node->GetInChildren<SpriteRenderer>();
            if (item->node->IsActiveInHierarchy() && sprite && sprite->Alpha() == 1) {
                built.push_back(item->ID());
            }
        }
        return built;
    }
};

TEST_F(SeasonPass, OfflineTheFirstWinsOpenTheStreetAndTheNextWinBuildsItsFirstItem) {
    StartAtLevel(4);
    SetFailing("network", true);
    WinAndReturnToMenu();
    WaitFor("ZudOrivBar");
    EXPECT_EQ(TextOf("ZudOrivBar/Title"), "Zub Street");
    EXPECT_EQ(TextOf("ZudOrivBar/Stage/Number"), "1");
    EXPECT_EQ(TextOf("ZudOrivBar/Bar/Label"), "0/1");
    ASSERT_TRUE(EnvironmentSystem::Instance()->currentEnvironment);
    EXPECT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "street");
    EXPECT_THAT(BuiltItems(), testing::IsEmpty());

    WinAndReturnToMenu();
    EXPECT_THAT(BuiltItems(), testing::ElementsAre("bakery"));
    EXPECT_EQ(TextOf("ZudOrivBar/Stage/Number"), "2");
    EXPECT_EQ(Pass()->CollectedKeyCount(), 1);
    EXPECT_TRUE(Pass()->GetGiftCollectData(0)->isFreeGiftCollected);
    // The input is back: the play button opens the next level.
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
}

TEST_F(SeasonPass, ARestartShowsTheBuiltItemsAtOnceAndGrantsNothingAgain) {
    StartAtLevel(5);
    WinAndReturnToMenu();
    ASSERT_THAT(BuiltItems(), testing::ElementsAre("bakery"));
    Restart();
    DismissPopUps();
    EXPECT_THAT(BuiltItems(), testing::ElementsAre("bakery"));
    EXPECT_EQ(Pass()->buildWaitingEnvironmentItemCount, 0);
    EXPECT_EQ(Pass()->CollectedEnvironmentItemCount(), 1);
}

/// A player past the first pass, on the first calendar pass, which a win has unlocked and whose tutorial is over.
class CalendarPass : public SeasonPass {
protected:
    void Begin() {
        StartAtLevel(40);
        DismissPopUps();
        ASSERT_EQ(Pass()->eventIndex, 1);
        EXPECT_TRUE(Pass()->IsLocked());
        EXPECT_TRUE(IsVisible("ZudOrivBar/Lock"));
        WinAndReturnToMenu();
        ASSERT_FALSE(Pass()->IsLocked());
        ASSERT_FALSE(Pass()->IsReadyToActivateTutorial().isReady);
    }

    static int Rockets() {
        return InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::HorizontalRocket);
    }
};

TEST_F(CalendarPass, AClaimedGiftIsTickedAndGrantedOnceAcrossARestart) {
    Begin();
    const int before = Rockets();
    Tap("ZudOrivBar");
    EXPECT_EQ(TextOf("ZudOrivFullScreenPanel/Title"), "Bloom Pass");
    Tap("StageRow/Free/Claim");
    WaitFor("StageRow/Free/Tick");
    WaitSeconds(3);
    EXPECT_EQ(Rockets(), before + 1);
    EXPECT_FALSE(CanTap("StageRow/Free/Claim"));
    Tap("ZudOrivFullScreenPanel/Close");

    Restart();
    DismissPopUps();
    EXPECT_EQ(Rockets(), before + 1);
    Tap("ZudOrivBar");
    WaitFor("StageRow/Free/Tick");
    EXPECT_FALSE(CanTap("StageRow/Free/Claim"));
}

TEST_F(CalendarPass, AFailedTemplateDownloadWaitsOnTheErrorPanelUntilARetryWorks) {
    Begin();
    std::filesystem::remove_all(Paths::Data() / "cache" / "bundles");
    SetFailing("assets-connection", true);
    Restart();
    WaitFor("ErrorPanel/Retry");
    EXPECT_EQ(SceneLoader::ActiveName(), "LoadingScene");
    Tap("ErrorPanel/Retry");
    WaitFor("ErrorPanel/Retry");
    SetFailing("assets-connection", false);
    Tap("ErrorPanel/Retry");
    WaitForScene("Menu");
    EXPECT_EQ(TextOf("ZudOrivBar/Title"), "Bloom Pass");
}

TEST_F(CalendarPass, AnEndedPassHandsOutWhatIsLeftOnceAndTheNextOneStarts) {
    Begin();
    const int before = Rockets();
    Minimise(TimeSpan::FromDays(7));
    WaitSeconds(3);
    ASSERT_EQ(Pass()->eventState, InGameEventState::Completed);
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // A new day may bring its own gift first.
    WaitUntilTrue("the complete panel", [this] {
        if (CanTap("DailyLifeGiftPanel/Footer/Claim")) {
            Tap("DailyLifeGiftPanel/Footer/Claim");
        }
        return CanTap("ZudOrivCompletePanel/Claim");
    });
    Tap("ZudOrivCompletePanel/Claim");
    WaitUntilGone("ZudOrivCompletePanel");
    EXPECT_EQ(Rockets(), before + 1);
    EXPECT_EQ(LifeSystem::Instance()->GetLifeData().MaxLifeCount(), 5);
    DismissPopUps();
    EXPECT_EQ(Pass()->eventIndex, 2);
    EXPECT_EQ(Pass()->TemplateID(), "Harbour");
    EXPECT_EQ(Pass()->eventState, InGameEventState::Active);
    // The new run starts with its own stage 0 to claim.
    EXPECT_FALSE(Pass()->GetGiftCollectData(0)->isFreeGiftCollected);

    Restart();
    DismissPopUps();
    EXPECT_FALSE(IsVisible("ZudOrivCompletePanel"));
    EXPECT_EQ(Rockets(), before + 1);
}

TEST_F(SeasonPass, TheFirstCalendarPassOpensLockedAndItsTutorialEndsOnTheFirstClaimButton) {
    StartAtLevel(40);
    DismissPopUps();
    ASSERT_EQ(Pass()->eventIndex, 1);
    EXPECT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "garden") << "the book has turned to the season";
    EXPECT_TRUE(IsVisible("ZudOrivBar/Lock"));
    Tap("ZudOrivBar");
    WaitUntilTrue("the unlock warning", [this] { return ShowsText("Win a level to unlock the pass!"); });
    EXPECT_FALSE(IsVisible("ZudOrivFullScreenPanel"));

    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    const auto tutorials = [] {
        const Ref<MenuController> menu = GameManager::Instance()->menuController;
        return menu ? menu->inGameEventTutorialManager : nullptr;
    };
    // Whatever else the menu shows first is closed; the pass's tutorial comes in its turn.
    WaitUntilTrue("the pass's tutorial", [this, tutorials] {
        if (tutorials() && tutorials()->isActive) {
            return true;
        }
        if (CanTap("Close")) {
            Tap("Close");
        }
        return false;
    });
    EXPECT_FALSE(IsVisible("ZudOrivBar/Lock"));
    WaitUntilTrue("the hand on the bar", [] { return GuideHandController::Instance()->PointedPosition().has_value(); });
    Tap("ZudOrivBar");
    WaitFor("ZudOrivInfoPanel/Footer/Okay");
    EXPECT_TRUE(IsVisible("ZudOrivFullScreenPanel"));
    Tap("ZudOrivInfoPanel/Footer/Okay");
    WaitUntilTrue("the end of the tutorial", [tutorials] { return !tutorials()->isActive; });
    const Ref<Node> claim = WaitFor("StageRow/Free/Claim");
    WaitUntilTrue("the hand on the first claim",
                  [] { return GuideHandController::Instance()->PointedPosition().has_value(); });
    EXPECT_NEAR(glm::distance(*GuideHandController::Instance()->PointedPosition(), claim->Position()), 0, 0.01f);
    EXPECT_FALSE(IsVisible("EventTutorials/Mask"));
    EXPECT_EQ(Pass()->CollectedKeyCount(), 0);

    // The input is the player's again: the first gift is claimed.
    Tap("StageRow/Free/Claim");
    WaitFor("StageRow/Free/Tick");
    EXPECT_FALSE(GuideHandController::Instance()->PointedPosition().has_value());
}

} // namespace
