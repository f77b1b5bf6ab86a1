#include "driver/race_rules.h"
#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "game/economy/gold/currency_system.h"
#include "game/events/duel_collection/first_try_collection/first_try_collection.h"
#include "game/events/duel_collection/first_try_collection/first_try_collection_screens.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/startup/time_controller.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 ANYWHERE{20, 1000};
constexpr const char* ALBUM = "FirstTryCollectionAlbum";
/// The first page's Box.
constexpr int FIRST_PAGE_GOLD = 150;

class AlbumJourney : public Journey {
protected:
    static Ref<FirstTryCollection> Album() {
        return InGameEventSystem::Instance()->GetInGameEvent<FirstTryCollection>();
    }
    static int Found() { return Album()->CollectionData().eventScore; }
    static int Gold() { return CurrencySystem::Instance()->GetGoldCount(); }
    static std::string In(const std::string& path) { return std::string(ALBUM) + "/Safe/Body/" + path; }

    /// The album's first run starts through its tutorial, which opens the way in.
    void Begin() {
        Launch({.level = 22, .prepare = [] { RunEventAlone(InGameEventType::FirstTryCollection, 20); }});
        PutEventOn(InGameEventType::FirstTryCollection);
        Tap("FirstTryCollectionEntry/Close");
        DismissPopUps();
        ASSERT_EQ(Album()->eventState, InGameEventState::Active);
    }

    void GiveUp() {
        LoseLevel();
        LeaveTheLevel();
    }

    /// The three cats of the first page, each through a first-try win.
    void FillTheFirstPage() {
        WinAndReturnToMenu();
        ASSERT_EQ(Found(), 1);
        WinAndReturnToMenu();
        WinAndReturnToMenu();
        ASSERT_EQ(Found(), 3);
        ASSERT_EQ(Album()->ClaimableGiftCount(), 1);
        Tap("FirstTryCollectionButton");
        WaitFor(In("Action"));
        EXPECT_EQ(TextOf(In("Action/Label")), "Claim");
        EXPECT_EQ(TextOf(In("Progress/Bar/Label")), "3/3");
        WaitSeconds(0.2f);
        EXPECT_EQ(WaitFor(In("Zub"))->Get<Animator>()->CurrentState(), "Happy") << "Zub cheers beside a full page";
    }

    void OpenTheChest() {
        Tap(In("Action"));
        WaitFor("Packed/TapToClaim");
        WaitSeconds(0.5f);
        TapAt(ANYWHERE);
    }
};

TEST_F(AlbumJourney, AFirstTryWinFindsOneCatAndARetriedWinNone) {
    Begin();
    EnterLevel();
    WinLevel();
    Tap("SuccessPanel/Continue");
    // The first cat of the first run opens the album by itself.
    WaitFor(In("Action"));
    ASSERT_EQ(Found(), 1);
    const auto album = Album()->FirstTryCollectionUIController()->FullScreenPanel();
    ASSERT_EQ(album->Tiles().size(), 3u);
    WaitSeconds(1);
    EXPECT_TRUE(album->Tiles()[0]->IsUnlocked());
    EXPECT_TRUE(album->Tiles()[0]->IsBadgeShown());
    EXPECT_FALSE(album->Tiles()[1]->IsUnlocked());
    EXPECT_EQ(TextOf(In("Progress/Bar/Label")), "1/3");
    // A found cat opens its own panel over the dimmed album.
    TapNode(album->Tiles()[0]);
    WaitFor("FirstTryCollectionItemInfo/Close");
    EXPECT_TRUE(IsVisible("FirstTryCollectionItemInfo/Dim"));
    EXPECT_FALSE(album->Tiles()[0]->IsBadgeShown());
    EXPECT_FALSE(Album()->GetStageData(0)->itemsData[0].cachedNewBadgeState) << "seen, the cat is no longer new";
    Tap("FirstTryCollectionItemInfo/Close");
    WaitUntilGone("FirstTryCollectionItemInfo");
    // The album's info button tells how it is played: the album gives way to it and comes back after it.
    Tap(In("Info"));
    EXPECT_FALSE(TextOf("FirstTryCollectionInfo/Step1/Text").empty());
    WaitUntilGone(ALBUM);
    Tap("FirstTryCollectionInfo/Footer/Okay");
    WaitUntilGone("FirstTryCollectionInfo");
    WaitFor(In("Action"));
    EXPECT_EQ(TextOf(In("Progress/Bar/Label")), "1/3");
    DismissPopUps();

    EnterLevel();
    LoseLevel();
    // Giving up steps through the continue panel's pages: the cat that the level would find is among the collected
    // pieces, and the album has no page of its own.
    WaitFor("ContinuePanel/Close");
    for (int page = 0; page < 3 && !IsVisible("CollectedPage/Items"); ++page) {
        EXPECT_FALSE(IsVisible("FirstTryCollectionCustomField"));
        Tap("ContinuePanel/Close");
        WaitSeconds(1);
    }
    EXPECT_TRUE(IsVisible("CollectedPage/Items"));
    LeaveTheLevel();
    WinAndReturnToMenu();
    EXPECT_EQ(Found(), 1) << "the retried win finds nothing";

    WinAndReturnToMenu();
    EXPECT_EQ(Found(), 2) << "the next level counts again";
}

