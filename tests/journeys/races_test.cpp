#include "driver/race_rules.h"
#include "engine/core/clock.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/economy/lives/life_system.h"
#include "game/economy/presentation/gift_area.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/quick_race/quick_race.h"
#include "game/events/races/quick_race/quick_race_bar.h"
#include "game/events/races/quick_race/quick_race_ui_controller.h"
#include "game/events/races/trophy_race/trophy_race.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/server/transport/local_data.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/messages/warning_message_text.h"
#include "support/analytics_journey.h"

#include <map>
#include <set>

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

class Races : public AnalyticsJourney {
protected:
    /// Launches a player who has not chosen a name, with the quick race as the only event of the remote rules, so that
    /// no other event's tutorial takes the visit that the race's first run waits for.
    void StartWithTheQuickRaceAlone(int level) {
        Launch({.level = level, .prepare = [] {
                    RunEventAlone(InGameEventType::QuickRace, 24);
                    QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, false);
                }});
    }

    static Ref<QuickRace> Quick() { return InGameEventSystem::Instance()->GetInGameEvent<QuickRace>(); }
    static Ref<TrophyRace> Trophy() { return InGameEventSystem::Instance()->GetInGameEvent<TrophyRace>(); }

    /// A trophy race started from its panel ends with the player at `place`; the first three places win two bombs each.
    void FinishATrophyRaceAt(int place) {
        Launch({.level = 30, .prepare = [] { RunEventAlone(InGameEventType::TrophyRace, 27); }});
        DismissPopUps();
        Tap("TrophyRaceButton");
        Tap("TrophyRacePanel/Start");
        WaitFor("TrophyRacePanel/Racers/Rows/Row5");
        Tap("TrophyRacePanel/Close");
        DismissPopUps();
        Trophy()->ConsumableItems().assign(3, Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Bomb, 2));
        int ahead = 0;
        for (const auto& racer : Trophy()->RacerEntries()) {
            ASSERT_TRUE(racer);
            racer->score = racer->isCurrentPlayer ? 50 : ahead++ < place ? 100 - ahead : 10 - ahead;
        }
        Trophy()->SortRacers();
        Trophy()->FinishTrophyRace();
        ASSERT_EQ(Trophy()->PlayerPlace(), place);
        DismissPopUps();
    }

    /// From the menu to the life that the start gives, whose tap would begin the race.
    void OpenTheLifeOfTheStart() {
        if (Quick()->eventState == InGameEventState::Passive) {
            // The first run waits for its tutorial, which the menu gives at the visit after a win.
            WinAndReturnToMenu();
            ASSERT_EQ(Quick()->eventState, InGameEventState::Active);
        }
        Tap("QuickRaceButton");
        const bool isNamed = QZPlayerPrefs::GetBool(PlayerprefKeys::isUserNameChanged);
        Tap("QuickRacePanel/Start");
        if (!isNamed) {
            // A player without a name of their own is given one, and may keep it.
            Tap("UsernamePanel/Confirm");
        }
        // The life of the start waits for a tap, and the race begins with it.
        WaitFor("TapToClaim");
        EXPECT_EQ(Quick()->RaceState(), QuickRaceState::ReadyToStart);
    }

    void StartQuickRace() {
        OpenTheLifeOfTheStart();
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
    // The win that brings the race on is level 27; the race's own is level 28, a hard one.
    StartWithTheQuickRaceAlone(27);
    DismissPopUps();
    // The window offers the race up to an hour before its end, and the race then has the window's last hour.
    WinAndReturnToMenu();
    ASSERT_EQ(Quick()->eventState, InGameEventState::Active);
    const DateTime offeredUntil = Quick()->finishDateTime;
    StartQuickRace();
    EXPECT_EQ((Quick()->finishDateTime - offeredUntil).TotalMinutes(), 60);
    // The first opening fills the rows under a spinner that stands in for the button, and fades them in.
    EXPECT_TRUE(IsVisible("QuickRacePage/Spinner"));
    EXPECT_FALSE(IsVisible("QuickRacePage/Action"));
    WaitUntilGone("QuickRacePage/Spinner");
    EXPECT_EQ(WaitFor("QuickRacePage/Rows")->Get<CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(Quick()->RaceState(), QuickRaceState::Active);
    EXPECT_TRUE(QZPlayerPrefs::GetBool(PlayerprefKeys::isUserNameChanged));
    EXPECT_NE(LocalData::NickName(), "Player");
    EXPECT_EQ(TextOf("QuickRacePage/Rows/Row1/Name"), Extensions::Shorten(LocalData::NickName(), 10));
    EXPECT_EQ(VisibleRows(), 5);
    EXPECT_EQ(TextOf("QuickRacePage/Action/Label"), "Play");
    EXPECT_EQ(TextOf("QuickRacePage/Description"), "Win levels to sail ahead!");
    // Four bots with other names, within ten levels of the player and half a level of their rank into their first
    // level, behind the player on the tie key in the order of their making.
    const UserDataController& user = *UserDataController::Instance();
    std::set<std::string> names;
    std::vector<int> botKeys;
    const int ran = QuickRace::RACE_DURATION_IN_SECONDS - Quick()->RemainingRaceTime();
    for (const auto& racer : Quick()->QuickRaceRacers()) {
        ASSERT_TRUE(racer);
        if (racer->isCurrentPlayer) {
            EXPECT_EQ(racer->sortingScore, 5);
            EXPECT_EQ(racer->rank, QuickRaceRacerRank::VeryEasy);
            EXPECT_EQ(racer->levelIndex, user.levelIndex);
            EXPECT_FALSE(racer->avatarId.has_value());
            EXPECT_EQ(racer->remainingSeconds, 0);
            continue;
        }
        names.insert(racer->nickname);
        botKeys.push_back(racer->sortingScore);
        EXPECT_NE(racer->nickname, LocalData::NickName());
        EXPECT_GE(racer->levelIndex, user.levelIndex - 10);
        EXPECT_LT(racer->levelIndex, std::min(user.levelIndex + 10, user.levelCount - 1));
        EXPECT_TRUE(racer->avatarId.has_value());
        const std::map<QuickRaceRacerRank, std::pair<int, int>> levelSeconds{
            {QuickRaceRacerRank::VeryHard, {60, 199}},
            {QuickRaceRacerRank::Hard, {100, 249}},
            {QuickRaceRacerRank::Medium, {150, 399}},
            {QuickRaceRacerRank::Easy, {200, 1199}},
            {QuickRaceRacerRank::VeryEasy, {500, 3999}}};
        ASSERT_TRUE(levelSeconds.contains(racer->rank));
        const auto [shortest, longest] = levelSeconds.at(racer->rank);
        EXPECT_GE(racer->remainingSeconds, shortest / 2 - ran) << racer->nickname;
        EXPECT_LE(racer->remainingSeconds, longest / 2) << racer->nickname;
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(botKeys, (std::vector<int>{3, 2, 1, 0}));
    Tap("QuickRacePage/Close");
    GiveEveryPlaceAChest();

    WinAndReturnToMenu();
    EXPECT_EQ(Quick()->Score(), 3);
    EXPECT_EQ(Quick()->CurrentPlayer()->score, 3);

    Minimise(TimeSpan::FromHours(1));
    EXPECT_EQ(Quick()->RaceState(), QuickRaceState::Finished);
    DismissPopUps();
    const int place = Quick()->PlayerPlace();
    EXPECT_EQ(TextOf("QuickRaceButton/Extras/Rank/Number"), std::to_string(place + 1)) << "the badge counts from 1";
    Tap("QuickRaceButton");
    EXPECT_EQ(TextOf("QuickRacePage/Results/Place"), "#" + std::to_string(place + 1));
    EXPECT_FALSE(IsVisible("QuickRacePage/Close")) << "a finished race is left through its result";
    EXPECT_EQ(TextOf("QuickRacePage/Description"), "Well raced! Here is your prize.");
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    ClaimThePrize();
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 300);
    WaitUntilGone("QuickRaceButton");
    EXPECT_EQ(Quick()->eventIndex, 1);
    // The closed run keeps its racers to show and the place that arms the next run's rules; its score starts over.
    EXPECT_EQ(Quick()->RaceState(), QuickRaceState::Passive);
    EXPECT_EQ(Quick()->Score(), 0);
    EXPECT_EQ(Quick()->QuickRaceRacers().size(), static_cast<size_t>(QuickRace::MAX_NUMBER_OF_RACERS));
    EXPECT_EQ(Quick()->PreviousRankOfCurrentPlayer(), place);

    // The race reports its start once, as the player joined it from its panel, and its end a moment after the claim,
    // with the place, for the same run.
    const std::vector<Value> starts = TrackedFor("Start", "QuickRace");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["startSource"].AsText(), "Panel");
    WaitSeconds(2);
    const std::vector<Value> ends = TrackedFor("Complete", "QuickRace");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["rank"].AsInt(), place + 1);
    EXPECT_FALSE(ends[0]["racersGroupID"].AsText().empty());
    EXPECT_EQ(ends[0]["startDate"], starts[0]["startDate"]);
}

