#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/calendar.h"
#include "game/level/loop/pools/pool_object.h"
#include "support/analytics_journey.h"

using Quests::Quest;
using Quests::QuestControllerType;
using Quests::QuestState;

namespace {

/// The first level from which quests are played; the button shows as a locked preview from the 22nd.
constexpr int QUEST_LEVEL = 35;
constexpr int PREVIEW_LEVEL = 22;
/// The day that journeys start on, a Wednesday, offers this easy pop quest.
constexpr char POP_QUEST[] = "PopBlueBubbles";

class QuestJourney : public AnalyticsJourney {
protected:
    /// Past the quests' introduction, which the quests' level brings.
    void StartInMenu(int level) {
        StartAtLevel(level);
        DismissPopUps();
        WaitForIdleMenu();
    }

    /// Past whatever the menu offers on the way, such as a race to join.
    void WaitForIdleMenu() {
        DismissPopUps();
        WaitUntilTrue("an idle menu",
                      [this] { return CanTap("PlayButton") && !CommandManager::IsThereAnyCommandInFlow(); });
    }

    static std::shared_ptr<Quest> DailyQuest(const std::string& id) {
        for (const auto& quest : QuestSystem::Instance()->DailyQuestsController().Quests()->quests) {
            if (quest->id == id) {
                return quest;
            }
        }
        return nullptr;
    }

    static int WaitingRewards(Quests::QuestControllerType type) {
        return QuestSystem::Instance()->GetQuestController(type).Group()->GetTotalAvailableRewardCount();
    }
    static std::string Shown(int count) { return count > 0 ? std::to_string(count) : ""; }

    /// What the badge of a button shows: "" when hidden, "!" without a count, else the count.
    std::string Badge(const std::string& button) {
        const std::string dot = button + "/Badge/Dot";
        if (!IsVisible(dot)) {
            return "";
        }
        const std::string count = TextOf(dot + "/Count");
        return count.empty() ? "!" : count;
    }

    /// Whether the daily info came first, as it does until the player has seen it.
    bool OpenQuests() {
        Tap("QuestsButton");
        WaitUntilTrue("the quests", [this] { return IsVisible("QuestsPanel") || IsVisible("QuestInfoPanel"); });
        const bool isInfoFirst = IsVisible("QuestInfoPanel");
        if (isInfoFirst) {
            Tap("QuestInfoPanel/Okay");
            WaitUntilGone("QuestInfoPanel");
        }
        WaitFor("QuestsPanel");
        WaitSeconds(1);
        return isInfoFirst;
    }

    /// Taps through the first stage chest's gifts, back to the quests.
    void OpenTheFirstChest() {
        Tap("QuestsPanel/Stages/Chest1/Claim");
        WaitFor("Packed/TapToClaim");
        while (IsVisible("Packed/TapToClaim")) {
            TapAt({576, 1024});
            WaitSeconds(0.5f);
        }
        WaitUntilTrue("the quests panel again", [this] { return CanPress("QuestsPanel/Close"); });
    }

    /// The weekly tab's first show brings its info, which the player acknowledges.
    void ShowWeeklyTab() {
        Tap("QuestsPanel/WeeklyTab");
        WaitSeconds(1);
        if (IsVisible("QuestInfoPanel")) {
            Tap("QuestInfoPanel/Okay");
            WaitUntilGone("QuestInfoPanel");
            WaitFor("QuestsPanel");
        }
    }

    void CloseQuests() {
        Tap("QuestsPanel/Close");
        WaitForIdleMenu();
    }

