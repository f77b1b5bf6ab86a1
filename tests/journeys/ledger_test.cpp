#include "driver/ledger.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/watery_levels/watery_levels.h"
#include "game/events/races/weekly_contest/weekly_contest.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/stored_record.h"
#include "game/server/services/time_service.h"
#include "support/journey.h"
#include "support/kill_verdict.h"
#include "support/program.h"
#include "support/small_disk.h"
#include "support/weekly_contest_window.h"

#include <regex>

namespace {

/// The first running event that collects tokens and can take more, of those that end before the limit.
Ref<InGameEvents::InGameEvent> CollectingEvent(std::optional<DateTime> endsBefore = {}) {
    using namespace InGameEvents;
    for (const Ref<InGameEvent>& event : InGameEventSystem::Instance()->AllEvents()) {
        if (event->eventState == InGameEventState::Active && event.Is<Interfaces::ICollectable>() &&
            event->CanScoreBeIncreased() && (!endsBefore || event->finishDateTime < *endsBefore)) {
            return event;
        }
    }
    return nullptr;
}

/// As a purchase's gift brings them.
void GiveTokens(const InGameEvents::InGameEvent& event, int count) {
    GameEconomy::Instance()->CollectItems(
        Gifts::GiftItems{std::make_shared<Gifts::InGameEventToken>(event.EventType(), count)},
        CurrencyChangeSource::InAppPurchase, true, false);
}

struct Moment {
    const char* name;
    void (*reach)(Journey& game);
};

class KilledAfter : public Journey, public testing::WithParamInterface<Moment> {};

TEST_P(KilledAfter, TheGameLoadsWhatItsLedgerCallsCommitted) {
    StartAtLevel(12);
    DismissPopUps();
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();
    const std::string before = Holdings::Now()->Describe();

    GetParam().reach(*this);
    WaitSeconds(0.1f);
    const std::vector<std::string> committed = Ledger(file).Committable();
    ASSERT_EQ(committed.size(), 1u) << "Between frames, the last one is committed";
    EXPECT_NE(committed.front(), before);

    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    EXPECT_EQ(Holdings::Now()->Describe(), committed.front());
}

INSTANTIATE_TEST_SUITE_P(Journey, KilledAfter,
                         testing::Values(Moment{"AWin",
                                                [](Journey& game) {
                                                    game.EnterLevel();
                                                    game.WinLevel();
                                                    game.WaitFor("SuccessPanel");
                                                }},
                                         // Played: until its first move a kill gives the price back.
                                         Moment{"AContinueForGold",
                                                [](Journey& game) {
                                                    game.EnterLevel();
                                                    game.LoseLevel();
                                                    game.Tap("ContinuePanel/PlayOn");
                                                    game.WaitUntilPlaying();
                                                    game.PlayTurn();
                                                }}),
                         [](const auto& moment) { return std::string(moment.param.name); });

// A purchase is saved at once, in the middle of its frame; a kill before that frame ends keeps it.
TEST_F(Journey, TheLedgerCountsASaveInTheMiddleOfAFrame) {
    StartAtLevel(12);
    DismissPopUps();
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();

    CurrencySystem::Instance()->AddGold(500, CurrencyChangeSource::InAppPurchase, false, true);
    ASSERT_TRUE(Preferences::Save());
    const std::string bought = Holdings::Now()->Describe();
    EXPECT_THAT(Ledger(file).Committable(), testing::ElementsAre(bought));

    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    EXPECT_EQ(Holdings::Now()->Describe(), bought);
}

// The weekly quests count what a won level popped; the progress is stored with the win, not at the next claim.
TEST_F(Journey, AWinsQuestProgressOutlivesAKill) {
    StartAtLevel(40);
    DismissPopUps();
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();
    const auto progress = [] {
        int sum = 0;
        for (const auto& quest : QuestSystem::Instance()->WeeklyQuestsController().Quests()->quests) {
            sum += quest->score;
        }
        return sum;
    };
    const int before = progress();

    EnterLevel();
    WaitUntilPlaying();
    for (int turn = 0; turn < 6; ++turn) {
        PlayTurn();
    }
    WinLevel();
    WaitFor("SuccessPanel");
    WaitSeconds(0.1f);
    const int won = progress();
    ASSERT_GT(won, before) << "the level's pops count for a weekly quest";
    const std::vector<std::string> committed = Ledger(file).Committable();
    ASSERT_EQ(committed.size(), 1u);

    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    EXPECT_EQ(progress(), won);
    EXPECT_EQ(Holdings::Now()->Describe(), committed.front());
}

// A clock that jumps while the game runs may pass the end of the quest periods and of the events' windows unnoticed
// until the next start, which closes them and begins the next periods: the ledger judges what was over at the commit
// by what the start makes of it, and the rest as ever.
TEST_F(Journey, WhatTheClockHadEndedAtTheCommitIsJudgedByWhatTheStartMakesOfIt) {
    StartAtLevel(40);
    DismissPopUps();
    const Ref<InGameEvents::InGameEvent> collecting = CollectingEvent(Clock::UtcNow() + TimeSpan::FromDays(8));
    ASSERT_TRUE(collecting) << "an event that collects tokens runs for less than a week";
    GiveTokens(*collecting, 3);
    WaitSeconds(0.1f);
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();

    JumpClock(TimeSpan::FromDays(8));
    CurrencySystem::Instance()->AddGold(10, CurrencyChangeSource::InAppPurchase, false, true);
    ASSERT_TRUE(Preferences::Save());
    const std::vector<std::string> committed = Ledger(file).Committable();
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_THAT(committed.front(), testing::HasSubstr("WeeklyQuests.over 1"));
    EXPECT_THAT(committed.front(), testing::HasSubstr("DailyQuests.over 1"));
    const std::string event = EnumName(collecting->EventType());
    EXPECT_THAT(committed.front(), testing::HasSubstr(event + ".over 1"));

    KillAndRestart();
    WaitUntilTrue("the next week", [] {
        if (!Holdings::Now()) {
            return false;
        }
        const auto next = QuestSystem::Instance()->WeeklyQuestsController().Quests();
        return next && next->finishDateTime > Clock::UtcNow();
    });
    const std::string loaded = Holdings::Now()->Describe();
    EXPECT_THAT(loaded, testing::Not(testing::HasSubstr(".over")));
    EXPECT_THAT(loaded, testing::Not(testing::HasSubstr(event + ".eventScore"))) << "the window is closed";
    EXPECT_TRUE(Holdings::Now()->Keeps(committed.front()));
    const std::string gold = fmt::format("gold {}", CurrencySystem::Instance()->GetGoldCount());
    std::string moreGold = committed.front();
    moreGold.replace(moreGold.find(gold), gold.size(), gold + "0");
    EXPECT_FALSE(Holdings::Now()->Keeps(moreGold));
}

// A run that a clock passing its window ended in memory alone, as a game did before it stored each end with its frame:
// set back before the end, the commit stores the run still running in its window, and the start goes on with it by the
// clock it finds: the player's to play on with, judged by the record as stored, which the start must not raise.
TEST_F(Journey, ARunEndedByAClockThatCameBackGoesOnAsItWasStored) {
    using namespace InGameEvents;
    StartAtLevel(40);
    DismissPopUps();
    const Ref<WateryLevels> watery = InGameEventSystem::Instance()->GetInGameEvent<WateryLevels>();
    ASSERT_EQ(watery->eventState, InGameEventState::Active);
    const std::string name = "WateryLevels";
    const DateTime end = watery->finishDateTime;
    // A watery level won, shown on the panel, and stored as the game goes to the background.
    Tap("WateryLevelsButton");
    Tap("WateryLevelsPanel/Play");
    WaitUntilTrue("a watery level", [] { return SceneLoader::ActiveName().starts_with("WateryLevel-"); });
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitForScene("Menu");
    DismissPopUps();
    ASSERT_EQ(watery->levelIndex, 1);
    Minimise(TimeSpan::FromSeconds(1));
    const InGameEventDatas running = InGameEventSystem::Instance()->inGameEventDatas;
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();

    JumpClock(end - Clock::UtcNow() + TimeSpan::FromMinutes(5));
    // As a running race does, the game asks for the server's time again, and the events' times follow its answer.
    WaitSeconds(11);
    ZubZorphServices::TimeService().VerifyServerTime();
    WaitUntilTrue("the window's end", [&] { return watery->eventState == InGameEventState::Completed; });
    // The end unstored.
    InGameEventSystem::Instance()->inGameEventDatas = running;
    QZPlayerPrefs::SetRecord(PlayerprefKeys::inGameEventDatas, running);
    JumpClock(end - Clock::UtcNow() - TimeSpan::FromHours(1));
    CurrencySystem::Instance()->AddGold(10, CurrencyChangeSource::InAppPurchase, false, true);
    ASSERT_TRUE(Preferences::Save());
    const std::vector<std::string> committed = Ledger(file).Committable();
    ASSERT_EQ(committed.size(), 1u);
    ASSERT_THAT(committed.front(), testing::HasSubstr(name + ".spent 1")) << "the run holds nothing more in memory";

    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    ASSERT_EQ(InGameEventSystem::Instance()->GetInGameEvent<WateryLevels>()->eventState, InGameEventState::Active)
        << "the window is open by the clock";
    const Holdings loaded = *Holdings::Now();
    EXPECT_TRUE(loaded.Keeps(committed.front()))
        << "Committed: " << committed.front() << "\nLoaded: " << loaded.Describe();
    const std::string score = name + ".levelIndex ";
    std::string raised = committed.front();
    const auto at = raised.find(score);
    ASSERT_NE(at, std::string::npos) << committed.front();
    raised.insert(at + score.size(), "1");
    EXPECT_FALSE(loaded.Keeps(raised)) << "a score that the start raised is doubled";
}

// What the start may make of a commit: periods and windows that were over close, and a quest period still unstored as
// nothing was earned in it gives way to the stored one or to another; what the start finds over is judged as ever. A
// run spent at the commit may be stored still running: the start finds it over again, but must not leave it open. A
// quest that follows the golden streak may take the streak's count as the start binds it, and nothing else. A run
// that the game ended in memory alone the start ends anew from its record, and one whose record runs on in a window
// still open by the clock the start goes on with, as that record held it.
TEST(Ledger, KeepsWhatWasCommittedButWhatTheStartClosesOrBeginsAgain) {
    const struct {
        const char* committed;
        std::vector<std::pair<std::string, int>> loaded;
        bool isKept;
    } cases[] = {
        {"gold 5 DailyQuests 2", {{"gold", 5}, {"DailyQuests", 2}}, true},
        {"gold 5 DailyQuests 2", {{"gold", 6}, {"DailyQuests", 2}}, false},
        {"gold 5 DailyQuests 2", {{"gold", 5}, {"DailyQuests", 1}}, false},
        {"gold 5 WeeklyQuests.over 1 WeeklyQuests 3",
         {{"gold", 5}, {"WeeklyQuests", 0}, {"WeeklyQuests.UseHammers", 0}},
         true},
        {"gold 5 Duel.over 1 Duel.eventScore 3", {{"gold", 5}}, true},
        {"gold 5 Duel.over 1", {{"gold", 4}}, false},
        {"gold 5 DailyQuests 0 DailyQuests.PopBombs 0", {{"gold", 5}, {"DailyQuests.over", 1}}, true},
        {"gold 5 DailyQuests 0 DailyQuests.PopBombs 0", {{"gold", 5}, {"DailyQuests.CollectGold", 110}}, true},
        {"gold 5 DailyQuests 0 DailyQuests.PopBombs 3", {{"gold", 5}, {"DailyQuests.over", 1}}, false},
        {"gold 5 Duel.eventScore 3", {{"gold", 5}, {"Duel.over", 1}, {"Duel.eventScore", 3}}, true},
        {"gold 5 Duel.eventScore 3", {{"gold", 5}, {"Duel.over", 1}}, false},
        {"gold 5 WeeklyContest.spent 1", {{"gold", 5}}, true},
        {"gold 5 WeeklyContest.spent 1", {{"gold", 5}, {"WeeklyContest.spent", 1}}, true},
        {"gold 5 WeeklyContest.spent 1", {{"gold", 5}, {"WeeklyContest.over", 1}, {"WeeklyContest.score", 5}}, true},
        {"gold 5 GoldRush.spent 1", {{"gold", 5}, {"GoldRush.eventScore", 2}}, false},
        {"gold 5 Hunt.spent 1 Hunt.storedRunning 1 Hunt.eventScore 6", {{"gold", 5}, {"Hunt.eventScore", 6}}, true},
        {"gold 5 Hunt.spent 1 Hunt.storedRunning 1 Hunt.eventScore 6", {{"gold", 5}, {"Hunt.eventScore", 7}}, false},
        {"gold 5 Hunt.spent 1 Hunt.storedRunning 1 Hunt.eventScore 6", {{"gold", 5}, {"Hunt.eventScore", 3}}, false},
        {"gold 5 Hunt.spent 1 Hunt.storedRunning 1 Hunt.eventScore 6", {{"gold", 5}}, true},
        {"gold 5 Hunt.spent 1 Hunt.storedRunning 1 Hunt.eventScore 6", {{"gold", 5}, {"Hunt.spent", 1}}, true},
        {"gold 5 Hunt.spent 1 Hunt.storedRunning 1 Hunt.eventScore 6", {{"gold", 6}, {"Hunt.eventScore", 6}}, false},
        {"gold 5 TeamJourney.endedUnstored 1 TeamJourney.userScore 3",
         {{"gold", 5}, {"TeamJourney.over", 1}, {"TeamJourney.userScore", 4}},
         true},
        {"gold 5 TeamJourney.userScore 3",
         {{"gold", 5}, {"TeamJourney.endedUnstored", 1}, {"TeamJourney.userScore", 2}},
         false},
        {"gold 5 WeeklyContest.score 5", {{"gold", 5}, {"WeeklyContest.spent", 1}}, false},
        {"GoldenStreak 2 WeeklyQuests 0 WeeklyQuests.Reach 1 WeeklyQuests.Reach.follows 2",
         {{"GoldenStreak", 2}, {"WeeklyQuests", 0}, {"WeeklyQuests.Reach", 2}, {"WeeklyQuests.Reach.follows", 2}},
         true},
        {"GoldenStreak 2 WeeklyQuests 0 WeeklyQuests.Reach 1 WeeklyQuests.Reach.follows 2",
         {{"GoldenStreak", 2}, {"WeeklyQuests", 0}, {"WeeklyQuests.Reach", 1}, {"WeeklyQuests.Reach.follows", 2}},
         true},
        {"GoldenStreak 0 WeeklyQuests 0 WeeklyQuests.Reach 3 WeeklyQuests.Reach.follows 3",
         {{"GoldenStreak", 0}, {"WeeklyQuests", 0}, {"WeeklyQuests.Reach", 0}, {"WeeklyQuests.Reach.follows", 0}},
         true},
        {"GoldenStreak 2 WeeklyQuests 0 WeeklyQuests.Reach 1 WeeklyQuests.Reach.follows 2",
         {{"GoldenStreak", 2}, {"WeeklyQuests", 0}, {"WeeklyQuests.Reach", 0}, {"WeeklyQuests.Reach.follows", 2}},
         false},
        {"GoldenStreak 2 WeeklyQuests 0 WeeklyQuests.Reach 1 WeeklyQuests.Reach.follows 2",
         {{"GoldenStreak", 2}, {"WeeklyQuests", 0}, {"WeeklyQuests.Reach", 3}, {"WeeklyQuests.Reach.follows", 2}},
         false},
        {"ClassicStreak 2 WeeklyQuests 0 WeeklyQuests.Reach 1",
         {{"ClassicStreak", 2}, {"WeeklyQuests", 0}, {"WeeklyQuests.Reach", 2}},
         false},
        {"GoldenStreak 2 WeeklyQuests 0 WeeklyQuests.Reach 1 WeeklyQuests.Reach.follows 2",
         {{"GoldenStreak", 1}, {"WeeklyQuests", 0}, {"WeeklyQuests.Reach", 1}, {"WeeklyQuests.Reach.follows", 1}},
         false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(Holdings{.amounts = test.loaded}.Keeps(test.committed), test.isKept) << test.committed;
    }
}

// An event's record holds what the player earned beside what its screens showed, how it is tuned and how the bots
// fare: only the first counts.
TEST(Ledger, CountsWhatAnEventsRecordHoldsForThePlayer) {
    using Amounts = std::vector<std::pair<std::string, int>>;
    const struct {
        const char* what;
        const char* record;
        Amounts earned;
    } cases[] = {
        {"steps claimed and bought",
         R"({"templateID":"a","skippedStepCount":1,"stepIndex":3,"previousPurchaseCount":2,
             "purchases":[{"stepIndex":1,"productID":"p"},{"stepIndex":2,"productID":"q"}],
             "giftCollection":{"items":[{"consumableItems":[{"giftType":1,"amount":50}]}]}})",
         {{"E.skippedStepCount", 1}, {"E.stepIndex", 3}, {"E.previousPurchaseCount", 2}, {"E.purchases", 2}}},
        {"the player's entry among the racers",
         R"({"score":4,"raceState":1,"racers":[{"isCurrentPlayer":true,"nickname":"me","score":4,"sortingScore":10,
             "levelIndex":45,"remainingSecondsForNewScore":5,"sessionScore":2},{"nickname":"bot","score":9,"trophyCount":3}]})",
         {{"E.score", 4}, {"E.racers.score", 4}}},
        {"the player's trophies, not the race's state nor its field",
         R"({"trophyRaceState":1,"trophyRacers":[{"isCurrentPlayer":true,"nickname":"me","trophyCount":2},
             {"nickname":"bot","trophyCount":5}]})",
         {{"E.trophyRacers.trophyCount", 2}}},
        {"the player against an opponent",
         R"({"currentPlayer":{"isCurrentPlayer":true,"nickname":"","score":2},"opponent":{"nickname":"x","score":7}})",
         {{"E.currentPlayer.score", 2}}},
        {"the gifts collected of each stage",
         R"({"eventScore":5,"cachedScore":3,"stageMultiplier":2.0,"stages":{"items":[
             {"requiredScore":3,"isGiftCollected":true},{"requiredScore":5,"isGiftCollected":true},{"requiredScore":8}]}})",
         {{"E.eventScore", 5}, {"E.stages.items.isGiftCollected", 2}}},
        {"pieces of each picture",
         R"({"puzzlesData":[{"isGiftCollected":true,"collectedPieces":[1,2,3],"lastSeenPieces":[1]},
             {"collectedPieces":[4]}]})",
         {{"E.puzzlesData.isGiftCollected", 1}, {"E.puzzlesData.collectedPieces", 4}}},
        {"coins saved and bought",
         R"({"coinAmount":30,"purchasedCoinAmounts":[10],"purchaseCount":1,"lastSeenCoinAmount":20,"lastSeenTime":null})",
         {{"E.coinAmount", 30}, {"E.purchasedCoinAmounts", 1}, {"E.purchaseCount", 1}}},
        {"a draw's step, which no run keeps past the game's end, and its gift owed apart",
         R"({"step":3,"failed":false,"grandPrizeCollected":false,
             "cachedGift":{"consumableItems":[{"giftType":1,"amount":5}]}})",
         {}},
        {"what the server sent", R"({"remoteInfo":{"Steps":[{"stepIndex":1},{"stepIndex":2}]}})", {}},
        {"a team's journey, whose total, stage, ranges and end gifts are the server's",
         R"({"eventScore":1373,"currentStage":2,"userScore":4,"syncedUserScore":4,"collectedGiftIndexes":[0,1],
             "scoreRange":{"firstScore":266},
             "claimableGifts":[{"consumableItems":[{"giftType":1,"amount":50}]},{}]})",
         {{"E.userScore", 4}, {"E.collectedGiftIndexes", 2}}},
    };
    for (const auto& test : cases) {
        Amounts earned;
        AddEarned(earned, "E", Json::Parse(test.record));
        EXPECT_EQ(earned, test.earned) << test.what;
    }
}

