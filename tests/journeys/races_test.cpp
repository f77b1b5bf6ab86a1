#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/quick_race/quick_race.h"
#include "game/economy/gold/currency_system.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

class Races : public Journey {
protected:
    static Ref<QuickRace> Quick() { return InGameEventSystem::Instance()->GetInGameEvent<QuickRace>(); }

    void StartQuickRace() {
        Tap("QuickRaceButton");
        Tap("QuickRacePanel/Start");
        // The life of the start waits for a tap, and the race begins with it.
        WaitFor("TapToClaim");
        EXPECT_EQ(Quick()->RaceState(), QuickRaceState::ReadyToStart);
        WaitSeconds(1);
        TapAt(CENTRE);
        WaitFor("QuickRacePage/Rows/Row5");
    }

    /// Whatever the bots do, every place wins a chest of gold.
    static void GiveEveryPlaceAChest() {
        const auto chest = Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 300)},
                                           {.source = Gifts::CollectionSource::Chest});
        Quick()->SavedRemoteInfo()->items.assign(QuickRace::MAX_NUMBER_OF_RACERS, chest);
    }

    void ClaimThePrize() {
        if (!IsVisible("QuickRacePage")) {
            Tap("QuickRaceButton");
        }
        EXPECT_EQ(TextOf("QuickRacePage/Action/Label"), "Claim");
        Tap("QuickRacePage/Action");
        WaitFor("TapToClaim");
        WaitSeconds(2);
        TapAt(CENTRE);
        TapAt(CENTRE);
        WaitSeconds(2);
    }

    int VisibleRows() {
        int rows = 0;
        for (int row = 1; row <= QuickRace::MAX_NUMBER_OF_RACERS; ++row) {
            rows += IsVisible("QuickRacePage/Rows/Row" + std::to_string(row));
        }
        return rows;
    }
};

TEST_F(Races, AQuickRaceScoresAHardWinAndPaysItsPlaceAnHourLater) {
    StartAtLevel(28);
    DismissPopUps();
    StartQuickRace();
    EXPECT_EQ(Quick()->RaceState(), QuickRaceState::Active);
    EXPECT_EQ(VisibleRows(), 5);
    EXPECT_EQ(TextOf("QuickRacePage/Action/Label"), "Play");
    Tap("QuickRacePage/Close");
    GiveEveryPlaceAChest();

    WinAndReturnToMenu();
    EXPECT_EQ(Quick()->Score(), 3);
    EXPECT_EQ(Quick()->CurrentPlayer()->score, 3);

    Minimise(TimeSpan::FromHours(1));
    EXPECT_EQ(Quick()->RaceState(), QuickRaceState::Finished);
    DismissPopUps();
    const int place = Quick()->PlayerPlace();
    Tap("QuickRaceButton");
    EXPECT_EQ(TextOf("QuickRacePage/Results/Place"), "#" + std::to_string(place + 1));
    EXPECT_FALSE(IsVisible("QuickRacePage/Close")) << "a finished race is left through its result";
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    ClaimThePrize();
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 300);
    WaitUntilGone("QuickRaceButton");
    EXPECT_EQ(Quick()->eventIndex, 1);
}

TEST_F(Races, AQuickRaceCountsAWinAndAClaimOnceAcrossKilledGames) {
    StartAtLevel(28);
    DismissPopUps();
    StartQuickRace();
    Tap("QuickRacePage/Close");
    GiveEveryPlaceAChest();
    EnterLevel();
    WinLevel();
    WaitFor("SuccessPanel/Continue");
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Quick()->Score(), 3);
    EXPECT_EQ(Quick()->CurrentPlayer()->score, 3);

    Minimise(TimeSpan::FromHours(1));
    DismissPopUps();
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    ClaimThePrize();
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 300);
    EXPECT_EQ(Quick()->eventState, InGameEventState::Passive);
    EXPECT_FALSE(IsVisible("QuickRaceButton"));
}

} // namespace
