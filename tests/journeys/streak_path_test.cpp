#include "driver/race_rules.h"
#include "driver/sight.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/streak_path/streak_path.h"
#include "game/events/offer_path_team/streak_path/streak_path_screens.h"
#include "game/foundation/commands/command_manager.h"
#include "game/startup/time_controller.h"
#include "support/analytics_journey.h"

using namespace InGameEvents;
namespace Track = IStageBasedAdditions;

namespace {

constexpr int FIRST_STAGE_GOLD = 50;
constexpr int LONG_PATH = 12;
constexpr const char* MARKER = "StreakPathPage/Path/Marker";

class StreakPathJourney : public AnalyticsJourney {
protected:
    static Ref<StreakPath> Path() { return InGameEventSystem::Instance()->GetInGameEvent<StreakPath>(); }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    static int Score() { return Track::CurrentScore(*Path()); }
    float MarkerY() { return WaitFor(MARKER)->LocalPosition().y; }
    /// The row that shows the stage on the page.
    std::string RowOf(int stage) {
        const auto row = WaitFor("StreakPathPage")->Get<StreakPathEvent::StreakPathFullScreenPanel>()->RowOf(stage);
        return row ? "StreakPathPage/Path/" + row->node->Name() : "no row of stage " + std::to_string(stage);
    }

    void Begin() {
        // No race beside it: their tutorials, due after a win, would come alone.
        Launch({.level = 27, .prepare = RunNoRemoteEvents});
        PutEventOn(InGameEventType::StreakPath);
        DismissPopUps();
        ASSERT_EQ(Path()->eventState, InGameEventState::Active);
    }

    /// A run whose window brings twelve stages of a point each, more than the page has rows.
    void StartALongRun() {
        std::vector<std::string> sources(LONG_PATH, "Unpacked");
        StartARunOf(sources);
    }

    /// A run of a stage a point for each source given, the first worth 10 gold, each next 10 more.
    void StartARunOf(const std::vector<std::string>& sources) {
        std::string stages;
        for (size_t stage = 0; stage < sources.size(); ++stage) {
            stages += fmt::format(R"({}{{"requiredScore":1,"gift":{{"collectionInfo":{{"source":"{}"}},)"
                                  R"("consumableItems":[{{"giftType":"Gold","amount":{}}}]}}}})",
                                  stage == 0 ? "" : ",", sources[stage], 10 * (stage + 1));
        }
        Path()->DisableEvent(false);
        const DateTime now = TimeController::Instance()->CurrentTime();
        InGameEventSystem::ActivateEvent(Path(),
                                         {.isReady = true,
                                          .activationSource = InGameEventActivationSource::InGameEventCalendar,
                                          .startDate = now,
                                          .finishDate = now.AddDays(2),
                                          .specificData = R"({"items":[)" + stages + "]}"},
                                         true);
        Step();
    }

    /// Closes what a start shows, a pop-up at a time, until the menu takes taps; says whether the page was among it.
    bool ThePageComesUpBeforeTheMenuIsFree() {
        WaitForScene("Menu");
        bool shown = false;
        for (int look = 0, calmLooks = 0; look < 60 && calmLooks < 4; ++look) {
            WaitSeconds(0.5f);
            shown = shown || IsVisible("StreakPathPage");
            calmLooks = !CommandManager::Current() && CanTap("PlayButton") ? calmLooks + 1 : 0;
            if (const auto close = Sight().TapPointOf("Close")) {
                TapAt(*close);
            }
        }
        return shown;
    }

    /// Comes back once the run's window has closed, and looks at the page, which may have come up by itself.
    void OpenThePageAfterTheWindow() {
        Restart(TimeSpan::FromDays(3));
        DismissPopUps();
        if (!IsVisible("StreakPathPage")) {
            Tap("StreakPathButton");
        }
        WaitFor("StreakPathPage/Description");
    }

