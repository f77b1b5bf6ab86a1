#include "driver/race_rules.h"
#include "driver/sight.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/text/text_style.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/gifts/gift_catalogs.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/ladder/ladder_race_screens.h"
#include "game/events/races/ladder/ladder_racer_item_ui.h"
#include "game/events/races/streak_race/streak_race.h"
#include "game/events/races/streak_race/streak_race_screens.h"
#include "game/events/races/strike_cup/strike_cup.h"
#include "game/events/races/strike_cup/strike_cup_screens.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/flow/menu_mini_icon_animator.h"
#include "game/menu/menu_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/layout/infinite_tiled_scroll.h"
#include "support/analytics_journey.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

class LadderRaces : public AnalyticsJourney {
protected:
    /// The steps of the ladder behind a page's list join up, count upwards and reach past both ends of the list's view.
    /// Gives the number of the lowest.
    int ExpectTheLadderAcross(const std::string& page) {
        const Ref<Node> list = WaitFor(page + "/List");
        auto steps = list->GetAllInChildren<InfiniteTiledScroll::StepTile>();
        std::ranges::sort(steps, std::greater{}, [](const auto& step) { return step->node->Position().y; });
        for (std::size_t index = 1; index < steps.size(); ++index) {
            EXPECT_NEAR(steps[index - 1]->node->Position().y - steps[index]->node->Position().y, 1.62f, 0.001f);
            EXPECT_EQ(steps[index - 1]->stepIndex, steps[index]->stepIndex + 1);
        }
        EXPECT_GE(Extensions::GetTopPosition(steps.front()).y, Extensions::GetTopPosition(list).y);
        EXPECT_LE(Extensions::GetBottomPosition(steps.back()).y, Extensions::GetBottomPosition(list).y);
        return steps.back()->stepIndex;
    }

    static Ref<StreakRace> Streak() { return InGameEventSystem::Instance()->GetInGameEvent<StreakRace>(); }
    static Ref<StrikeCup> Cup() { return InGameEventSystem::Instance()->GetInGameEvent<StrikeCup>(); }
    static Ref<LadderRace> Race(InGameEventType type) {
        return InGameEventSystem::Instance()->GetInGameEvent(type).As<LadderRace>();
    }

    /// Passes what the menu shows at one visit, closing all but the panel, and answers whether the panel opened.
    bool VisitUntil(const std::string& panel) {
        constexpr int CALM_LOOKS = 4;
        WaitForScene("Menu");
        for (int look = 0, calmLooks = 0; look < 80 && calmLooks < CALM_LOOKS; ++look) {
            WaitSeconds(0.5f);
            if (IsVisible(panel)) {
                WaitFor(panel + "/Close");
                return true;
            }
            const Sight sight;
            calmLooks = sight.TapPointOf("PlayButton") ? calmLooks + 1 : 0;
            if (const auto close = sight.TapPointOf("Close"); close && calmLooks == 0) {
                TapAt(*close);
            }
        }
        return false;
    }

    /// The menu gives one tutorial a visit, at start-up or after a win, and those of the win streak and the quests
    /// come first: the player comes back until the race's tutorial opens its panel.
    void ComeBackUntilTheTutorialOpens(const std::string& panel) {
        for (int visit = 0; !VisitUntil(panel); ++visit) {
            ASSERT_LT(visit, 4) << "The tutorial never opened " << panel;
            Restart(TimeSpan::FromMinutes(2));
        }
    }

    /// The race alone, its first run's panel opened by its tutorial and closed.
    void MeetTheRaceAlone(InGameEventType type) {
        const std::string name = EnumName(type);
        Launch({.level = 44, .prepare = [type] { RunEventAlone(type, 43); }});
        ComeBackUntilTheTutorialOpens(name + "Panel");
        Tap(name + "Panel/Close");
        WaitUntilGone(name + "Panel");
    }

