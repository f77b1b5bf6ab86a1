#include "driver/ledger.h"
#include "engine/render/camera.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_full_screen_panel.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_panels.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"
#include "support/analytics_journey.h"
#include "support/guide_hand.h"

using namespace InGameEvents;
using InGameEvents::LuckDrawEvent::LuckyDrawFullScreenPanel;
using State = InGameEvents::LuckDrawEvent::LuckyDrawUIController::LuckyDrawState;

namespace {

/// A player at level 15, where the lucky draw runs.
class LuckyDrawJourney : public AnalyticsJourney {
protected:
    void SetUp() override {
        Launch({.level = 15});
        DismissPopUps();
    }

    static Ref<LuckyDraw> Draw() { return InGameEventSystem::Instance()->GetInGameEvent<LuckyDraw>(); }
    static State TableState() { return Draw()->LuckyDrawUIController()->luckyDrawState; }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }

    void Enter() {
        Tap("LuckyDrawButton");
        Tap("LuckyDrawPanel/Enter");
        WaitFor("LuckyDrawTable/Safe/Body/Deck");
    }

    /// Picks the second card, or the next one while that is faded out after a continue, and waits until the draw
    /// is decided.
    void Pick() {
        const std::string deck = "LuckyDrawTable/Safe/Body/Deck/Statics/Static";
        Tap(deck + (CanTap(deck + "2") ? "2" : "3"));
        WaitUntilTrue("the draw",
                      [] { return TableState() == State::ReadyToCollect || TableState() == State::Failed; });
    }

    /// Picks until the thief comes, which a run of thirty steps cannot avoid for long.
    void PickUntilTheThief() {
        while (TableState() != State::Failed) {
            ASSERT_LT(Draw()->step, Draw()->StepCount() - 1) << "no thief in the whole run";
            Pick();
        }
    }

    /// The gold of the cached gift.
    static int CachedGold() {
        int gold = 0;
        for (const auto& item : Draw()->cachedGift->consumableItems) {
            gold += item->giftType == Gifts::ConsumableItemType::Gold ? item->amount : 0;
        }
        return gold;
    }
};

TEST_F(LuckyDrawJourney, AFreeEntryFillsTheRowAndCollectingRaisesTheCounters) {
    const std::string rowHint = "LuckyDrawTable/Safe/Body/Gifts/Hint";
    const int gold = Gold();
    Enter();
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(TextOf(rowHint), "The gifts you win gather here.") << "the empty row says what it is for";
    Pick();
    ASSERT_EQ(TableState(), State::ReadyToCollect) << "the first step has no thief";
    EXPECT_EQ(Draw()->step, 1);
    EXPECT_TRUE(IsVisible("LuckyDrawTable/Safe/Body/Gifts/Row"));
    EXPECT_FALSE(IsVisible(rowHint)) << "the won gift stands in its place";
    EXPECT_EQ(Draw()->cachedGift->AllItems().size(), 1u);
    const int won = CachedGold();

    Tap("LuckyDrawTable/Safe/Body/Collect");
    Tap("LuckyDrawConfirmation/Footer/Quit");
    Tap("LuckyDrawRewards/Footer/Collect");
    WaitSeconds(2);
    EXPECT_EQ(Gold(), gold + won);
    EXPECT_EQ(CurrencySystem::Instance()->GetLastShownGoldCount(), gold + won) << "the counter has risen";
    EXPECT_FALSE(Draw()->HasCachedItems());
    EXPECT_EQ(Draw()->step, 0);

    DismissPopUps();
    Tap("LuckyDrawButton");
    EXPECT_EQ(TextOf("LuckyDrawPanel/Footer/Enter/Price"), "1500");
    Tap("LuckyDrawPanel/Enter");
    WaitFor("LuckyDrawTable/Safe/Body/Deck");
    EXPECT_EQ(Gold(), gold + won - LuckyDraw::REENTRY_COST);
    EXPECT_TRUE(IsVisible(rowHint)) << "a new run starts with an empty row";

    // The second run of the visit lists its own gifts only, and pays them.
    Pick();
    ASSERT_EQ(TableState(), State::ReadyToCollect);
    const size_t items = Draw()->cachedGift->AllItems().size();
    const int wonAgain = CachedGold();
    Tap("LuckyDrawTable/Safe/Body/Collect");
    Tap("LuckyDrawConfirmation/Footer/Quit");
    WaitFor("LuckyDrawRewards/Footer/Collect");
    const auto prizes = FindVisible("LuckyDrawRewards/Well/Prizes")->Children();
    EXPECT_EQ(std::ranges::count_if(prizes, [](const Ref<Node>& prize) { return prize->IsActiveSelf(); }),
              static_cast<std::ptrdiff_t>(items));
    Tap("LuckyDrawRewards/Footer/Collect");
    WaitSeconds(2);
    EXPECT_EQ(Gold(), gold + won - LuckyDraw::REENTRY_COST + wonAgain);

    // Each collected play is reported with its step, the second as a restart in the period.
    const std::vector<Value> plays = Tracked("LuckyDrawCachedItems");
    ASSERT_EQ(plays.size(), 2u);
    for (const Value& play : plays) {
        EXPECT_TRUE(play["eventData"]["isCollected"].AsBool());
        EXPECT_EQ(play["eventData"]["step"].AsInt(), 1);
    }
    EXPECT_EQ(plays[1]["eventData"]["restartInPeriod"].AsInt(), plays[0]["eventData"]["restartInPeriod"].AsInt() + 1);
}