    /// Taps a chest stage's claim on the open page, and the chest that comes up over it.
    void OpenTheChestOf(int stage) {
        Tap(RowOf(stage) + "/Card/Claim");
        WaitFor("Packed/TapToClaim");
        WaitSeconds(0.5f);
        TapAt({20, 1000});
    }

    /// Wins the next level and stops where the menu takes over.
    void Win() {
        EnterLevel();
        WinLevel();
        Tap("SuccessPanel/Continue");
    }

    /// Gives up a level, past the continue panel's pages, and says whether the path warned of the fall.
    bool LoseAndSeeTheWarning() {
        EnterLevel();
        LoseLevel();
        bool warned = false;
        WaitFor("ContinuePanel/Close");
        while (IsVisible("ContinuePanel")) {
            Tap("ContinuePanel/Close");
            WaitSeconds(0.5f);
            warned = warned || ShowsText("You will fall back on the path!");
        }
        EnterScene("Menu");
        return warned;
    }
};

TEST_F(StreakPathJourney, FinishingAStageOpensThePathTheMarkerClimbsAndAClaimLeavesATick) {
    Begin();
    Win();
    DismissPopUps();
    ASSERT_EQ(Score(), 1);
    EXPECT_FALSE(IsVisible("StreakPathPage"));

    Win();
    WaitFor("StreakPathPage/Description");
    const float start = MarkerY();
    WaitSeconds(2);
    EXPECT_GT(MarkerY(), start);
    EXPECT_EQ(Path()->CurrentStageIndex(), 1);
    EXPECT_EQ(TextOf("StreakPathPage/Action"), "Play");

    const int gold = Gold();
    Tap(RowOf(0) + "/Card/Claim");
    WaitFor(RowOf(0) + "/Card/Claimed");
    WaitSeconds(1);
    EXPECT_EQ(Gold(), gold + FIRST_STAGE_GOLD);
    EXPECT_TRUE(Path()->StageAt(0).isCollected);
    EXPECT_EQ(Path()->ClaimableGiftCount(), 0);

    // The claim is kept over a restart, and the tick with it.
    Tap("StreakPathPage/Close");
    Restart();
    DismissPopUps();
    EXPECT_TRUE(Path()->StageAt(0).isCollected);
    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    WaitSeconds(0.5f);
    EXPECT_TRUE(IsVisible(RowOf(0) + "/Card/Claimed"));
    EXPECT_FALSE(IsVisible(RowOf(0) + "/Card/Claim"));
}

TEST_F(StreakPathJourney, APageSeenOnceAndClosedDoesNotComeBackAtEachStartOfAGameThatWasKilled) {
    Begin();
    // The run's first look, which the player closes by its red close; then the game is killed, not closed, each time.
    ASSERT_TRUE(Path()->isReadyToActivation);
    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    Tap("StreakPathPage/Close");
    WaitUntilGone("StreakPathPage");
    for (int start = 0; start < 3; ++start) {
        KillAndRestart(TimeSpan::FromMinutes(5));
        EXPECT_FALSE(ThePageComesUpBeforeTheMenuIsFree()) << start;
    }
    EXPECT_EQ(Path()->eventState, InGameEventState::Active);
    EXPECT_EQ(Path()->eventIndex, 0);
}

TEST_F(StreakPathJourney, TheColumnScrollsOverItsLayersAndSpringsBackToItsFirstStage) {
    Begin();
    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    WaitSeconds(1);
    const auto column = [this] { return WaitFor("StreakPathPage/Path/Items")->AnchoredPosition().y; };
    const auto hills = [this] { return WaitFor("StreakPathPage/Path/Hills")->AnchoredPosition().y; };
    const float atMarker = column();
    const float hillsAtMarker = hills();
    const int top = Path()->StageCount() - 1;
    EXPECT_FALSE(IsVisible(RowOf(top) + "/Card"));

    // A finger pulls the column down towards the top of the path; the far hills follow at half its speed.
    Drag({576, 1400}, {576, 700}, 0.5f);
    WaitSeconds(1.5f);
    EXPECT_LT(column(), atMarker);
    EXPECT_TRUE(IsVisible(RowOf(top) + "/Card"));
    EXPECT_NEAR(hills() - hillsAtMarker, (column() - atMarker) * 0.5f, 1);
    EXPECT_FALSE(IsVisible(MARKER));
    // The rows hold every stage of a path as short as this one, the marker's too: no arrow points back to it.
    EXPECT_FALSE(IsVisible("StreakPathPage/SnapDown"));

    // Pushed back past the first stage, the column springs back to rest on its border.
    Drag({576, 700}, {576, 1400}, 0.5f);
    Drag({576, 700}, {576, 1400}, 0.5f);
    WaitSeconds(3);
    EXPECT_NEAR(column(), atMarker, 1);
    EXPECT_TRUE(IsVisible(MARKER));
}

TEST_F(StreakPathJourney, EachScoreStandsOnItsOwnCardAndThePageOpensOnWholeCards) {
    Begin();
    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    WaitSeconds(1);
    const Rect area = WaitFor("StreakPathPage/Path")->WorldRect();
    const auto page = WaitFor("StreakPathPage")->Get<StreakPathEvent::StreakPathFullScreenPanel>();
    int wholeCards = 0;
    for (int stage = 0; stage < Path()->StageCount(); ++stage) {
        const auto shown = page->RowOf(stage);
        if (!shown) {
            continue;
        }
        const Ref<Node> row = shown->node;
        const Rect card = row->Find("Card")->WorldRect();
        const Vec2 score = row->Find("Score")->WorldRect().Center();
        EXPECT_TRUE(card.min.y < score.y && score.y < card.max.y) << "the score of stage " << stage << " by its card";
        // The stage's length of track is cut into a piece for each win that it needs.
        for (const char* pieces : {"Track/Slots", "Track/Fill"}) {
            const Ref<Node> layout = row->Find(pieces);
            ASSERT_TRUE(layout) << pieces << " of stage " << stage;
            const auto shownPieces =
                std::ranges::count_if(layout->Children(), [](const Ref<Node>& piece) { return piece->IsActiveSelf(); });
            EXPECT_EQ(shownPieces, Path()->StageAt(stage).requiredScore) << pieces << " of stage " << stage;
        }
        if (card.Overlaps(area)) {
            EXPECT_TRUE(area.Contains(card.min) && area.Contains(card.max)) << "stage " << stage << " cut off";
            wholeCards += 1;
        }
    }
    EXPECT_GE(wholeCards, 4);
}

TEST_F(StreakPathJourney, ALongerPathMovesItsRowsAlongAsTheColumnScrolls) {
    Begin();
    StartALongRun();
    ASSERT_EQ(Path()->StageCount(), LONG_PATH);

    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    WaitSeconds(1);
    // The pole behind the rows runs the whole path, from below the first stage's row to above the last one's.
    const auto poleBehind = [this](int stage) {
        const Rect pole = WaitFor("StreakPathPage/Path/Stick")->WorldRect();
        const Rect row = WaitFor(RowOf(stage))->WorldRect();
        return pole.min.y <= row.min.y && pole.max.y >= row.max.y;
    };
    EXPECT_TRUE(IsVisible(RowOf(0) + "/Card"));
    EXPECT_TRUE(poleBehind(0));
    EXPECT_EQ(RowOf(LONG_PATH - 1), "no row of stage " + std::to_string(LONG_PATH - 1));
    for (int pull = 0; pull < 4; ++pull) {
        Drag({576, 1500}, {576, 500}, 0.3f);
    }
    WaitSeconds(2);
    EXPECT_TRUE(IsVisible(RowOf(LONG_PATH - 1) + "/Card")) << "the rows have moved up to the path's top";
    EXPECT_TRUE(poleBehind(LONG_PATH - 1));
    EXPECT_EQ(RowOf(0), "no row of stage 0");
    EXPECT_TRUE(IsVisible("StreakPathPage/SnapDown"));

    Tap("StreakPathPage/SnapDown");
    WaitSeconds(2);
    EXPECT_TRUE(IsVisible(MARKER));
    EXPECT_TRUE(IsVisible(RowOf(0) + "/Card")) << "and back down to the marker's stage";
}

TEST_F(StreakPathJourney, ThePoleStandsOnTheFirstStageWhereverThePageOpens) {
    Begin();
    StartALongRun();
    // How far below the row of the first stage the pole begins.
    const auto footBelow = [this](int stage) {
        const Rect row = WaitFor(RowOf(stage))->WorldRect();
        const float height = row.max.y - row.min.y;
        return row.min.y - height * static_cast<float>(stage) - WaitFor("StreakPathPage/Path/Stick")->WorldRect().min.y;
    };
    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    WaitSeconds(1);
    const float atFirstStage = footBelow(0);
    Tap("StreakPathPage/Close");
    WaitUntilGone("StreakPathPage");

    // Five stages climbed and shown: the page opens on the sixth, its rows on the stages around it.
    for (int point = 0; point < 5; ++point) {
        Path()->IncreaseEventScore(1);
    }
    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    WaitSeconds(6);
    Tap("StreakPathPage/Close");
    WaitUntilGone("StreakPathPage");
    ASSERT_EQ(Path()->CurrentStageIndex(), 5);
    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    WaitSeconds(1);
    int lowest = 0;
    while (RowOf(lowest).starts_with("no row")) {
        ++lowest;
    }
    ASSERT_GE(lowest, 2) << "the rows begin above the first stages";
    EXPECT_NEAR(footBelow(lowest), atFirstStage, 1) << "the pole still begins under the first stage";
}

TEST_F(StreakPathJourney, ALossWarnsOnTheContinuePanelAndTheMarkerSlidesBackToTheStagesStart) {
    Begin();
    Win();
    DismissPopUps();
    ASSERT_EQ(Score(), 1);

    EXPECT_TRUE(LoseAndSeeTheWarning());
    WaitFor("StreakPathPage/Description");
    const float before = MarkerY();
    WaitSeconds(2);
    EXPECT_LT(MarkerY(), before);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(Path()->CurrentStageIndex(), 0);

    // With nothing left in the stage, a loss neither warns nor opens the path.
    Tap("StreakPathPage/Close");
    DismissPopUps();
    EXPECT_FALSE(LoseAndSeeTheWarning());
    DismissPopUps();
    EXPECT_EQ(Score(), 0);

    // Only the fall is reported, with its stage and what it cost.
    const std::vector<Value> falls = Tracked("Fail");
    ASSERT_EQ(falls.size(), 1u);
    EXPECT_EQ(falls[0]["eventData"]["eventName"].AsText(), "StreakPath");
    EXPECT_EQ(falls[0]["eventData"]["stage"].AsInt(), 0);
    EXPECT_EQ(falls[0]["eventData"]["fallAmount"].AsInt(), 1);
    EXPECT_THAT(ServiceLog("game-analytics"),
                testing::HasSubstr("design InGameEventFail:StreakPath:" + Path()->StartDateString() + ":0:1\n"));
}

TEST_F(StreakPathJourney, ANewRunOffersNoAvatarThatThePathHasAlreadyGiven) {
    Begin();
    constexpr int TAKEN = 7;
    constexpr int NEW = 8;
    Path()->RecordClaimedAvatar(TAKEN);
    Path()->DisableEvent(false);
    const DateTime now = TimeController::Instance()->CurrentTime();
    const auto stage = [](int avatar) {
        return fmt::format(R"({{"requiredScore":1,"gift":{{"consumableItems":[{{"giftType":"Gold","amount":30}}],)"
                           R"("avatars":[{{"id":{}}}]}}}})",
                           avatar);
    };
    InGameEventSystem::ActivateEvent(Path(),
                                     {.isReady = true,
                                      .activationSource = InGameEventActivationSource::InGameEventCalendar,
                                      .startDate = now,
                                      .finishDate = now.AddDays(2),
                                      .specificData = R"({"items":[)" + stage(TAKEN) + "," + stage(NEW) + "]}"},
                                     true);
    ASSERT_EQ(Path()->StageCount(), 2);
    EXPECT_TRUE(Path()->StageAt(0).gift->avatars.empty());
    EXPECT_EQ(Path()->StageAt(0).gift->consumableItems.size(), 1u) << "the gold stays";
    ASSERT_EQ(Path()->StageAt(1).gift->avatars.size(), 1u);
    EXPECT_EQ(Path()->StageAt(1).gift->avatars.front()->id, NEW);
    EXPECT_EQ(Path()->PathData().claimedAvatars, std::optional<std::vector<int>>{{TAKEN}}) << "kept across runs";
}

TEST_F(StreakPathJourney, AChestStageOpensOverThePageAndThePageComesBack) {
    Begin();
    // Wins up the first three stages, whose gifts wait while the page that each opens is closed.
    constexpr int MOST_WINS = 12;
    for (int win = 0; win < MOST_WINS && Path()->CurrentStageIndex() < 3; ++win) {
        const int stage = Path()->CurrentStageIndex();
        Win();
        if (Path()->CurrentStageIndex() > stage) {
            // The page opens, unless the quests' tutorial, due after the same win, comes alone.
            WaitUntilTrue("the page or the quests' tutorial",
                          [this] { return IsVisible("StreakPathPage/Description") || IsVisible("QuestInfoPanel"); });
            if (IsVisible("StreakPathPage/Description")) {
                WaitSeconds(3);
                Tap("StreakPathPage/Close");
                WaitUntilGone("StreakPathPage");
            }
        }
        DismissPopUps();
    }
    ASSERT_EQ(Path()->CurrentStageIndex(), 3);
    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    WaitSeconds(4);
    ASSERT_EQ(Path()->ClaimableGiftCount(), 3);
    const int gold = Gold();
    OpenTheChestOf(2);
    WaitUntilTrue("the chest to be claimed", [] { return Path()->StageAt(2).isCollected; });
    // The page is back, with the rows laid out around the marker again.
    WaitFor("StreakPathPage/Description");
    const auto page = WaitFor("StreakPathPage")->Get<StreakPathEvent::StreakPathFullScreenPanel>();
    ASSERT_TRUE(page->RowOf(2));
    EXPECT_TRUE(page->RowOf(2)->node->Find("Card/Claimed")->IsActiveInHierarchy());
    EXPECT_EQ(Path()->ClaimableGiftCount(), 2);
    EXPECT_GE(Gold(), gold + 150);
}

// The tap that opens a chest grants its gold: a game killed while the gold flies keeps it, and the chest stays open.
TEST_F(StreakPathJourney, AChestOpenedJustBeforeAKillIsGrantedOnce) {
    Begin();
    StartARunOf({"Chest", "Unpacked"});
    Win();
    WaitUntilTrue("the page or the quests' tutorial",
                  [this] { return IsVisible("StreakPathPage/Description") || IsVisible("QuestInfoPanel"); });
    if (!IsVisible("StreakPathPage/Description")) {
        DismissPopUps();
        Tap("StreakPathButton");
    }
    WaitFor("StreakPathPage/Description");
    WaitSeconds(4);
    ASSERT_EQ(Path()->ClaimableGiftCount(), 1);
    const int gold = Gold();
    OpenTheChestOf(0);
    WaitSeconds(0.2f);
    ASSERT_EQ(Gold(), gold + 10) << "the tap grants the chest";
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + 10);
    EXPECT_TRUE(Path()->StageAt(0).isCollected);
    EXPECT_EQ(Path()->ClaimableGiftCount(), 0) << "the chest could be opened again";
}