TEST_F(AlbumJourney, TheButtonLeadsToTheWayInUntilTheFirstCatWhichSaysWhenTheRunIsOver) {
    Begin();
    Tap("FirstTryCollectionButton");
    WaitFor("FirstTryCollectionEntry/Footer/Action");
    EXPECT_EQ(TextOf("FirstTryCollectionEntry/Footer/Action/Label"), "Play");
    EXPECT_THAT(TextOf("FirstTryCollectionEntry/Body/About"), testing::StartsWith("Win a level at the first try"));
    Tap("FirstTryCollectionEntry/Close");
    WaitUntilGone("FirstTryCollectionEntry");
    WaitSeconds(1);
    EXPECT_FALSE(IsVisible(ALBUM)) << "with no cat found, closing leads nowhere";

    Album()->CompleteEvent();
    ASSERT_EQ(Album()->eventState, InGameEventState::Completed);
    Tap("FirstTryCollectionButton");
    WaitFor("FirstTryCollectionEntry/Footer/Action");
    EXPECT_EQ(TextOf("FirstTryCollectionEntry/Footer/Action/Label"), "Continue");
    EXPECT_EQ(TextOf("FirstTryCollectionEntry/Body/About"), "The album is closed for now. Thank you for collecting!");
}

TEST_F(AlbumJourney, AMissingCatSaysHowToFindItAndALaterPageStaysShut) {
    Begin();
    WinAndReturnToMenu();
    Tap("FirstTryCollectionButton");
    WaitFor(In("Action"));
    WaitSeconds(1);
    const auto album = Album()->FirstTryCollectionUIController()->FullScreenPanel();
    ASSERT_GE(album->Tiles().size(), 2u);
    TapNode(album->Tiles()[1]);
    WaitUntilTrue("the hint", [this] { return ShowsText("Win a level at the first try to find this cat."); }, 3);
    TapAt(ANYWHERE);
    WaitSeconds(0.5f);

    std::vector<Ref<Node>> tabs;
    for (const Ref<Node>& child : FindVisible(In("Tabs"))->Children()) {
        if (child->IsActiveSelf() && child->Get<FirstTryCollectionEvent::StageButton>()) {
            tabs.push_back(child);
        }
    }
    ASSERT_EQ(tabs.size(), Album()->CollectionData().stages->items.size());
    TapNode(tabs[1]);
    WaitFor(In("Locked"));
    EXPECT_FALSE(IsVisible(In("Items")));
    EXPECT_TRUE(ShowsText("Fill the pages before this one to open it."));
    TapNode(tabs[0]);
    WaitFor(In("Items"));
    EXPECT_FALSE(IsVisible(In("Locked")));
}