TEST_F(LuckyDrawJourney, TheStripOpensAtTheRunsStepWithTheWonStepsDone) {
    const std::string strip = "LuckyDrawTable/Safe/Body/Strip/";
    const struct {
        int step, firstNumber, markedItem;
    } cases[] = {{0, 1, 1}, {10, 8, 4}, {2, 1, 3}};
    for (const auto& [step, firstNumber, markedItem] : cases) {
        Draw()->step = step;
        Draw()->restartInPeriod = 0;
        Enter();
        WaitSeconds(0.5f);
        for (int item = 1; item <= 8; ++item) {
            const std::string at = strip + "Step" + std::to_string(item);
            const int number = firstNumber + item - 1;
            EXPECT_EQ(TextOf(at + "/Number"), std::to_string(number)) << "step " << step << ", item " << item;
            EXPECT_EQ(IsVisible(at + "/Done"), number <= step) << "step " << step << ", number " << number;
        }
        const float marker = FindVisible(strip + "Marker")->WorldRect().Center().x;
        EXPECT_NEAR(marker, FindVisible(strip + "Step" + std::to_string(markedItem))->WorldRect().Center().x, 1)
            << "step " << step;
        Tap("LuckyDrawTable/Close");
        WaitUntilGone("LuckyDrawTable/Safe/Body/Deck");
        DismissPopUps();
    }
}

TEST_F(LuckyDrawJourney, AnEntryThatThePlayerCannotPayForTakesTheMenuToTheStore) {
    Draw()->restartInPeriod = 1;
    CurrencySystem::Instance()->SetGoldCount(LuckyDraw::REENTRY_COST - 1, CurrencyChangeSource::InAppPurchase);
    Tap("LuckyDrawButton");
    EXPECT_EQ(TextOf("LuckyDrawPanel/Footer/Enter/Price"), "1500");
    Tap("LuckyDrawPanel/Enter");
    WaitUntilGone("LuckyDrawPanel");
    WaitSeconds(1);
    EXPECT_EQ(GameManager::Instance()->menuController->menuUIController->activeTabType, MenuTabType::Store);
    EXPECT_FALSE(IsVisible("LuckyDrawTable"));
    EXPECT_EQ(Gold(), LuckyDraw::REENTRY_COST - 1);
    EXPECT_EQ(Draw()->restartInPeriod, 1);
}

TEST_F(LuckyDrawJourney, TheRowHoldsOneGiftOfEachKindWithTheAmountsWonSoFar) {
    Enter();
    for (int draw = 0; draw < 6 && TableState() != State::Failed; ++draw) {
        Pick();
        WaitUntilTrue("the cards", [] { return TableState() != State::Playing; });
        WaitSeconds(1);
    }
    std::map<std::pair<Gifts::ConsumableItemType, int>, int> won;
    for (const auto& item : Draw()->cachedGift->consumableItems) {
        won[{item->giftType, static_cast<int>(item->amountType)}] += item->amount;
    }
    const Ref<Node> row = FindVisible("LuckyDrawTable/Safe/Body/Gifts/Row");
    ASSERT_TRUE(row);
    std::map<std::pair<Gifts::ConsumableItemType, int>, int> shown;
    for (const Ref<Node>& child : row->Children()) {
        const auto object = child->Get<::CurrencyObject>();
        const auto* item = object ? object->Item()->As<Gifts::ConsumableItem>() : nullptr;
        if (child->IsActiveSelf() && item) {
            EXPECT_EQ(shown.count({item->giftType, static_cast<int>(item->amountType)}), 0u) << "a kind twice";
            shown[{item->giftType, static_cast<int>(item->amountType)}] += item->amount;
        }
    }
    EXPECT_EQ(shown, won);
}

// Gold above its cap, as purchases may bring, takes no more from the cards: the start that hands them over keeps the
// gold as it is, and the kill ledger counts what is owed the same way.
TEST_F(LuckyDrawJourney, CardsOwedToAPlayerAboveTheGoldCapAddNoGoldAtTheNextStart) {
    constexpr int RICH = 600000;
    CurrencySystem::Instance()->SetGoldCount(RICH, CurrencyChangeSource::InAppPurchase);
    Enter();
    Pick();
    Pick();
    ASSERT_GT(CachedGold(), 0);
    const Holdings owed = *Holdings::Now();
    EXPECT_EQ(owed.amounts[1], std::pair(std::string("gold"), RICH));

    KillAndRestart();
    WaitUntilTrue("the hand-over", [] { return HasStartedUp() && !Draw()->HasCachedItems(); });
    WaitSeconds(1);
    EXPECT_EQ(Gold(), RICH);
    EXPECT_FALSE(Holdings::Now()->HasLessThan(owed));
}

