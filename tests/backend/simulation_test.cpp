/*
 * Checks what one signed-up player sees of the simulated ones while the test moves the clock by
 * hand. The fixture sets its option before it starts the server. The tests then sign ann up, let
 * her join or found a team where they need one, and call Advance, since the expected chat, lives
 * and scores build up over that time. One test starts the server again with other seeds and
 * compares whole chats.
 */
#include "backend/backend_fixture.h"

#include <set>

namespace backend::test {
namespace {

class BackendSimulation : public Backend {
protected:
    BackendSimulation() {
        options.simulatesPlayers = true;
        Start();
    }

    /// Returns the id of the first team that the game would offer.
    static int JoinOfferedTeam(const Client& client) {
        const Json filter = {
            {"countryCode", "US"}, {"availableTeam", true}, {"requiredMinLevel", 21}, {"attendType", 0}};
        // An empty offer makes at(0) throw, so the test fails here and not later with a
        // meaningless team id.
        const int team = client.Post("/Team/GetTeamsList?page=1", filter).Ok()["items"].at(0)["teamId"];
        client.Join(team).Ok();
        return team;
    }
};

TEST_F(BackendSimulation, ALonePlayerFindsATeamThatTalksHelpsAndScores) {
    const Client ann = SignUp("ann", 21);
    const int team = JoinOfferedTeam(ann);
    ann.AskForLives(5);
    Advance(1min);
    const Json welcome = ann.Chat()["messages"].back();
    EXPECT_EQ(welcome["messageContentType"], 0);
    // ISO dates sort as text, so this asks for a welcome at least a second after the start at
    // 12:00:00.
    EXPECT_GT(welcome["sendDate"], "2025-03-07T12:00:01");

    // Ann posts a score of 0, so any points in the team's total come from her simulated mates.
    const Json journey = {{"startDate", JOURNEY_START}, {"finishDate", JOURNEY_FINISH}, {"teamJourneyUserScore", 0}};
    const Json early = ann.Post("/TeamJourney/UpdateUserScore", journey).Ok();
    EXPECT_LT(early["totalTeamScore"], early["scoreRange"]["firstScore"]);
    const std::string details = fmt::format("/Team/GetTeamDetails?teamId={}", team);
    const Json scoreBefore = ann.Get(details).Ok()["teamScore"];

    Advance(20min);
    EXPECT_EQ(ann.Get("/UserLife/GetUserLife").Ok().size(), 5);

    Advance(48h);
    const Json request = ann.Get("/UserLife/GetRequestedLifeList").Ok().at(0);
    ann.Post("/UserLife/SendLife", request["userLifeRequestId"].dump()).Ok();
    EXPECT_GT(ann.Post("/TeamJourney/UpdateUserScore", journey).Ok()["totalTeamScore"],
              early["scoreRange"]["secondScore"]);
    EXPECT_GT(ann.Get(details).Ok()["teamScore"], scoreBefore);
}

TEST_F(BackendSimulation, TeamMatesPlayMoreOnSomeDaysThanOnOthersSoAFinishedJourneyIsNoRowOfTies) {
    const Client ann = SignUp("ann", 21);
    JoinOfferedTeam(ann);
    Advance(96h);
    const Json rows =
        ann.Post("/TeamJourney/GetTeamScore", {{"startDate", JOURNEY_START}, {"finishDate", JOURNEY_FINISH}})
            .Ok()["userScores"];
    ASSERT_GE(rows.size(), 5);
    // The set drops equal scores: 9, 7, 7, 5, 4 leaves four values and passes, while 9, 9, 7, 7, 5
    // leaves three and fails.
    std::set<int> topFive;
    for (size_t rank = 0; rank < 5; ++rank) {
        topFive.insert(rows.at(rank)["userScore"].get<int>());
    }
    EXPECT_GE(topFive.size(), 4) << rows.dump();
}

TEST_F(BackendSimulation, DependsOnTheSeedAndTheClockButNotOnHowOftenItIsWatched) {
    const auto talkAfterHalfADay = [&](std::uint64_t seed, int looks) {
        options.seed = seed;
        Start();
        const Client ann = SignUp("ann", 21);
        JoinOfferedTeam(ann);
        for (int look = 0; look < looks; ++look) {
            // The number of looks must divide 720, or the integer division would end short of half
            // a day. 48 looks are 15 minutes apart and add up to the same 12 hours as a single
            // one.
            Advance(720min / looks);
            ann.ChatTime();
        }
        return ann.Chat();
    };
    const Json once = talkAfterHalfADay(5, 1);
    EXPECT_EQ(talkAfterHalfADay(5, 48), once);
    EXPECT_NE(talkAfterHalfADay(6, 1), once);
}

// Two members of one name could not be told apart in the team's list and its chat.
TEST_F(BackendSimulation, NoTwoMembersOfATeamShareAName) {
    const Client ann = SignUp("ann", 21);
    const Json teams = ann.Post("/Team/GetTeamsList?page=1", {{"requiredMinLevel", 0}}).Ok()["items"];
    // Without a team the loop below would check nothing and still pass.
    ASSERT_FALSE(teams.empty());
    for (const Json& team : teams) {
        const Json details = ann.Get(fmt::format("/Team/GetTeamDetails?teamId={}", team["teamId"].get<int>())).Ok();
        std::set<std::string> names;
        for (const Json& member : details["users"]) {
            EXPECT_TRUE(names.insert(member["nickName"].get<std::string>()).second)
                << member["nickName"] << " in " << team["teamName"];
        }
    }
}

TEST_F(BackendSimulation, ANewOpenTeamAttractsMembersAndTheBoardsAreFull) {
    const Client ann = SignUp("ann", 21);
    ann.CreateTeam("Otters");
    Advance(24h);
    const Json found = ann.Post("/Team/GetTeamsList?page=1", {{"teamName", "oTTer"}, {"requiredMinLevel", 0}}).Ok();
    ASSERT_EQ(found["totalItemCount"], 1);
    EXPECT_GT(found["items"][0]["memberCount"], 1);

    const Json board = ann.Post("/Leaderboard/GetTopPlayersGlobal?size=1000").Ok();
    EXPECT_EQ(board["userLeaderBoard"].size(), 1000);
    // Ann's own rank is reported even though she lies beyond the 1000 rows of the board.
    EXPECT_GT(board["userStatus"]["sort"], 1000);
}

} // namespace
} // namespace backend::test