TEST_F(Races, TheQuickRacesFirstRunComesThroughItsTutorialOnce) {
    Launch({.level = 28, .prepare = [] { RunEventAlone(InGameEventType::QuickRace, 24); }});
    WaitForTheTutorialsPanel("QuickRacePanel");
    EXPECT_EQ(Quick()->eventState, InGameEventState::Active);
    EXPECT_FALSE(GameManager::Instance()->menuController->inGameEventTutorialManager->isActive);
    Tap("QuickRacePanel/Close");
    WaitUntilGone("QuickRacePanel");
    Restart(TimeSpan::FromMinutes(2));
    WaitForScene("Menu");
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("QuickRacePanel"));
    EXPECT_EQ(Quick()->eventIndex, 0);
}

TEST_F(Races, TheQuickRaceCardUnderTheLevelsDetailsKeepsItsTitleOnATabAndItsFlagBesideStart) {
    StartWithTheQuickRaceAlone(27);
    DismissPopUps();
    WinAndReturnToMenu();
    ASSERT_EQ(Quick()->RaceState(), QuickRaceState::ReadyToStart);
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
    WaitSeconds(1);
    const Ref<Node> card = Scene::FindFirst<QuickRaceBar>()->node;
    const Ref<Text> label = card->Find("Info/Action/Label")->Get<Text>();
    ASSERT_EQ(label->GetText(), "Start");
    EXPECT_TRUE(card->Find("Info/Action/Icon")->WorldRect().Intersection(label->Bounds()).IsEmpty())
        << "the flag is drawn beside the word, not over it";
    const Ref<Node> tab = card->Find("TitleTab");
    ASSERT_TRUE(tab) << "the title sits on a tab where the card meets the panel";
    EXPECT_TRUE(tab->WorldRect().Contains(card->Find("Title")->Get<Text>()->Bounds().Center()));
}