// A weekly contest that ends with the player below the gifted places is put away by the menu, and what it scored
// with it; one that ends with a gift to claim keeps its score until the claim.
TEST_F(Journey, AContestsScoreCountsUntilItEndsWithoutAGift) {
    using namespace InGameEvents;
    const auto contest = [] { return InGameEventSystem::Instance()->GetInGameEvent<WeeklyContest>(); };
    for (const bool isGifted : {false, true}) {
        SCOPED_TRACE(isGifted ? "a gift to claim" : "no gift");
        Launch({.level = 60, .utcNow = DateTime::Utc(2026, 3, 10, 12), .prepare = WriteWeeklyContestConfiguration});
        DismissPopUps();
        ASSERT_EQ(contest()->eventState, InGameEventState::Active);
        for (const auto& racer : contest()->RacerEntries()) {
            if (racer->IsBot()) {
                racer->score = isGifted ? 0 : 30;
                racer->remainingSeconds = 1000000;
            }
        }
        contest()->testValue = 1;
        contest()->AddTestScore();
        EXPECT_THAT(Holdings::Now()->Describe(), testing::HasSubstr("WeeklyContest.score 1"));

        Minimise(TimeSpan::FromDays(7) + TimeSpan::FromHours(1));
        WaitUntilTrue("the week's end", [&] { return contest()->eventState == InGameEventState::Completed; });
        ASSERT_EQ(contest()->GetGift() != nullptr, isGifted);
        const std::string ended = Holdings::Now()->Describe();
        EXPECT_EQ(ended.find("WeeklyContest.score 1") != std::string::npos, isGifted);
        EXPECT_EQ(ended.find("WeeklyContest.spent 1") != std::string::npos, !isGifted);
    }
}