    /// The play button opens the level's details, so nothing covers the menu.
    void ExpectTheMenuTakesTaps() {
        Tap("PlayButton");
        WaitFor("LevelDetailsPanel/Play");
        Tap("LevelDetailsPanel/Close");
        WaitUntilGone("LevelDetailsPanel");
    }

    /// Loses the level, and turns down the offers until the level's details offer another try.
    void LoseAndRetry() {
        LoseLevel();
        RefuseTheOffers();
        Tap("LevelDetailsPanel/Play");
        WaitUntilPlaying();
    }

    /// Passes the start screens that follow the win that starts a race, and the pop-ups of others, for a while.
    void PassTheStartScreens(const std::function<bool()>& until) {
        for (int look = 0; look < 40 && !until(); ++look) {
            if (IsVisible("TapToClaim") || IsVisible("StreakRaceInfo")) {
                WaitSeconds(1);
                TapAt(CENTRE);
            } else if (IsVisible("TrophyRacePanel")) {
                Tap("TrophyRacePanel/Close");
            }
            WaitSeconds(0.5f);
        }
    }

    /// Wins the level that starts the race, and passes its start screens up to its page, which the menu shows after
    /// the win.
    void BeginWithTheNextWin(const std::string& page) {
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        PassTheStartScreens([&] { return IsVisible(page); });
        WaitFor(page + "/List");
        Tap(page + "/Close");
        DismissPopUps();
    }

    /// Watches the tokens that fly to the menu's buttons after a win for a while, and answers whether one of them
    /// was the race's.
    bool SeesTheTokenOf(const LadderRace& race) {
        constexpr int LOOKS = 60;
        for (int look = 0; look < LOOKS; ++look) {
            for (const Ref<MenuMiniIconAnimator>& tokens : Scene::FindAll<MenuMiniIconAnimator>()) {
                for (const Ref<Image>& token : tokens->node->GetAllInChildren<Image>()) {
                    if (token->GetSprite() == race.TokenIcon()) {
                        return true;
                    }
                }
            }
            WaitSeconds(0.1f);
        }
        return false;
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
        for (const Ref<LadderRacerItemUI>& row : page.Rows()) {
            const bool isShown = row->node->IsActiveSelf();
            shown += isShown;
            ASSERT_TRUE(row->GetRacer());
            EXPECT_EQ(isShown, row->GetRacer()->score >= 1) << row->GetRacer()->nickname;
        }
        EXPECT_GT(shown, 0);
    }

    /// From a first run's tutorial, through the win that starts the cup, back to the menu.
    void BeginAStrikeCup() {
        Launch({.level = 44, .prepare = [] { RunEventAlone(InGameEventType::StrikeCup, 43); }});
        ComeBackUntilTheTutorialOpens("StrikeCupPanel");
        EXPECT_EQ(Cup()->RaceState(), StrikeCupState::ReadyToStart);
        Tap("StrikeCupPanel/Close");
        // The won level's points wait on the life that starts the cup.
        BeginWithTheNextWin("StrikeCupPage");
        EXPECT_EQ(Cup()->RaceState(), StrikeCupState::Active);
    }

    /// A day later, the cup's page shows the final place.
    void EndTheStrikeCup() {
        Minimise(TimeSpan::FromDays(1));
        TakeTheDailyGift();
        WaitUntilTrue("the end of the cup", [] { return Cup()->RaceState() == StrikeCupState::Finished; });
        Tap("StrikeCupButton");
        WaitFor("StrikeCupPage/Results");
        EXPECT_EQ(TextOf("StrikeCupPage/Results/Place"), "#" + std::to_string(Cup()->GetPlayerRank() + 1));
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
    // The first run opens with its entry panel, and then waits for a win.
    ComeBackUntilTheTutorialOpens("StreakRacePanel");
    EXPECT_EQ(Streak()->StreakRaceState(), StreakRace::RaceState::ReadyToStart);
    Tap("StreakRacePanel/Close");
    BeginWithTheNextWin("StreakRacePage");
    EXPECT_EQ(Streak()->StreakRaceState(), StreakRace::RaceState::Active);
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
    EXPECT_EQ(Streak()->FailCount(), 1);
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("StreakRacePin"));
    // A break with no streak to lose counts no further.
    LoseAndRetry();
    EXPECT_EQ(Streak()->FailCount(), 1);
    WinToMenu();
    EXPECT_EQ(Streak()->Score(), 8);