TEST_F(Races, TheQuickRacesInvitationShowsABoatForEachRacer) {
    StartWithTheQuickRaceAlone(27);
    DismissPopUps();
    WinAndReturnToMenu();
    Tap("QuickRaceButton");
    WaitFor("QuickRacePanel/Start");
    int boats = 0;
    for (const Ref<Image>& image : FindVisible("QuickRacePanel")->GetAllInChildren<Image>()) {
        boats += image->GetSprite().Name().starts_with("races/boat_") ? 1 : 0;
    }
    EXPECT_EQ(boats, QuickRace::MAX_NUMBER_OF_RACERS) << "four players and the player";
}

TEST_F(Races, TheDetailsOfThePlayersPrizeCloseWhenAnotherRacerTakesThatPlace) {
    StartWithTheQuickRaceAlone(27);
    DismissPopUps();
    StartQuickRace();
    WaitUntilGone("QuickRacePage/Spinner");
    GiveEveryPlaceAChest();
    for (const auto& racer : Quick()->QuickRaceRacers()) {
        racer->remainingSeconds = 100000;
    }
    Quick()->GetQuickRaceUIController()->SetUIObjects(false);
    ASSERT_EQ(Quick()->PlayerPlace(), 0);
    TapNode(WaitFor("QuickRacePage/Rows/Row1/Gift")->Get<GiftArea>()->ClickableArea());
    WaitFor("GiftDetailsPanel");

    // A bot wins a level and takes the lead: what the first place wins is no longer the player's.
    const auto& racers = Quick()->QuickRaceRacers();
    (*std::ranges::find_if(racers, [](const auto& racer) { return racer->IsBot(); }))->remainingSeconds = 2;
    WaitUntilTrue("the bot's lead", [] { return Quick()->PlayerPlace() == 1; });
    WaitUntilGone("GiftDetailsPanel");
}