// Tokens that come in a gift, as from a purchase, raise their event's score, which is stored with the gift's gold.
TEST_F(Journey, AGiftsEventTokensOutliveAKill) {
    StartAtLevel(40);
    DismissPopUps();
    const Ref<InGameEvents::InGameEvent> collecting = CollectingEvent();
    ASSERT_TRUE(collecting) << "an event that collects tokens runs at this level";
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();
    const std::string before = Holdings::Now()->Describe();

    GiveTokens(*collecting, 3);
    WaitSeconds(0.1f);
    const std::vector<std::string> committed = Ledger(file).Committable();
    ASSERT_EQ(committed.size(), 1u);
    ASSERT_NE(committed.front(), before) << "the tokens count";

    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    EXPECT_EQ(Holdings::Now()->Describe(), committed.front());
}

Ref<InGameEvents::ZudOriv> Pass() {
    return InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::ZudOriv>();
}

// The first season pass is refused at the start until its first gift is claimed, which the menu does once the win's
// keys have reached it: a kill before that begins the pass again, with the keys of the levels played.
TEST_F(Journey, AFirstPassKilledBeforeItsFirstGiftIsClaimedBeginsAgainWithTheKeysOfTheLevelsPlayed) {
    StartAtLevel(5);
    DismissPopUps();
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();
    EnterLevel();
    WinLevel();
    WaitFor("SuccessPanel");
    WaitSeconds(0.1f);
    ASSERT_EQ(Pass()->CollectedKeyCount(), 1);
    ASSERT_FALSE(Pass()->GetGiftCollectData(0)->isFreeGiftCollected);

    ExpectARestartAfterAKillToKeepTheCommit(*this, file);
    EXPECT_EQ(Pass()->eventState, InGameEvents::InGameEventState::Passive);
    WaitUntilTrue("the pass begun again", [] {
        return Pass()->eventState == InGameEvents::InGameEventState::Active && Pass()->CollectedKeyCount() == 1;
    });
}

