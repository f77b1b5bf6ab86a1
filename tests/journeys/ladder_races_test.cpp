#include "driver/race_rules.h"
#include "engine/scene/node.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/ladder/ladder_race_screens.h"
#include "game/events/races/streak_race/streak_race.h"
#include "game/events/races/streak_race/streak_race_screens.h"
#include "game/events/races/strike_cup/strike_cup.h"
#include "game/events/races/ui/racer_item_ui.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

class LadderRaces : public Journey {
protected:
    static Ref<StreakRace> Streak() { return InGameEventSystem::Instance()->GetInGameEvent<StreakRace>(); }
    static Ref<StrikeCup> Cup() { return InGameEventSystem::Instance()->GetInGameEvent<StrikeCup>(); }

    /// Loses the level, and turns down the offers until the level's details offer another try.
    void LoseAndRetry() {
        LoseLevel();
        while (!IsVisible("LevelDetailsPanel")) {
            Tap(IsVisible("PreLevelAdvicePanel") ? "PreLevelAdvicePanel/Close" : "ContinuePanel/Close");
            WaitSeconds(1);
        }
        Tap("LevelDetailsPanel/Play");
        WaitUntilPlaying();
    }

    /// Wins the level that starts the race, and passes its start screens up to its page, which the menu shows after
    /// the win.
    void BeginWithTheNextWin(const std::string& page) {
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        for (int look = 0; look < 40 && !IsVisible(page); ++look) {
            if (IsVisible("TapToClaim") || IsVisible("StreakRaceInfo")) {
                WaitSeconds(1);
                TapAt(CENTRE);
            } else if (IsVisible("TrophyRacePanel")) {
                Tap("TrophyRacePanel/Close");
            }
            WaitSeconds(0.5f);
        }
        WaitFor(page + "/List");
        Tap(page + "/Close");
        DismissPopUps();
    }

    void WinToMenu() {
        WinLevel();
        Tap("SuccessPanel/Continue");
        DismissPopUps();
    }

    /// Whatever the bots do, every place wins 300 gold, packed as given.
    static void GiveEveryPlaceGold(LadderRace& race, Gifts::CollectionSource packing) {
        const auto gift = Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 300)},
                                          {.source = packing});
        race.SavedRemoteInfo()->items.assign(LadderRace::MAX_NUMBER_OF_RACERS, gift);
    }

    /// The rows of those who have not scored yet are hidden.
    static void ExpectRowsOfScorersOnly(const LadderRaceFullScreenPanel& page) {
        int shown = 0;
        for (const Ref<RacerRow>& row : page.Rows()) {
            const bool isShown = row->node->Parent()->IsActiveSelf();
            shown += isShown;
            ASSERT_TRUE(row->Racer());
            EXPECT_EQ(isShown, row->Racer()->score >= 1) << row->Racer()->nickname;
        }
        EXPECT_GT(shown, 0);
    }

    void ClaimThePrize(const std::string& page) {
        EXPECT_EQ(TextOf(page + "/Bar/Action/Label"), "Claim");
        Tap(page + "/Bar/Action");
        WaitFor("TapToClaim");
        WaitSeconds(2);
        TapAt(CENTRE);
        TapAt(CENTRE);
        WaitSeconds(2);
    }
};

