#include "backend/core/instant.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/json.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/services/service.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/ui_events.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/presentation/gift_area.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/gift_container_separator.h"
#include "game/events/races/ui/racer_item_ui.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_item_builder_object.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/ui/masters_league_screens.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/extensions/calendar.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/pools/particle_modifiers.h"
#include "game/level/loop/pools/pool_object.h"
#include "game/level_ui/styles/stylized_asset.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/text/text_pro_on_a_curve.h"
#include "game/ui/widgets/gift_package_ui.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/analytics_journey.h"
#include "support/guide_hand.h"
#include "support/program.h"

using namespace InGameEvents;

namespace {

class SeasonPass : public AnalyticsJourney {
protected:
    /// Level 20 is very hard, and its five keys finish the first pass.
    static constexpr int LAST_LEVEL_OF_THE_FIRST_PASS = 20;

    static Ref<ZudOriv> Pass() { return InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>(); }

    /// The levels played so far have brought all but the last level's keys of the first pass; that level, worth five,
    /// is won, with `first` done before the keys come in.
    void WinTheFirstPassesLastLevel(const std::function<void()>& first = {}, bool withTutorial = false) {
        Launch({.level = LAST_LEVEL_OF_THE_FIRST_PASS, .seasonPassTutorial = withTutorial});
        DismissPopUps();
        ASSERT_TRUE(Pass()->IsFirstZudOriv());
        ASSERT_LT(Pass()->CollectedKeyCount(), Pass()->MaxScore());
        if (first) {
            first();
        }
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
    }

    /// Launches a player of the first pass who has just been given the reward multiplier.
    void LaunchUnderTheRewardMultiplier(int level) {
        Launch({.level = level});
        DismissPopUps();
        GameEconomy::Instance()->CollectItem(
            Gifts::ConsumableItem::Timed(Gifts::ConsumableItemType::RewardMultiplier, 3600),
            CurrencyChangeSource::Unknown);
        WaitSeconds(1);
        ASSERT_EQ(InventorySystem::Instance()->GetRewardMultiplier(), 2);
    }

    /// The first calendar pass has just been unlocked by a win: the menu's other pop-ups are closed until the pass's
    /// tutorial comes, which is followed to its end on the first claim button.
    void FollowTheFirstCalendarPassesTutorial() {
        const auto tutorials = [] {
            const Ref<MenuController> menu = GameManager::Instance()->menuController;
            return menu ? menu->inGameEventTutorialManager : nullptr;
        };
        WaitUntilTrue("the pass's tutorial", [this, tutorials] {
            if (tutorials() && tutorials()->isActive) {
                return true;
            }
            if (CanTap("Close")) {
                Tap("Close");
            }
            return false;
        });
        WaitUntilTrue("the hand on the bar",
                      [] { return GuideHandController::Instance()->PointedPosition().has_value(); });
        // The keys of the win reach the bar, and its lock falls.
        WaitUntilTrue("the lock to fall", [this] { return !IsVisible("ZudOrivBar/Lock"); });
        // The free gift of the first stage waits: the full bar says so at once, not only after a restart.
        WaitUntilTrue("the claim on the bar", [this] { return IsVisible("ZudOrivBar/Claim"); });
        EXPECT_EQ(TextOf("ZudOrivBar/Claim"), "Claim");
        EXPECT_FALSE(IsVisible("ZudOrivBar/Bar/Label"));
        // Everything else is dimmed: the hand leaves the bar's words, and the bubble says what the tap on it does.
        EXPECT_TRUE(HandTapsBeside(*this, "ZudOrivBar", "ZudOrivBar/Claim"));
        EXPECT_TRUE(HandLeavesTheWordsOf(*this, "ZudOrivBar/Claim"));
        EXPECT_TRUE(HandLeavesTheWordsOf(*this, "ZudOrivBar/Title"));
        EXPECT_EQ(TextOf("EventTutorials/MessageBubble/Message"), "The Bloom Pass is open! Tap it to see its gifts.");
        Tap("ZudOrivBar");
        // How the pass is played comes first, and its screen after it.
        WaitFor("ZudOrivInfoPanel/Hint");
        EXPECT_FALSE(IsVisible("EventTutorials/MessageBubble"));
        EXPECT_EQ(TextOf("ZudOrivInfoPanel/Heading"), "Bloom Pass");
        EXPECT_FALSE(IsVisible("ZudOrivFullScreenPanel"));
        Tap("ZudOrivInfoPanel/Hint");
        WaitFor("ZudOrivFullScreenPanel/Stages/List");
        WaitUntilTrue("the end of the tutorial", [tutorials] { return !tutorials()->isActive; });
        const Ref<Node> claim = WaitFor("StageRow/Free/Claim");
        WaitUntilTrue("the hand on the first claim",
                      [] { return GuideHandController::Instance()->PointedPosition().has_value(); });
        EXPECT_NEAR(glm::distance(*GuideHandController::Instance()->PointedPosition(), claim->Position()), 0, 0.01f);
        EXPECT_TRUE(HandTapsBeside(*this, "StageRow/Free/Claim", "StageRow/Free/Claim/Label"));
        EXPECT_FALSE(IsVisible("EventTutorials/Mask"));
        EXPECT_EQ(Pass()->CollectedKeyCount(), 0);

        // The input is the player's again: the first gift is claimed.
        Tap("StageRow/Free/Claim");
        WaitFor("StageRow/Free/Tick");
        EXPECT_FALSE(GuideHandController::Instance()->PointedPosition().has_value());
    }

    /// Waits until the button can be tapped, closing the pop-ups that the menu opens first.
    void WaitPastOtherPopUpsFor(const std::string& button) {
        WaitUntilTrue(button, [this, &button] {
            if (CanTap(button)) {
                return true;
            }
            if (CanTap("Close")) {
                Tap("Close");
            }
            return false;
        });
    }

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
    // A new profile that has never been online.
    Launch({.level = 4, .prepare = [this] { SetFailing("network", true); }});
    ASSERT_FALSE(Device::IsNetworkReachable());
    WinAndReturnToMenu();
    WaitFor("ZudOrivBar");
    EXPECT_EQ(TextOf("ZudOrivBar/Title"), "Zub Street");
    // The first stage is under way, and the bar's end shows the builder that it hands out.
    EXPECT_EQ(Pass()->StageIndex(), 0);
    EXPECT_EQ(TextOf("ZudOrivBar/Bar/Label"), "0/1");
    EXPECT_TRUE(IsVisible("ZudOrivBar/Gift/Area/Icon"));
    ASSERT_TRUE(EnvironmentSystem::Instance()->currentEnvironment);
    EXPECT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "street");
    EXPECT_THAT(BuiltItems(), testing::IsEmpty());

    WinAndReturnToMenu();
    EXPECT_THAT(BuiltItems(), testing::ElementsAre("bakery"));
    EXPECT_EQ(Pass()->StageIndex(), 1);
    EXPECT_EQ(TextOf("ZudOrivBar/Bar/Label"), "0/1");
    EXPECT_EQ(Pass()->CollectedKeyCount(), 1);
    EXPECT_TRUE(Pass()->GetGiftCollectData(0)->isFreeGiftCollected);
    // The input is back: the play button opens the next level.
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
}

TEST_F(SeasonPass, TheGlitterWhereTheKeysLandStaysUnderThePanelsThatTheMenuOpensOverIt) {
    StartAtLevel(5);
    DismissPopUps();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // The keys fly to the pass's bar and leave a glitter there, drawn in its own place among the menu's layers.
    Ref<ParticleSystem> glitter;
    WaitUntilTrue("the keys' glitter", [&] {
        for (const Ref<OrderInLayerModifier>& modifier : Scene::FindAll<OrderInLayerModifier>()) {
            const Ref<ParticleSystem> effect = modifier->node->Get<ParticleSystem>();
            if (effect->IsPlaying() && effect->SortingLayer() == "UI" && effect->SortingOrder() != 900) {
                glitter = effect;
            }
        }
        return bool(glitter);
    });
    const auto orderOf = [](const std::string& name) {
        const auto canvases = Scene::FindAll<Canvas>(true);
        const auto found =
            std::ranges::find(canvases, name, [](const Ref<Canvas>& canvas) { return canvas->node->Name(); });
        return found == canvases.end() ? -1 : (*found)->SortingOrder();
    };
    EXPECT_GT(glitter->SortingOrder(), 0) << "over the menu's buttons";
    EXPECT_LT(glitter->SortingOrder(), orderOf("MenuMask")) << "under the mask of the menu's pop-ups";
    EXPECT_LT(glitter->SortingOrder(), orderOf("PopUps"));
    // Back in its pool, the effect takes its usual place over everything again, for the punches of the counters.
    WaitUntilTrue("the glitter back in its pool", [&] { return !glitter->node->IsActiveInHierarchy(); });
    EXPECT_EQ(glitter->SortingOrder(), 900);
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

// The first pass's last level brings more keys than its last stage asks for, which the win holds back. Killed on the
// win's panel, before the bar hands out the last stage's gift (200 coins and a cross rocket), the next start must
// still find the pass's keys those of the levels played, and the bar hands the gift out then, once.
TEST_F(SeasonPass, TheFirstPassesLastGiftWonJustBeforeAKillIsHandedOutOnceAtTheNextStart) {
    const auto crossRockets = [] {
        return InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::CrossRocket);
    };
    Launch({.level = LAST_LEVEL_OF_THE_FIRST_PASS});
    DismissPopUps();
    EnterLevel();
    WinLevel();
    WaitFor("SuccessPanel");
    WaitSeconds(0.1f);
    const int lastStage = Pass()->StageCount() - 1;
    ASSERT_EQ(Pass()->CollectedKeyCount(), Pass()->MaxScore());
    ASSERT_FALSE(Pass()->GetGiftCollectData(lastStage)->isFreeGiftCollected);
    const int rockets = crossRockets();

    KillAndRestart();
    WaitUntilTrue("the last stage's gift", [&] {
        if (CanTap("Close")) {
            Tap("Close");
        }
        return InventorySystem::Instance() && crossRockets() == rockets + 1;
    });
    Restart();
    DismissPopUps();
    EXPECT_EQ(crossRockets(), rockets + 1);
}