// The first season pass's keys are those of the levels won since its level: a start rebuilds the pass from them
// where they differ, and leaves a pass that is complete so in memory alone. Here the pass was stored with a key more
// than the levels bring, as the game stored the overflow of the level that completes it before it held that back.
TEST_F(Journey, TheFirstPassesKeysAreJudgedByTheLevelsThatBringThem) {
    StartAtLevel(20);
    DismissPopUps();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitUntilTrue("the pass complete", [] { return Pass()->eventState == InGameEvents::InGameEventState::Completed; });
    const int keys = Pass()->CalculateCollectableTokenCount();
    ASSERT_EQ(Pass()->CollectedKeyCount(), keys);
    Pass()->ZudOrivData().eventScore = keys + 1;
    InGameEvents::InGameEventSystem::Instance()->SaveEventDatas();
    // The game's own quit, which the player follows with a start.
    Restart();
    WaitUntilTrue("the pass rebuilt", [&] {
        return InGameEvents::InGameEventSystem::Instance() && Holdings::Now() && Pass()->CollectedKeyCount() == keys;
    });
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();
    Step();

    ExpectARestartAfterAKillToKeepTheCommit(*this, file);
    WaitUntilTrue("the pass rebuilt again", [&] { return Pass()->CollectedKeyCount() == keys; });
}