TEST_F(LuckyDrawJourney, TheFirstThiefOfAPlayersFirstDrawIsContinuedForFree) {
    Enter();
    PickUntilTheThief();
    EXPECT_EQ(TextOf("LuckyDrawTable/Safe/Body/Gifts/Fail/Continue/Label"), "Continue for free");
    EXPECT_FALSE(IsVisible("LuckyDrawTable/Safe/Body/Gifts/Fail/Leave"));
    EXPECT_TRUE(ShowsText("This time you may go on for free."));
    const int gold = Gold();
    const int step = Draw()->step;
    Tap("LuckyDrawTable/Safe/Body/Gifts/Fail/Continue");
    WaitUntilTrue("the cards", [] { return TableState() == State::ReadyToCollect; });
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Draw()->step, step);
    EXPECT_FALSE(Draw()->failed);

    // The next thief costs the price of a continue, and may be left.
    PickUntilTheThief();
    EXPECT_EQ(Draw()->ContinueCost(), 1000);
    Tap("LuckyDrawTable/Safe/Body/Gifts/Fail/Leave");
    WaitUntilGone("LuckyDrawTable/Safe/Body/Deck");
    EXPECT_FALSE(Draw()->HasCachedItems());
}

TEST_F(LuckyDrawJourney, EachThiefOfARunCostsMoreToContinueAndThePlayersFirstTableOneStepLess) {
    const struct {
        int eventIndex, restartInPeriod, failCount, cost;
    } cases[] = {
        {0, 1, 1, 0},    {0, 1, 2, 1000}, {0, 1, 3, 2000}, {0, 1, 5, 5000}, {0, 1, 6, 7500}, // the first table
        {0, 2, 1, 1000}, {1, 1, 1, 1000}, {1, 1, 2, 2000}, {1, 1, 3, 3000}, {1, 1, 4, 5000}, // any later one
        {1, 1, 5, 7500}, {3, 4, 9, 7500},
    };
    LuckyDraw& draw = *Draw();
    for (const auto& [eventIndex, restartInPeriod, failCount, cost] : cases) {
        draw.eventIndex = eventIndex;
        draw.restartInPeriod = restartInPeriod;
        draw.failCount = failCount;
        EXPECT_EQ(draw.ContinueCost(), cost) << eventIndex << " " << restartInPeriod << " " << failCount;
    }
    EXPECT_EQ(draw.EnterCost(), LuckyDraw::REENTRY_COST);
    draw.restartInPeriod = 0;
    EXPECT_EQ(draw.EnterCost(), 0);
}

TEST_F(LuckyDrawJourney, TheThiefSparesTheDrawsAfterAContinueAndComesMoreOftenAfterTheGrandPrize) {
    const Ref<LuckyDrawFullScreenPanel> table = Draw()->LuckyDrawUIController()->LuckyDrawFullScreenPanel();
    LuckyDrawGiftPack pack;
    pack.emptyGiftChanceCoefficient = 25;
    const struct {
        int step, lastFailedStep;
        bool disabledCard, grandPrize;
        float chance;
    } cases[] = {
        {7, 7, true, false, 0},    {8, 7, false, false, 0}, {9, 7, false, false, 12.5f}, // a continue at step 7
        {10, 7, false, false, 25}, {0, 0, true, false, 0},  {1, 0, false, false, 25},    // a continue at step 0
        {6, 0, false, true, 30},   {5, 0, false, true, 25}, {9, 7, false, true, 12.5f},  // after the grand prize
        {12, 7, false, true, 30},
    };
    LuckyDraw& draw = *Draw();
    for (const auto& [step, lastFailedStep, disabledCard, grandPrize, chance] : cases) {
        draw.step = step;
        draw.lastFailedStep = lastFailedStep;
        draw.grandPrizeCollected = grandPrize;
        EXPECT_FLOAT_EQ(table->GetEmptyGiftChanceCoefficient(disabledCard, pack), chance)
            << "step " << step << ", continued at " << lastFailedStep;
    }
}

TEST_F(LuckyDrawJourney, AGrandPrizeWhoseAvatarIsClaimedIsOfferedAsGoldAloneAndTestStepsStopAtTheLast) {
    LuckyDraw& draw = *Draw();
    const auto prize = draw.GetGrandPrize();
    ASSERT_FALSE(prize->avatars.empty());
    const std::size_t gold = prize->consumableItems.size();
    draw.claimedAvatars.push_back(prize->avatars.front()->id);
    EXPECT_TRUE(draw.GetGrandPrize()->avatars.empty());
    EXPECT_EQ(draw.GetGrandPrize()->consumableItems.size(), gold);

    draw.testValue = 1000;
    draw.AddTestScore();
    EXPECT_EQ(draw.step, draw.StepCount() - 1);
}