// A win under the reward multiplier brings the first pass twice its level's keys. The next start must find them the
// keys of the levels played, not take the doubled share back and rebuild the pass, whose reached gift (a bomb) the
// levels would then hand out again.
TEST_F(SeasonPass, TheFirstPassesDoubledKeysStayAcrossRestartsAndTheirGiftIsHandedOutOnce) {
    const auto bombs = [] { return InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb); };
    LaunchUnderTheRewardMultiplier(18);
    const int keys = Pass()->CollectedKeyCount();
    const int bombsBefore = bombs();

    WinAndReturnToMenu();
    ASSERT_EQ(Pass()->CollectedKeyCount(), keys + 2) << "a normal level's key, doubled";
    ASSERT_EQ(bombs(), bombsBefore + 1) << "the stage that the keys reached";
    const std::string bar = TextOf("ZudOrivBar/Bar/Label");
    Restart();
    DismissPopUps();
    EXPECT_EQ(Pass()->CollectedKeyCount(), keys + 2);
    EXPECT_EQ(TextOf("ZudOrivBar/Bar/Label"), bar);

    WinAndReturnToMenu();
    EXPECT_EQ(Pass()->CollectedKeyCount(), keys + 4);
    EXPECT_EQ(bombs(), bombsBefore + 1) << "the bomb's stage is handed out once";
    // Killed as well as quit: the share is stored with the keys it belongs to.
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Pass()->CollectedKeyCount(), keys + 4);
    EXPECT_EQ(bombs(), bombsBefore + 1);
}

// A pass stored by a game that did not yet keep the reward multiplier's share with the keys: the keys above those of
// the levels played are that share, and stay.
TEST_F(SeasonPass, TheFirstPassesDoubledKeysStoredWithoutTheirShareStayAcrossRestarts) {
    LaunchUnderTheRewardMultiplier(18);
    WinAndReturnToMenu();
    const int keys = Pass()->CollectedKeyCount();
    Pass()->ZudOrivData().multipliedScore.reset();
    InGameEventSystem::Instance()->SaveEventDatas();
    for (int start = 0; start < 2; ++start) {
        Restart();
        DismissPopUps();
        EXPECT_EQ(Pass()->CollectedKeyCount(), keys) << start;
    }
}

TEST_F(SeasonPass, EveryItemsTaskIconStandsClearOfTheBrushAndTheMenuWhereATapReachesIt) {
    StartAtLevel(5);
    DismissPopUps();
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    const Ref<EnvironmentSystems::Environment> shown = environments->currentEnvironment;
    shown->SetActive(false);
    for (const std::string name : {"street", "garden", "orchard", "harbour"}) {
        const auto page =
            Instantiate<EnvironmentSystems::Environment>("events/season_pass/pages/" + name, shown->node->Parent());
        environments->currentEnvironment = page;
        for (Ref<EnvironmentSystems::Item> next = page->GetNextItem(); next; next = page->GetNextItem()) {
            environments->TryToSetTaskIconButton();
            WaitSeconds(0.2f);
            const Ref<Node> icon = FindVisible("TaskIconButton");
            ASSERT_TRUE(icon) << name << " " << next->ID();
            EXPECT_EQ(UiEvents::Raycast(Camera::WorldToScreen(icon->Position())), icon) << name << " " << next->ID();
            if (const Ref<Node> brush = FindVisible("BrushButton")) {
                EXPECT_FALSE(brush->WorldRect().Overlaps(icon->WorldRect())) << name << " " << next->ID();
            }
            page->AddActiveItems(1);
        }
        environments->TryToSetTaskIconButton();
        EXPECT_FALSE(IsVisible("TaskIconButton")) << "the full " << name;
        DestroyImmediate(page->node);
    }
    environments->currentEnvironment = shown;
    shown->SetActive(true);
}

/// Every built item of every page stands in sight: not behind the level button, nor behind Zub.
TEST_F(SeasonPass, EveryBuiltItemStandsClearOfZubAndTheLevelButton) {
    // The art leaves a soft margin around what it draws.
    constexpr float DRAWN_SHARE = 0.7f;
    StartAtLevel(5);
    DismissPopUps();
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    const Ref<EnvironmentSystems::Environment> shown = environments->currentEnvironment;
    shown->SetActive(false);
    const Rect zub = WaitFor("HomePage/Zub/Figure/Body/Skin")->WorldRect();
    const Rect play = WaitFor("PlayButton")->WorldRect();
    for (const std::string name : {"street", "garden", "orchard", "harbour"}) {
        const auto page =
            Instantiate<EnvironmentSystems::Environment>("events/season_pass/pages/" + name, shown->node->Parent());
        environments->currentEnvironment = page;
        for (const Ref<EnvironmentSystems::Item>& item : page->GetAllItems()) {
            page->BuildItem(item);
        }
        WaitSeconds(0.2f);
        for (const Ref<EnvironmentSystems::Item>& item : page->GetAllItems()) {
            for (const Ref<SpriteRenderer>& part : item->node->GetAllInChildren<SpriteRenderer>()) {
                const Rect box = part->Bounds();
                const Rect drawn = Rect::FromCenter(box.Center(), box.Size() * DRAWN_SHARE);
                EXPECT_FALSE(drawn.Overlaps(zub)) << name << " " << item->ID() << " behind Zub";
                EXPECT_FALSE(drawn.Overlaps(play)) << name << " " << item->ID() << " behind the level button";
            }
        }
        DestroyImmediate(page->node);
    }
    environments->currentEnvironment = shown;
    shown->SetActive(true);
}

TEST_F(SeasonPass, AStagesSingleItemComesOffTheBarGrowingAndFliesToItsCounter) {
    StartAtLevel(10);
    DismissPopUps();
    // The next win completes the stage whose free gift is 100 coins.
    const int stage = Pass()->CurrentStageIndex();
    ASSERT_EQ(Pass()->GetRequiredScore(stage) -
                  IStageBasedAdditions::GetEventScoreForTargetStage(*Pass(), stage, Pass()->CollectedKeyCount()),
              1);
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // The coins leave the bar's preview and come to the middle at twice its size.
    const auto inTheMiddle = [] {
        return std::ranges::any_of(CurrencyObjectController::Instance()->node->Children(), [](const Ref<Node>& child) {
            return child->Get<CurrencyObject>() && child->IsActiveInHierarchy() && child->LocalScale().x > 1.9f &&
                   glm::length(child->Position()) < 0.5f;
        });
    };
    WaitUntilTrue("the coins in the middle", inTheMiddle);
    // The bar's shine goes along with them.
    const Ref<ParticleSystem> shine = CurrencyObjectController::Instance()->node->GetInChildren<ParticleSystem>();
    ASSERT_TRUE(shine);
    EXPECT_EQ(shine->node->Name(), "Shine");
    EXPECT_TRUE(shine->IsPlaying());
    // From there they fly on to the counter by themselves.
    WaitUntilTrue("the coins on their way", [&] { return !inTheMiddle(); });
    // The shine comes home to the bar once its glints have faded.
    WaitUntilTrue("the shine back on the bar",
                  [&] { return shine->node->Parent()->Name() == "Area" && !shine->IsPlaying(); });
    EXPECT_GE(CurrencySystem::Instance()->GetGoldCount(), gold + 100);
    DismissPopUps();
    EXPECT_TRUE(Pass()->GetGiftCollectData(stage)->isFreeGiftCollected);
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
}

TEST_F(SeasonPass, StagesCompletedTogetherAreHandedOutAtOnceWithLikeItemsAddedUp) {
    StartAtLevel(9);
    DismissPopUps();
    // Seen up to the stage of 100 coins; the next win also completes the rocket's, the life's and 150 coins'.
    ASSERT_EQ(Pass()->LastShowedStageIndex(), 4);
    const Stages& stages = *Pass()->ZudOrivData().stages;
    Pass()->IncreaseEventScore(StagesAdditions::GetCumulativeRequiredScore(stages, 7) - 1 -
                               Pass()->CollectedKeyCount());
    EnterLevel();
    WinLevel();
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Tap("SuccessPanel/Continue");
    // One showing for the four, in which the coins are one pile.
    WaitUntilTrue("the coins on show", [this] { return IsVisible("TapToClaim") && ShowsText("250"); });
    EXPECT_FALSE(ShowsText("100"));
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 250) << "granted before it is shown";
    for (int stage = 4; stage <= 7; ++stage) {
        EXPECT_TRUE(Pass()->GetGiftCollectData(stage)->isFreeGiftCollected) << stage;
    }
    WaitUntilTrue("the gifts claimed", [this] {
        TapAt({0, 0});
        return !IsVisible("TapToClaim");
    });
    DismissPopUps();
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 250);
    EXPECT_EQ(Pass()->LastShowedStageIndex(), 8);
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
}

TEST_F(SeasonPass, TheFirstPassesBarOpensItsStagesWhosePlayButtonPlays) {
    StartAtLevel(7);
    DismissPopUps();
    Tap("ZudOrivBar");
    WaitFor("ZudOrivLitePanel/Footer/Play");
    EXPECT_EQ(TextOf("ZudOrivLitePanel/Tab/Title"), "Zub Street");
    // The list opens on the current stage, locked until its key comes.
    const int current = Pass()->CurrentStageIndex();
    ASSERT_GE(current, 1);
    const Ref<Node> list = FindVisible("ZudOrivLitePanel/Well/List");
    Ref<Node> row;
    for (const Ref<Node>& child : list->Find("Rows")->Children()) {
        const Ref<Node> number = child->Find("Line/Stage/Number");
        if (number && number->Get<Text>()->GetText() == std::to_string(current + 1)) {
            row = child;
        }
    }
    ASSERT_TRUE(row);
    EXPECT_NEAR(row->WorldRect().max.y, list->WorldRect().max.y, 0.3f);
    EXPECT_TRUE(IsVisible("LiteRow/Card/Lock"));
    Tap("LiteRow/Card/Lock");
    WaitFor("GiftDetailsPanel");
    EXPECT_EQ(Pass()->LastShowedStageIndex(), current);
    Tap("ZudOrivLitePanel/Footer/Play");
    WaitFor("LevelDetailsPanel/Play");
}