TEST_F(Races, AQuickRacePlaceWithoutAPrizeIsMarkedAndLeftThroughContinue) {
    StartWithTheQuickRaceAlone(27);
    DismissPopUps();
    StartQuickRace();
    Tap("QuickRacePage/Close");
    Quick()->SavedRemoteInfo()->items.clear();

    Minimise(TimeSpan::FromHours(1));
    ASSERT_EQ(Quick()->RaceState(), QuickRaceState::Finished);
    DismissPopUps();
    Tap("QuickRaceButton");
    EXPECT_EQ(TextOf("QuickRacePage/Results/NoGift"), "--");
    EXPECT_FALSE(IsVisible("QuickRacePage/Results/Gift"));
    EXPECT_EQ(TextOf("QuickRacePage/Action/Label"), "Continue");
    EXPECT_EQ(TextOf("QuickRacePage/Description"), "No prize this time. Try again next race!");
    Tap("QuickRacePage/Action");
    WaitUntilGone("QuickRaceButton");
    EXPECT_EQ(Quick()->eventIndex, 1);
}

TEST_F(Races, TheNamePanelRefusesShortNamesAndCleansWhatIsTyped) {
    StartWithTheQuickRaceAlone(28);
    DismissPopUps();
    WinAndReturnToMenu();
    Tap("QuickRaceButton");
    Tap("QuickRacePanel/Start");
    WaitUntilTrue("a random name", [] { return QZPlayerPrefs::GetBool(PlayerprefKeys::isUserNameChanged); });
    WaitSeconds(0.5f);
    const std::string given = TextOf("UsernamePanel/Name/Typed");
    EXPECT_FALSE(given.empty()) << "a player without a name is given one";
    const std::string tooShort = "A name needs at least three letters.";
    const std::tuple<std::string, std::string, std::vector<std::string>, bool> cases[] = {
        {"Mo", "Mo", {tooShort}, false},
        {"M  ", "M", {tooShort}, false},
        {"Moe!!", "Moe", {"Only letters, numbers and spaces, please."}, true},
    };
    for (const auto& [typed, shown, warned, isTaken] : cases) {
        std::vector<std::string> warnings;
        const Subscription heard =
            WarningMessageText::Warning.Subscribe([&](const std::string& text) { warnings.push_back(text); });
        Tap("UsernamePanel/Name");
        for (int erased = 0; erased < 20; ++erased) {
            Input::QueueKey(KeyCode::Backspace);
        }
        Type(typed);
        Type("\n");
        EXPECT_EQ(TextOf("UsernamePanel/Name/Typed"), shown);
        Tap("UsernamePanel/Confirm");
        WaitSeconds(1);
        WarningMessageText::Warning.Unsubscribe(heard);
        EXPECT_EQ(warnings, warned) << typed;
        EXPECT_EQ(IsVisible("UsernamePanel"), !isTaken) << typed;
    }
    EXPECT_EQ(LocalData::NickName(), "Moe");
    EXPECT_EQ(QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount, 0), 0) << "a first name of one's own is free";
}