TEST_F(LuckyDrawJourney, GiftsOfARunCutOffByTheGameArriveOnceAtTheNextStart) {
    Enter();
    Pick();
    Pick();
    ASSERT_TRUE(Draw()->HasCachedItems());
    const int won = CachedGold();
    const int gold = Gold();
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + won);
    EXPECT_FALSE(Draw()->HasCachedItems());
    EXPECT_EQ(Draw()->step, 0);

    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + won);
}

// The game's end cuts the run off. An entry paid for a table on which no card was drawn buys nothing then, and is
// given back at the next start; once a card has been drawn, the entry was played.
TEST_F(LuckyDrawJourney, AnEntryPaidForATableThatTheGameClosedBeforeAnyCardIsGivenBack) {
    Enter();
    Tap("LuckyDrawTable/Close");
    WaitUntilGone("LuckyDrawTable/Safe/Body/Deck");
    const int gold = Gold();
    Tap("LuckyDrawButton");
    EXPECT_EQ(TextOf("LuckyDrawPanel/Footer/Enter/Price"), "1500");
    Tap("LuckyDrawPanel/Enter");
    WaitFor("LuckyDrawTable/Safe/Body/Deck");
    EXPECT_EQ(Gold(), gold - LuckyDraw::REENTRY_COST);

    Restart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold);
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold) << "given back once";

    Enter();
    Pick();
    ASSERT_EQ(TableState(), State::ReadyToCollect);
    const int won = CachedGold();
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold - LuckyDraw::REENTRY_COST + won);
}

// A table that the player closes without drawing has had what its entry bought: a kill after that gives nothing back,
// neither the gold of a paid entry nor the free opening of a period.
TEST_F(LuckyDrawJourney, AnEntryLeftByThePlayerStaysSpentAfterAKill) {
    for (const int openedBefore : {0, 1}) {
        SCOPED_TRACE(openedBefore ? "a paid entry" : "the free entry");
        Draw()->restartInPeriod = openedBefore;
        const int cost = Draw()->EnterCost();
        const int gold = Gold();
        Enter();
        ASSERT_EQ(Gold(), gold - cost);
        Tap("LuckyDrawTable/Close");
        WaitUntilGone("LuckyDrawTable/Safe/Body/Deck");
        WaitSeconds(1);
        KillAndRestart();
        DismissPopUps();
        EXPECT_EQ(Gold(), gold - cost) << "the gold came back";
        EXPECT_EQ(Draw()->EnterCost(), LuckyDraw::REENTRY_COST) << "the opening came back";
    }
}

TEST_F(LuckyDrawJourney, GiftsLeftOnTheThiefAreLostAtTheNextStart) {
    Enter();
    PickUntilTheThief();
    const int gold = Gold();
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(Draw()->HasCachedItems());
    EXPECT_FALSE(Draw()->failed);
}

/// The parameter is the number of frames between the tap that claims and the kill.
class KilledLuckyDraw : public LuckyDrawJourney, public testing::WithParamInterface<int> {
protected:
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            Step();
        }
    }
};

TEST_P(KilledLuckyDraw, TheCollectedGiftsArriveExactlyOnce) {
    Enter();
    Pick();
    ASSERT_EQ(TableState(), State::ReadyToCollect);
    const int won = CachedGold();
    const int gold = Gold();
    Tap("LuckyDrawTable/Safe/Body/Collect");
    Tap("LuckyDrawConfirmation/Footer/Quit");
    Tap("LuckyDrawRewards/Footer/Collect");
    Frames(GetParam());
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + won);
    EXPECT_FALSE(Draw()->HasCachedItems());
}

// The game that grants a cut-off run's gifts at its start may be killed in turn.
TEST_P(KilledLuckyDraw, TheGiftsOwedAtTheStartArriveExactlyOnce) {
    Enter();
    Pick();
    Pick();
    const int won = CachedGold();
    const int gold = Gold();
    KillAndRestart();
    Frames(GetParam());
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + won);
    EXPECT_FALSE(Draw()->HasCachedItems());
}

// A period that ends while the table shows is completed with the gifts still owed, and the next start closes it: until
// they are granted, they are still owed, so that a kill meanwhile cannot lose them.
TEST_F(LuckyDrawJourney, TheGiftsOfAPeriodThatEndedAtTheTableAreOwedUntilTheyArrive) {
    Enter();
    Pick();
    Pick();
    const int won = CachedGold();
    const int gold = Gold();
    Minimise(TimeSpan::FromSeconds(Draw()->TimerSeconds() + 60));
    WaitSeconds(1);
    ASSERT_EQ(Draw()->eventState, InGameEventState::Completed);
    KillAndRestart();
    const auto isLoaded = [] {
        return CurrencySystem::Instance() && InGameEventSystem::Instance() &&
               InGameEventSystem::Instance()->IsDataLoaded();
    };
    for (int frame = 0; !isLoaded() || Gold() != gold + won; ++frame) {
        ASSERT_LT(frame, 1200) << "the gifts never arrived";
        if (isLoaded()) {
            ASSERT_EQ(CachedGold(), won) << "neither owed nor granted at frame " << frame;
        }
        Step();
    }
    EXPECT_FALSE(Draw()->HasCachedItems());
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + won);
}