TEST_F(SeasonPass, TheFirstPassesBarShowsTheStageOfTheKeysItShowedLast) {
    StartAtLevel(7);
    DismissPopUps();
    const int stage = Pass()->CurrentStageIndex();
    ASSERT_GE(stage, 1);
    ASSERT_EQ(Pass()->LastShownScore(), Pass()->CollectedKeyCount());
    const std::string count =
        std::to_string(IStageBasedAdditions::GetEventScoreForTargetStage(*Pass(), stage, Pass()->LastShownScore())) +
        "/" + std::to_string(Pass()->GetRequiredScore(stage));
    // A record whose stage seen lags behind the keys shown: the bar goes by the keys.
    Pass()->SetLastShowedStageIndex(0);
    Restart();
    DismissPopUps();
    EXPECT_EQ(TextOf("ZudOrivBar/Bar/Label"), count);
}

TEST_F(SeasonPass, AfterTheFirstPassTheBookTurnsToTheSeasonWhoseLockedBarWaitsForAWinAndItsTutorial) {
    WinTheFirstPassesLastLevel({}, true);
    // Done, the first pass fetches the next season, and the book slides away and back with its first page.
    WaitUntilTrue("the book", [this] {
        if (IsVisible("BookTransition/Book/Cover")) {
            return true;
        }
        if (CanTap("Close")) {
            Tap("Close");
        }
        return false;
    });
    const Ref<Node> book = FindVisible("BookTransition/Book");
    WaitUntilTrue("the slide", [book] { return book->LocalPosition().x < -10; });
    WaitUntilGone("BookTransition");
    // The menu says beside the locked bar what unlocks it, all of it on the screen.
    WaitFor("Tooltip/Bubble");
    WaitSeconds(0.5f);
    const Rect bubble = FindVisible("Tooltip/Bubble")->WorldRect();
    EXPECT_TRUE(ShowsText("Win a level to unlock the Bloom Pass!"));
    EXPECT_TRUE(Camera::View().Contains(bubble.min) && Camera::View().Contains(bubble.max))
        << bubble.min.x << " to " << bubble.max.x;
    DismissPopUps();
    EXPECT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "garden");
    EXPECT_EQ(Pass()->eventIndex, 1);
    EXPECT_EQ(TextOf("ZudOrivBar/Title"), "Bloom Pass");
    EXPECT_TRUE(IsVisible("ZudOrivBar/Lock"));
    // Locked, the bar opens nothing and says what unlocks it.
    Tap("ZudOrivBar");
    WaitUntilTrue("the unlock warning", [this] { return ShowsText("Win a level to unlock the Bloom Pass!"); });
    EXPECT_FALSE(IsVisible("ZudOrivFullScreenPanel"));

    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    FollowTheFirstCalendarPassesTutorial();
    EXPECT_FALSE(Pass()->IsLocked());
}

TEST_F(SeasonPass, TheLockedBarAnswersATapJustUnderItselfAndClearOfTheBrush) {
    StartAtLevel(45);
    DismissPopUps();
    ASSERT_TRUE(Pass()->IsLocked());
    WaitSeconds(3);
    Tap("ZudOrivBar");
    WaitSeconds(0.4f);
    Ref<Node> band;
    for (const Ref<WarningMessageText>& warning : Scene::FindAll<WarningMessageText>()) {
        if (warning->node->Find("Warning")->Get<Text>()->GetText() == "Win a level to unlock the Bloom Pass!") {
            band = warning->node->Find("Backing");
        }
    }
    ASSERT_TRUE(band) << "the message shows";
    const Rect shown = band->WorldRect();
    const Rect bar = FindVisible("ZudOrivBar")->WorldRect();
    EXPECT_LE(shown.max.y, bar.min.y) << "under the bar it answers";
    EXPECT_FALSE(shown.Overlaps(FindVisible("BrushButton")->WorldRect())) << "clear of the brush";
}

TEST_F(SeasonPass, ASlowDownloadOfTheNextSeasonLeavesTheMenuFreeAndTheBookTurnsOnALaterVisit) {
    // Offline, the first pass ends without the next season.
    WinTheFirstPassesLastLevel([] { Fault::Set("assets-connection", true); });
    DismissPopUps();
    ASSERT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "street");

    // Back online but slow, the menu fetches it again, and takes touches meanwhile.
    Fault::Set("assets-connection", false);
    Fault::Set("assets-slow", true);
    const auto backToTheMenu = [this] {
        EnterLevel();
        EnterScene("Menu");
    };
    backToTheMenu();
    WaitUntilTrue("the play button", [this] { return CanPress("PlayButton"); }, 15);
    EXPECT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "street");

    // Once the connection recovers the download ends, and the next visit turns the book.
    Fault::Set("assets-slow", false);
    backToTheMenu();
    DismissPopUps();
    EXPECT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "garden");
}

TEST_F(SeasonPass, ARetryOfTheNextSeasonThatLoadsWhatTheMenuHadGivesTheMenuBack) {
    WinTheFirstPassesLastLevel([this] {
        // Fetched on an earlier visit, the next season's template waits in the cache; then the connection goes.
        TaskOf<bool> fetched = Pass()->TryToDownloadNextTemplate();
        WaitUntilTrue("the next season's template", [&fetched] { return fetched.IsDone(); });
        ASSERT_TRUE(fetched.Result());
        Fault::Set("assets-connection", true);
    });
    // The book's turn lacks the season's pages and asks for a retry, which loads the first pass's look again.
    WaitPastOtherPopUpsFor("ErrorPanel/Retry");
    Tap("ErrorPanel/Retry");
    DismissPopUps();
    EXPECT_FALSE(IsVisible("HudConnectionMask/Cover/Spinner"));
    EXPECT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "street");
}

// The stored level may fall far below the pass that the profile keeps, whose look the start then leaves unloaded. The
// climb back to the pass's level loads it: every change of scene from that level on waits for it.
TEST_F(SeasonPass, APlayerWhoseLevelFellBelowTheKeptPassFindsItsLookReadyOnTheWayBack) {
    StartAtLevel(30);
    DismissPopUps();
    KillAndRestart({}, [] { Preferences::SetInt(PlayerprefKeys::lastSubmittedLevel, 1); });
    EnterLevel();
    ASSERT_FALSE(Pass()->Initializer().IsZudOrivReady());
    for (int level = 2; level <= Journey::FIRST_LEVEL_WON_ON_A_PANEL; ++level) {
        EnterLevel();
        WinLevel();
    }
    Tap("SuccessPanel/Continue");
    DismissPopUps();
    EXPECT_TRUE(Pass()->Initializer().IsZudOrivReady());
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
}

/// A player past the first pass, on the first calendar pass, which a win has unlocked and whose tutorial is over.
class CalendarPass : public SeasonPass {
protected:
    void Begin(std::function<void()> prepare = {}) {
        Launch({.level = 40, .prepare = std::move(prepare)});
        DismissPopUps();
        ASSERT_EQ(Pass()->eventIndex, 1);
        EXPECT_TRUE(Pass()->IsLocked());
        EXPECT_TRUE(IsVisible("ZudOrivBar/Lock"));
        WinAndReturnToMenu();
        ASSERT_FALSE(Pass()->IsLocked());
        ASSERT_FALSE(Pass()->IsReadyToActivateTutorial().isReady);
    }

    /// Buys the pass on the open purchase panel or offer, and taps the congratulations away.
    void BuyThePassAt(const std::string& panel) {
        Tap(panel + "/Footer/Product/Buy");
        Tap("StoreSheet/Buy");
        WaitFor("ZudOrivPurchaseCanvas/Group/Claim");
        WaitSeconds(2);
        TapAt({0, 0});
        WaitUntilGone("ZudOrivPurchaseCanvas/Group");
    }

    /// Wins the last stage of a long season, up to the screen that comes before the league's invitation.
    void WinTheLastStage() {
        // The keys of a long season, but for the last level's.
        Pass()->IncreaseEventScore(Pass()->MaxScore() - 1 - Pass()->CollectedKeyCount());
        Pass()->UpdateKeyCountAtLastShow();
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        // The league's tutorial: the last stage's screen, then the invitation. Other pop-ups may come first.
        WaitPastOtherPopUpsFor("ZudOrivFullScreenPanel/Close");
    }

    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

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

TEST_F(CalendarPass, TheRemoteMultiplierScalesTheKeysThatEachStageAsksFor) {
    // The second stage asks for two keys at the pass's own tuning.
    for (const int multiplier : {1, 3}) {
        SCOPED_TRACE(multiplier);
        Begin(multiplier == 1 ? std::function<void()>() : [multiplier] {
            const std::string tuning = fmt::format(R"({{"stageData": {{"multiplier": {}}}}})", multiplier);
            const std::map<std::string, std::string> values{{ZudOriv::REMOTE_DATA_KEY, tuning}};
            Files::Write(Paths::Data() / "remote_config.json", Json::Write(values));
        });
        ASSERT_EQ(Pass()->StageIndex(), 1);
        EXPECT_EQ(Pass()->GetRequiredScore(1), 2 * multiplier);
        // A normal level brings one key.
        WinAndReturnToMenu();
        const std::string count = fmt::format("1/{}", 2 * multiplier);
        WaitUntilTrue("the bar's count", [&] { return TextOf("ZudOrivBar/Bar/Label") == count; });
    }
}

TEST_F(CalendarPass, AClaimedFreeGiftOfCoinsFliesToTheGoldCounterWhichRisesByIt) {
    Begin();
    // The eighth stage's free gift is 80 coins; the next win reaches it.
    constexpr int COINS_STAGE = 7;
    Pass()->IncreaseEventScore(StagesAdditions::GetCumulativeRequiredScore(*Pass()->ZudOrivData().stages, COINS_STAGE) -
                               Pass()->CollectedKeyCount());
    WinAndReturnToMenu();
    if (CanTap("ZudOrivFullScreenPanel/Close")) {
        Tap("ZudOrivFullScreenPanel/Close");
    }
    ASSERT_GE(Pass()->StageIndex(), COINS_STAGE);
    WaitUntilTrue("the counter at rest", [this] { return NumberOf("GoldIndicator/Value") == Gold(); });
    const int shown = NumberOf("GoldIndicator/Value");
    Tap("ZudOrivBar");
    WaitFor("ZudOrivFullScreenPanel/Close");
    const auto flying = [] {
        return std::ranges::any_of(CurrencyObjectController::Instance()->node->Children(), [](const Ref<Node>& child) {
            return child->Get<CurrencyObject>() && child->IsActiveInHierarchy();
        });
    };
    // Every reached free gift in turn, down to the coins, scrolling down the list as the rows run out.
    while (!Pass()->GetGiftCollectData(COINS_STAGE)->isFreeGiftCollected) {
        if (!CanTap("StageRow/Free/Claim")) {
            const Rect list = FindVisible("ZudOrivFullScreenPanel/Stages/List")->WorldRect();
            Drag(Camera::WorldToScreen(list.min + list.Size() * Vec2(0.5f, 0.3f)),
                 Camera::WorldToScreen(list.min + list.Size() * Vec2(0.5f, 0.8f)), 0.4f);
        }
        Tap("StageRow/Free/Claim");
        if (!Pass()->GetGiftCollectData(COINS_STAGE)->isFreeGiftCollected) {
            WaitSeconds(1);
        }
    }
    WaitUntilTrue("the coins in flight", flying);
    EXPECT_LT(NumberOf("GoldIndicator/Value"), shown + 80) << "risen before the coins arrive";
    WaitUntilTrue("the coins arrived", [&] { return !flying(); });
    WaitUntilTrue("the counter risen", [&] { return NumberOf("GoldIndicator/Value") == shown + 80; });
    EXPECT_EQ(Gold(), shown + 80);
    WaitSeconds(1);
    EXPECT_EQ(NumberOf("GoldIndicator/Value"), shown + 80);
}

TEST_F(CalendarPass, AGiftClaimedJustBeforeAKillStaysClaimedAndGrantedOnce) {
    Begin();
    const int before = Rockets();
    Tap("ZudOrivBar");
    Tap("StageRow/Free/Claim");
    WaitFor("StageRow/Free/Tick");
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Rockets(), before + 1);
    EXPECT_TRUE(Pass()->GetGiftCollectData(0)->isFreeGiftCollected);
    Tap("ZudOrivBar");
    WaitFor("StageRow/Free/Tick");
    EXPECT_FALSE(CanTap("StageRow/Free/Claim"));
}

