/*
 * Drives the rankings page through the running game: a test launches at a chosen level, taps its
 * way to a list, then reads the scene's nodes to see what the player would see. Every test but the
 * last goes through the fixture's launch helper, and the row helpers read the list that is visible
 * at that moment. Lists fill some time after a tap, so tests wait for a row, a pin or a button
 * before they check anything. The last test skips the page and checks the player's own row as it
 * is built from values held on the device.
 */
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/leaderboards/leaderboard_controller.h"
#include "support/journey.h"

#include <cmath>

namespace {

/// A Tuesday, whose events stay out of the way of the rankings.
const DateTime TUESDAY = DateTime::Utc(2026, 3, 10, 12);

class Leaderboards : public Journey {
protected:
    // Starts the game afresh on each call, so one test can call it twice to compare two levels.
    // Pop-ups are dismissed before the tap, as one lying over the tab bar could take it.
    void OpenRankings(int level) {
        Launch({.level = level, .utcNow = TUESDAY});
        DismissPopUps();
        Tap("LeaderboardTab");
        WaitSeconds(1);
    }

    /// The own row among the list's rows, in sight, and not the pinned copy.
    bool ShowsOwnRowInTheList() {
        // With no list in sight the reference is null, the loop does not run and the answer is
        // false.
        const Ref<Node> rows = FindVisible("Rankings/List/Rows");
        for (int row = 0; rows && row < rows->ChildCount(); ++row) {
            const Ref<Node> card = rows->Child(row)->Find("Card");
            if (card && card->IsActiveInHierarchy() &&
                card->Find("Name")->Get<Text>()->GetText() == LocalData::NickName()) {
                return true;
            }
        }
        return false;
    }