TEST_F(AlbumJourney, AFullPageTakesNoMoreCatsAndOnlyTheLastPageLeavesTheClaimLookOff) {
    Begin();
    FirstTryCollection& album = *Album();
    const int pages = static_cast<int>(album.CollectionData().stages->items.size());
    ASSERT_GE(pages, 2);
    for (int page = 0; page < pages; ++page) {
        const int cats = static_cast<int>(album.GetStageData(page)->itemsData.size());
        album.claimImageOnEventButtonVisible = false;
        album.IncreaseEventScore(cats + 2);
        EXPECT_EQ(album.FoundInCurrentStage(), cats) << "page " << page << ": a full page takes no more";
        EXPECT_EQ(album.ClaimableGiftCount(), 1) << "page " << page;
        EXPECT_EQ(album.claimImageOnEventButtonVisible, page + 1 < pages) << "page " << page;
        EXPECT_NE(album.GetTimerText(600, false), "Finished") << "page " << page;
        album.GetStageData(page)->isGiftCollected = true;
        album.IncreaseStageIndex();
    }
    EXPECT_EQ(album.CurrentStageIndex(), pages - 1);
    EXPECT_EQ(album.ClaimableGiftCount(), 0);
    EXPECT_EQ(album.GetTimerText(600, false), "Finished") << "everything found and claimed, the clock still running";
}

TEST_F(AlbumJourney, AFullPageOpensItsChestAndTheNextPage) {
    Begin();
    FillTheFirstPage();
    const int gold = Gold();
    OpenTheChest();
    // The album comes back on the second page, all of it still to find.
    WaitUntilTrue("the second page", [] { return Album()->CurrentStageIndex() == 1; });
    WaitFor(In("Action"));
    WaitSeconds(1.5f);
    EXPECT_EQ(TextOf(In("Progress/Bar/Label")), "0/4");
    EXPECT_EQ(TextOf(In("Action/Label")), "Find");
    EXPECT_EQ(Gold(), gold + FIRST_PAGE_GOLD);
    const auto album = Album()->FirstTryCollectionUIController()->FullScreenPanel();
    ASSERT_EQ(album->Tiles().size(), 4u);
    for (const auto& tile : album->Tiles()) {
        EXPECT_FALSE(tile->IsUnlocked());
    }
    DismissPopUps();

    WinAndReturnToMenu();
    EXPECT_EQ(Album()->FoundInCurrentStage(), 1);
}

TEST_F(AlbumJourney, ARunThatEndsOnAFullPageKeepsItsChestUntilClaimedAndThenEnds) {
    Begin();
    for (int won = 0; won < 3; ++won) {
        WinAndReturnToMenu();
    }
    ASSERT_EQ(Album()->ClaimableGiftCount(), 1);
    // The player is away until the run's time is up.
    Minimise(TimeSpan::FromSeconds(Album()->TimerSeconds() + 60));
    WaitSeconds(2);
    ASSERT_EQ(Album()->eventState, InGameEventState::Completed) << "the chest still owed keeps the run";
    DismissPopUps();
    const int gold = Gold();
    Tap("FirstTryCollectionButton");
    WaitFor(In("Action"));
    EXPECT_EQ(TextOf(In("Action/Label")), "Claim");
    EXPECT_FALSE(IsVisible(std::string(ALBUM) + "/Safe/Close")) << "the chest must be claimed first";
    OpenTheChest();
    WaitUntilTrue("the run's end", [] { return Album()->eventState == InGameEventState::Passive; });
    WaitSeconds(2);
    EXPECT_EQ(Gold(), gold + FIRST_PAGE_GOLD);
    Restart();
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + FIRST_PAGE_GOLD);
    // Whatever runs now is a new album.
    EXPECT_EQ(Found(), 0);
    EXPECT_EQ(Album()->ClaimableGiftCount(), 0);
}

TEST_F(AlbumJourney, TheCalendarsWindowBringsItsOwnPages) {
    // Above the levels at which the remote groups take turns instead, on a Friday, the collections' day.
    Launch({.level = 85, .utcNow = DateTime::Utc(2026, 3, 13, 12)});
    PutEventOn(InGameEventType::FirstTryCollection);
    DismissPopUps();
    // Its tutorial starts the first run after a win, one tutorial a visit: those of the win streak, the quests and the
    // streak race, whose window the calendar opens too, come first.
    for (int win = 0; win < 4 && Album()->eventState != InGameEventState::Active; ++win) {
        WinAndReturnToMenu();
    }
    ASSERT_EQ(Album()->eventState, InGameEventState::Active);
    ASSERT_EQ(Album()->StageCount(), 4);
    for (int stage = 0; stage < 4; ++stage) {
        EXPECT_EQ(Album()->GetStageData(stage)->itemsData.size(), static_cast<size_t>(stage + 2));
    }
    EXPECT_EQ(Album()->GetStageData(0)->gift->Source(), Gifts::CollectionSource::Box);
    EXPECT_EQ(Album()->GetStageData(3)->gift->Source(), Gifts::CollectionSource::Chest);
}