// A profile at level 40 opens the pass with a win, claims the first stage's rocket and is killed with SIGKILL
// while the pass's screen is still up. The claim is stored with the rocket, and the server's copy holds both, so that
// a save lost after the kill, which takes the server's copy back, finds the gift claimed and does not offer it again.
TEST_F(CalendarPass, AGiftClaimedBeforeAKillOnTheOpenScreenIsClaimedOnceInTheServersCopyToo) {
    const std::filesystem::path test = Paths::Data();
    const std::filesystem::path killed = test / "killed";
    const std::filesystem::path script = test / "script.txt";
    Files::Write(script, "dismiss\nenter-level\nwin\ntap SuccessPanel/Continue\ndismiss\ntap ZudOrivBar\n"
                         "tap StageRow/Free/Claim\nwait-for StageRow/Free/Tick\nwait 5\npref InventoryData\n"
                         "wait 3600\n");
    {
        KilledProgram game({ProgramOfTheBuild("zubzorph-drive").string(), "--data-dir", killed.string(), "--level",
                            "40", "--off", "all", "script", script.string()});
        ASSERT_FALSE(game.WaitForLine("InventoryData: ", std::chrono::seconds(600)).empty()) << game.Output();
    }
    const struct {
        const char* what;
        bool losesTheSave;
    } cases[] = {{"as the kill left it", false}, {"with the save lost", true}};
    int rockets = 0;
    int number = 0;
    for (const auto& [what, losesTheSave] : cases) {
        SCOPED_TRACE(what);
        const std::filesystem::path folder = test / std::to_string(++number);
        std::filesystem::copy(killed, folder, std::filesystem::copy_options::recursive);
        if (losesTheSave) {
            std::filesystem::remove(folder / "preferences.sqlite");
        }
        Launch({.dataFolder = folder, .utcNow = FIRST_MORNING + TimeSpan::FromHours(2)});
        if (losesTheSave) {
            Tap("SaveNotice/Notice/Close");
            WaitUntilGone("SaveNotice/Notice");
            Tap("GDPRPanel/Accept");
            WaitForScene("Menu");
            WaitUntilTrue("the server's copy", [] { return Pass() && Pass()->eventIndex == 1; }, 10);
        }
        DismissPopUps();
        EXPECT_TRUE(Pass()->GetGiftCollectData(0)->isFreeGiftCollected);
        Tap("ZudOrivBar");
        WaitFor("StageRow/Free/Tick");
        EXPECT_FALSE(CanTap("StageRow/Free/Claim"));
        if (!losesTheSave) {
            rockets = Rockets();
        } else {
            EXPECT_EQ(Rockets(), rockets) << "the rocket was granted once";
        }
    }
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
    // Each failed try is reported as an exception of the template's download, with why it failed.
    const std::vector<Value> failures = Tracked("ZudOrivInitializationFailed");
    EXPECT_GE(failures.size(), 2u);
    for (const Value& failure : failures) {
        EXPECT_EQ(failure["eventType"].AsText(), "Exception");
        EXPECT_EQ(failure["eventData"]["template"].AsText(), Pass()->TemplateID().value_or("none"));
        EXPECT_EQ(failure["eventData"]["reason"].AsText(), "ConnectionError");
    }
}

TEST_F(CalendarPass, ATemplateDownloadedBeforeStartsThePassWithoutTheNetwork) {
    Begin();
    SetFailing("network", true);
    Restart();
    WaitForScene("Menu");
    EXPECT_FALSE(IsVisible("ErrorPanel"));
    DismissPopUps();
    EXPECT_EQ(TextOf("ZudOrivBar/Title"), "Bloom Pass");
}

TEST_F(CalendarPass, AnEndedPassHandsOutWhatIsLeftOnceAndTheNextOneStarts) {
    Begin();
    // Bought, so that its end takes the extra lives back.
    Tap("ZudOrivBar");
    Tap("ZudOrivFullScreenPanel/Buy");
    BuyThePassAt("ZudOrivPurchasePanel");
    Tap("ZudOrivFullScreenPanel/Close");
    ASSERT_EQ(LifeSystem::Instance()->GetLifeData().MaxLifeCount(), 8);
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
        return IsVisible("ZudOrivCompletePanel/Heading");
    });
    // Its arched heading pops letter by letter as it opens.
    const Ref<Node> headingNode = FindVisible("ZudOrivCompletePanel/Heading");
    ASSERT_TRUE(headingNode);
    const auto heading = headingNode->Get<Utilities::Text::TextProOnAnimationCurve>();
    ASSERT_TRUE(heading);
    WaitUntilTrue("a letter of the heading popping", [&heading] {
        for (int letter = 0; letter < heading->CharacterCount(); ++letter) {
            if (heading->GetCharScale(letter) > 1.2f) {
                return true;
            }
        }
        return false;
    });
    WaitUntilTrue("the claim", [this] { return CanPress("ZudOrivCompletePanel/Claim"); });
    // Shown by itself, the panel still takes the season's colour for its top bar, as the pass's screen does.
    const auto* accent = dynamic_cast<const StylizedColor*>(Pass()->GetAsset(StylizedAssetKind::Color, "Accent"));
    ASSERT_TRUE(accent);
    EXPECT_EQ(FindVisible("ZudOrivCompletePanel/TopBar")->Get<Image>()->GetColor(), accent->color);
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
    Launch({.level = 40, .seasonPassTutorial = true});
    DismissPopUps();
    ASSERT_EQ(Pass()->eventIndex, 1);
    EXPECT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "garden") << "the book has turned to the season";
    EXPECT_TRUE(IsVisible("ZudOrivBar/Lock"));
    Tap("ZudOrivBar");
    WaitUntilTrue("the unlock warning", [this] { return ShowsText("Win a level to unlock the Bloom Pass!"); });
    EXPECT_FALSE(IsVisible("ZudOrivFullScreenPanel"));

    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    FollowTheFirstCalendarPassesTutorial();

    // Each step is reported as it becomes active, the end once, and the first claim as the free gift of stage 0.
    std::vector<std::string> steps;
    for (const Value& step : Tracked("Tutorial")) {
        EXPECT_EQ(step["eventData"]["eventName"].AsText(), "ZudOriv");
        steps.push_back(step["eventData"]["step"].AsText());
    }
    EXPECT_THAT(steps, testing::ElementsAre("ClickOnEventPin", "ShowHowToPlay", "ScrollGifts", "CollectFreeGift"));
    const std::string startDate = std::to_string(Extensions::ToUnixTimeSeconds(Pass()->startDateTime));
    EXPECT_THAT(TrackedData("TutorialCompleted"),
                testing::ElementsAre(R"({"eventName":"ZudOriv","startDate":)" + startDate + "}"));
    EXPECT_THAT(TrackedData("ZudOrivStageClaimed"),
                testing::ElementsAre(R"({"isFree":true,"startDate":)" + startDate + R"(,"step":0})"));
    const std::string design = ServiceLog("game-analytics");
    const std::string run = "design InGameEventCustom:ZudOriv:" + Pass()->StartDateString();
    EXPECT_THAT(design, testing::HasSubstr(run + ":Tutorial_Completed 0.0\n"));
    EXPECT_THAT(design, testing::HasSubstr(run + ":FreeGift_Collected 0.0\n"));
}

// The bar stands on the home page, among the pages that a swipe turns, raised above the tutorial's dim.
TEST_F(CalendarPass, SwipesOverTheBarThatTheLeaguesHandPointsAtLeaveTheHomePageWhereItIs) {
    Begin();
    WinTheLastStage();
    Tap("ZudOrivFullScreenPanel/Close");
    Tap("MastersLeaguePanel/Footer/Join");
    WaitUntilTrue("the hand on the bar", [] { return GuideHandController::Instance()->PointedPosition().has_value(); });
    const Vec2 bar = Camera::WorldToScreen(WaitFor("ZudOrivBar")->Position());
    Drag(bar, bar + Vec2(600, -40), 0.15f);
    Drag(bar, bar - Vec2(600, 40), 0.15f);
    WaitSeconds(1);
    EXPECT_EQ(Scene::FindFirst<MenuUIController>()->activeTabType, MenuTabType::Home);
    Tap("ZudOrivBar");
    WaitFor("ZudOrivFullScreenPanel/Sections/League");
}