    // The list shows who has scored, and keeps the player's row in view while it is scrolled away.
    Tap("StreakRaceButton");
    WaitFor("StreakRacePage/List");
    WaitSeconds(1);
    // Behind the strip the circles have grown a step with the streak of one win, and the stars spread a quarter.
    const auto particles = [this](const char* name) { return WaitFor(name)->Get<ParticleSystem>()->Settings(); };
    EXPECT_FLOAT_EQ(particles("StreakRacePage/Streak/Circles").size.min, 5);
    EXPECT_FLOAT_EQ(particles("StreakRacePage/Streak/Stars").radius, 0.75f);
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
    // Snapping to the player's row brings it back into the list, in the middle of the view.
    Streak()->GetStreakRaceUIController()->StreakRaceFullScreenPanel()->SnapToCurrentRacerItemUI();
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible(pin));
    // The racers hang on a ladder that goes on as far as the list scrolls, its few steps going round as it moves.
    Drag({300, 700}, {300, 100}, 0.5f);
    Drag({300, 700}, {300, 100}, 0.5f);
    WaitSeconds(1);
    const int lowestAtTheTop = ExpectTheLadderAcross("StreakRacePage");
    // From inside the list: its foot is the pin's place.
    Drag({300, 300}, {300, 900}, 0.5f);
    Drag({300, 300}, {300, 900}, 0.5f);
    WaitSeconds(1);
    EXPECT_LT(ExpectTheLadderAcross("StreakRacePage"), lowestAtTheTop) << "steps from the top came round below";
    Tap("StreakRacePage/Close");

    GiveEveryPlaceGold(*Streak(), Gifts::CollectionSource::Chest);
    Minimise(TimeSpan::FromDays(1));
    TakeTheDailyGift();
    WaitUntilTrue("the end of the race", [] { return Streak()->StreakRaceState() == StreakRace::RaceState::Finished; });
    const int finalPlace = Streak()->GetPlayerRank();
    Tap("StreakRaceButton");
    WaitFor("StreakRacePage/Results");
    EXPECT_EQ(TextOf("StreakRacePage/Results/Place"), "#" + std::to_string(finalPlace + 1));
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    ClaimThePrize("StreakRacePage");
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 300);
    WaitUntilGone("StreakRaceButton");
    EXPECT_EQ(Streak()->eventState, InGameEventState::Passive);

    // Begun by a win and not by a tap, the race reports its start once, and with no source.
    const std::vector<Value> starts = TrackedFor("Start", "StreakRace");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Find("startSource"), nullptr);
}

TEST_F(LadderRaces, AStreakLostOrLeftInALevelBeforeTheGameWasKilledStaysLost) {
    for (const bool lost : {true, false}) {
        SCOPED_TRACE(lost ? "killed after the loss" : "killed during the level");
        Launch({.level = 44, .prepare = [] { RunEventAlone(InGameEventType::StreakRace, 43); }});
        ComeBackUntilTheTutorialOpens("StreakRacePanel");
        Tap("StreakRacePanel/Close");
        BeginWithTheNextWin("StreakRacePage");
        WinAndReturnToMenu();
        WinAndReturnToMenu();
        ASSERT_EQ(Streak()->StreakCount(), 3);
        EnterLevel();
        if (lost) {
            LoseLevel();
            WaitFor("ContinuePanel");
        } else {
            WaitUntilPlaying();
        }
        KillAndRestart(TimeSpan::FromMinutes(1));
        WaitForScene("Menu");
        WaitSeconds(1);
        EXPECT_EQ(Streak()->StreakCount(), 0);
        EXPECT_EQ(Streak()->FailCount(), 1);
        EXPECT_EQ(Streak()->Score(), 7) << "the wins before stay";
    }
}