    // Counts the rows in use: rows is a pool whose inactive children add 0, so this can be less
    // than ChildCount(). It is 0 when no list is visible.
    int ShownRows() {
        const Ref<Node> rows = FindVisible("Rankings/List/Rows");
        int shown = 0;
        for (int row = 0; rows && row < rows->ChildCount(); ++row) {
            shown += rows->Child(row)->IsActiveInHierarchy();
        }
        return shown;
    }
};

TEST_F(Leaderboards, OpenAtTheLevelAfterFiftyFourOnTheWeeklyContest) {
    OpenRankings(54);
    EXPECT_TRUE(ShowsText("Reach level 55 to unlock!"));
    EXPECT_FALSE(IsVisible("LeaderboardPage/Content/Tabs"));

    // Level 55 is the first that opens the page, so 54 and 55 test both sides of the limit.
    OpenRankings(55);
    EXPECT_TRUE(IsVisible("LeaderboardPage/Content/Tabs"));
    EXPECT_TRUE(IsVisible("Tabs/ContestTitle")) << "entering the tab opens the weekly contest";
}

TEST_F(Leaderboards, ThePlayersOwnRowIsPinnedAndATapScrollsToIt) {
    OpenRankings(55);
    Tap("Tabs/Buttons/Players");
    const Ref<Node> pin = WaitFor("Rankings/List/Pinned/PlayerRow");
    EXPECT_GT(ShownRows(), 10);
    // Screen and world y grow upwards here, so a pin below the list's middle has the smaller y.
    EXPECT_LT(pin->Position().y, FindVisible("Rankings/List")->Position().y) << "a row far below waits at the bottom";
    Tap("Rankings/List/Pinned/PlayerRow");
    // The pin goes once the scroll has brought the real row into view, so the search of the list
    // has to come after this wait.
    WaitUntilGone("Rankings/List/Pinned/PlayerRow");
    EXPECT_TRUE(ShowsOwnRowInTheList());
    EXPECT_TRUE(LeaderboardController::IsLeaderboardTabSeen());
}

TEST_F(Leaderboards, AFlungListOffersAJumpBackToTheFirstRow) {
    OpenRankings(55);
    Tap("Tabs/Buttons/Players");
    WaitFor("Rankings/List/Pinned/PlayerRow");
    const Vec2 centre = Camera::WorldToScreen(FindVisible("Rankings/List")->Position());
    const Vec2 low = centre - Vec2(0, 500);
    const Vec2 high = centre + Vec2(0, 500);
    // Each fling moves the finger up 1000 screen units in a tenth of a second, which carries the
    // list towards its later rows.
    for (int fling = 0; fling < 4; ++fling) {
        Drag(low, high, 0.1f);
    }
    WaitFor("Rankings/SnapButtons/Top");
    EXPECT_NE(TextOf("Rankings/List/Rows/PlayerRow/Card/Rank/Text"), "1") << "the first row has scrolled away";
    const int rowObjects = FindVisible("Rankings/List/Rows")->ChildCount();
    EXPECT_LT(rowObjects, 30) << "rows are recycled, not made for each place";

    // Looks the icon up anew on each call, so that polling sees the sprite of that moment.
    const auto arrow = [this] {
        return FindVisible("Rankings/SnapButtons/Top/Icon")->Get<Image>()->GetSprite().Name();
    };
    EXPECT_EQ(arrow(), "ui/arrow_yellow");
    Tap("Rankings/SnapButtons/Top");
    // The button is out of use until the jump lands, and its arrow greys with it.
    WaitUntilTrue("a grey arrow during the jump", [&] { return arrow() == "ui/arrow_grey"; });
    WaitUntilTrue("the first row", [this] { return TextOf("Rankings/List/Rows/PlayerRow/Card/Rank/Text") == "1"; });
    WaitUntilGone("Rankings/SnapButtons/Top");
}

TEST_F(Leaderboards, WithTheServerDownARetryShowsAndWorksOnceItIsBack) {
    OpenRankings(55);
    // The server fails only after the page has opened, so it is the request for the teams that
    // meets the failure and not the launch.
    SetFailing("server", true);
    Tap("Tabs/Buttons/Teams");
    WaitFor("Content/Retry");
    EXPECT_TRUE(ShowsText("Please check your internet connection."));
    EXPECT_EQ(ShownRows(), 0);
    SetFailing("server", false);
    Tap("Content/Retry");
    WaitUntilGone("Content/Retry");
    // The retry button going away does not yet mean that rows have come, so they are awaited
    // separately.
    WaitUntilTrue("the teams", [this] { return ShownRows() > 0; });
}

TEST_F(Leaderboards, SwitchingTabsQuicklyShowsOnlyTheLastTabsList) {
    OpenRankings(55);
    Tap("Tabs/Buttons/Players");
    // Follows with no wait between, so the players' list may still be on its way when the teams
    // are asked for.
    Tap("Tabs/Buttons/Teams");
    WaitUntilTrue("the teams", [this] { return ShownRows() > 0; });
    // Leaves time for a late players' answer to arrive; checking as soon as the teams show could
    // miss it overwriting them.
    WaitSeconds(2);
    const Ref<Node> rows = FindVisible("Rankings/List/Rows");
    for (int row = 0; row < rows->ChildCount(); ++row) {
        // Pooled rows out of use are skipped, as only what the player sees counts.
        if (rows->Child(row)->IsActiveInHierarchy()) {
            // A "Team" child tells a player's row from a team's.
            EXPECT_FALSE(rows->Child(row)->Find("Team")) << "a player's row among the teams";
        }
    }
}

/// Pulled down past its first row, the list follows the finger ever more slowly, by the drag divided by how far it is
/// past its end in world units: the first unit comes undamped, and after it the stretch s grows as s * ds = d(pull),
/// so that a pull p stretches it by the root of 2p - 1.
TEST_F(Leaderboards, PulledPastItsFirstRowTheListStretchesEverMoreSlowlyByWorldUnits) {
    OpenRankings(55);
    Tap("Tabs/Buttons/Players");
    WaitFor("Rankings/List/Pinned/PlayerRow");
    const Ref<Node> list = FindVisible("Rankings/List");
    const Ref<Node> rows = FindVisible("Rankings/List/Rows");
    ASSERT_TRUE(list && rows && rows->ChildCount() > 0);
    const Ref<Node> first = rows->Child(0);
    // How far the first row's top edge lies below the list's top edge. It grows as the list is
    // pulled down, and any gap at rest is taken off later through the value read before the press.
    const auto overshoot = [&] { return list->WorldRect().max.y - first->WorldRect().max.y; };
    const float before = overshoot();
    const Vec2 from = Camera::WorldToScreen(list->WorldRect().Center());
    Input::QueuePress(from);
    Step();
    Vec2 to = from;
    // The finger goes down 480 screen units in 40 moves of 12, one a frame. The expected root is
    // the limit of many small moves, each damped by the stretch so far, so one big jump would not
    // match it.
    for (int step = 1; step <= 40; ++step) {
        to = from - Vec2(0, 12.0f * static_cast<float>(step));
        Input::QueueMove(to);
        Step();
    }
    const float pull = std::abs(Camera::ScreenToWorld(to).y - Camera::ScreenToWorld(from).y);
    // Read while the finger still holds the list, before the release lets it go.
    const float stretched = overshoot() - before;
    Input::QueueRelease(to);
    Step();
    // The root holds only past the undamped first unit. A pull of 5, for example, should stretch
    // the list by the root of 9, which is 3.
    ASSERT_GT(pull, 1);
    EXPECT_NEAR(stretched, std::sqrt(2 * pull - 1), 0.3f) << "a pull of " << pull;
}

TEST_F(Leaderboards, ATeamsRowLeadsToItsDetails) {
    OpenRankings(55);
    Tap("Tabs/Buttons/Teams");
    WaitUntilTrue("the teams", [this] { return ShownRows() > 0; });
    const Ref<Node> first = FindVisible("Rankings/List/Rows")->Child(0);
    // The name is read before the tap, while the row is sure to be there, and copied into the
    // check on the details panel.
    const std::string team = first->Find("Name")->Get<Text>()->GetText();
    TapNode(first);
    Tap("Rankings/Options/View");
    WaitFor("TeamDetailsPanel");
    WaitUntilTrue("the team's name", [this, team] { return ShowsText(team); });
    EXPECT_FALSE(IsVisible("Rankings/Options"));
}

TEST_F(Leaderboards, ThePlayersOwnRowMadeOnTheDeviceStandsFarDownWithTheNextLevelAsItsScore) {
    StartAtLevel(20);
    WaitForScene("Menu");
    // The score is this index plus one: 41 gives 42. It differs from the launch level of 20, so a
    // score taken from the wrong place would show.
    UserDataController::Instance()->shownLevelIndex = 41;
    QZPlayerPrefs::SetInt(PlayerprefKeys::selectedAvatar, 6);
    LocalData::SetCachedTeamDetailInfo(
        ZubZorphAPI::Models::TeamDetailInfo{.teamId = 5, .teamName = "Zorbs", .teamAvatar = 2});
    ZubZorphAPI::Models::LeaderboardUserItem row;
    row.InitializeCurrentPlayerWithLocalInfo(true);
    // The argument true gives the row the place 10000, which keeps it far down the list.
    EXPECT_EQ(std::tie(row.sort, row.userId, row.userScore, row.avatarId),
              std::tuple(10000, ZubZorphServices::UserID(), 42.0, 6));
    EXPECT_EQ(std::tie(row.teamId, row.teamAvatarId, row.teamName), std::tuple(5, 2, "Zorbs"));
    EXPECT_EQ(row.zudOrivExpireDate, "") << "no pass bought";
    // A fresh item, so that the 10000 from the first call cannot carry over; with false the place
    // is 0.
    ZubZorphAPI::Models::LeaderboardUserItem unranked;
    unranked.InitializeCurrentPlayerWithLocalInfo(false);
    EXPECT_EQ(unranked.sort, 0);
}

} // namespace