TEST_F(CalendarPass, TheLastStageOpensTheLeagueWhoseEndHandsOverThePlacesChest) {
    Begin();
    WinTheLastStage();
    // The info's example stage is one still ahead, however far the player is.
    Tap("ZudOrivFullScreenPanel/Info");
    WaitFor("ZudOrivInfoPanel/Hint");
    EXPECT_EQ(FindVisible("ZudOrivInfoPanel/Gifts/Stage")->Get<Image>()->GetSprite().Name(),
              "season_pass/stage_badge_passive");
    WaitSeconds(2);
    TapAt({0, 0});
    WaitFor("ZudOrivFullScreenPanel/Close");
    Tap("ZudOrivFullScreenPanel/Close");
    Tap("MastersLeaguePanel/Footer/Join");
    // Once the page has turned to the league's, the hand leads from the bar to the league's tab.
    const auto pointing = [] { return GuideHandController::Instance()->PointedPosition().has_value(); };
    WaitUntilTrue("the hand on the bar", pointing);
    EXPECT_TRUE(IsVisible("EventTutorials/Mask"));
    Tap("ZudOrivBar");
    WaitFor("ZudOrivFullScreenPanel/Sections/League");
    EXPECT_TRUE(IsVisible("ZudOrivFullScreenPanel/Stages/List"));
    WaitUntilTrue("the hand on the league's tab", pointing);
    Tap("ZudOrivFullScreenPanel/Sections/League");
    EXPECT_FALSE(Pass()->IsMastersLeagueTutorialActive());
    // The first league is explained first; the pass screen comes back after it, on the league's page.
    WaitFor("MastersLeagueInfoPanel/Hint");
    WaitSeconds(2);
    TapAt({0, 0});
    WaitFor("ZudOrivFullScreenPanel/League/Racers/Rows");
    ASSERT_EQ(Pass()->MastersLeague().State(), MastersLeagueState::Active);
    EXPECT_EQ(Pass()->MastersLeague().Racers().size(), 20u);
    // Above the list, what the first place wins.
    EXPECT_TRUE(IsVisible("ZudOrivFullScreenPanel/League/Reward/Chest"));
    // The arena stands behind the list, cut upright from its picture.
    const Sprite arena = FindVisible("ZudOrivFullScreenPanel/League/Backdrop")->Get<Image>()->GetSprite();
    ASSERT_TRUE(arena);
    EXPECT_LE(arena.Size().x, arena.Size().y * 0.75f);
    EXPECT_TRUE(IsVisible("ZudOrivFullScreenPanel/League/Racers/Rows/RacerRow"));
    // Last, the player's row stands pinned below the list; a tap on it brings its place into view.
    Tap("ZudOrivFullScreenPanel/League/BottomPin/Content");
    WaitUntilGone("ZudOrivFullScreenPanel/League/BottomPin/Content");
    EXPECT_TRUE(IsVisible("ZudOrivFullScreenPanel/League/Racers/Rows/RacerRow/Content/Name"));

    // While the league runs, the stages' tab counts the gifts still to claim; a claim counts one fewer.
    const int unclaimed = Pass()->GetClaimableGiftCount(Pass()->StageIndex());
    ASSERT_GT(unclaimed, 1);
    EXPECT_EQ(TextOf("ZudOrivFullScreenPanel/Sections/Stages/Badge/Count"), std::to_string(unclaimed));
    Tap("ZudOrivFullScreenPanel/Sections/Stages");
    Tap("StageRow/Free/Claim");
    WaitUntilTrue("one gift fewer on the tab", [this, unclaimed] {
        return TextOf("ZudOrivFullScreenPanel/Sections/Stages/Badge/Count") == std::to_string(unclaimed - 1);
    });
    Tap("ZudOrivFullScreenPanel/Sections/League");
    WaitFor("ZudOrivFullScreenPanel/League/Racers/Rows");
    // The info button on the league's page explains the league, and the screen comes back on that page.
    Tap("ZudOrivFullScreenPanel/Info");
    WaitFor("MastersLeagueInfoPanel/Hint");
    WaitSeconds(2);
    TapAt({0, 0});
    WaitFor("ZudOrivFullScreenPanel/League/Racers/Rows");

    // Bought now, the pass gives the player's name its golden look in the league's rows.
    Tap("ZudOrivFullScreenPanel/Buy");
    BuyThePassAt("ZudOrivPurchasePanel");
    Tap("ZudOrivFullScreenPanel/Close");
    Tap("ZudOrivBar");
    WaitFor("ZudOrivFullScreenPanel/League/Racers/Rows");
    // The list opens at its top again, the player's row pinned below it until a tap brings its place into view.
    Tap("ZudOrivFullScreenPanel/League/BottomPin/Content");
    WaitUntilGone("ZudOrivFullScreenPanel/League/BottomPin/Content");
    const std::vector<Ref<Node>> slots = FindVisible("ZudOrivFullScreenPanel/League/Racers/Rows")->Children();
    const auto players = std::ranges::find_if(slots, [](const Ref<Node>& slot) {
        const Ref<RacerRow> row = slot->GetInChildren<RacerRow>(true);
        return row && row->Racer() && row->Racer()->isCurrentPlayer;
    });
    ASSERT_NE(players, slots.end());
    const Ref<Text> name = (*players)->GetInChildren<RacerRow>(true)->node->Find("Name")->Get<Text>();
    EXPECT_EQ(name->GetMaterial(), Material::Shine);
    EXPECT_EQ(name->GetColor(), *Color::Parse("#FFDE69FF"));
    // The rows come from the pool; closing the screen gives their rewards back and keeps the rows.
    const auto shownRewards = [&slots] {
        return std::ranges::count_if(slots, [](const Ref<Node>& slot) {
            const Ref<GiftArea> area = slot->GetInChildren<RacerRow>(true)->GetGiftArea();
            return std::ranges::any_of(area->node->Children(),
                                       [](const Ref<Node>& child) { return child->Name() != "Items"; });
        });
    };
    EXPECT_TRUE(std::ranges::all_of(slots, [](const Ref<Node>& slot) { return slot->Get<PoolObject>() != nullptr; }));
    EXPECT_EQ(shownRewards(), 15);
    const Ref<Node> rows = FindVisible("ZudOrivFullScreenPanel/League/Racers/Rows");
    Tap("ZudOrivFullScreenPanel/Close");
    EXPECT_EQ(shownRewards(), 0);
    EXPECT_EQ(rows->Children(), slots);
    // Joining built what the season's pages still lacked, and the book has turned to the league's page.
    WaitUntilTrue("the league's page",
                  [] { return EnvironmentSystem::Instance()->CurrentEnvironmentId() == "garden_league"; });
    const int place = Pass()->MastersLeague().GetPlayerRank() + 1;
    EXPECT_EQ(TextOf("ZudOrivBar/League/Race/Rank"), "Rank " + std::to_string(place));

    WinAndReturnToMenu();
    EXPECT_GT(Pass()->MastersLeague().Score(), 0);
    EXPECT_EQ(TextOf("ZudOrivBar/League/Race/Keys/Count"), std::to_string(Pass()->MastersLeague().Score()));

    // The player outscores every bot, and the season ends.
    Pass()->IncreaseEventScore(100000);
    Minimise(TimeSpan::FromDays(20));
    WaitSeconds(3);
    ASSERT_EQ(Pass()->MastersLeague().State(), MastersLeagueState::Finished);
    ASSERT_EQ(Pass()->eventState, InGameEventState::Completed);
    Restart();
    WaitUntilTrue("the league's result", [this] {
        if (CanTap("DailyLifeGiftPanel/Footer/Claim")) {
            Tap("DailyLifeGiftPanel/Footer/Claim");
        }
        return CanTap("MastersLeagueCompletePanel/Footer/Action");
    });
    EXPECT_EQ(TextOf("MastersLeagueCompletePanel/Body/Place/Number"), "1");
    EXPECT_EQ(TextOf("MastersLeagueCompletePanel/Body/Description"), "You won the league!");
    EXPECT_TRUE(IsVisible("MastersLeagueCompletePanel/Body/Reward/Chest"));
    EXPECT_TRUE(IsVisible("MastersLeagueCompletePanel/Body/Reward/Avatar"));
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Tap("MastersLeagueCompletePanel/Footer/Action");
    WaitFor("TapToClaim");
    WaitSeconds(2);
    TapAt({0, 0});
    TapAt({0, 0});
    WaitSeconds(2);
    EXPECT_EQ(Pass()->MastersLeague().State(), MastersLeagueState::Passive);
    // The pass's own leftovers may follow the chest, once the league is settled.
    EXPECT_GE(CurrencySystem::Instance()->GetGoldCount(), gold + 1000);

    // The league's start and end are reported for one group, the end with the place as the list was last sorted.
    const std::vector<Value> started = Tracked("MastersLeagueStarted");
    const std::vector<Value> completed = Tracked("MastersLeagueCompleted");
    ASSERT_EQ(started.size(), 1u);
    ASSERT_EQ(completed.size(), 1u);
    const std::string group = started[0]["eventData"]["racersGroupID"].AsText();
    EXPECT_FALSE(group.empty());
    EXPECT_EQ(completed[0]["eventData"]["racersGroupID"].AsText(), group);
    EXPECT_EQ(completed[0]["eventData"]["duration"], started[0]["eventData"]["duration"]);
    EXPECT_THAT(completed[0]["eventData"]["rank"].AsInt(), testing::AllOf(testing::Ge(1), testing::Le(20)));
    EXPECT_GT(completed[0]["eventData"]["score"].AsFloat(), 0);
}