// A table closed with gifts won keeps the run for the next entry. Should the period end before that, the gifts are
// still the player's: they arrive once, whether the game is running then or down.
TEST_F(LuckyDrawJourney, GiftsLeftAtAClosedTableArriveOnceWhenThePeriodEnds) {
    for (const bool isDown : {false, true}) {
        SCOPED_TRACE(isDown ? "the game is down as the period ends" : "the game runs as the period ends");
        Enter();
        Pick();
        Pick();
        ASSERT_EQ(TableState(), State::ReadyToCollect);
        ASSERT_GT(CachedGold(), 0);
        const int gold = Gold() + CachedGold();
        const Holdings owed = *Holdings::Now();
        const int period = Draw()->eventIndex;
        Tap("LuckyDrawTable/Close");
        WaitUntilGone("LuckyDrawTable/Safe/Body/Deck");
        const TimeSpan past = TimeSpan::FromSeconds(Draw()->TimerSeconds() + 60);
        if (isDown) {
            KillAndRestart(past);
        } else {
            Minimise(past);
        }
        WaitUntilTrue("the period's end", [] { return HasStartedUp() && !Draw()->HasCachedItems(); });
        WaitSeconds(1);
        EXPECT_EQ(Draw()->eventIndex, period + 1) << "the period has not ended";
        EXPECT_EQ(Gold(), gold);
        EXPECT_FALSE(Holdings::Now()->HasLessThan(owed)) << Holdings::Now()->Describe();

        KillAndRestart();
        DismissPopUps();
        EXPECT_EQ(Gold(), gold) << "once, after a restart too";
        PutEventOn(InGameEventType{});
        DismissPopUps();
    }
}

// The rewards panel shows the run until its button hands it over: a period that ends meanwhile leaves the gifts to
// it, the avatar too, so that they arrive once.
TEST_F(LuckyDrawJourney, GiftsOnTheRewardsPanelArriveOnceThoughThePeriodEndsBeforeTheyAreTaken) {
    const int avatar = Draw()->GetGrandPrize()->avatars.front()->id;
    Enter();
    Pick();
    ASSERT_EQ(TableState(), State::ReadyToCollect);
    Draw()->CacheGift({std::make_shared<Gifts::CollectableAvatar>(avatar)});
    const int gold = Gold() + CachedGold();
    Tap("LuckyDrawTable/Safe/Body/Collect");
    Tap("LuckyDrawConfirmation/Footer/Quit");
    WaitFor("LuckyDrawRewards/Footer/Collect");
    Minimise(TimeSpan::FromSeconds(Draw()->TimerSeconds() + 60));
    WaitSeconds(1);
    Tap("LuckyDrawRewards/Footer/Collect");
    WaitUntilGone("LuckyDrawRewards");
    WaitSeconds(2);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(std::ranges::count(Draw()->claimedAvatars, avatar), 1);
    EXPECT_EQ(Draw()->eventState, InGameEventState::Passive);
}

// A run collected after its period ended: the claim grants what the rewards panel showed, the avatar too, ends the
// period, and a restart grants nothing again.
TEST_F(LuckyDrawJourney, ARunCollectedAfterItsPeriodEndedGrantsItsAvatarAndGold) {
    const auto prize = Draw()->GetGrandPrize();
    ASSERT_FALSE(prize->avatars.empty());
    const int avatar = prize->avatars.front()->id;
    Enter();
    Pick();
    ASSERT_EQ(TableState(), State::ReadyToCollect);
    Draw()->CacheGift({std::make_shared<Gifts::CollectableAvatar>(avatar)});
    const int won = CachedGold();
    const int gold = Gold();
    Minimise(TimeSpan::FromSeconds(Draw()->TimerSeconds() + 60));
    WaitSeconds(1);
    ASSERT_EQ(Draw()->eventState, InGameEventState::Completed);
    Tap("LuckyDrawTable/Safe/Body/Collect");
    Tap("LuckyDrawConfirmation/Footer/Quit");
    Tap("LuckyDrawRewards/Footer/Collect");
    WaitUntilTrue("the claim", [&] { return Gold() == gold + won; });
    EXPECT_EQ(Draw()->eventState, InGameEventState::Passive);
    EXPECT_THAT(Draw()->claimedAvatars, testing::Contains(avatar));
    // The claim reaches the server by a request of its own, which a slower build may answer after a first look.
    const auto owns = [&] {
        auto owned = ZubZorphServices::AvatarService().GetAvailableUserAvatars();
        WaitUntilTrue("the player's avatars", [&] { return owned.IsDone(); });
        const auto avatars = owned.Result();
        return avatars.has_value() && std::ranges::find(*avatars, avatar) != avatars->end();
    };
    WaitUntilTrue("the avatar among the player's", owns);
    EXPECT_FALSE(Draw()->HasCachedItems());

    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + won);
    EXPECT_EQ(std::ranges::count(Draw()->claimedAvatars, avatar), 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledLuckyDraw, testing::Values(0, 1, 2, 3, 5, 8));