TEST_F(StreakPathJourney, ALevelLeftByClosingTheGameCountsAsAFallAtTheNextStart) {
    Begin();
    Win();
    DismissPopUps();
    ASSERT_EQ(Score(), 1);
    EnterLevel();
    WaitUntilPlaying();
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Score(), 0);
}

TEST_F(StreakPathJourney, AFallStaysAfterAKillThatComesAsItHappens) {
    Begin();
    Win();
    DismissPopUps();
    ASSERT_EQ(Score(), 1);
    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel/Close");
    while (Score() != 0 && IsVisible("ContinuePanel")) {
        Tap("ContinuePanel/Close");
        WaitSeconds(0.5f);
    }
    ASSERT_EQ(Score(), 0);
    KillAndRestart();
    DismissPopUps();
    EXPECT_EQ(Score(), 0);
}

TEST_F(StreakPathJourney, APathClosedWithNothingWonSaysSoAndItsContinueEndsTheRunOnce) {
    Begin();
    Tap("StreakPathButton");
    WaitFor("StreakPathPage/Description");
    EXPECT_EQ(TextOf("StreakPathPage/Description"),
              "Every win takes you one step up. Lose a level and you slide back to the start of the stage!");
    EXPECT_EQ(TextOf("StreakPathPage/Action"), "Play");
    EXPECT_TRUE(IsVisible("StreakPathPage/Info"));
    Tap("StreakPathPage/Close");
    DismissPopUps();

    OpenThePageAfterTheWindow();
    ASSERT_EQ(Path()->eventState, InGameEventState::Completed);
    ASSERT_EQ(Path()->ClaimableGiftCount(), 0);
    const int run = Path()->eventIndex;
    EXPECT_EQ(TextOf("StreakPathPage/Description"), "The path is closed. Climb higher next time!");
    EXPECT_EQ(TextOf("StreakPathPage/Action"), "Continue");
    EXPECT_FALSE(IsVisible("StreakPathPage/Info"));
    WaitSeconds(1);
    EXPECT_TRUE(CanPress("StreakPathPage/Close"));
    Tap("StreakPathPage/Action");
    WaitUntilGone("StreakPathPage");
    DismissPopUps();
    EXPECT_EQ(Path()->eventState, InGameEventState::Passive);
    EXPECT_EQ(Path()->eventIndex, run + 1);
    EXPECT_FALSE(IsVisible("StreakPathButton"));
}