// The tap that opens the league's chest grants it: a game killed while its gifts fly must not show the result again.
TEST_F(CalendarPass, ALeaguesChestOpenedJustBeforeAKillIsGrantedOnce) {
    Begin();
    MastersLeague& league = Pass()->MastersLeague();
    league.ActivateMasterLeague();
    league.ActivateMasterLeague();
    ASSERT_EQ(league.State(), MastersLeagueState::Active);
    Pass()->IncreaseEventScore(100000);
    Minimise(TimeSpan::FromDays(20));
    WaitSeconds(3);
    ASSERT_EQ(Pass()->MastersLeague().State(), MastersLeagueState::Finished);
    Restart();
    WaitUntilTrue("the league's result", [this] {
        if (CanTap("DailyLifeGiftPanel/Footer/Claim")) {
            Tap("DailyLifeGiftPanel/Footer/Claim");
        }
        return CanTap("MastersLeagueCompletePanel/Footer/Action");
    });
    const int gold = Gold();
    Tap("MastersLeagueCompletePanel/Footer/Action");
    WaitFor("TapToClaim");
    WaitSeconds(2);
    TapAt({0, 0});
    WaitSeconds(0.2f);
    const int granted = Gold();
    ASSERT_GT(granted, gold) << "the tap grants the chest";
    KillAndRestart();
    WaitForScene("Menu");
    WaitSeconds(3);
    EXPECT_EQ(Pass()->MastersLeague().State(), MastersLeagueState::Passive);
    EXPECT_FALSE(IsVisible("MastersLeagueCompletePanel")) << "the result comes back with its chest";
    EXPECT_EQ(Gold(), granted);
}

TEST_F(CalendarPass, BuyingThePassCongratulatesUnlocksThePremiumGiftsAndRaisesTheLives) {
    Begin();
    Tap("ZudOrivBar");
    WaitFor("StageRow/Premium/Lock");
    // Looked at and put away by a tap beside it: the purchase that follows is congratulated once.
    Tap("ZudOrivFullScreenPanel/Buy");
    WaitFor("ZudOrivPurchasePanel/Footer/Product/Buy");
    TapAt({20, 20});
    WaitUntilGone("ZudOrivPurchasePanel");
    // A premium gift not yet bought offers the track too.
    Tap("StageRow/Premium/Tile");
    WaitFor("ZudOrivPurchasePanel/Footer/Product/Buy");
    EXPECT_FALSE(IsVisible("ZudOrivPurchasePanel/Well/Moves"));
    // The premium track's avatars are on offer too.
    EXPECT_TRUE(IsVisible("ZudOrivPurchasePanel/Well/Avatars/Slots/Three/Picture"));
    EXPECT_THAT(TextOf("ZudOrivPurchasePanel/Well/Sticker"), testing::HasSubstr("x13"));
    // The pass's name stands in gold inside the sentence: the golden label shows it alone, in the plain one's gap.
    const std::string header = Pass()->HeaderText();
    EXPECT_THAT(TextOf("ZudOrivPurchasePanel/Well/Description/Golden"),
                testing::HasSubstr("</color>" + header + "<color"));
    EXPECT_THAT(TextOf("ZudOrivPurchasePanel/Well/Description/Default"),
                testing::HasSubstr("Unlock every premium gift of the <color=#FFFFFF00>" + header + "</color>"));
    BuyThePassAt("ZudOrivPurchasePanel");
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("ZudOrivPurchaseCanvas/Group"));
    EXPECT_TRUE(Pass()->Purchased());
    EXPECT_EQ(LifeSystem::Instance()->GetLifeData().MaxLifeCount(), 8);
    EXPECT_FALSE(IsVisible("StageRow/Premium/Lock"));
    EXPECT_FALSE(IsVisible("ZudOrivFullScreenPanel/Buy"));
    EXPECT_TRUE(Pass()->IsGoldenNameAvailable());
    // The server takes the end that the game sends, so that the player's team-mates get their reward.
    const auto bought = [this] { return Backend().FindAccount(ZubZorphServices::UserID())->passesBought; };
    WaitUntilTrue("the server's record of the purchase", [&] { return !bought().empty(); }, 5);
    const auto end =
        static_cast<backend::Instant>((Pass()->finishDateTime - DateTime::UnixEpoch()).TotalMilliseconds());
    EXPECT_THAT(bought(), testing::ElementsAre(backend::DateText(end)));
}

TEST_F(CalendarPass, ABoughtPassGivesThePlayerAGoldenNameInAnOrdinaryRacesRows) {
    Begin();
    Tap("ZudOrivBar");
    Tap("ZudOrivFullScreenPanel/Buy");
    BuyThePassAt("ZudOrivPurchasePanel");
    Tap("ZudOrivFullScreenPanel/Close");
    DismissPopUps();
    // The quick race, joined after the purchase.
    Tap("QuickRaceButton");
    // Its first run introduces it; a tap puts the introduction away.
    WaitUntilTrue("the race's panel", [this] {
        if (IsVisible("QuickRaceInfo")) {
            WaitSeconds(1);
            TapAt({576, 1024});
        }
        return CanTap("QuickRacePanel/Start");
    });
    Tap("QuickRacePanel/Start");
    WaitUntilTrue("the race's first life", [this] {
        if (CanTap("UsernamePanel/Confirm")) {
            Tap("UsernamePanel/Confirm");
        }
        return IsVisible("TapToClaim");
    });
    WaitSeconds(1);
    TapAt({576, 1024});
    WaitFor("QuickRacePage/Rows/Row5");
    const std::vector<Ref<RacerRow>> rows = FindVisible("QuickRacePage/Rows")->GetAllInChildren<RacerRow>();
    const auto players = std::ranges::find_if(
        rows, [](const Ref<RacerRow>& row) { return row->Racer() && row->Racer()->isCurrentPlayer; });
    ASSERT_NE(players, rows.end());
    const Ref<Text> name = (*players)->node->Find("Name")->Get<Text>();
    EXPECT_EQ(name->GetMaterial(), Material::Shine);
    EXPECT_EQ(name->GetColor(), *Color::Parse("#FFDE69FF"));
    // The bots' names keep the row's plain look.
    for (const Ref<RacerRow>& row : rows) {
        if (row != *players && !row->Racer()->hasZudOriv) {
            EXPECT_EQ(row->node->Find("Name")->Get<Text>()->GetMaterial(), Material::Normal);
        }
    }
}

TEST_F(CalendarPass, AClaimOrAPurchaseAfterAWinLeavesTheBarOnTheKeysItHasShown) {
    Begin();
    WinAndReturnToMenu();
    WaitSeconds(2);
    const std::string shown = TextOf("ZudOrivBar/Bar/Label");
    ASSERT_GT(InGameEventSystem::Instance()->GetLastCollectedItemCount(InGameEventType::ZudOriv), 0)
        << "the won level's keys are still the last collected";
    Tap("ZudOrivBar");
    Tap("StageRow/Free/Claim");
    WaitFor("StageRow/Free/Tick");
    WaitSeconds(2);
    EXPECT_EQ(TextOf("ZudOrivBar/Bar/Label"), shown) << "after the claim";
    Tap("ZudOrivFullScreenPanel/Buy");
    BuyThePassAt("ZudOrivPurchasePanel");
    WaitSeconds(2);
    EXPECT_EQ(TextOf("ZudOrivBar/Bar/Label"), shown) << "after the purchase";
}

TEST_F(CalendarPass, ThePurchasePanelGoesAwayWhenThePassEndsWhileItIsOpen) {
    Begin();
    Tap("ZudOrivBar");
    Tap("ZudOrivFullScreenPanel/Buy");
    WaitFor("ZudOrivPurchasePanel/Footer/Product/Buy");
    // Away past the pass's end, with the panel still open.
    Minimise(TimeSpan::FromDays(7));
    WaitUntilGone("ZudOrivPurchasePanel");
    EXPECT_NE(Pass()->eventState, InGameEventState::Active);
    EXPECT_FALSE(Pass()->Purchased());
}

TEST_F(CalendarPass, BuyingThePassFromTheContinuePanelAlsoGivesFiveMoves) {
    Begin();
    // The player has seen the new pass.
    Tap("ZudOrivBar");
    Tap("ZudOrivFullScreenPanel/Close");
    EnterLevel();
    LoseLevel();
    Tap("ZudOrivOfferCard/Action");
    WaitFor("ZudOrivPurchasePanel/Footer/Product/Buy");
    EXPECT_TRUE(IsVisible("ZudOrivPurchasePanel/Well/Moves"));
    BuyThePassAt("ZudOrivPurchasePanel");
    WaitUntilTrue("the five moves", [] { return InputManager::Instance()->GetMovesLeft() == 5; });
    EXPECT_TRUE(Pass()->Purchased());
    EXPECT_EQ(LifeSystem::Instance()->GetLifeData().MaxLifeCount(), 8);
}

TEST_F(CalendarPass, GivingUpALevelThatWouldCompleteAStageWarnsOfTheStage) {
    Begin();
    const Stages& stages = *Pass()->ZudOrivData().stages;
    const int stage = Pass()->CurrentStageIndex();
    Pass()->IncreaseEventScore(StagesAdditions::GetCumulativeRequiredScore(stages, stage) - 1 -
                               Pass()->CollectedKeyCount());
    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel/Close");
    Tap("ContinuePanel/Close");
    WaitFor("ContinuePanel/SeasonPass/Progress/Count");
    const int required = Pass()->GetRequiredScore(stage);
    EXPECT_EQ(TextOf("ContinuePanel/SeasonPass/Progress/Count"),
              std::to_string(required) + "/" + std::to_string(required));
}

TEST_F(CalendarPass, FarIntoThePassItsOwnOfferShowsOnceAndSellsIt) {
    Begin();
    const Stages& stages = *Pass()->ZudOrivData().stages;
    Pass()->IncreaseEventScore(StagesAdditions::GetCumulativeRequiredScore(stages, 18) - Pass()->CollectedKeyCount());
    ASSERT_GT(Pass()->StageIndex(), 17);
    // The pass's own screen first, for the stages gained; the offer follows a win later.
    WinAndReturnToMenu();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitUntilTrue("the pass's offer", [this] {
        if (CanTap("ZudOrivFullScreenPanel/Close")) {
            Tap("ZudOrivFullScreenPanel/Close");
        }
        return CanTap("ZudOrivDetailedOfferPanel/Footer/Product/Buy");
    });
    EXPECT_EQ(Pass()->ZudOrivData().detailedOfferPanelData.lastSeenStageIndex, Pass()->StageIndex());
    EXPECT_TRUE(IsVisible("ZudOrivDetailedOfferPanel/Well/Gifts/Cell"));
    EXPECT_TRUE(IsVisible("ZudOrivDetailedOfferPanel/Well/Avatars/Slots/One/Picture"));
    BuyThePassAt("ZudOrivDetailedOfferPanel");
    // The pass screen follows the congratulations.
    WaitFor("ZudOrivFullScreenPanel/Close");
    EXPECT_TRUE(Pass()->Purchased());
    EXPECT_FALSE(Pass()->IsReadyToShowDetailedOfferPanel());
}