// Any command that the queue lets in ahead of the table ends the table's own, as a restart of the menu does: the
// draw under way stops with it. A card turned up but not yet taken is not won; one whose gift is in the row has moved
// the run on, once.
TEST_F(LuckyDrawJourney, ATableClosedInMidDrawKeepsTheRunAsTheDrawLeftIt) {
    const struct {
        const char* moment;
        bool isWon;
    } cases[] = {{"the cards lie face up", false}, {"the won gift flies to the row", true}};
    for (const auto& [moment, isWon] : cases) {
        SCOPED_TRACE(moment);
        Draw()->step = 0;
        Draw()->restartInPeriod = 0;
        Draw()->ClearCachedGifts();
        Enter();
        Tap("LuckyDrawTable/Safe/Body/Deck/Statics/Static2");
        if (isWon) {
            WaitUntilTrue("the won gift", [] { return Draw()->HasCachedItems(); });
        } else {
            WaitSeconds(1);
            ASSERT_FALSE(Draw()->HasCachedItems());
        }
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create(MenuCommands::Instant([] {}), "Interruption"), true, true);
        WaitUntilGone("LuckyDrawTable/Safe/Body/Deck");
        WaitSeconds(3);
        EXPECT_EQ(Draw()->step, isWon ? 1 : 0);
        EXPECT_EQ(Draw()->cachedGift->AllItems().size(), isWon ? 1u : 0u);

        Draw()->restartInPeriod = 0;
        Enter();
        EXPECT_EQ(TableState(), isWon ? State::ReadyToCollect : State::Empty);
        Pick();
        EXPECT_EQ(Draw()->step, isWon ? 2 : 1) << "the next card draws the next step";
        Tap("LuckyDrawTable/Close");
        WaitUntilGone("LuckyDrawTable/Safe/Body/Deck");
        DismissPopUps();
    }
}

TEST(LuckyDrawChances, AreScaledToAHundredAndNeverPickAZeroChance) {
    const auto gift = [](float chance) {
        return LuckyDrawGift{.chanceCoefficient = chance,
                             .consumableItem = Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 1)};
    };
    std::vector<LuckyDrawGift> candidates{gift(10), gift(10), gift(20), LuckyDrawGift{.chanceCoefficient = 20}};
    EXPECT_EQ(LuckyDrawFullScreenPanel::SelectLuckyDrawGift(candidates, 100), 2);
    EXPECT_FLOAT_EQ(candidates[0].chanceCoefficient, 20);
    EXPECT_FLOAT_EQ(candidates[2].chanceCoefficient, 40);
    const struct {
        float roll;
        int winner;
    } rolls[] = {{1, 0}, {20, 0}, {21, 1}, {41, 3}, {60, 3}, {61, 2}};
    for (const auto& [roll, winner] : rolls) {
        EXPECT_EQ(LuckyDrawFullScreenPanel::SelectLuckyDrawGift(candidates, roll), winner) << roll;
    }
    std::vector<LuckyDrawGift> safe{gift(50), gift(50), LuckyDrawGift{.chanceCoefficient = 0}};
    EXPECT_NE(LuckyDrawFullScreenPanel::SelectLuckyDrawGift(safe, 1), 2);
}

/// A new player meets the draw's first run through its tutorial.
class LuckyDrawTutorialJourney : public Journey {
protected:
    static Ref<InGameEventTutorialManager> Tutorials() {
        const Ref<GameManager> game = GameManager::Instance();
        const Ref<MenuController> menu = game ? game->menuController : nullptr;
        return menu ? menu->inGameEventTutorialManager : nullptr;
    }
    static Ref<LuckyDraw> Draw() { return InGameEventSystem::Instance()->GetInGameEvent<LuckyDraw>(); }
    static bool IsRunning() { return Tutorials() && Tutorials()->isActive; }
    static bool IsPointing() { return GuideHandController::Instance()->PointedPosition().has_value(); }
    static State TableState() { return Draw()->LuckyDrawUIController()->luckyDrawState; }

    /// Whatever else the menu shows first is closed; the draw's tutorial comes in its turn.
    void WaitForTheTutorial() {
        WaitUntilTrue("the draw's tutorial", [this] {
            if (IsRunning()) {
                return true;
            }
            if (CanTap("Close")) {
                Tap("Close");
            }
            return false;
        });
    }
};

