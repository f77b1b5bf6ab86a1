#include "driver/race_rules.h"
#include "engine/text/text.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/event_face/events.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win_panel.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win_ui_controller.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/extensions/labels.h"
#include "game/level/content/goals/goal_ui.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level_ui/goal_ui_layout.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 ANYWHERE{20, 600};
constexpr int SPARE_MOVES = 3;

/// A player at level 21, which has red bubbles, for whom only collect-and-win runs: its one variant of popped pieces,
/// the red hearts.
class CollectAndWinJourney : public Journey {
protected:
    void SetUp() override {
        Launch({.level = 21, .prepare = [] { RunEventAlone(InGameEventType::CollectAndWin, 16); }});
        DismissPopUps();
        ASSERT_EQ(Event()->eventState, InGameEventState::Active);
        ASSERT_EQ(Event()->eventInfo->ID, "Hearts");
    }

    static Ref<CollectAndWin> Event() { return InGameEventSystem::Instance()->GetInGameEvent<CollectAndWin>(); }
    static int Pending() { return InGameEventSystem::Instance()->GetCachedInGameEventItemCount(Event()); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    /// The bot plays until it has popped so many hearts' worth, and the level is then won. Returns what it earned.
    int WinWithHearts(int atLeast) {
        const int earned = TryToWinWithHearts(atLeast);
        EXPECT_GE(earned, atLeast);
        return earned;
    }

    /// The same, where the level may not hold so many.
    int TryToWinWithHearts(int atLeast) {
        EnterLevel();
        const auto isOver = [] { return GameManager::Instance()->IsGameFinished(); };
        while (Pending() < atLeast && InputManager::Instance()->GetMovesLeft() > SPARE_MOVES && !isOver()) {
            PlayTurn();
        }
        // The bot may fill the goals itself on the way.
        if (isOver()) {
            WaitFor("SuccessPanel/Continue");
        }
        const int earned = Pending();
        if (!isOver()) {
            WinLevel();
        }
        Tap("SuccessPanel/Continue");
        return earned;
    }

    /// Taps each stage's reward away until the gain on the button is shown.
    void ClaimEachStage() {
        const auto isShown = [] {
            return !Event()->isReadyToIncreaseAnimation && Event()->IsCollectAnimationCompleted();
        };
        for (int wait = 0; wait < 30 && !isShown(); ++wait) {
            WaitSeconds(1);
            if (IsVisible("TapToClaim")) {
                WaitSeconds(1);
                TapAt(ANYWHERE);
            }
        }
        WaitUntilTrue("the gain to be shown", isShown);
    }
};

TEST_F(CollectAndWinJourney, AWinFliesItsHeartsInAndAFullStagePaysItsGiftThenTheMenuTakesTapsAgain) {
    const int gold = Gold();
    const int earned = WinWithHearts(10);
    WaitFor("CollectAndWinButton");
    // The win's hearts show their count and fly into the button.
    WaitFor("FlyingIcon/Count");
    EXPECT_EQ(TextOf("FlyingIcon/Count"), std::to_string(earned));
    ClaimEachStage();
    EXPECT_FALSE(IsVisible("FlyingIcon"));
    EXPECT_EQ(Event()->eventScore, earned);
    EXPECT_GE(Event()->currentStage, 1);
    EXPECT_GT(Gold(), gold) << "the first stage's gold";
    EXPECT_FALSE(Event()->isReadyToIncreaseAnimation);

    // The menu takes taps again: the button opens the list of stages.
    DismissPopUps();
    Tap("CollectAndWinButton");
    WaitFor("CollectAndWinPanel/Well/Body/Stages");
    Tap("CollectAndWinPanel/Close");
}

/// The reward multiplier doubles the hearts of a normal level: the success panel first shows what was popped, and then
/// the doubled count in the multiplier's colour.
TEST_F(CollectAndWinJourney, DoubledHeartsShowTheirPoppedCountFirstAndThenTheWholeOnTheSuccessPanel) {
    GameEconomy::Instance()->CollectItem(
        Gifts::ConsumableItem::Timed(Gifts::ConsumableItemType::RewardMultiplier, 1800), CurrencyChangeSource::Unknown);
    EnterLevel();
    while (Pending() < 4 && InputManager::Instance()->GetMovesLeft() > SPARE_MOVES) {
        PlayTurn();
    }
    WinLevel();
    const Ref<GoalUILayout> row = WaitFor("SuccessPanel/Earnings")->Get<GoalUILayout>();
    const Events::CachedItems earned = Events::CachedItemsOfTheLevel(false);
    const auto [total, multiplier] = earned.at(Event());
    ASSERT_EQ(multiplier, 2);
    ASSERT_FALSE(row->GetGoalUIList().empty());
    const Ref<Text> hearts = row->GetGoalUIList().front()->scoreText;
    EXPECT_EQ(hearts->GetText(), std::to_string(total / 2));
    WaitSeconds(1);
    EXPECT_EQ(hearts->GetText(), std::to_string(total));
}

// The panel stays while the player reads it, and says that its event is over once the time runs out.
TEST_F(CollectAndWinJourney, APanelOpenWhenItsEventEndsSaysSoAndOffersNoPlay) {
    const std::string description = "CollectAndWinPanel/Well/Body/About/Description";
    Tap("CollectAndWinButton");
    WaitFor("CollectAndWinPanel/Footer/Play");
    EXPECT_THAT(TextOf(description), testing::HasSubstr("for the next reward"));

    Minimise(TimeSpan::FromSeconds(Event()->TimerSeconds() + 60));
    WaitSeconds(1);
    ASSERT_NE(Event()->eventState, InGameEventState::Active);
    EXPECT_TRUE(ShowsText("Finished"));
    EXPECT_EQ(TextOf(description), "This event is over. See you next time!");
    EXPECT_FALSE(IsVisible("CollectAndWinPanel/Footer/Play"));
    Tap("CollectAndWinPanel/Close");
    WaitUntilTrue("the event to close", [] { return Event()->eventState == InGameEventState::Passive; });
}

/// A stage of several gifts low in the list of stages lists them above itself, inside the list.
TEST_F(CollectAndWinJourney, AStageOfSeveralGiftsLowInTheListShowsThemAboveItself) {
    Event()->eventScore = 1;
    Tap("CollectAndWinButton");
    const Ref<Node> list = WaitFor("CollectAndWinPanel/Well/Body/Stages");
    WaitSeconds(1);
    // The fourth stage, of gold, a bomb and a rocket, brought below the middle of the list.
    const Ref<ScrollView> scroll = list->GetInChildren<ScrollView>();
    scroll->SetVerticalNormalizedPosition(1);
    WaitSeconds(0.2f);
    const auto containers = list->GetAllInChildren<CollectAndWinEvent::GiftContainer>();
    const auto several = std::ranges::find(containers, 3, [](const auto& container) { return container->stepIndex; });
    ASSERT_NE(several, containers.end());
    const Ref<Node> reward = (*several)->node->Find("Reward");
    ASSERT_LT(reward->Position().y, scroll->node->WorldRect().Center().y);
    TapNode(reward);
    const Ref<Node> details = WaitFor("GiftDetailsPanel/Items");
    EXPECT_GT(details->Position().y, reward->Position().y);
}

TEST_F(CollectAndWinJourney, TheStageListMarksPassedReachedAndLockedStagesAndItsInfoComesBackToIt) {
    Event()->currentStage = 2;
    Event()->eventScore = Event()->GetCumulativeRequiredScore(1) + 1;
    Event()->cachedEventScore = Event()->eventScore;
    Tap("CollectAndWinButton");
    const Ref<Node> list = WaitFor("CollectAndWinPanel/Well/Body/Stages");
    WaitSeconds(1);
    const auto containers = list->GetAllInChildren<CollectAndWinEvent::GiftContainer>();
    ASSERT_EQ(std::ssize(containers), std::ssize(Event()->eventInfo->eventStageInfos));
    for (const auto& container : containers) {
        const int stage = container->stepIndex;
        const Ref<Node> reward = container->node->Find("Reward");
        EXPECT_EQ(reward->Find("Tick")->IsActiveSelf(), stage < 2) << "stage " << stage;
        EXPECT_EQ(reward->Find("Lock")->IsActiveSelf(), stage > 2) << "stage " << stage;
    }
    EXPECT_FALSE(IsVisible("CollectAndWinPanel/Footer/Play")) << "the list has no play button";

    Tap("CollectAndWinPanel/Info");
    WaitFor("CollectAndWinPanel/Footer/Play");
    EXPECT_FALSE(IsVisible("CollectAndWinPanel/Well/Body/Stages"));
    Tap("CollectAndWinPanel/Close");
    WaitFor("CollectAndWinPanel/Well/Body/Stages");
    EXPECT_TRUE(IsVisible("CollectAndWinPanel")) << "the cross leads back to the list";
    Tap("CollectAndWinPanel/Close");
    WaitUntilGone("CollectAndWinPanel");
}

TEST_F(CollectAndWinJourney, AMultiplierStageDoublesTheNextWin) {
    // The second stage is the multiplier: wins with as many hearts as their moves allow reach it.
    constexpr int MOST_LEVELS = 8;
    for (int level = 0; level < MOST_LEVELS && Event()->MultiplierRemainingSeconds() == 0; ++level) {
        TryToWinWithHearts(Event()->GetCumulativeRequiredScore(1));
        WaitFor("CollectAndWinButton");
        ClaimEachStage();
        DismissPopUps();
    }
    ASSERT_GT(Event()->MultiplierRemainingSeconds(), 0) << "the multiplier starts once its stage is claimed";
    // The button's badge counts the multiplier's time down, as the event writes its times.
    const std::string shown = TextOf("CollectAndWinButton/Extras/Badge/Time");
    EXPECT_EQ(shown, Event()->GetTimerText(Event()->MultiplierRemainingSeconds(), true));
    EXPECT_NE(shown, Event()->GetTimerText(Event()->TimerSeconds(), true)) << "not the event's own countdown";
    ASSERT_GE(Event()->eventScore, Event()->GetCumulativeRequiredScore(1));

    // The next win that has hearts in it.
    int before = 0;
    int earned = 0;
    for (int level = 0; level < MOST_LEVELS && earned == 0; ++level) {
        before = Event()->eventScore;
        earned = TryToWinWithHearts(1);
        WaitFor("CollectAndWinButton");
        ClaimEachStage();
        if (earned == 0) {
            DismissPopUps();
        }
    }
    ASSERT_GT(earned, 0);
    EXPECT_EQ(Event()->eventScore, before + 2 * earned);
    // The doubled score is kept by a game killed right after showing it.
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Event()->eventScore, before + 2 * earned);
}