// A new player plays the opening's boards first: each run is judged there too, and a run after the first goes on with
// the profile that the first made, although it is given the level again, as tools/endure gives it.
TEST(Endure, ANewPlayerInTheOpeningIsJudgedOnEveryRun) {
    const std::string endure =
        fmt::format("timeout 120 '{}' --data-dir '{}' --level 1 endure --ledger '{}' --minutes 0.2",
                    ProgramOfTheBuild("zubzorph-drive").string(), (Paths::Data() / "player").string(),
                    (Paths::Data() / "ledger").string());
    for (const char* verdict : {"Begun: won 0 gold 2000", "Kept: won 0 gold 2000"}) {
        const auto [exitCode, output] = RunCommand(endure);
        EXPECT_EQ(exitCode, 0) << output;
        EXPECT_THAT(output, testing::HasSubstr(verdict));
    }
}

// What the sign-in leaves is judged by both copies of the gold: a save put back to an older copy of itself takes the
// server's, which holds the same gold and more, and the sum of the two would be gold made.
TEST(Endure, ASignInThatTakesTheServersCopyIsJudgedByTheGoldOfBothCopies) {
    const std::filesystem::path player = Paths::Data() / "player";
    const auto endure = [&](const char* ledger) {
        return RunCommand(fmt::format("timeout 200 '{}' --data-dir '{}' --level 40 endure --ledger '{}' --minutes 0.3",
                                      ProgramOfTheBuild("zubzorph-drive").string(), player.string(),
                                      (Paths::Data() / ledger).string()));
    };
    ASSERT_EQ(endure("ledger").exitCode, 0);
    const std::string olderSave = Files::Read(player / "preferences.sqlite");
    const auto [exitCode, output] = endure("ledger");
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_THAT(output, testing::HasSubstr("Signed in: gold kept"));

    // The older copy is judged on its own: the ledger of the runs since would call it a loss.
    Files::Write(player / "preferences.sqlite", olderSave);
    const auto [wentBackExitCode, wentBack] = endure("ledger of the older copy");
    EXPECT_EQ(wentBackExitCode, 0) << wentBack;
    EXPECT_THAT(wentBack, testing::AllOf(testing::HasSubstr("The game takes the server's copy"),
                                         testing::HasSubstr("Signed in: gold kept")));
}