TEST_F(LadderRaces, AStreakRaceEndedBelowThePaidPlacesIsMarkedAndLeftThroughContinue) {
    Launch({.level = 44, .prepare = [] { RunEventAlone(InGameEventType::StreakRace, 43); }});
    ComeBackUntilTheTutorialOpens("StreakRacePanel");
    Tap("StreakRacePanel/Close");
    BeginWithTheNextWin("StreakRacePage");
    ASSERT_EQ(Streak()->StreakRaceState(), StreakRace::RaceState::Active);
    Tap("StreakRaceButton");
    WaitFor("StreakRacePage/List");
    EXPECT_EQ(TextOf("StreakRacePage/Description"), "Keep your streak to climb faster!");
    Tap("StreakRacePage/Close");
    DismissPopUps();
    // Ten places are paid, and every bot ends ahead of the player.
    GiveEveryPlaceGold(*Streak(), Gifts::CollectionSource::Chest);
    Streak()->SavedRemoteInfo()->items.resize(10);
    for (const auto& racer : Streak()->RacerEntries()) {
        ASSERT_TRUE(racer);
        if (racer->IsBot()) {
            racer->score = 100000;
        }
    }
    Minimise(TimeSpan::FromDays(1));
    TakeTheDailyGift();
    WaitUntilTrue("the end of the race", [] { return Streak()->StreakRaceState() == StreakRace::RaceState::Finished; });
    ASSERT_EQ(Streak()->GetPlayerRank(), 19);
    if (!IsVisible("StreakRacePage/Results")) {
        Tap("StreakRaceButton");
    }
    WaitFor("StreakRacePage/Results");
    EXPECT_EQ(TextOf("StreakRacePage/Results/Place"), "#20");
    EXPECT_EQ(TextOf("StreakRacePage/Results/NoGift"), "--");
    EXPECT_EQ(TextOf("StreakRacePage/Description"), "No prize this time. Try again next race!");
    EXPECT_EQ(TextOf("StreakRacePage/Bar/Action/Label"), "Continue");
    Tap("StreakRacePage/Bar/Action");
    WaitUntilGone("StreakRaceButton");
    EXPECT_EQ(Streak()->eventState, InGameEventState::Passive) << "leaving without a prize ends the race";
}