TEST_F(CollectAndWinJourney, GivingUpALevelListsItsHeartsAmongTheCollectedPiecesAndLosesThem) {
    EnterLevel();
    while (Pending() == 0 && InputManager::Instance()->GetMovesLeft() > SPARE_MOVES) {
        PlayTurn();
    }
    ASSERT_GT(Pending(), 0);
    LoseLevel();
    WaitFor("ContinuePanel/Close");
    // The event has no page of its own there.
    for (int page = 0; page < 3 && !IsVisible("CollectedPage/Items"); ++page) {
        EXPECT_FALSE(IsVisible("CollectAndWinCustomField"));
        Tap("ContinuePanel/Close");
        WaitSeconds(1);
    }
    EXPECT_TRUE(IsVisible("CollectedPage/Items"));
    LeaveTheLevel();
    EXPECT_EQ(Event()->eventScore, 0);
}

/// The parameter is the number of frames between the tap on the first stage's gift and the kill; -1 kills while the
/// gift is shown.
class KilledCollectAndWin : public CollectAndWinJourney, public testing::WithParamInterface<int> {};

TEST_P(KilledCollectAndWin, TheStageGiftIsGrantedExactlyOnce) {
    const int earned = WinWithHearts(10);
    WaitFor("TapToClaim");
    WaitSeconds(1);
    // The win's own coins have landed by now; the stage's gold is what its gift is worth to this player.
    const int gold = Gold();
    const int stageGold = Event()->eventInfo->eventStageInfos.front().gifts.front()->Amount();
    if (GetParam() >= 0) {
        TapAt(ANYWHERE);
        for (int frame = 0; frame < GetParam(); ++frame) {
            Step();
        }
    }
    KillAndRestart();
    // A stage still unpaid is shown again, and paid, as the menu comes back.
    DismissPopUps();
    ClaimEachStage();
    DismissPopUps();
    // So many hearts may pass the multiplier stage too, which pays no gold.
    EXPECT_EQ(Event()->currentStage, earned >= Event()->GetCumulativeRequiredScore(1) ? 2 : 1);
    EXPECT_EQ(Gold(), gold + stageGold);
    EXPECT_TRUE(CanPress("CollectAndWinButton"));
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledCollectAndWin, testing::Values(-1, 0, 1, 2, 4, 8));

} // namespace