TEST_F(Races, AQuickRaceCountsAWinAndAClaimOnceAcrossKilledGames) {
    // The win that brings the race on is level 27; the race's own is level 28, a hard one.
    StartWithTheQuickRaceAlone(27);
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

// The places are kept from the moment the race ends: a game killed then finds the race as it ended, not running on
// for the bots to move again.
TEST_F(Races, AQuickRaceKeepsItsPlacesAcrossAKillThatFollowsItsEnd) {
    StartWithTheQuickRaceAlone(27);
    DismissPopUps();
    StartQuickRace();
    Tap("QuickRacePage/Close");
    WinAndReturnToMenu();
    Minimise(TimeSpan::FromHours(1));
    ASSERT_EQ(Quick()->RaceState(), QuickRaceState::Finished);
    const auto scores = [] {
        std::vector<std::pair<std::string, int>> all;
        for (const auto& racer : Quick()->QuickRaceRacers()) {
            all.emplace_back(racer->nickname, racer->score);
        }
        return all;
    };
    const auto ended = scores();
    const int place = Quick()->PlayerPlace();

    KillAndRestart();
    WaitForScene("Menu");
    WaitSeconds(3);
    EXPECT_EQ(Quick()->RaceState(), QuickRaceState::Finished);
    EXPECT_EQ(scores(), ended);
    EXPECT_EQ(Quick()->PlayerPlace(), place);
}

TEST_F(Races, AQuickRaceClosedOnTheLifeOfItsStartOffersItOnceMoreAndThenRunsWithoutAskingAgain) {
    StartWithTheQuickRaceAlone(27);
    DismissPopUps();
    OpenTheLifeOfTheStart();
    Restart(TimeSpan::FromMinutes(1));
    WaitFor("TapToClaim");
    WaitSeconds(1);
    TapAt(CENTRE);
    WaitFor("QuickRacePage/Rows/Row5");
    EXPECT_EQ(Quick()->RaceState(), QuickRaceState::Active);
    EXPECT_NEAR(LifeSystem::Instance()->GetLifeData().InfinityTimer(), 900, 5);
    Tap("QuickRacePage/Close");
    DismissPopUps();

    for (int start = 1; start <= 3; ++start) {
        Restart(TimeSpan::FromMinutes(1));
        WaitForScene("Menu");
        WaitSeconds(3);
        EXPECT_FALSE(IsVisible("TapToClaim")) << "start " << start;
        DismissPopUps();
        Tap("PlayButton");
        WaitFor("QuickRaceBar/Racers/Row1");
        EXPECT_FALSE(IsVisible("QuickRaceBar/Info/Action")) << "start " << start;
        Tap("LevelDetailsPanel/Close");
        WaitUntilGone("LevelDetailsPanel");
    }
    EXPECT_EQ(Quick()->RaceState(), QuickRaceState::Active);
    EXPECT_LE(LifeSystem::Instance()->GetLifeData().InfinityTimer(), 900) << "the life came once";
    const std::vector<Value> starts = TrackedFor("Start", "QuickRace");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["startSource"].AsText(), "Panel");
}