TEST_F(StreakPathJourney, AFinishedPathGrantsWhatIsLeftInOneGoAndGoesAway) {
    Begin();
    Win();
    Win();
    WaitFor("StreakPathPage/Description");
    Tap("StreakPathPage/Close");
    DismissPopUps();
    ASSERT_EQ(Path()->ClaimableGiftCount(), 1);

    OpenThePageAfterTheWindow();
    const int gold = Gold();
    const int run = Path()->eventIndex;
    EXPECT_EQ(TextOf("StreakPathPage/Description"), "The path is closed. Claim the gifts you earned on the way!");
    EXPECT_EQ(TextOf("StreakPathPage/Action"), "Claim");
    // Once the page has settled, there is still no way out but the claim.
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible("StreakPathPage/Close"));
    Tap("StreakPathPage/Action");
    // What was left comes on the screen of rewards, under the path's own title, and is the player's already.
    WaitFor("Loose/TapToClaim");
    EXPECT_EQ(TextOf("Loose/Heading/Title"), "Your Path Gifts");
    EXPECT_EQ(Gold(), gold + FIRST_STAGE_GOLD);
    EXPECT_EQ(Path()->eventState, InGameEventState::Passive);
    WaitSeconds(0.5f);
    TapAt({20, 1000});
    WaitUntilGone("Loose/TapToClaim");
    WaitUntilGone("StreakPathPage");
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + FIRST_STAGE_GOLD);
    EXPECT_EQ(Path()->eventState, InGameEventState::Passive);
    EXPECT_EQ(Path()->eventIndex, run + 1);
    EXPECT_FALSE(IsVisible("StreakPathButton"));
    // The finished run is kept as it ended until the next one begins, also across a restart.
    const int score = Score();
    EXPECT_GT(score, 0);
    Restart();
    DismissPopUps();
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(Path()->ClaimableGiftCount(), 0);
    EXPECT_FALSE(IsVisible("StreakPathButton"));
}

} // namespace