TEST_F(LadderRaces, AStrikeCupBeginsWithALifeAndScoresTheFirstTryMost) {
    BeginAStrikeCup();
    EXPECT_EQ(Cup()->Score(), 3);

    WinAndReturnToMenu();
    EXPECT_EQ(Cup()->Score(), 6) << "a first-try win scores 3";

    EnterLevel();
    LoseAndRetry();
    WaitFor("StrikeCupPin");
    EXPECT_EQ(TextOf("StrikeCupPin/Badge/Multiplier"), "X2");
    // The second try's factor is outlined in the tone of its blue medal.
    EXPECT_EQ(WaitFor("StrikeCupPin/Badge/Multiplier")->Get<Text>()->Style().outlineColor,
              TextStyle::Named("button_blue").outlineColor);
    EXPECT_TRUE(IsVisible("StrikeCupPin/Icon"));
    WinToMenu();
    EXPECT_EQ(Cup()->Score(), 8) << "a second-try win scores 2";

    // Each row shows the reward of its place as a box, whose tap tells what it holds.
    GiveEveryPlaceGold(*Cup(), Gifts::CollectionSource::Box);
    Tap("StrikeCupButton");
    WaitFor("StrikeCupPage/List");
    WaitSeconds(1);
    // The player's row, third of the list, is pinned while the end is in view; snapping slides the content back to
    // the list's top and no further.
    ASSERT_EQ(Cup()->GetPlayerRank(), 2);
    Drag({300, 300}, {300, 1400}, 0.5f);
    WaitSeconds(1);
    EXPECT_TRUE(IsVisible("StrikeCupPage/TopPin/Content"));
    const Ref<ScrollView> list = WaitFor("StrikeCupPage/List")->Get<ScrollView>();
    Cup()->GetUIController().As<StrikeCupUIController>()->StrikeCupFullScreenPanel()->SnapToCurrentRacerItemUI();
    WaitSeconds(0.2f);
    EXPECT_FALSE(list->IsVertical()) << "the slide holds the list";
    EXPECT_LE(list->VerticalNormalizedPosition(), 1.001f) << "the slide stops at the list's top";
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("StrikeCupPage/TopPin/Content"));
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1, 0.01f);
    EXPECT_TRUE(list->IsVertical()) << "scrolling comes back after the slide";
    const auto& rows = Cup()->GetUIController().As<StrikeCupUIController>()->StrikeCupFullScreenPanel()->Rows();
    const auto players = std::ranges::find_if(rows, [](const auto& row) { return row->GetRacer()->isCurrentPlayer; });
    ASSERT_NE(players, rows.end());
    const Ref<Node> box = (*players)->ContentPanel()->Find("Reward/Box");
    EXPECT_TRUE(box->IsActiveInHierarchy());
    EXPECT_FALSE((*players)->ContentPanel()->Find("Reward/Chest")->IsActiveSelf());
    EXPECT_EQ((*players)->ContentPanel()->Find("Score/Value")->Get<Text>()->GetText(), "8");
    TapNode(box);
    WaitFor("GiftDetailsPanel");
    Tap("StrikeCupPage/Close");
    DismissPopUps();

    // Remote data may send loose gifts: they are shown in a plain box, and the claim grants them as well and ends
    // the cup.
    GiveEveryPlaceGold(*Cup(), Gifts::CollectionSource::Unpacked);
    EndTheStrikeCup();
    EXPECT_TRUE(IsVisible("StrikeCupPage/Results/Prize/Box"));
    EXPECT_FALSE(IsVisible("StrikeCupPage/Results/Prize/Chest"));
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    ClaimThePrize("StrikeCupPage");
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 300);
    WaitUntilGone("StrikeCupButton");
    EXPECT_EQ(Cup()->eventState, InGameEventState::Passive);
}

TEST_F(LadderRaces, AStrikeCupLevelWonOnItsThirdTryScoresOnceAndHasNoPin) {
    Launch({.level = 44, .prepare = [] { RunEventAlone(InGameEventType::StrikeCup, 43); }});
    ComeBackUntilTheTutorialOpens("StrikeCupPanel");
    Tap("StrikeCupPanel/Close");
    WaitUntilGone("StrikeCupPanel");
    EnterLevel();
    EXPECT_EQ(TextOf("StrikeCupPin/Badge/Multiplier"), "X3");
    LoseAndRetry();
    EXPECT_EQ(TextOf("StrikeCupPin/Badge/Multiplier"), "X2");
    LoseAndRetry();
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("StrikeCupPin")) << "from the third try on a win scores once, and the pin says nothing";
    WinLevel();
    Tap("SuccessPanel/Continue");
    PassTheStartScreens([this] { return IsVisible("StrikeCupPage"); });
    ASSERT_EQ(Cup()->RaceState(), StrikeCupState::Active);
    EXPECT_EQ(Cup()->Score(), 1);
    EXPECT_EQ(Cup()->TryCount(), 0) << "a win starts the count of tries anew";
    // The page's information is the cup's own panel, whose close leads back to the running cup's page, ahead of
    // the pop-ups that the win left queued.
    WaitFor("StrikeCupPage/List");
    Tap("StrikeCupPage/Info");
    WaitFor("StrikeCupPanel/Close");
    EXPECT_FALSE(IsVisible("StrikeCupPage"));
    Tap("StrikeCupPanel/Close");
    WaitFor("StrikeCupPage/List");
    EXPECT_FALSE(IsVisible("StrikeCupPanel"));
    EXPECT_FALSE(IsVisible("OfferHuntPanel"));
    // The pop-ups come after the page, none lost.
    Tap("StrikeCupPage/Close");
    WaitFor("OfferHuntPanel/Close");
}