TEST_F(Races, ATrophyRaceStartsWithALifeWarnsOfflineAndPaysItsPlaceAnHourLater) {
    Launch({.level = 30, .prepare = [] { RunEventAlone(InGameEventType::TrophyRace, 27); }});
    DismissPopUps();
    Tap("TrophyRaceButton");
    EXPECT_TRUE(IsVisible("TrophyRacePanel/Info"));
    // The life that the start gives sets off from the panel's heart.
    const Vec2 heart = WaitFor("TrophyRacePanel/Info/Heart")->Position();
    Tap("TrophyRacePanel/Start");
    const auto lifeAtTheHeart = [heart] {
        for (const Ref<CurrencyObject>& picture : Scene::FindAll<CurrencyObject>()) {
            // It has barely set off by the time the tap is over; the heart is 1.7 units wide.
            if (glm::distance(picture->node->Position(), heart) < 0.5f) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(lifeAtTheHeart());
    WaitFor("TrophyRacePanel/Racers/Rows/Row5");
    EXPECT_EQ(Trophy()->RaceState(), TrophyRace::TrophyRaceState::Active);
    EXPECT_EQ(TextOf("TrophyRacePanel/Racers/Result"), "Win levels to collect trophies!");
    // The bots are keyed in the order of their making below the player; the window's clock stands while the race
    // runs on its own.
    std::vector<int> keys;
    for (const auto& racer : Trophy()->RacerEntries()) {
        ASSERT_TRUE(racer);
        keys.push_back(racer->sortingScore);
        if (racer->isCurrentPlayer) {
            EXPECT_EQ(racer->rank, RacerSystem::RacerRank::VeryEasy);
        }
    }
    EXPECT_EQ(keys, (std::vector<int>{5, 3, 2, 1, 0}));
    const int windowSeconds = Trophy()->remaningSeconds;
    WaitSeconds(3);
    EXPECT_EQ(Trophy()->remaningSeconds, windowSeconds);
    Tap("TrophyRacePanel/Close");
    // Whatever the bots do, every place wins two bombs.
    Trophy()->ConsumableItems().assign(5, Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Bomb, 2));

    SetFailing("network", true);
    Tap("TrophyRaceButton");
    EXPECT_TRUE(ShowsText("No connection")) << Tree();
    EXPECT_FALSE(IsVisible("TrophyRacePanel"));
    SetFailing("network", false);

    Minimise(TimeSpan::FromHours(1));
    WaitUntilTrue("the end of the race", [] { return Trophy()->RaceState() == TrophyRace::TrophyRaceState::Finished; });
    DismissPopUps();
    if (!IsVisible("TrophyRacePanel")) {
        Tap("TrophyRaceButton");
    }
    EXPECT_EQ(TextOf("TrophyRacePanel/Racers/Result"), "Victory! You won a prize.");
    const int bombs = InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb);
    const std::string playersRow = "TrophyRacePanel/Racers/Rows/Row" + std::to_string(Trophy()->PlayerPlace() + 1);
    const Ref<Node> prize = WaitFor(playersRow + "/Gift");
    const Ref<Node> row = WaitFor(playersRow);
    Tap("TrophyRacePanel/Footer/Claim");
    WaitFor("TapToClaim");
    WaitSeconds(1);
    // The prize of the player's row has come off it onto the reward screen, twice its size.
    EXPECT_FALSE(IsVisible("TrophyRacePanel"));
    EXPECT_TRUE(prize->IsActiveInHierarchy());
    EXPECT_NEAR(prize->LocalScale().x, 2, 0.01f);
    TapAt(CENTRE);
    WaitSeconds(2);
    EXPECT_EQ(prize->Parent(), row) << "the prize goes back to its row";
    EXPECT_EQ(InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb), bombs + 2);
    EXPECT_EQ(Trophy()->eventState, InGameEventState::Passive);
    EXPECT_FALSE(IsVisible("TrophyRaceButton"));
}

TEST_F(Races, ATrophyRaceStillToBeIntroducedSaysWhyItCannotOpenWhileTheServerIsAwayAndAsksForTheTime) {
    Launch({.level = 30, .prepare = [] { RunEventAlone(InGameEventType::TrophyRace, 27); }});
    DismissPopUps();
    SetFailing("server", true);
    Restart();
    DismissPopUps();
    ASSERT_TRUE(Trophy()->IsReadyToIntroduce());
    Tap("TrophyRaceButton");
    EXPECT_TRUE(ShowsText("Connect to the internet to join the Trophy Race.")) << Tree();
    WaitSeconds(3);
    // The warning stays for as long as its length asks.
    EXPECT_TRUE(ShowsText("Connect to the internet")) << Tree();
    EXPECT_FALSE(IsVisible("TrophyRacePanel"));

    // Nothing asks for the time again by itself: the first tap after the server is back asks for it, the next opens.
    SetFailing("server", false);
    Tap("TrophyRaceButton");
    WaitSeconds(4);
    Tap("TrophyRaceButton");
    EXPECT_TRUE(IsVisible("TrophyRacePanel/Info")) << Tree();
}