/// Runs tools/endure with the tests' own driver, on the folder.
ProgramOutcome Endure(const std::filesystem::path& folder, int kills) {
    const std::filesystem::path bin = ProgramOfTheBuild("zubzorph-drive").parent_path();
    const std::filesystem::path root = std::filesystem::read_symlink(bin.parent_path() / "assets").parent_path();
    return RunCommand(fmt::format("DRIVE='{}' timeout 600 '{}' --kills {} --level 12 --longest 2 --folder '{}'",
                                  (bin / "zubzorph-drive").string(), (root / "tools" / "endure").string(), kills,
                                  folder.string()));
}

// A ledger that cannot be written no longer says what was committed: the soak ends, and says why, instead of blaming
// the game or judging the next restart by a record that lacks the last commits.
TEST(Endure, ALedgerOnAFullDiskEndsTheSoakWithAVerdictOfItsOwn) {
    const std::filesystem::path folder = Paths::Data() / "soak";
    const SmallDisk disk(folder, "1m");
    ASSERT_TRUE(disk.IsMounted());
    // The game's data and the logs lie on a disk with room; only the ledger lies on the full one, with room for its
    // first lines.
    for (const char* name : {"data", "logs"}) {
        std::filesystem::create_directories(Paths::Data() / name);
        std::filesystem::create_directory_symlink(Paths::Data() / name, folder / name);
    }
    disk.Fill(2 * 4096);
    const auto [exitCode, output] = Endure(folder, 20);
    EXPECT_EQ(exitCode, 3) << output;
    EXPECT_THAT(output, testing::AllOf(testing::HasSubstr("Stopped, as nothing more can be judged"),
                                       testing::HasSubstr("the ledger cannot be written: No space left on device"),
                                       testing::HasSubstr(", 0 lost or doubled, 0 runs failed")));
    EXPECT_EQ(std::filesystem::file_size(folder / "ledger"), 0u) << "a later run must not judge by it";
}