TEST_F(LadderRaces, AFinishedStrikeCupShowsAndOpensThePrizeOfThePlaceAsItIsPacked) {
    for (const auto [packing, shown, hidden] : {std::tuple{Gifts::CollectionSource::Chest, "Chest", "Box"},
                                                std::tuple{Gifts::CollectionSource::Box, "Box", "Chest"}}) {
        SCOPED_TRACE(shown);
        BeginAStrikeCup();
        const auto gift = Gifts::Gift::Of(
            {Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 300)},
            {.source = packing, .chestMaterial = Gifts::ChestMaterial::Gold, .boxType = Gifts::BoxType::Turquoise});
        Cup()->SavedRemoteInfo()->items.assign(LadderRace::MAX_NUMBER_OF_RACERS, gift);
        EndTheStrikeCup();
        // The place and its prize speak for themselves: no line above them praises a player whatever the place.
        EXPECT_FALSE(IsVisible("StrikeCupPage/Description"));
        EXPECT_EQ(TextOf("StrikeCupPage/Results/NoGift"), "");
        EXPECT_TRUE(IsVisible(std::string("StrikeCupPage/Results/Prize/") + shown));
        EXPECT_FALSE(IsVisible(std::string("StrikeCupPage/Results/Prize/") + hidden));
        // The box is drawn in the colours of its kind.
        const Gifts::PackageAsset& box = GiftSystem::Instance()->GetAsset(Gifts::BoxType::Turquoise);
        if (packing == Gifts::CollectionSource::Box) {
            EXPECT_EQ(WaitFor("StrikeCupPage/Results/Prize/Box/Top")->Get<Image>()->GetSprite(), box.coverSprite);
            EXPECT_EQ(WaitFor("StrikeCupPage/Results/Prize/Box/Bottom")->Get<Image>()->GetSprite(), box.bodySprite);
        }
        const int gold = CurrencySystem::Instance()->GetGoldCount();
        ClaimThePrize("StrikeCupPage");
        EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + 300);
        WaitUntilGone("StrikeCupButton");
        EXPECT_EQ(Cup()->eventState, InGameEventState::Passive);
    }
}

TEST_F(LadderRaces, AFirstRunIsIntroducedByItsTutorialAgainAfterAKilledGameAndBeginsWithTheNextWin) {
    for (const auto& [type, name] :
         {std::pair{InGameEventType::StreakRace, "StreakRace"}, std::pair{InGameEventType::StrikeCup, "StrikeCup"}}) {
        SCOPED_TRACE(name);
        Launch({.level = 44, .prepare = [type] { RunEventAlone(type, 43); }});
        const std::string panel = std::string(name) + "Panel";
        WaitForScene("Menu");
        EXPECT_EQ(Race(type)->eventState, InGameEventState::Passive) << "The game's start leaves it to the menu";
        ComeBackUntilTheTutorialOpens(panel);
        EXPECT_EQ(Race(type)->eventState, InGameEventState::Active);
        EXPECT_EQ(Race(type)->RaceState(), LadderRaceState::ReadyToStart);
        EXPECT_FALSE(GameManager::Instance()->menuController->inGameEventTutorialManager->isActive);

        // Killed before the start was saved, the game introduces the race again.
        KillAndRestart(TimeSpan::FromMinutes(2));
        ASSERT_TRUE(VisitUntil(panel));
        Tap(panel + "/Close");
        WaitUntilGone(panel);
        ExpectTheMenuTakesTaps();

        // Once seen, it is not shown by itself again, and the race waits for a win.
        Restart(TimeSpan::FromMinutes(2));
        EXPECT_FALSE(VisitUntil(panel));
        EXPECT_EQ(Race(type)->RaceState(), LadderRaceState::ReadyToStart);
        Tap("PlayButton");
        Tap("LevelDetailsPanel/Play");
        WinLevel();
        Tap("SuccessPanel/Continue");
        PassTheStartScreens([&] { return IsVisible(name + std::string("Page")); });
        EXPECT_EQ(Race(type)->RaceState(), LadderRaceState::Active);
        EXPECT_GT(Race(type)->Score(), 0);
    }
}