TEST_F(Races, ARaceLeftForDaysEndsOnItsHourAndTheNextRunComesRound) {
    Launch({.level = 28, .prepare = [] { RunEventAlone(InGameEventType::QuickRace, 24); }});
    DismissPopUps();
    StartQuickRace();
    Tap("QuickRacePage/Close");
    GiveEveryPlaceAChest();
    const DateTime started = Clock::UtcNow();
    Minimise(TimeSpan::FromDays(3));
    WaitUntilTrue("the end of the race", [] { return Quick()->RaceState() == QuickRaceState::Finished; });
    // The bots stop at the race's hour, however long the player was away.
    for (const auto& racer : Quick()->QuickRaceRacers()) {
        EXPECT_LT(racer->score, 5 * 3600 / 60) << racer->nickname;
    }
    EXPECT_LT((Clock::UtcNow() - started).TotalDays(), 3.1);
    DismissPopUps();
    ClaimThePrize();
    EXPECT_EQ(Quick()->eventState, InGameEventState::Passive);

    // Events are looked at again after a level.
    Minimise(TimeSpan::FromDays(2));
    DismissPopUps();
    WinAndReturnToMenu();
    EXPECT_EQ(Quick()->eventIndex, 1);
    EXPECT_EQ(Quick()->RaceState(), QuickRaceState::ReadyToStart) << "a new window offers a new race";
}

// The races of the shipped rules take turns, one at a time. Each first run that a button announces is the player's
// to pick: its tap opens it, and the other races' buttons go while it runs.
TEST_F(Races, EachRaceThatIsAnnouncedOpensFromItsButtonAndWithholdsTheOthers) {
    const std::pair<std::string, std::string> races[] = {
        {"SpeedRace", "SpeedRacePanel"}, {"StreakRace", "StreakRaceInfo"}, {"StrikeCup", "StrikeCupPanel"}};
    for (const int level : {45, 60}) {
        for (const auto& [race, panel] : races) {
            SCOPED_TRACE(race + " at level " + std::to_string(level));
            Launch({.level = level});
            DismissPopUps();
            EXPECT_EQ(TextOf(race + "Button/Timer"), "Ready");
            Tap(race + "Button");
            WaitFor(panel);
            EXPECT_FALSE(ShowsText("internet connection"));
            for (const std::string other : {"QuickRace", "TrophyRace", "SpeedRace", "StreakRace", "StrikeCup"}) {
                EXPECT_EQ(IsVisible(other + "Button"), other == race) << other;
            }
        }
    }
}

// A race that ends before its day is over gives the turn back at once: the next announced race starts from its button.
TEST_F(Races, AfterAPaidTrophyRaceTheBarBeforeALevelShowsThePlaceAndClaimsIt) {
    const std::vector<std::tuple<int, std::string>> cases = {
        {0, "You finished first!"}, {1, "You finished second!"}, {2, "Victory! You won a prize."}};
    for (const auto& [place, description] : cases) {
        SCOPED_TRACE(fmt::format("place {}", place + 1));
        FinishATrophyRaceAt(place);
        ASSERT_TRUE(Trophy()->IsReadyToClaimRaceRewards());

        Tap("PlayButton");
        WaitFor("TrophyRaceBar/Info/Description");
        EXPECT_FALSE(IsVisible("TrophyRaceBar/Racers"));
        EXPECT_EQ(TextOf("TrophyRaceBar/Info/Trophy/Place"), std::to_string(place + 1));
        EXPECT_EQ(TextOf("TrophyRaceBar/Info/Description"), description);
        EXPECT_EQ(TextOf("TrophyRaceBar/Info/Action/Label"), "Claim");
        EXPECT_FALSE(IsVisible("TrophyRaceBar/Info/Heart"));
        Tap("TrophyRaceBar/Info/Action");
        WaitFor("TrophyRacePanel/Footer/Claim");
    }
}