namespace {

struct CalendarWeek {
    const char* variant;
    /// From the Wednesday noon that journeys start on.
    int weeksLater;
    /// Whether the level's own play earns the units, or its win alone.
    bool countsInPlay;
};

/// A player at level 17, which has no red bubbles, meets the run that the shipped calendar starts in its week.
class CollectAndWinByTheCalendar : public CollectAndWinJourney, public testing::WithParamInterface<CalendarWeek> {
protected:
    void SetUp() override {
        Launch({.level = 17, .utcNow = DateTime::Utc(2026, 3, 11, 12).AddDays(7 * GetParam().weeksLater)});
        DismissPopUps();
    }
};

TEST_P(CollectAndWinByTheCalendar, NamesAVariantThatALevelWithoutRedBubblesFills) {
    ASSERT_EQ(Event()->eventState, InGameEventState::Active);
    EXPECT_EQ(Event()->activationSource, InGameEventActivationSource::InGameEventCalendar);
    ASSERT_EQ(Event()->eventInfo->ID, GetParam().variant);

    EnterLevel();
    while (GetParam().countsInPlay && Pending() == 0 && InputManager::Instance()->GetMovesLeft() > SPARE_MOVES) {
        PlayTurn();
    }
    WinLevel();
    EXPECT_GT(Pending(), 0);
    Tap("SuccessPanel/Continue");
    WaitFor("CollectAndWinButton");
    WaitUntilTrue("the gain to be shown", [] { return Event()->IsCollectAnimationCompleted(); });
    EXPECT_GT(Event()->eventScore, 0);
}

INSTANTIATE_TEST_SUITE_P(Journey, CollectAndWinByTheCalendar,
                         testing::Values(CalendarWeek{"Rockets", 0, true}, CalendarWeek{"Wins", 1, false}),
                         [](const auto& week) { return std::string(week.param.variant); });

} // namespace