    /// Plays some turns by taps in each level before winning it, until the quest reaches its target.
    void PlayUntilDone(const Quest& quest, int turnsALevel = 8, int mostLevels = 8) {
        for (int level = 0; level < mostLevels && quest.score < quest.target; ++level) {
            EnterLevel();
            WaitUntilPlaying();
            for (int turn = 0; turn < turnsALevel; ++turn) {
                PlayTurn();
            }
            WinLevel();
            Tap("SuccessPanel/Continue");
            DismissPopUps();
            WaitForIdleMenu();
        }
    }
    void PlayUntilDone(const std::string& id) { PlayUntilDone(*DailyQuest(id)); }
};

TEST_F(QuestJourney, TheButtonIsALockedPreviewUntilTheQuestLevel) {
    StartInMenu(PREVIEW_LEVEL - 1);
    EXPECT_FALSE(IsVisible("QuestsButton"));

    StartInMenu(PREVIEW_LEVEL);
    ASSERT_TRUE(IsVisible("QuestsButton/Lock"));
    Tap("QuestsButton");
    EXPECT_EQ(TextOf("QuestsIntroductionPanel/Description"), "Reach level 35 to join!");
    EXPECT_FALSE(QuestSystem::Instance()->IsInitialized());

    StartInMenu(QUEST_LEVEL);
    EXPECT_FALSE(IsVisible("QuestsButton/Lock"));
    EXPECT_TRUE(OpenQuests()) << "the daily info comes first";
    EXPECT_TRUE(IsVisible(std::string("QuestsPanel/") + POP_QUEST + "/Action"));
    EXPECT_EQ(FindVisible(std::string("QuestsPanel/") + POP_QUEST + "/Action")->Get<Image>()->ShownSprite().Name(),
              "ui/button_small_blue")
        << "blue chooses";
    CloseQuests();
    EXPECT_FALSE(OpenQuests()) << "and once only";
}

TEST_F(QuestJourney, TheQuestLevelShowsTheDailyInfoOverTheQuestsOnce) {
    StartAtLevel(QUEST_LEVEL);
    // The menu brings one introduction a visit, and those of the win streaks and the events may come first.
    constexpr int MOST_LOOKS = 40;
    const std::vector<std::string> otherPopUps{
        "ClassicWinStreakPanel/Ok",        "LuckyDrawPanel/Close",    "QuickRacePanel/Close", "StreakPathPage/Close",
        "DailyLifeGiftPanel/Footer/Claim", "CollectAndWinPanel/Close"};
    for (int look = 0; look < MOST_LOOKS && !IsVisible("QuestInfoPanel"); ++look) {
        WaitSeconds(1);
        const auto other = std::ranges::find_if(otherPopUps, [this](const std::string& name) { return CanTap(name); });
        if (other != otherPopUps.end()) {
            Tap(*other);
        } else if (CanTap("PlayButton") && !CommandManager::IsThereAnyCommandInFlow()) {
            Restart();
        }
    }
    WaitFor("QuestInfoPanel");
    EXPECT_TRUE(ShowsText("Each day brings new quests."));
    Tap("QuestInfoPanel/Okay");
    WaitUntilGone("QuestInfoPanel");
    EXPECT_TRUE(CanPress(std::string("QuestsPanel/") + POP_QUEST + "/Action")) << "the quests stay in front";
    Tap("QuestsPanel/Close");
    WaitForIdleMenu();

    Restart();
    DismissPopUps();
    EXPECT_FALSE(IsVisible("QuestInfoPanel"));
}

TEST_F(QuestJourney, AChosenPopQuestCountsOnlyWonLevelsAndItsTokensOpenAChest) {
    StartInMenu(QUEST_LEVEL);
    EXPECT_EQ(Badge("QuestsButton"), "!") << "the daily quests wait for a first look";
    OpenQuests();
    EXPECT_EQ(Badge("QuestsPanel/DailyTab"), "");
    EXPECT_EQ(Badge("QuestsPanel/WeeklyTab"), "");
    Tap(std::string("QuestsPanel/") + POP_QUEST + "/Action");
    EXPECT_EQ(DailyQuest(POP_QUEST)->state, QuestState::Active);
    CloseQuests();

    EnterLevel();
    WaitUntilPlaying();
    for (int turn = 0; turn < 4; ++turn) {
        PlayTurn();
    }
    LoseLevel();
    WaitFor("ContinuePanel");
    while (!IsVisible("LevelDetailsPanel")) {
        for (const char* offer : {"ContinuePanel/Close", "PreLevelAdvicePanel/Close"}) {
            if (CanTap(offer)) {
                Tap(offer);
            }
        }
        WaitSeconds(1);
    }
    Tap("LevelDetailsPanel/Close");
    WaitForIdleMenu();
    EXPECT_EQ(DailyQuest(POP_QUEST)->score, 0) << "a lost level adds nothing";

    PlayUntilDone(POP_QUEST);
    const auto quest = DailyQuest(POP_QUEST);
    ASSERT_EQ(quest->score, quest->target);
    EXPECT_EQ(quest->state, QuestState::Completed);
    ASSERT_EQ(WaitingRewards(QuestControllerType::Daily), 1) << "the finished quest waits";
    EXPECT_EQ(Badge("QuestsButton"), std::to_string(1 + WaitingRewards(QuestControllerType::Weekly)));

    Tap("QuestsButton");
    const Ref<Node> bar = WaitFor("QuestsPanel/Stages/Token");
    float nearest = std::numeric_limits<float>::max();
    for (int frame = 0; frame < 300; ++frame) {
        // It leaves its row for the bar's token while it flies.
        for (const Ref<Node>& child : bar->Children()) {
            if (child->Name() == "Content" && child->IsActiveInHierarchy()) {
                nearest = std::min(nearest, Length(child->Position() - bar->Position()));
            }
        }
        Step();
    }
    // Within half the bar's token, 110 across: the star lands on it.
    EXPECT_LT(nearest, 0.55f) << "the token flies to the bar, in sight all the way";
    WaitUntilTrue("the token's flight", [&] { return quest->Claimed(); });
    WaitSeconds(2);
    EXPECT_EQ(Badge("QuestsPanel/DailyTab"), "1") << "the chest waits";
    const auto& daily = QuestSystem::Instance()->DailyQuestsController().Quests();
    EXPECT_EQ(IStageBasedAdditions::CurrentScore(*daily), quest->token);
    ASSERT_TRUE(CanPress("QuestsPanel/Stages/Chest1/Claim"));

    const int gold = CurrencySystem::Instance()->GetGoldCount();
    OpenTheFirstChest();
    EXPECT_EQ(daily->GroupData().claimedStages, std::vector{0});
    EXPECT_GT(CurrencySystem::Instance()->GetGoldCount(), gold) << "the chest's gold has landed";
    EXPECT_EQ(Badge("QuestsPanel/DailyTab"), "");
    EXPECT_EQ(Badge("QuestsPanel/WeeklyTab"), Shown(WaitingRewards(QuestControllerType::Weekly)));
    // A tap on an opened chest says so; one on a chest ahead tells the stars still missing.
    Tap("QuestsPanel/Stages/Chest1");
    EXPECT_TRUE(ShowsText("You have collected this one already."));
    const Ref<Node> ahead = WaitFor("QuestsPanel/Stages/Chest2");
    TapNode(ahead);
    const int missing = IStageBasedAdditions::GetCumulativeRequiredScore(*daily, 1) - quest->token;
    EXPECT_TRUE(ShowsText(fmt::format("You need {} more stars", missing)));
    const Ref<Node> pin = FindVisible("GiftDetailsPanel/Bubble/PinUp");
    ASSERT_TRUE(pin) << "the pop-over points up at the chest";
    EXPECT_TRUE(ahead->WorldRect().Contains({pin->Position().x, ahead->Position().y})) << "under the tapped chest";
    WaitSeconds(3);
    CloseQuests();
    EXPECT_EQ(Badge("QuestsButton"), Shown(WaitingRewards(QuestControllerType::Weekly)));

    WaitSeconds(2.5f);
    const auto completed = TrackedData("DailyQuestCompleted");
    ASSERT_EQ(completed.size(), 1u) << "reported two seconds late";
    EXPECT_THAT(completed[0], testing::HasSubstr(R"("quest":"PopBlueBubbles")"));
    EXPECT_THAT(completed[0], testing::HasSubstr(R"("target":40)"));
    EXPECT_THAT(completed[0], testing::HasSubstr(R"("score":40)"));
    EXPECT_THAT(TrackedData("DailyQuestChest"),
                testing::ElementsAre(testing::HasSubstr(R"("chestIndex":0,"score":10,"startTime")"),
                                     testing::HasSubstr(R"("status":"Claim")")));
    EXPECT_THAT(TrackedData("DailyQuestChest")[0], testing::HasSubstr(R"("status":"Reach")"));
}

TEST_F(QuestJourney, AChestLeftUnopenedPastTheDayIsHandedOverAndNewQuestsAppear) {
    StartInMenu(QUEST_LEVEL);
    OpenQuests();
    Tap("QuestsPanel/BeatLevelsFirstTry/Action");
    CloseQuests();
    PlayUntilDone("BeatLevelsFirstTry");
    OpenQuests();
    WaitUntilTrue("the token's flight", [&] { return DailyQuest("BeatLevelsFirstTry")->Claimed(); });
    CloseQuests();
    const int gold = CurrencySystem::Instance()->GetGoldCount();

    JumpClock(TimeSpan::FromDays(1));
    Restart();
    WaitFor("Loose/TapToClaim");
    EXPECT_TRUE(ShowsText("Rewards of your last quests"));
    while (IsVisible("Loose/TapToClaim")) {
        TapAt({576, 1024});
        WaitSeconds(0.5f);
    }
    DismissPopUps();
    WaitForIdleMenu();
    EXPECT_GT(CurrencySystem::Instance()->GetGoldCount(), gold);
    EXPECT_FALSE(QuestSystem::Instance()->IsReadyToClaimReward());
    const auto& daily = QuestSystem::Instance()->DailyQuestsController().Quests();
    EXPECT_EQ(daily->startDateTime, DateTime::Utc(2026, 3, 12, 8)) << "a new day of quests";
    EXPECT_TRUE(
        std::ranges::none_of(daily->quests, [](const auto& quest) { return quest->state != QuestState::Passive; }));
    EXPECT_THAT(TrackedData("DailyQuestChest"), testing::Contains(testing::HasSubstr(R"("status":"Expired")")))
        << "the day ended short of its next chest";
}

/// The quests' day runs from 08:00 UTC on any device, also where that falls on the local day before: a chosen quest
/// stays chosen through later visits of the menu until the next 08:00 UTC.
TEST_F(QuestJourney, FarWestOfUtcTheQuestsDayIsKeptUntilEightOClockUtc) {
    // 23:00 of the day before in Honolulu, ten hours behind.
    Launch({.level = QUEST_LEVEL, .utcNow = DateTime::Utc(2026, 3, 11, 9), .timeZone = "Pacific/Honolulu"});
    DismissPopUps();
    WaitForIdleMenu();
    OpenQuests();
    Tap(std::string("QuestsPanel/") + POP_QUEST + "/Action");
    CloseQuests();
    const auto& daily = QuestSystem::Instance()->DailyQuestsController().Quests();
    EXPECT_EQ(daily->startDateTime, DateTime::Utc(2026, 3, 11, 8));
    EXPECT_EQ(daily->finishDateTime, DateTime::Utc(2026, 3, 12, 8));

    for (const TimeSpan later : {TimeSpan(6, 0, 0), TimeSpan(12, 0, 0)}) {
        JumpClock(later);
        Restart();
        DismissPopUps();
        WaitForIdleMenu();
        SCOPED_TRACE(Clock::UtcNow().ToIsoString());
        EXPECT_EQ(QuestSystem::Instance()->DailyQuestsController().Quests()->startDateTime,
                  DateTime::Utc(2026, 3, 11, 8));
        EXPECT_EQ(DailyQuest(POP_QUEST)->state, QuestState::Active) << "the chosen quest is kept";
    }
    JumpClock(TimeSpan(6, 0, 0));
    Restart();
    DismissPopUps();
    WaitForIdleMenu();
    EXPECT_EQ(QuestSystem::Instance()->DailyQuestsController().Quests()->startDateTime, DateTime::Utc(2026, 3, 12, 8))
        << "a new day of quests at 08:00 UTC";
}

TEST_F(QuestJourney, WithDefaultQuestsSwitchedOnANewDayChoosesTheFirstOfEachKind) {
    Launch({.level = QUEST_LEVEL, .prepare = [] {
                Files::Write(Paths::Data() / "remote_config.json",
                             R"({"QuestRemoteData": {"isDefaultQuestActive": true}})");
            }});
    DismissPopUps();
    WaitForIdleMenu();
    const auto& daily = *QuestSystem::Instance()->DailyQuestsController().Quests();
    for (const Quests::QuestDifficulty difficulty : EnumValues<Quests::QuestDifficulty>()) {
        SCOPED_TRACE(EnumName(difficulty));
        const auto quests = daily.OfDifficulty(difficulty);
        ASSERT_FALSE(quests.empty());
        for (const auto& quest : quests) {
            EXPECT_EQ(quest->state, quest == quests.front() ? QuestState::Active : QuestState::Passive) << quest->id;
        }
    }
    // Stored with the choice, so that a restart keeps it.
    Restart();
    DismissPopUps();
    EXPECT_EQ(DailyQuest(POP_QUEST)->state, QuestState::Active);
    OpenQuests();
    EXPECT_FALSE(IsVisible(std::string("QuestsPanel/") + POP_QUEST + "/Action")) << "the first row is chosen already";
}

TEST_F(QuestJourney, TrackingHearsOfChoosingAndOfTheButton) {
    StartInMenu(QUEST_LEVEL);
    OpenQuests();
    Tap(std::string("QuestsPanel/") + POP_QUEST + "/Action");
    CloseQuests();
    OpenQuests();

    EXPECT_THAT(TrackedData("Navigation"),
                testing::ElementsAre(testing::HasSubstr(R"("giftCount":0,"notificationType":"Warning")"),
                                     testing::HasSubstr(R"("giftCount":0,"notificationType":"None")")));
    const auto chosen = TrackedData("DailyQuestChosen");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_THAT(chosen[0], testing::HasSubstr(R"("difficulty":0,"minLevel":0,"quest":"PopBlueBubbles","stage":0)"));
    EXPECT_THAT(chosen[0], testing::HasSubstr(R"("target":40)"));

    Tap("QuestsPanel/BeatLevelsFirstTry/Action");
    Tap("QuestSwitchPanel/Confirm");
    const auto switched = TrackedData("DailyQuestSwitched");
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_THAT(switched[0], testing::HasSubstr(R"("from":"PopBlueBubbles","fromScore":0)"));
    EXPECT_THAT(switched[0], testing::HasSubstr(R"("to":"BeatLevelsFirstTry")"));
    // The design ids part the quest from its stage by ":" when chosen and by "_" when switched.
    const std::string design = ServiceLog("game-analytics");
    EXPECT_THAT(design, testing::HasSubstr("design QuestNavigation:Warning:11032026 0.0"));
    EXPECT_THAT(design, testing::HasSubstr("design DailyQuestChosen:PopBlueBubbles:0:11032026:0_40\n"));
    EXPECT_THAT(design,
                testing::HasSubstr("design DailyQuestSwitched:PopBlueBubbles:BeatLevelsFirstTry_0:11032026:0_1 0.0"));
    CloseQuests();

    // The day ends with the quest still running.
    JumpClock(TimeSpan::FromDays(1));
    Restart();
    DismissPopUps();
    WaitSeconds(2.5f);
    const auto expired = TrackedData("DailyQuestExpired");
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_THAT(expired[0], testing::HasSubstr(R"("quest":"BeatLevelsFirstTry","score":0)"));
}

/// Back in the menu the button wakes its animator after a second and sweeps its shine once the greeting has played;
/// while quests are locked it only sweeps the shine, at once, and stays still.
TEST_F(QuestJourney, TheButtonGreetsWithItsAnimatorAndThenItsShine) {
    StartInMenu(QUEST_LEVEL);
    EnterLevel();
    WaitUntilPlaying();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitUntilTrue("the menu's quests button", [] {
        const Ref<Node> button = Scene::Find("QuestsButton");
        return button && button->IsActiveInHierarchy();
    });
    const Ref<Node> button = Scene::Find("QuestsButton");
    const Ref<Animator> animator = button->Get<Animator>();
    const Ref<Node> shine = button->Find("Tile/Shine");
    constexpr float STEP = 0.05f;
    // Beyond the tile's edge, where its mask hides it.
    constexpr float SHINE_START = -150;
    ASSERT_EQ(shine->LocalPosition().x, SHINE_START);
    std::optional<float> awake;
    std::optional<float> shone;
    for (float seconds = 0; seconds < 4 && !(awake && shone); seconds += STEP) {
        if (!awake && animator->IsEnabled()) {
            awake = seconds;
        }
        if (!shone && shine->LocalPosition().x > SHINE_START) {
            shone = seconds;
        }
        WaitSeconds(STEP);
    }
    ASSERT_TRUE(awake && shone);
    EXPECT_NEAR(*awake, 1, 0.15f);
    EXPECT_NEAR(*shone - *awake, 1.25f, 0.15f);
    WaitSeconds(1);
    EXPECT_EQ(shine->LocalPosition().x, SHINE_START) << "one sweep";
    EXPECT_NE(button->Find("Tile/Icon")->LocalRotation(), 0) << "the trophy sways";
    DismissPopUps();
    WaitForIdleMenu();

    StartInMenu(PREVIEW_LEVEL);
    const Ref<Node> locked = Scene::Find("QuestsButton");
    EXPECT_FALSE(locked->Get<Animator>()->IsEnabled());
}

/// A weekly quest needs no choosing: play fills it, its row's button claims its gift, and tracking hears of the claim.
TEST_F(QuestJourney, AWeeklyQuestFilledByPlayIsClaimedFromItsTabAndReported) {
    StartInMenu(QUEST_LEVEL);
    const auto& weekly = QuestSystem::Instance()->WeeklyQuestsController().Quests();
    ASSERT_TRUE(weekly);
    // The journeys' week asks for pops of a colour at its easy end, which won levels make.
    const auto easy = std::ranges::find(weekly->quests, Quests::QuestDifficulty::Easy, &Quest::difficulty);
    ASSERT_NE(easy, weekly->quests.end());
    const std::shared_ptr<Quest> quest = *easy;
    PlayUntilDone(*quest, 3, 12);
    ASSERT_EQ(quest->score, quest->target);
    EXPECT_TRUE(TrackedData("WeeklyQuestClaimed").empty()) << "not before the claim";

    OpenQuests();
    ShowWeeklyTab();
    WaitSeconds(1);
    const Ref<Node> row = FindVisible("QuestsPanel/" + quest->id);
    ASSERT_TRUE(row);
    const Ref<PoolObject> pooled = row->Get<PoolObject>();
    ASSERT_TRUE(pooled) << "the rows come from the pool";
    EXPECT_EQ(pooled->GetObjectType(), ObjectType::WeeklyQuestContainer);
    const Ref<Node> giftSlot = row->Find("Rewards/Gift");
    ASSERT_TRUE(quest->gift);
    const Ref<CurrencyObject> preview = giftSlot->GetInChildren<CurrencyObject>();
    ASSERT_TRUE(preview) << "the gift shows as a reward picture";
    EXPECT_EQ(preview->Item(), quest->gift->AllItems().front());
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    Tap("QuestsPanel/" + quest->id + "/Action");
    WaitUntilTrue("the claim", [&] { return quest->Claimed(); });
    WaitSeconds(2);
    EXPECT_FALSE(giftSlot->GetInChildren<CurrencyObject>()) << "the claimed gift has risen and gone";
    EXPECT_FALSE(IsVisible("QuestsPanel/" + quest->id + "/Rewards")) << "a claimed row shows its tick alone";
    int giftGold = 0;
    for (const auto& item : quest->gift->consumableItems) {
        giftGold += item->giftType == Gifts::ConsumableItemType::Gold ? item->amount : 0;
    }
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + giftGold) << "the quest's gift is granted";