// After the race only the paid places show a prize; a paid place is claimed even by the close button, an unpaid one
// ends the event with nothing.
TEST_F(Races, AFinishedTrophyRacePaysItsPlaceAtEitherButtonAndEndsWithNothingBelowThePaidPlaces) {
    for (const int place : {1, 3}) {
        SCOPED_TRACE(fmt::format("place {}", place + 1));
        const bool paid = place < 3;
        FinishATrophyRaceAt(place);
        if (!IsVisible("TrophyRacePanel")) {
            Tap("TrophyRaceButton");
        }
        WaitFor("TrophyRacePanel/Racers/Rows/Row5");
        EXPECT_EQ(TextOf("TrophyRacePanel/Racers/Result"), paid ? "Victory! You won a prize." : "No prize this time.");
        EXPECT_EQ(TextOf("TrophyRacePanel/Footer/Claim/Label"), paid ? "Claim" : "Continue");
        for (int row = 1; row <= 5; ++row) {
            EXPECT_EQ(IsVisible("TrophyRacePanel/Racers/Rows/Row" + std::to_string(row) + "/Gift"), row <= 3) << row;
        }
        const int bombs = InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb);
        Tap(paid ? "TrophyRacePanel/Close" : "TrophyRacePanel/Footer/Claim");
        if (paid) {
            WaitFor("TapToClaim");
            WaitSeconds(1);
            TapAt(CENTRE);
            WaitSeconds(2);
        } else {
            WaitUntilGone("TrophyRacePanel");
        }
        EXPECT_EQ(InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb), bombs + (paid ? 2 : 0));
        EXPECT_EQ(Trophy()->eventState, InGameEventState::Passive);
    }
}

// The prize comes to its counter at the tap on the screen that shows it: a game killed before that tap still owes it,
// and one killed after it owes nothing more.
TEST_F(Races, ATrophyRacesPrizeIsTakenOnceWhereverAKillComes) {
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "killed as the prize flies" : "killed on the screen that shows the prize");
        FinishATrophyRaceAt(0);
        if (!IsVisible("TrophyRacePanel")) {
            Tap("TrophyRaceButton");
        }
        WaitFor("TrophyRacePanel/Racers/Rows/Row5");
        const int bombs = InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb);
        Tap("TrophyRacePanel/Close");
        WaitFor("TapToClaim");
        WaitSeconds(1);
        if (tapped) {
            TapAt(CENTRE);
            WaitSeconds(0.2f);
            ASSERT_EQ(InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb), bombs + 2);
        }
        KillAndRestart();
        WaitForScene("Menu");
        WaitSeconds(3);
        EXPECT_EQ(Trophy()->eventState != InGameEventState::Passive && Trophy()->IsReadyToClaimRaceRewards(), !tapped);
        EXPECT_EQ(InventorySystem::Instance()->GetInventoryItemCount(InventoryItemType::Bomb),
                  bombs + (tapped ? 2 : 0));
    }
}

TEST_F(Races, TheTrophyRaceOpensOnItsOwnPageOnceItsLevelIsPassedAndGivesTheTurnBackWhenItEnds) {
    Launch({.level = 30, .prepare = [] { QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true); }});
    DismissPopUps();
    EXPECT_EQ(TextOf("TrophyRaceButton/Timer"), "Ready");
    Tap("TrophyRaceButton");
    WaitFor("TrophyRacePanel/Info");
    EXPECT_FALSE(IsVisible("TrophyRaceIntroduction"));
    Tap("TrophyRacePanel/Start");
    WaitFor("TrophyRacePanel/Racers/Rows/Row5");
    Tap("TrophyRacePanel/Close");
    EXPECT_FALSE(IsVisible("QuickRaceButton"));

    Minimise(TimeSpan::FromHours(1));
    WaitUntilTrue("the end of the race", [] { return Trophy()->RaceState() == TrophyRace::TrophyRaceState::Finished; });
    DismissPopUps();
    if (Trophy()->eventState != InGameEventState::Passive) {
        Tap("TrophyRaceButton");
        Tap("TrophyRacePanel/Close");
        DismissPopUps();
    }
    EXPECT_EQ(Trophy()->eventState, InGameEventState::Passive);
    EXPECT_FALSE(IsVisible("TrophyRaceButton"));
    EXPECT_EQ(TextOf("QuickRaceButton/Timer"), "Ready");
    Tap("QuickRaceButton");
    WaitFor("QuickRaceInfo");
    EXPECT_EQ(Quick()->eventState, InGameEventState::Active);
}

} // namespace