TEST_F(CalendarPass, OutOfLivesTheExtraLifePanelOffersThePass) {
    Begin();
    Tap("ZudOrivBar");
    Tap("ZudOrivFullScreenPanel/Close");
    GameEconomy::Instance()->SetItemCount(Gifts::ConsumableItemType::Life, Gifts::ConsumableItemAmountType::CountBased,
                                          0, CurrencyChangeSource::Unknown);
    Tap("PlayButton");
    WaitUntilTrue("the pass among the offers", [this] {
        if (CanTap("LevelDetailsPanel/Play")) {
            Tap("LevelDetailsPanel/Play");
        }
        return CanTap("ExtraLifePanel/Offers/View/Cards/ZudOrivOfferCard/Action");
    });
    EXPECT_EQ(TextOf("ZudOrivOfferCard/Perks"), "8 lives at most, a golden name and every premium gift");
    Tap("ExtraLifePanel/Offers/View/Cards/ZudOrivOfferCard/Action");
    WaitFor("ZudOrivPurchasePanel/Footer/Product/Buy");
    EXPECT_FALSE(IsVisible("ZudOrivPurchasePanel/Well/Moves"));
    BuyThePassAt("ZudOrivPurchasePanel");
    EXPECT_EQ(LifeSystem::Instance()->GetLifeData().MaxLifeCount(), 8);
    // Bought, the pass leaves the offers.
    WaitUntilGone("ZudOrivOfferCard");
}

} // namespace

TEST_F(CalendarPass, TwoClaimedBuildersBuildTwoItemsWhenTheScreenClosesAndStandAfterARestart) {
    Begin();
    // Far enough, with the next win, for the stages of the first two builders.
    Pass()->IncreaseEventScore(13 - Pass()->CollectedKeyCount());
    WinAndReturnToMenu();
    if (CanTap("ZudOrivFullScreenPanel/Close")) {
        Tap("ZudOrivFullScreenPanel/Close");
    }
    ASSERT_GE(Pass()->StageIndex(), 6);
    ASSERT_EQ(Pass()->AvailableBrushStepIndexes(), (std::vector<int>{1, 5}));
    // The brush over the next item glows, and takes the player to the first waiting builder.
    WaitFor("BrushButton");
    Tap("BrushButton");
    WaitFor("ZudOrivFullScreenPanel/Close");
    // Every reached free gift up to the second builder, scrolling down the list as the rows run out.
    while (!Pass()->AvailableBrushStepIndexes().value_or(std::vector<int>{}).empty()) {
        if (!CanTap("StageRow/Free/Claim")) {
            const Rect list = FindVisible("ZudOrivFullScreenPanel/Stages/List")->WorldRect();
            Drag(Camera::WorldToScreen(list.min + list.Size() * Vec2(0.5f, 0.3f)),
                 Camera::WorldToScreen(list.min + list.Size() * Vec2(0.5f, 0.8f)), 0.4f);
        }
        Tap("StageRow/Free/Claim");
        WaitSeconds(1);
    }
    EXPECT_THAT(BuiltItems(), testing::IsEmpty());

    Tap("ZudOrivFullScreenPanel/Close");
    // One item, then the other half a second later.
    WaitUntilTrue("the first item", [] { return BuiltItems().size() == 1; });
    EXPECT_EQ(BuiltItems().size(), 1u);
    WaitSeconds(0.3f);
    EXPECT_EQ(BuiltItems().size(), 1u);
    WaitSeconds(0.4f);
    EXPECT_EQ(BuiltItems().size(), 2u);
    WaitUntilTrue("the menu back", [this] { return CanPress("PlayButton"); });
    // The builds are reported with the season's template and the page, and count the page's items as they stand.
    int reportedItems = 0;
    int activeItems = 0;
    for (const Value& build : Tracked("ItemBuilt")) {
        EXPECT_EQ(build["eventType"].AsText(), "EnvironmentEvent");
        EXPECT_EQ(build["eventData"]["templateID"].AsText(), Pass()->TemplateID().value_or("none"));
        EXPECT_EQ(build["eventData"]["environmentID"].AsText(), "garden");
        EXPECT_EQ(build["eventData"]["builderType"].AsText(), "Default");
        reportedItems += build["eventData"]["BuildingItemCount"].AsInt();
        activeItems = build["eventData"]["activeItemCount"].AsInt();
    }
    EXPECT_EQ(reportedItems, 2);
    EXPECT_EQ(activeItems, 2);

    Restart();
    DismissPopUps();
    EXPECT_EQ(BuiltItems().size(), 2u);
    EXPECT_EQ(Pass()->buildWaitingEnvironmentItemCount, 0);
}

TEST_F(CalendarPass, ThePagesLastItemTurnsToTheEmptyNextPageWhoseTaskIconPlays) {
    Begin();
    // Keys for the three builders of the garden's first page.
    Pass()->IncreaseEventScore(35 - Pass()->CollectedKeyCount());
    WinAndReturnToMenu();
    if (CanTap("ZudOrivFullScreenPanel/Close")) {
        Tap("ZudOrivFullScreenPanel/Close");
    }
    ASSERT_EQ(Pass()->AvailableBrushStepIndexes(), (std::vector<int>{1, 5, 10}));
    // The brush opens the pass on the first waiting builder each time, and closing the screen builds what was claimed.
    while (!Pass()->AvailableBrushStepIndexes().value_or(std::vector<int>{}).empty()) {
        Tap("BrushButton");
        Tap("StageRow/Free/Claim");
        WaitSeconds(1);
        Tap("ZudOrivFullScreenPanel/Close");
    }
    // The page turns in a book: the view steps back until the book fills the screen, and the photograph of the full
    // page lies on that of the next one until the paper has turned.
    WaitUntilTrue("the book", [this] { return IsVisible("BookTransition/Book/Paper/OldPage"); });
    const Ref<Node> environments = EnvironmentSystem::Instance()->node;
    WaitUntilTrue("the step back", [environments] { return environments->LocalScale().x < 0.8f; });
    EXPECT_EQ(EnvironmentSystem::Instance()->CurrentEnvironmentId(), "orchard");
    EXPECT_FALSE(IsVisible("TaskIconButton"));
    EXPECT_TRUE(IsVisible("BookTransition/Book/NewPage"));
    WaitUntilTrue("the paper turned", [this] { return IsVisible("BookTransition/Book/Paper/Back"); });
    WaitUntilGone("BookTransition");
    EXPECT_EQ(environments->LocalScale(), Vec2(1));
    const std::string season = Pass()->TemplateID().value_or("none");
    EXPECT_THAT(TrackedData("Completed"),
                testing::ElementsAre(R"({"environmentID":"garden","templateID":")" + season + R"("})"));
    EXPECT_THAT(TrackedData("Started"),
                testing::Contains(R"({"environmentID":"orchard","templateID":")" + season + R"("})"));
    WaitUntilTrue("the menu back", [this] { return CanPress("PlayButton"); });
    EXPECT_THAT(BuiltItems(), testing::IsEmpty());

    // The task icon stands over the new page's first item, in that item's own icon, and plays.
    const auto first = EnvironmentSystem::Instance()->currentEnvironment->GetNextItem();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ID(), "apple_tree");
    const Ref<Node> icon = WaitFor("TaskIconButton");
    const Ref<Node> mark = first->node->Get<EnvironmentSystems::ItemIndicator>()->itemIndicatorIcon->node;
    EXPECT_LT(glm::distance(icon->Position(), mark->Position()), 0.05f);
    EXPECT_FALSE(mark->IsActiveSelf());
    EXPECT_EQ(icon->Get<Image>()->GetSprite().Name(), "season_pass/task_button");
    // The brush, with no builder waiting, stands above it.
    const Ref<Node> brush = WaitFor("BrushButton");
    EXPECT_FALSE(brush->WorldRect().Overlaps(icon->WorldRect()));
    Tap("TaskIconButton");
    WaitFor("LevelDetailsPanel/Play");
}

TEST_F(CalendarPass, AStageRowLaysOutItsGiftsByTheirCountAndShadowsTheStagesAhead) {
    Begin();
    Tap("ZudOrivBar");
    WaitFor("StageRow/Free/Claim");
    WaitSeconds(1);
    const std::vector<Ref<Node>> rows = FindVisible("ZudOrivFullScreenPanel/Stages/List/Rows")->Children();
    ASSERT_GT(rows.size(), 3u);
    const auto items = [&rows](int stage, const char* section) {
        return rows[stage]->Find(std::string(section) + "/Tile/Items");
    };
    // One gift fills its tile; two share it, each smaller, and the pair is drawn down to the tile.
    ASSERT_EQ(items(0, "Free")->ChildCount(), 1);
    EXPECT_EQ(items(0, "Free")->Children().front()->Size(), Vec2(210));
    ASSERT_EQ(items(2, "Premium")->ChildCount(), 2);
    for (const Ref<Node>& item : items(2, "Premium")->Children()) {
        EXPECT_EQ(item->Size(), Vec2(185));
    }
    EXPECT_EQ(items(2, "Premium")->Get<RowLayout>()->Spacing(), -10);
    EXPECT_LT(items(2, "Premium")->LocalScale().x, items(0, "Free")->LocalScale().x);
    // The first stage is done and shown so; the ones ahead lie under the shadow.
    EXPECT_EQ(rows[0]->Find("Shadow")->LocalScale().x, 0);
    EXPECT_EQ(rows[2]->Find("Shadow")->LocalScale().x, 1);
    // So do their badges, in the season's looks; the first stage's is a star.
    const auto badge = [&rows](int stage) { return rows[stage]->Find("Stage")->Get<Image>()->GetSprite().Name(); };
    EXPECT_EQ(badge(0), "season_pass/stage_badge");
    EXPECT_EQ(badge(2), "season_pass/stage_badge_passive");
    EXPECT_TRUE(rows[0]->Find("Stage/Star")->IsActiveSelf());
    EXPECT_FALSE(rows[2]->Find("Stage/Star")->IsActiveSelf());

    // Closing gives every gift object back; the next opening takes them again, into the same rows.
    Tap("ZudOrivFullScreenPanel/Close");
    WaitUntilGone("ZudOrivFullScreenPanel");
    EXPECT_EQ(items(0, "Free")->ChildCount(), 0);
    EXPECT_EQ(items(2, "Premium")->ChildCount(), 0);
    Tap("ZudOrivBar");
    WaitFor("StageRow/Free/Claim");
    EXPECT_EQ(items(2, "Premium")->ChildCount(), 2);
    EXPECT_EQ(FindVisible("ZudOrivFullScreenPanel/Stages/List/Rows")->Children(), rows);
}