TEST_F(LadderRaces, AStreakRaceBeginsWithAWinMultipliesWinsInARowAndPaysItsPlace) {
    // Levels 44 to 47 are normal ones: each scores the streak's multiplier alone.
    Launch({.level = 44, .prepare = [] { RunEventAlone(InGameEventType::StreakRace, 43); }});
    DismissPopUps();
    // The first run opens with its entry panel, and then waits for a win.
    Tap("StreakRaceButton");
    WaitFor("StreakRacePanel");
    EXPECT_EQ(Streak()->RaceState(), StreakRaceState::ReadyToStart);
    Tap("StreakRacePanel/Close");
    BeginWithTheNextWin("StreakRacePage");
    EXPECT_EQ(Streak()->RaceState(), StreakRaceState::Active);
    EXPECT_EQ(Streak()->Score(), 1);

    WinAndReturnToMenu();
    WinAndReturnToMenu();
    EXPECT_EQ(Streak()->Score(), 7);
    EnterLevel();
    WaitFor("StreakRacePin");
    EXPECT_EQ(TextOf("StreakRacePin/Multiplier"), "X6");

    // A lost try breaks the streak, and the pin waits for the next win.
    LoseAndRetry();
    EXPECT_EQ(Streak()->StreakCount(), 0);
    WinToMenu();
    EXPECT_EQ(Streak()->Score(), 8);

    // The list shows who has scored, and keeps the player's row in view while it is scrolled away.
    Tap("StreakRaceButton");
    WaitFor("StreakRacePage/List");
    WaitSeconds(1);
    ExpectRowsOfScorersOnly(*Streak()->GetStreakRaceUIController()->StreakRaceFullScreenPanel());
    const int place = Streak()->GetPlayerRank();
    const std::string pin = place < 10 ? "StreakRacePage/TopPin/Content" : "StreakRacePage/BottomPin/Content";
    EXPECT_FALSE(IsVisible(pin));
    if (place < 10) {
        Drag({300, 300}, {300, 1400}, 0.5f);
    } else {
        Drag({300, 1300}, {300, 200}, 0.5f);
    }
    WaitSeconds(1);
    EXPECT_TRUE(IsVisible(pin));
    Tap("StreakRacePage/Close");

    GiveEveryPlaceGold(*Streak(), Gifts::CollectionSource::Chest);
    Minimise(TimeSpan::FromDays(1));
    WaitUntilTrue("the end of the race", [] { return Streak()->RaceState() == StreakRaceState::Finished; });
    const int finalPlace = Streak()->GetPlayerRank();
    Tap("StreakRaceButton");
    WaitFor("StreakRacePage/Results");
    EXPECT_EQ(TextOf("StreakRacePage/Results/Place"), "#" + std::to_string(finalPlace + 1));
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    ClaimThePrize("StreakRacePage");
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 300);
    WaitUntilGone("StreakRaceButton");
    EXPECT_EQ(Streak()->eventState, InGameEventState::Passive);
}

TEST_F(LadderRaces, AStrikeCupBeginsWithALifeAndScoresTheFirstTryMost) {
    Launch({.level = 44, .prepare = [] { RunEventAlone(InGameEventType::StrikeCup, 43); }});
    DismissPopUps();
    Tap("StrikeCupButton");
    WaitFor("StrikeCupPanel");
    EXPECT_EQ(Cup()->RaceState(), StrikeCupState::ReadyToStart);
    Tap("StrikeCupPanel/Close");
    // The won level's points wait on the life that starts the cup.
    BeginWithTheNextWin("StrikeCupPage");
    EXPECT_EQ(Cup()->RaceState(), StrikeCupState::Active);
    EXPECT_EQ(Cup()->Score(), 3);

    WinAndReturnToMenu();
    EXPECT_EQ(Cup()->Score(), 6) << "a first-try win scores 3";

    EnterLevel();
    LoseAndRetry();
    WaitFor("StrikeCupPin");
    EXPECT_EQ(TextOf("StrikeCupPin/Badge/Multiplier"), "X2");
    WinToMenu();
    EXPECT_EQ(Cup()->Score(), 8) << "a second-try win scores 2";

    // Remote data may send loose gifts: the claim grants them as well, and ends the cup.
    GiveEveryPlaceGold(*Cup(), Gifts::CollectionSource::Unpacked);
    Minimise(TimeSpan::FromDays(1));
    WaitUntilTrue("the end of the cup", [] { return Cup()->RaceState() == StrikeCupState::Finished; });
    Tap("StrikeCupButton");
    WaitFor("StrikeCupPage/Results");
    EXPECT_EQ(TextOf("StrikeCupPage/Results/Place"), "#" + std::to_string(Cup()->GetPlayerRank() + 1));
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    ClaimThePrize("StrikeCupPage");
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 300);
    WaitUntilGone("StrikeCupButton");
    EXPECT_EQ(Cup()->eventState, InGameEventState::Passive);
}

} // namespace