    const auto claimed = TrackedData("WeeklyQuestClaimed");
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_THAT(claimed[0],
                testing::HasSubstr(fmt::format(R"("difficulty":0,"minLevel":0,"quest":"{}","stage":0)", quest->id)));
    EXPECT_THAT(claimed[0],
                testing::HasSubstr(fmt::format(R"("startTime":{},"target":{})",
                                               Extensions::ToUnixTimeSeconds(weekly->startDateTime), quest->target)));
    CloseQuests();
}

// The rows and their gifts go back to the pools as the player leaves for a level; back in the menu the rows are
// handed out again, and a row must not take away the gift that another has just been given.
TEST_F(QuestJourney, EveryWeeklyRowShowsItsGiftAgainAfterALevel) {
    StartInMenu(QUEST_LEVEL);
    const auto rowsWithoutGift = [this] {
        std::vector<std::string> missing;
        for (const auto& quest : QuestSystem::Instance()->WeeklyQuestsController().Quests()->quests) {
            const Ref<Node> row = FindVisible("QuestsPanel/" + quest->id);
            if (row && !quest->Claimed() && !row->Find("Rewards/Gift")->GetInChildren<CurrencyObject>()) {
                missing.push_back(quest->id);
            }
        }
        return missing;
    };
    OpenQuests();
    ShowWeeklyTab();
    ASSERT_THAT(rowsWithoutGift(), testing::IsEmpty());
    CloseQuests();

    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    WaitForIdleMenu();
    OpenQuests();
    ShowWeeklyTab();
    EXPECT_THAT(rowsWithoutGift(), testing::IsEmpty());
}