TEST_F(CalendarPass, TheBuilderThatFinishesAPageWearsTheGoldenToolboxOfTheSeasonsLook) {
    Begin();
    Tap("ZudOrivBar");
    const Ref<Node> list = WaitFor("ZudOrivFullScreenPanel/Stages/List");
    std::map<std::string, int> looks;
    for (const Ref<EnvironmentItemBuilderObject>& builder :
         list->GetAllInChildren<EnvironmentItemBuilderObject>(true)) {
        ++looks[builder->node->GetInChildren<Image>()->GetSprite().Name()];
    }
    // The builder of a page's last items stands out from those that build one item each.
    EXPECT_EQ(looks["season_pass/builder_premium"], 1);
    EXPECT_EQ(looks["season_pass/builder"], 4);
    EXPECT_EQ(looks.size(), 2);
}

TEST_F(CalendarPass, AClaimedGiftsItemRisesFromItsSectionAndFades) {
    Begin();
    Tap("ZudOrivBar");
    WaitFor("StageRow/Free/Claim");
    WaitSeconds(1);
    const Vec2 section = FindVisible("StageRow/Free/Claim")->Parent()->Position();
    const auto rising = [] {
        std::vector<Ref<Node>> shown;
        for (const Ref<Node>& child : CurrencyObjectController::Instance()->node->Children()) {
            if (child->Get<CurrencyObject>() && child->IsActiveInHierarchy()) {
                shown.push_back(child);
            }
        }
        return shown;
    };
    Tap("StageRow/Free/Claim");
    WaitSeconds(0.1f);
    const std::vector<Ref<Node>> shown = rising();
    ASSERT_EQ(shown.size(), 1u);
    const Ref<Node> rocket = shown.front();
    const float startY = rocket->Position().y;
    EXPECT_NEAR(rocket->Position().x, section.x, 0.01f);
    EXPECT_LT(std::abs(startY - section.y), 1.5f);
    // It rises straight up where it was earned, rather than flying to a counter.
    WaitSeconds(0.25f);
    EXPECT_GT(rocket->Position().y, startY);
    EXPECT_NEAR(rocket->Position().x, section.x, 0.01f);
    WaitSeconds(1);
    EXPECT_FALSE(rocket->IsActiveInHierarchy());
}

TEST_F(SeasonPass, TheFirstPassesRowsShowABuilderAnItemOrAClosedPackageEachAtItsSize) {
    StartAtLevel(7);
    DismissPopUps();
    Tap("ZudOrivBar");
    WaitFor("ZudOrivLitePanel/Footer/Play");
    // Rows by their stage number; each shows its free gift whole.
    std::map<std::string, Ref<Node>> gifts;
    for (const Ref<Node>& child : FindVisible("ZudOrivLitePanel/Well/List/Rows")->Children()) {
        if (const Ref<Node> number = child->Find("Line/Stage/Number")) {
            gifts[number->Get<Text>()->GetText()] = child->Find("Card/Gift");
        }
    }
    const auto shown = [&gifts](const std::string& stage) {
        const Ref<Node> gift = gifts.at(stage);
        return gift && gift->ChildCount() == 1 ? gift->Children().front() : nullptr;
    };
    ASSERT_TRUE(shown("1") && shown("5") && shown("10"));
    EXPECT_EQ(shown("1")->Size(), Vec2(200));
    EXPECT_TRUE(shown("5")->Get<CurrencyObject>());
    EXPECT_EQ(shown("5")->Size(), Vec2(220));
    // Two items come closed, in the row's own package look.
    EXPECT_TRUE(shown("10")->Get<GiftPackageUI>());
    EXPECT_EQ(shown("10")->Size(), Vec2(225));
}

/// Stages reached since the list was last seen unlock with the separator out of the way; it then draws out under the
/// last of them. Until then it has no reached stage to stand under.
TEST_F(CalendarPass, TheSeparatorStaysFoldedWhileTheFirstReachedRowsUnlockAndThenStandsUnderThem) {
    Begin();
    ASSERT_EQ(Pass()->LastShowedStageIndex(), 0);
    ASSERT_TRUE(Pass()->IsNewStageUnlockedSinceLastShowToUser());
    const int reached = Pass()->StageIndex();
    ASSERT_GT(reached, 0);
    Tap("ZudOrivBar");
    const Ref<Node> list = WaitFor("ZudOrivFullScreenPanel/Stages/List/Rows");
    WaitSeconds(0.1f);
    const std::vector<Ref<Node>> rows = list->Children();
    ASSERT_GT(std::ssize(rows), reached);
    const Ref<Node> folded = rows[0]->Find("Separator");
    ASSERT_TRUE(folded);
    EXPECT_EQ(folded->Find("Pin")->LocalRotation(), GiftContainerSeparator::TILTED_DEGREES);
    EXPECT_LT(folded->Find("Right")->SizeDelta().x, 0);

    WaitSeconds(3);
    const Ref<Node> standing = rows[reached]->Find("Separator");
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->Find("Pin")->LocalRotation(), 0);
    EXPECT_EQ(standing->Find("Right")->SizeDelta().x, 0);
}

/// With every stage reached and seen, the separator stands tilted on the list's own end, below the league's entry.
TEST_F(CalendarPass, WithEveryStageSeenTheSeparatorRestsAtTheEndOfTheList) {
    Begin();
    Pass()->IncreaseEventScore(Pass()->MaxScore() - Pass()->CollectedKeyCount());
    Pass()->UpdateKeyCountAtLastShow();
    Pass()->SetLastShowedStageIndex(Pass()->StageCount());
    Tap("ZudOrivBar");
    WaitFor("StageRow/Free/Claim");
    WaitSeconds(1);
    const std::vector<Ref<Node>> rows = FindVisible("ZudOrivFullScreenPanel/Stages/List/Rows")->Children();
    ASSERT_EQ(std::ssize(rows), Pass()->StageCount() + 2);
    EXPECT_EQ(rows.back()->Name(), "End");
    EXPECT_TRUE(rows[rows.size() - 2]->Get<ZudOrivScreens::MastersLeagueContainer>());
    const Ref<Node> separator = rows.back()->Find("Separator");
    ASSERT_TRUE(separator);
    EXPECT_TRUE(separator->IsActiveInHierarchy());
    EXPECT_EQ(separator->Find("Pin")->LocalRotation(), GiftContainerSeparator::TILTED_DEGREES);
}

/// The free track's field offers the premium one for as long as it is not bought.
TEST_F(CalendarPass, ThePassScreenOffersThePremiumTrackUntilItIsBought) {
    Begin();
    // A product that the shop's list has lost still stands for the premium track on the screen.
    Pass()->ZudOrivData().stages->inAppProduct.name = "retired_pass";
    Tap("ZudOrivBar");
    WaitFor("StageRow/Free/Claim");
    EXPECT_TRUE(IsVisible("ZudOrivFullScreenPanel/Buy"));
}

/// Both sections stay in place while the screen is up, so the league's rows follow the race on either tab.
TEST_F(CalendarPass, TheLeaguesRowsFollowTheRaceWhileThePassScreenIsUpOnEitherTab) {
    Begin();
    Pass()->IncreaseEventScore(Pass()->MaxScore() - Pass()->CollectedKeyCount());
    Pass()->UpdateKeyCountAtLastShow();
    Pass()->SetLastShowedStageIndex(Pass()->StageCount());
    Pass()->MastersLeague().ActivateMasterLeague();
    Pass()->MastersLeague().ActivateMasterLeague();
    ASSERT_EQ(Pass()->MastersLeague().State(), MastersLeagueState::Active);
    const Ref<ZudOrivUIController> controller = Pass()->ZudOrivUIController();
    Tap("ZudOrivBar");
    WaitFor("ZudOrivFullScreenPanel/League/Racers/Rows/RacerRow");
    Tap("ZudOrivFullScreenPanel/Sections/Stages");
    WaitFor("StageRow/Free/Claim");
    EXPECT_TRUE(controller->IsMastersLeagueSectionVisible());
    Tap("ZudOrivFullScreenPanel/Close");
    WaitUntilGone("ZudOrivFullScreenPanel");
    EXPECT_FALSE(controller->IsMastersLeagueSectionVisible());
}

TEST_F(CalendarPass, AFullStageSaysClaimOnTheBarInPlaceOfItsCount) {
    Begin();
    WinAndReturnToMenu();
    ASSERT_LT(Pass()->CollectedKeyCount(), Pass()->GetRequiredScore(Pass()->StageIndex()));
    EXPECT_TRUE(IsVisible("ZudOrivBar/Bar/Label"));
    EXPECT_FALSE(IsVisible("ZudOrivBar/Claim"));

    // The win that completes the stage fills the bar to its end, and the count gives way to the claim.
    WinAndReturnToMenu();
    EXPECT_EQ(TextOf("ZudOrivBar/Claim"), "Claim");
    EXPECT_FALSE(IsVisible("ZudOrivBar/Bar/Label"));

    // The next visit shows the stage now in progress, with its count.
    Restart();
    DismissPopUps();
    EXPECT_FALSE(TextOf("ZudOrivBar/Bar/Label").empty());
    EXPECT_FALSE(IsVisible("ZudOrivBar/Claim"));
}