// The menu asks for a name before it starts a ladder race, and asks again at the next start until the player confirms
// one: the name that its panel proposes as it opens is no answer.
TEST_F(LadderRaces, TheMenuAsksForANameBeforeARaceUntilThePlayerConfirmsOne) {
    Launch({.level = 44, .prepare = [] {
                RunEventAlone(InGameEventType::StreakRace, 43);
                QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, false);
            }});
    ComeBackUntilTheTutorialOpens("StreakRacePanel");
    Tap("StreakRacePanel/Close");
    WaitUntilGone("StreakRacePanel");
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    ASSERT_TRUE(VisitUntil("UsernamePanel"));
    WaitSeconds(0.5f);

    // The killed game forgets the win, so the race waits for the next one, and asks again.
    KillAndRestart(TimeSpan::FromMinutes(2));
    DismissPopUps();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    ASSERT_TRUE(VisitUntil("UsernamePanel")) << "the race waits for a name the player confirmed";
    Tap("UsernamePanel/Confirm");
    WaitUntilGone("UsernamePanel");
    PassTheStartScreens([this] { return IsVisible("StreakRacePage"); });
    EXPECT_EQ(Race(InGameEventType::StreakRace)->RaceState(), LadderRaceState::Active);
}

TEST_F(LadderRaces, AWonLevelWaitingForTheRaceLetsTheButtonStartIt) {
    for (const InGameEventType type : {InGameEventType::StreakRace, InGameEventType::StrikeCup}) {
        const std::string name = EnumName(type);
        SCOPED_TRACE(name);
        MeetTheRaceAlone(type);
        // Won offline, the level waits on the race, which the menu cannot start by itself.
        SetFailing("network", true);
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitForScene("Menu");
        DismissPopUps();
        SetFailing("network", false);
        ASSERT_EQ(Race(type)->RaceState(), LadderRaceState::ReadyToStart);

        Tap(name + "Button");
        if (type == InGameEventType::StreakRace) {
            // The first run explains the race before its page.
            WaitFor("StreakRaceInfo");
            EXPECT_FALSE(IsVisible("StreakRacePage"));
        } else {
            // The cup's life comes first, and only its tap starts the cup.
            WaitFor("TapToClaim");
            WaitSeconds(1);
            EXPECT_EQ(Race(type)->RaceState(), LadderRaceState::ReadyToStart);
        }
        EXPECT_FALSE(IsVisible(name + "Panel")) << "the button starts the race rather than offering it";
        PassTheStartScreens([&] { return IsVisible(name + "Page"); });
        EXPECT_EQ(Race(type)->RaceState(), LadderRaceState::Active);
        EXPECT_GT(Race(type)->Score(), 0);
    }
}

TEST_F(LadderRaces, AWinOfflineFliesNoTokenToARaceThatWaitsForTheServerToBegin) {
    for (const InGameEventType type : {InGameEventType::StreakRace, InGameEventType::StrikeCup}) {
        const std::string name = EnumName(type);
        SCOPED_TRACE(name);
        MeetTheRaceAlone(type);
        ASSERT_EQ(Race(type)->RaceState(), LadderRaceState::ReadyToStart);

        SetFailing("network", true);
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitForScene("Menu");
        EXPECT_FALSE(SeesTheTokenOf(*Race(type))) << "the race cannot take the point before it begins";
        EXPECT_EQ(Race(type)->RaceState(), LadderRaceState::ReadyToStart);
        DismissPopUps();

        SetFailing("network", false);
        BeginWithTheNextWin(name + "Page");
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
        WaitForScene("Menu");
        EXPECT_TRUE(SeesTheTokenOf(*Race(type))) << "once the race runs, a win's token flies to its button";
    }
}

} // namespace