TEST_F(LuckyDrawTutorialJourney, TheFirstRunStartsWithTheTutorialFromTheButtonToTheGrandPrize) {
    Launch({.level = 15, .luckyDrawTutorial = true});
    WaitForTheTutorial();
    EXPECT_EQ(Draw()->eventState, InGameEventState::Active);
    EXPECT_TRUE(IsVisible("EventTutorials/Mask"));
    WaitUntilTrue("the hand on the button", IsPointing);
    EXPECT_TRUE(HandTapsBeside(*this, "LuckyDrawButton", "LuckyDrawButton/Timer"));
    Tap("LuckyDrawButton");
    WaitFor("LuckyDrawPanel/Footer/Enter");
    EXPECT_FALSE(IsVisible("LuckyDrawPanel/Close")) << "the entry can only be played";
    WaitUntilTrue("the hand on the play button", IsPointing);
    EXPECT_TRUE(HandTapsBeside(*this, "LuckyDrawPanel/Footer/Enter", "LuckyDrawPanel/Footer/Enter/Label"));
    Tap("LuckyDrawPanel/Footer/Enter");
    WaitFor("LuckyDrawTable/Safe/Body/Tutorial/Bubble");
    EXPECT_EQ(TextOf("LuckyDrawTable/Safe/Body/Tutorial/Bubble/Message"),
              "Pick a card! Each one you win takes you a step closer to the grand prize.");
    EXPECT_TRUE(IsVisible("LuckyDrawTable/Safe/Body/Tutorial/Arrow"));

    Tap("LuckyDrawTable/Safe/Body/Deck/Statics/Static2");
    WaitUntilGone("LuckyDrawTable/Safe/Body/Tutorial/Bubble");
    WaitUntilTrue("the draw", [] { return TableState() == State::ReadyToCollect; });
    WaitFor("LuckyDrawTable/Safe/Body/Tutorial/Bubble");
    EXPECT_EQ(TextOf("LuckyDrawTable/Safe/Body/Tutorial/Bubble/Message"),
              "Win every step to take the grand prize home! Pick your next card.");
    EXPECT_TRUE(IsRunning());

    Tap("LuckyDrawTable/Safe/Body/Deck/Statics/Static3");
    WaitUntilGone("LuckyDrawTable/Safe/Body/Tutorial/Bubble");
    EXPECT_FALSE(IsRunning());
    EXPECT_FALSE(IsVisible("LuckyDrawTable/Safe/Body/Tutorial/Arrow"));
    // The end of the tutorial leaves the table shut while the cards are out: closed then, it would lose the card.
    bool couldClose = false;
    WaitUntilTrue("the draw", [this, &couldClose] {
        couldClose = couldClose || CanTap("LuckyDrawTable/Close");
        return TableState() == State::ReadyToCollect || TableState() == State::Failed;
    });
    EXPECT_FALSE(couldClose);
    if (TableState() == State::ReadyToCollect) {
        WaitUntilTrue("the close button", [this] { return CanPress("LuckyDrawTable/Close"); });
    } else {
        EXPECT_FALSE(CanTap("LuckyDrawTable/Close")) << "the thief is continued or left, not closed";
    }

    // Seen once: a restart starts no second introduction.
    Restart();
    DismissPopUps();
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(Draw()->eventState, InGameEventState::Active);
}

// While the tutorial points at the grand prize, only the lifted cards answer: a tap on the collect button would ask
// to leave under the lifted cards and the arrow. Asked later, the question lies over the whole table.
TEST_F(LuckyDrawTutorialJourney, TheCollectButtonWaitsUnderTheTutorialsMaskAndItsQuestionLiesOverTheTable) {
    const std::string table = "LuckyDrawTable/Safe/Body/";
    Launch({.level = 15, .luckyDrawTutorial = true});
    WaitForTheTutorial();
    Tap("LuckyDrawButton");
    Tap("LuckyDrawPanel/Footer/Enter");
    WaitFor(table + "Tutorial/Bubble");
    Tap(table + "Deck/Statics/Static2");
    WaitUntilTrue("the prize's arrow", [this, &table] {
        return IsVisible(table + "Tutorial/Arrow") && CanTap(table + "Deck/Statics/Static3");
    });
    ASSERT_TRUE(IsVisible(table + "Collect"));
    EXPECT_FALSE(CanTap(table + "Collect")) << "dimmed with the rest of the table";
    TapAt(Camera::WorldToScreen(FindVisible(table + "Collect")->WorldRect().Center()));
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("LuckyDrawConfirmation"));

    Tap(table + "Deck/Statics/Static3");
    WaitUntilTrue("the draw", [] { return TableState() == State::ReadyToCollect || TableState() == State::Failed; });
    if (TableState() == State::Failed) {
        Tap(table + "Gifts/Fail/Continue");
        WaitUntilTrue("the cards", [] { return TableState() == State::ReadyToCollect; });
    }
    Tap(table + "Collect");
    WaitFor("LuckyDrawConfirmation/Footer/Quit");
    EXPECT_TRUE(ShowsText("If you collect now, you give up the grand prize."));
    for (const std::string covered : {"Deck/Statics/Static1", "Deck/Statics/Static4", "Collect", "Close"}) {
        EXPECT_FALSE(CanTap(table + covered)) << covered;
    }
    EXPECT_FALSE(IsVisible(table + "Tutorial/Arrow"));
}