namespace {

using CollectAndWinRules = CollectAndWinJourney;

TEST_F(CollectAndWinRules, TheMultipliersSecondsAreStoredUnderTheCrossedKeyAndSurviveARestore) {
    InGameEventData record = Event()->GetEventData();
    record.eventSpecificData =
        R"({"ID":"Hearts","currentStage":1,"eventScore":12,"Multiplier":120,"MultiplierRemainingSeconds":2})";
    Event()->Initialize(record);
    EXPECT_EQ(Event()->MultiplierRemainingSeconds(), 120);
    EXPECT_EQ(Event()->eventScore, 12);
    EXPECT_THAT(Event()->GetEventData().eventSpecificData,
                testing::HasSubstr(R"("Multiplier":120,"MultiplierRemainingSeconds":2)"));

    // A tick while it is off still tells the listener 0.
    std::vector<int> told;
    Event()->SetMultiplierRemainingSeconds(200);
    Event()->OnMultiplierTimerSecondsChanged.Subscribe(Event().Get(),
                                                       [&told](int seconds) { told.push_back(seconds); });
    Event()->SetMultiplierRemainingSeconds(1);
    EXPECT_EQ(told, std::vector<int>{0});
}

TEST_F(CollectAndWinRules, AHeartCountsOnlyWhileThePlayerCanTapBeforeTheWinAndMultipliersAddUp) {
    EnterLevel();
    WaitUntilPlaying();
    const int gain = LevelManager::Instance()->RewardMultiplier();
    const int before = Pending();
    InputManager::Instance()->isActive = false;
    Event()->CacheInGameEventItem(true);
    EXPECT_EQ(Pending(), before) << "input off";
    InputManager::Instance()->isActive = true;
    Event()->CacheInGameEventItem(false);
    EXPECT_EQ(Pending(), before) << "not a heart";
    Event()->CacheInGameEventItem(true);
    EXPECT_EQ(Pending(), before + gain);

    WinLevel(false);
    WaitUntilTrue("the win", [] { return GameManager::Instance()->IsGameStatusMatch(GameStatus::Success); });
    const int won = Pending();
    InputManager::Instance()->isActive = true;
    Event()->CacheInGameEventItem(true);
    EXPECT_EQ(Pending(), won) << "after the win";

    Event()->ActivateMultiplier(60);
    Event()->ActivateMultiplier(90);
    EXPECT_EQ(Event()->MultiplierRemainingSeconds(), 150) << "a second multiplier stage extends the first";
}

TEST_F(CollectAndWinRules, TheButtonWritesEachStagesRewardByItsKind) {
    const auto controller = Event()->CollectAndWinUIController();
    ASSERT_TRUE(controller);
    const auto& stages = Event()->eventInfo->eventStageInfos;
    int seen = 0;
    for (int stage = 0; stage < std::ssize(stages); ++stage) {
        const EventStageInfo& info = stages[stage];
        std::string shown;
        if (info.multiplierDuration >= 1) {
            shown = Extensions::GetTimeBasedStr(info.multiplierDuration);
        } else if (info.gifts.size() == 1) {
            const auto& item = *info.gifts.front();
            const bool isGold = item.giftType == Gifts::ConsumableItemType::Gold;
            ASSERT_FALSE(item.IsTimeBased()) << "stage " << stage;
            // Gold without its plus, another item counted by an x.
            shown = (isGold ? "" : "x") + std::to_string(item.Amount());
        }
        Event()->currentStage = stage;
        controller->SetTargetGiftImage();
        EXPECT_EQ(controller->GetTargetGiftAmountText(), shown) << "stage " << stage;
        seen |= info.multiplierDuration >= 1 ? 1 : info.gifts.size() == 1 ? 2 : 4;
    }
    EXPECT_EQ(seen, 7) << "a multiplier, a single gift and a stage of several";
}

TEST_F(CollectAndWinRules, AVariantThatIsGoneGivesWayToOneOfPoppedPieces) {
    InGameEventData record = Event()->GetEventData();
    record.eventSpecificData = R"({"ID":"Retired","currentStage":3,"eventScore":70})";
    Event()->Initialize(record);
    EXPECT_EQ(Event()->eventInfo->ID, "Hearts");
    EXPECT_EQ(Event()->eventInfo->multiStageEventType, MultiStateEventType::PopObject);
}

} // namespace