TEST_F(AlbumJourney, APageWhoseGiftComesLooseIsClaimedOnTheScreenOfLooseRewards) {
    Begin();
    // A window whose first page needs one picture and gives its gold loose.
    Album()->DisableEvent(false);
    const DateTime now = TimeController::Instance()->CurrentTime();
    InGameEventSystem::ActivateEvent(
        Album(),
        {.isReady = true,
         .activationSource = InGameEventActivationSource::InGameEventCalendar,
         .startDate = now,
         .finishDate = now.AddDays(2),
         .specificData =
             R"({"items":[{"requiredScore":1,"gift":{"collectionInfo":{"source":0},"consumableItems":)"
             R"([{"giftType":1,"amountType":0,"amount":120}]}},{"requiredScore":2,"gift":)"
             R"({"collectionInfo":{"source":1},"consumableItems":[{"giftType":1,"amountType":0,"amount":200}]}}]})"},
        true);
    Step();
    ASSERT_EQ(Album()->GetStageData(0)->gift->Source(), Gifts::CollectionSource::Unpacked);

    WinAndReturnToMenu();
    ASSERT_EQ(Album()->ClaimableGiftCount(), 1);
    const int gold = Gold();
    Tap("FirstTryCollectionButton");
    WaitFor(In("Action"));
    EXPECT_EQ(TextOf(In("Action/Label")), "Claim");
    Tap(In("Action"));
    WaitFor("Loose/TapToClaim");
    for (int tap = 0; tap < 10 && IsVisible("Loose/TapToClaim"); ++tap) {
        TapAt(ANYWHERE);
        WaitSeconds(0.5f);
    }
    DismissPopUps();
    EXPECT_EQ(Gold(), gold + 120);
    EXPECT_EQ(Album()->CurrentStageIndex(), 1);
    EXPECT_EQ(Album()->ClaimableGiftCount(), 0);
}

/// A player below the levels of the calendar meets the album by the remote rules, in its group's turn after the
/// streak path, through the tutorial that a win brings once those of other features have had theirs.
TEST_F(AlbumJourney, IsMetAtItsLevelThroughTheRemoteRules) {
    constexpr int MOST_DAYS = 6;
    constexpr int WINS_A_DAY = 3;
    Launch({.level = 34, .utcNow = DateTime::Utc(2026, 3, 11, 12)});
    DismissPopUps();
    ASSERT_EQ(Album()->eventState, InGameEventState::Passive);
    for (int day = 0; day < MOST_DAYS && Album()->eventState != InGameEventState::Active; ++day) {
        for (int win = 0; win < WINS_A_DAY && Album()->eventState != InGameEventState::Active; ++win) {
            WinAndReturnToMenu();
        }
        if (Album()->eventState != InGameEventState::Active) {
            const DateTime now = Clock::UtcNow();
            Restart(now.Date().AddDays(1).AddHours(9) - now);
            DismissPopUps();
        }
    }
    ASSERT_EQ(Album()->eventState, InGameEventState::Active);
    EXPECT_EQ(Album()->activationSource, InGameEventActivationSource::InGameEventRemoteData);
    EXPECT_TRUE(IsVisible("FirstTryCollectionButton"));
    WinAndReturnToMenu();
    EXPECT_EQ(Found(), 1) << "a first-try win finds a picture";
}

/// The parameter is the number of frames between the tap on the chest and the kill.
class KilledAlbum : public AlbumJourney, public testing::WithParamInterface<int> {};

TEST_P(KilledAlbum, TheChestIsGrantedExactlyOnce) {
    Begin();
    FillTheFirstPage();
    const int gold = Gold();
    OpenTheChest();
    for (int frame = 0; frame < GetParam(); ++frame) {
        Step();
    }
    KillAndRestart();
    DismissPopUps();
    WaitSeconds(1);
    const bool claimed = Album()->CurrentStageIndex() == 1;
    EXPECT_EQ(Gold(), gold + (claimed ? FIRST_PAGE_GOLD : 0));
    if (!claimed) {
        // Still owed, and still claimable.
        EXPECT_EQ(Album()->ClaimableGiftCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, KilledAlbum, testing::Range(0, 4));

} // namespace