/// The week's chests are reported as a claimed quest's token reaches one, as the player opens it, and as the week ends
/// short of the next; the quests still running at its end are reported as expired, two seconds late.
TEST_F(QuestJourney, TheWeeksChestsAndItsUnfinishedQuestsAreReported) {
    StartInMenu(QUEST_LEVEL);
    const auto& weekly = QuestSystem::Instance()->WeeklyQuestsController().Quests();
    ASSERT_TRUE(weekly);
    // Earlier claims of the week have brought its tokens to just short of the first chest, at 40.
    weekly->GroupData().eventScore = 35;
    weekly->GroupData().cachedScore = 35;
    const std::shared_ptr<Quest> quest =
        *std::ranges::find(weekly->quests, Quests::QuestDifficulty::Easy, &Quest::difficulty);
    PlayUntilDone(*quest, 3, 12);
    ASSERT_EQ(quest->score, quest->target);

    OpenQuests();
    ShowWeeklyTab();
    WaitSeconds(1);
    Tap("QuestsPanel/" + quest->id + "/Action");
    WaitUntilTrue("the claim", [&] { return quest->Claimed(); });
    WaitSeconds(2.5f);
    const std::string startTime =
        fmt::format(R"("startTime":{})", Extensions::ToUnixTimeSeconds(weekly->startDateTime));
    EXPECT_THAT(
        TrackedData("WeeklyQuestChest"),
        testing::ElementsAre(testing::AllOf(testing::HasSubstr(R"("chestIndex":0,"score":45)"),
                                            testing::HasSubstr(startTime), testing::HasSubstr(R"("status":"Reach")"))));
    EXPECT_THAT(TrackedData("WeeklyQuestCompleted"),
                testing::Contains(testing::AllOf(testing::HasSubstr(fmt::format(R"("quest":"{}")", quest->id)),
                                                 testing::HasSubstr(R"("score":40.0)"), testing::HasSubstr(startTime))))
        << "as its score reached the target";

    ASSERT_TRUE(CanPress("QuestsPanel/Stages/Chest1/Claim"));
    OpenTheFirstChest();
    EXPECT_THAT(TrackedData("WeeklyQuestChest").back(), testing::HasSubstr(R"("status":"Claim")"));
    CloseQuests();

    std::vector<std::string> running;
    for (const auto& other : weekly->quests) {
        if (other->state == QuestState::Active) {
            running.push_back(other->id);
        }
    }
    ASSERT_FALSE(running.empty());
    JumpClock(TimeSpan::FromDays(7));
    Restart();
    DismissPopUps();
    WaitSeconds(2.5f);
    // Each report waits its own two seconds, so they may come in any order.
    std::vector<testing::Matcher<std::string>> eachRunning;
    for (const std::string& id : running) {
        eachRunning.push_back(testing::HasSubstr(fmt::format(R"("quest":"{}")", id)));
    }
    EXPECT_THAT(TrackedData("WeeklyQuestExpired"), testing::UnorderedElementsAreArray(eachRunning))
        << "each quest still running when the week ended";
    EXPECT_THAT(TrackedData("WeeklyQuestChest").back(),
                testing::AllOf(testing::HasSubstr(R"("chestIndex":1,"score":45)"), testing::HasSubstr(startTime),
                               testing::HasSubstr(R"("status":"Expired")")));
}

} // namespace