// A soak on a folder that holds an earlier one's runs counts a restart for each of its own kills; the first restart,
// after the kill that ended the earlier soak, is told apart, and the earlier logs are kept.
TEST(Endure, AResumedSoakCountsARestartForEachOfItsKills) {
    const std::filesystem::path folder = Paths::Data() / "soak";
    constexpr int KILLS = 2;
    const std::regex counts(R"((\d+) kills on .*: (\d+) restarts kept everything, (\d+) lost or doubled, (\d+) runs )"
                            R"(failed, (\d+) came while)");
    for (const bool isResumed : {false, true}) {
        SCOPED_TRACE(isResumed ? "resumed" : "new");
        const auto [exitCode, output] = Endure(folder, KILLS);
        EXPECT_EQ(exitCode, 0) << output;
        std::smatch found;
        ASSERT_TRUE(std::regex_search(output, found, counts)) << output;
        const int judged = std::stoi(found[2]) + std::stoi(found[3]) + std::stoi(found[5]);
        EXPECT_EQ(judged, KILLS) << output;
        EXPECT_EQ(output.find("the kill that ended the soak before") != std::string::npos, isResumed) << output;
    }
    const auto logs = std::distance(std::filesystem::directory_iterator(folder / "logs"), {});
    EXPECT_EQ(logs, 2 * (KILLS + 1));
}

} // namespace