TEST_F(LuckyDrawTutorialJourney, AGameClosedDuringTheTutorialStartsOnTheRunItBegan) {
    Launch({.level = 15, .luckyDrawTutorial = true});
    WaitForTheTutorial();
    WaitUntilTrue("the hand on the button", IsPointing);

    // The game is closed before the button is tapped: the introduction has been seen.
    Restart();
    DismissPopUps();
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(Draw()->eventState, InGameEventState::Active);
    Tap("LuckyDrawButton");
    WaitFor("LuckyDrawPanel/Footer/Enter");
    EXPECT_TRUE(CanPress("LuckyDrawPanel/Close"));
}

// The tutorial's entry is the period's free one. Cut off by the game's end before any card, it comes back free, as a
// paid entry comes back paid for; once a card has been drawn on it, it was played.
TEST_F(LuckyDrawTutorialJourney, AFreeEntryThatTheGameClosedBeforeAnyCardIsFreeAgain) {
    const std::string table = "LuckyDrawTable/Safe/Body/";
    const auto gold = [] { return CurrencySystem::Instance()->GetGoldCount(); };
    Launch({.level = 15, .luckyDrawTutorial = true});
    WaitForTheTutorial();
    const int before = gold();
    Tap("LuckyDrawButton");
    Tap("LuckyDrawPanel/Footer/Enter");
    WaitFor(table + "Tutorial/Bubble");

    KillAndRestart();
    DismissPopUps();
    Tap("LuckyDrawButton");
    WaitFor("LuckyDrawPanel/Footer/Enter");
    EXPECT_FALSE(IsVisible("LuckyDrawPanel/Footer/Enter/Price"));
    Tap("LuckyDrawPanel/Footer/Enter");
    WaitFor(table + "Deck/Statics/Static2");
    EXPECT_EQ(gold(), before);
    Tap(table + "Deck/Statics/Static2");
    WaitUntilTrue("the draw", [] { return TableState() == State::ReadyToCollect || TableState() == State::Failed; });

    KillAndRestart();
    DismissPopUps();
    Tap("LuckyDrawButton");
    EXPECT_EQ(TextOf("LuckyDrawPanel/Footer/Enter/Price"), "1500");
}

// The run may end while the hand still points at its button, with the game left open in the background: the button
// goes with the run, and the tutorial with it, instead of leaving the menu dimmed under a hand that points at nothing.
TEST_F(LuckyDrawTutorialJourney, ARunThatEndsUnderTheHandTakesTheTutorialAlong) {
    Launch({.level = 15, .luckyDrawTutorial = true});
    WaitForTheTutorial();
    WaitUntilTrue("the hand on the button", IsPointing);

    Minimise(TimeSpan::FromDays(3));
    WaitUntilGone("LuckyDrawButton");
    WaitSeconds(1);
    EXPECT_FALSE(IsRunning());
    EXPECT_FALSE(IsPointing());
    EXPECT_FALSE(IsVisible("EventTutorials/Mask"));
    DismissPopUps();
    EXPECT_TRUE(CanPress("PlayButton"));
}

// The table may be closed before its first card. The tutorial ends with it: a later entry is a plain draw, without the
// hint and without the run along the strip that the tutorial's first card would start.
TEST_F(LuckyDrawTutorialJourney, ATableClosedBeforeTheFirstCardEndsTheTutorialAndTheNextEntryIsPlain) {
    const std::string table = "LuckyDrawTable/Safe/Body/";
    Launch({.level = 15, .luckyDrawTutorial = true});
    WaitForTheTutorial();
    Tap("LuckyDrawButton");
    Tap("LuckyDrawPanel/Footer/Enter");
    WaitFor(table + "Tutorial/Bubble");
    Tap("LuckyDrawTable/Close");
    WaitUntilGone("LuckyDrawTable");
    EXPECT_FALSE(IsRunning());

    Tap("LuckyDrawButton");
    Tap("LuckyDrawPanel/Footer/Enter");
    WaitFor(table + "Deck/Statics/Static2");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible(table + "Tutorial/Bubble"));
    EXPECT_FALSE(IsVisible(table + "Tutorial/Arrow"));
    Tap(table + "Deck/Statics/Static2");
    WaitUntilTrue("the draw", [] { return TableState() == State::ReadyToCollect || TableState() == State::Failed; });
    WaitSeconds(3);
    EXPECT_FALSE(IsVisible(table + "Tutorial/Bubble"));
    const bool isReady = TableState() == State::ReadyToCollect;
    EXPECT_EQ(isReady, CanPress("LuckyDrawTable/Close")) << "no tutorial holds the table";
    EXPECT_EQ(isReady, CanTap("LuckyDrawTable/Close"));
}

} // namespace
