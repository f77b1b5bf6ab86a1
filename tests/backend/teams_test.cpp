/*
 * Exercises team membership, roles, chat, lives, pass rewards, journeys and leaderboards through
 * the requests a client would send. The fixture gives each test the same team of three, and most
 * tests then alternate accepted requests, unwrapped with Ok(), with refused ones matched by their
 * text. State carries over from step to step within a test, so the order of the requests matters.
 * The clock moves when a test calls Advance, which is why exact dates and waiting times can be
 * expected.
 */
#include "backend/backend_fixture.h"
#include "backend/core/instant.h"

namespace backend::test {
namespace {

using testing::ElementsAre;

// Sent and returned as userType. The leader's own value is 0, which the test of the heir expects
// as a bare number.
constexpr int CO_LEADER = 1;
constexpr int MEMBER = 2;
constexpr const char* NO_RIGHT = "Only the team or the seat can";
constexpr const char* NO_TEAM = "has not been assigned a team";

/// Ann leads Bob and Cat.
class BackendTeam : public Backend {
protected:
    BackendTeam() {
        bob.Join(team).Ok();
        cat.Join(team).Ok();
    }

    Json Details() const { return ann.Get(fmt::format("/Team/GetTeamDetails?teamId={}", team)).Ok(); }

    Answer SetRole(const Client& actor, const Client& member, int role) const {
        return actor.Post("/Team/UpdateTeamUser", {{"teamId", team}, {"userId", member.id}, {"userType", role}});
    }

    // The body is taken by value because the common fields are merged into it. They are merged
    // last, so they replace dates or a team id that a caller passes.
    Answer Journey(const Client& client, const std::string& action, Json body = Json::object()) const {
        body.update({{"startDate", JOURNEY_START}, {"finishDate", JOURNEY_FINISH}, {"teamId", team}});
        return client.Post("/TeamJourney/" + action, body);
    }

    // Members are initialised in the order of their declaration, so ann has to stand before the
    // team that she creates. The levels 60, 50 and 40 differ so that lists sorted by level have
    // one possible order, and all of them meet the team's minimum of 30.
    const Client ann = SignUp("ann", 60);
    const Client bob = SignUp("bob", 50);
    const Client cat = SignUp("cat", 40);
    const int team = ann.CreateTeam("Otters", {{"requiredMinLevel", 30}});
};

TEST_F(BackendTeam, AdmitsByLevelRoomAndPast) {
    EXPECT_THAT(SignUp("low", 29).Join(team), IsRefused("the minimum defined for the user's level"));
    ann.Remove(team, cat).Ok();
    EXPECT_THAT(cat.Join(team), IsRefused("kicked from this team before"));
    // Ann and bob are left after the kick, so these 48 players bring the team to exactly 50, and
    // the next one must be turned away.
    for (int member = 3; member <= 50; ++member) {
        SignUp(fmt::format("player{}", member)).Join(team).Ok();
    }
    EXPECT_THAT(SignUp("late").Join(team), IsRefused("capacity is full"));

    const Json account = LogIn("bob")["accountInfo"];
    EXPECT_EQ(account["teamAvatar"], 7);
    // The clock has not moved since the fixture's constructor, so bob's joining date is the
    // starting time to the millisecond.
    EXPECT_EQ(account["attendDate"], "2025-03-07T12:00:00.000Z");
}

TEST_F(BackendTeam, AnApplicantIsNotListedUntilApproved) {
    const Client dan = SignUp("dan");
    const Client eve = SignUp("eve");
    const int closed = dan.CreateTeam("Closed", {{"attendType", 1}});
    // Joining a team with attendType 1 succeeds as a request, but the answer still lists the
    // founder alone.
    EXPECT_THAT(Each(eve.Join(closed).Ok()["users"], "userId"), ElementsAre("dan"));
    dan.Post("/Team/ApproveUserMembership", {{"teamId", closed}, {"memberId", "eve"}}).Ok();
    EXPECT_EQ(server->FindAccount("eve")->teamId, closed);
}

TEST_F(BackendTeam, NobodyActsAboveTheirRole) {
    // Compared again after the refusals, to show that a refused request changes nothing in the
    // team.
    const Json before = Details();
    const Json edit = {
        {"id", team}, {"description", "Mine"}, {"teamAvatar", 1}, {"requiredMinLevel", 0}, {"attendType", 0}};
    EXPECT_THAT(bob.Put("/Team/UpdateTeam", edit), IsRefused(NO_RIGHT));
    EXPECT_THAT(bob.Remove(team, cat), IsRefused(NO_RIGHT));
    EXPECT_THAT(SetRole(bob, bob, CO_LEADER), IsRefused(NO_RIGHT));
    EXPECT_THAT(SetRole(ann, ann, MEMBER), IsRefused(NO_RIGHT));
    const Client rival = SignUp("rival");
    const int rivals = rival.CreateTeam("Rivals");
    // The team named in the request must be the actor's own. With her own team named instead, the
    // request gets further and fails because cat is not in it.
    EXPECT_THAT(rival.Remove(team, cat), IsRefused(NO_TEAM));
    EXPECT_THAT(rival.Remove(rivals, cat), IsRefused("no such member"));
    EXPECT_EQ(Details(), before);

    // A co-leader may edit the team and remove a plain member, but may neither remove the leader
    // nor appoint another co-leader.
    SetRole(ann, bob, CO_LEADER).Ok();
    EXPECT_EQ(bob.Put("/Team/UpdateTeam", edit).Ok()["description"], "Mine");
    EXPECT_THAT(bob.Remove(team, ann), IsRefused(NO_RIGHT));
    EXPECT_THAT(SetRole(bob, cat, CO_LEADER), IsRefused(NO_RIGHT));
    // With cat gone, the levels of ann and bob remain, highest first.
    EXPECT_THAT(Each(bob.Remove(team, cat).Ok()["users"], "shownScore"), ElementsAre(60, 50));
}

TEST_F(BackendTeam, HasAtMostFiveCoLeaders) {
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        const Client member = SignUp(id);
        member.Join(team).Ok();
        SetRole(ann, member, CO_LEADER).Ok();
    }
    // The five seats are taken by now, so bob would be the sixth co-leader.
    EXPECT_THAT(SetRole(ann, bob, CO_LEADER), IsRefused("founder member capacity is full."));
    EXPECT_EQ(Details()["users"][1]["userType"], MEMBER);
}

TEST_F(BackendTeam, PassesToAnHeirAndEndsWithItsLastMember) {
    SetRole(ann, cat, CO_LEADER).Ok();
    // Leaving is a removal of oneself. Cat inherits although bob has the higher level, because she
    // is co-leader. Bob is still listed first, as the list follows the level and not the role.
    EXPECT_THAT(Each(ann.Remove(team, ann).Ok()["users"], "userType"), ElementsAre(MEMBER, 0));

    std::vector<std::string> notices;
    for (const Json& text : Each(bob.Chat()["messages"], "message")) {
        // A system message carries JSON as text inside the message field, so it has to be parsed a
        // second time.
        const Json notice = Json::parse(text.get<std::string>());
        notices.push_back(notice["systemMessageType"].dump() + notice["affected"]["nickName"].get<std::string>());
    }
    // Each entry is the notice's type followed by the name it concerns, oldest first: bob and cat
    // join (2), cat becomes co-leader (3), ann leaves (1) and cat takes over (5).
    EXPECT_THAT(notices, ElementsAre("2bob", "2cat", "3cat", "1ann", "5cat"));

    server->KickFromTeam("cat");
    EXPECT_TRUE(cat.ChatTime().is_null());
    EXPECT_THAT(cat.Say(team, "Hello?"), IsRefused(NO_TEAM));
    // Cat was removed on the server above, so bob is the last member and the team ends with him.
    bob.Remove(team, bob).Ok();
    EXPECT_THAT(ann.Join(team), IsRefused("no such team"));
}

TEST_F(BackendTeam, ChatPagesBackWithoutGapsThoughTheClockStandsStill) {
    for (int number = 1; number <= 20; ++number) {
        // Dates serve as the key for paging, so each message must get a date of its own even when
        // the clock stands still. Two equal dates at a page's edge could hide a message or show it
        // twice.
        const Json before = bob.ChatTime();
        ann.Say(team, std::to_string(number)).Ok();
        EXPECT_NE(bob.ChatTime(), before);
    }
    const Json newest = bob.Chat()["messages"];
    // The 20 messages and the two notices of bob and cat joining make 22. The newest page holds
    // 15, from "6" to "20", which leaves "1" to "5" and the two notices for the older page.
    ASSERT_EQ(newest.size(), 15);
    EXPECT_EQ(newest[0]["message"], "6");
    EXPECT_EQ(newest[0]["toTeamId"], std::to_string(team));
    const Json older = bob.Chat(newest[0]["sendDate"])["messages"];
    EXPECT_EQ(older.size(), 7);
    EXPECT_EQ(older.back()["message"], "5");

    // Entry 13 is message "19". The answer to a send holds what came after the given date, without
    // the message of that date itself, so it brings "20" and the new reply.
    const Json reply = {{"toTeamId", team}, {"message", "Hi"}, {"afterThisDate", newest[13]["sendDate"]}};
    EXPECT_THAT(Each(bob.Post("/Message/SendMessage", reply).Ok()["messages"], "message"), ElementsAre("20", "Hi"));
}

TEST_F(BackendTeam, AMessageHasAtMost250Characters) {
    // The accented letter takes two bytes in UTF-8, so this text has 250 characters but 251 bytes.
    // It must pass, as the limit counts characters.
    ann.Say(team, std::string(249, 'a') + "é").Ok();
    EXPECT_THAT(ann.Say(team, std::string(251, 'a')),
                IsRefused("Message must be a string or array type with a maximum length of"));
}

TEST_F(BackendTeam, LivesAreAskedForGivenAndSpent) {
    const int request = ann.AskForLives(2);
    const auto give = [&](const Client& giver) { return giver.Post("/UserLife/SendLife", std::to_string(request)); };
    constexpr const char* INVALID = "The user life request is invalid";
    EXPECT_THAT(give(bob), IsRefused("1 hour after joining the team, you can see the life demands of the team"));

    Advance(1h);
    // Giving a life must change the chat time, as a new message does, so that a client watching it
    // notices.
    const Json timeBefore = ann.ChatTime();
    EXPECT_EQ(give(bob).Ok()["givenLife"], true);
    EXPECT_NE(ann.ChatTime(), timeBefore);
    // The flag belongs to the viewer: bob has given, cat has not.
    EXPECT_EQ(cat.Get("/UserLife/GetRequestedLifeList").Ok()[0]["givenLife"], false);
    EXPECT_THAT(give(bob), IsRefused(INVALID));
    EXPECT_THAT(give(ann), IsRefused(INVALID));
    const Client rival = SignUp("rival");
    rival.CreateTeam("Rivals");
    EXPECT_THAT(give(rival), IsRefused("cannot give life to other team member"));

    // This is the second of the two lives asked for, so the request is complete and drops out of
    // the open list.
    give(cat).Ok();
    EXPECT_EQ(bob.Get("/UserLife/GetRequestedLifeList").body, "[]");
    // The unknown id 999 is left out of the answer and does not make it fail.
    const std::string detail =
        fmt::format("/UserLife/GetLifeRequestDetail?userLifeRequestIds={}&userLifeRequestIds=999", request);
    EXPECT_THAT(Each(bob.Get(detail).Ok(), "requestStatus"), ElementsAre(1));

    const Json lives = ann.Get("/UserLife/GetUserLife").Ok();
    ASSERT_THAT(Each(lives, "fromNickname"), ElementsAre("bob", "cat"));
    const auto spent = [](const Json& id) { return Json{{"userLifeId", id}, {"lifeSpendTime", nullptr}}; };
    // An unknown id and a repeated one are accepted without effect, so only bob's life is spent
    // here.
    ann.Post("/UserLife/ConsumeUserLife", {spent(0), spent(lives[0]["userLifeId"]), spent(lives[0]["userLifeId"])})
        .Ok();
    // Bob names a life that belongs to ann. The request succeeds, yet cat's life must still be
    // there. Json::array keeps the body a list, as a single element in braces may be read as the
    // object itself.
    bob.Post("/UserLife/ConsumeUserLife", Json::array({spent(lives[1]["userLifeId"])})).Ok();
    EXPECT_THAT(Each(ann.Get("/UserLife/GetUserLife").Ok(), "fromNickname"), ElementsAre("cat"));

    // One hour has passed since the request, so this stops 1 ms short of four hours. The wait
    // holds although the request was already fulfilled, and it ends at exactly four hours.
    Advance(3h - 1ms);
    EXPECT_THAT(ann.Post("/UserLife/RequestLifeFromTeam", {{"requestedLifeCount", 5}}),
                IsRefused("have to wait 4 hour before requesting lives!"));
    Advance(1ms);
    EXPECT_NE(ann.AskForLives(5), request);
}

TEST_F(BackendTeam, EachMateClaimsAPassRewardOnce) {
    // Reporting the same pass twice must still give a mate one reward.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ann.Post("/ZudOriv/AddZudOrivPurchase", {{"expireDate", "2025-04-01T08:00:00Z"}}).Ok();
    }
    const auto claimable = [](const Client& client) {
        return client.Get("/ZudOriv/GetClaimableZudOrivRewardCount").body;
    };
    const Json reward = bob.Chat()["zudOrivRewards"].at(0)["zudOrivPurchaseId"];
    EXPECT_EQ(claimable(bob), "1");
    bob.Post("/ZudOriv/ClaimZudOrivReward", reward).Ok();
    EXPECT_EQ(bob.Chat()["zudOrivRewards"][0]["isClaimed"], true);

    Advance(1min);
    const Client late = SignUp("late");
    late.Join(team).Ok();
    // Each has a different reason to be refused: bob has claimed already, ann bought the pass
    // herself, and late joined after the purchase. Cat's reward is untouched by bob's claim.
    for (const Client& client : {bob, ann, late}) {
        EXPECT_THAT(client.Post("/ZudOriv/ClaimZudOrivReward", reward), IsRefused("")) << client.id;
        EXPECT_EQ(claimable(client), "0") << client.id;
    }
    EXPECT_EQ(claimable(cat), "1");
}

TEST_F(BackendTeam, PassesThatEndAtOnceLeaveMatesOneRewardASeason) {
    // The end is given as a distance from the clock's start at 12:00 on 7 March 2025. The sum has
    // millisecond precision, so count() yields milliseconds since the epoch.
    const auto buyPassEnding = [&](std::chrono::milliseconds fromStart) {
        const auto end = std::chrono::sys_days(std::chrono::year(2025) / 3 / 7) + 12h + fromStart;
        return ann.Post("/ZudOriv/AddZudOrivPurchase", {{"expireDate", DateText(end.time_since_epoch().count())}});
    };
    const auto claimable = [&] { return std::stoi(bob.Get("/ZudOriv/GetClaimableZudOrivRewardCount").body); };
    // Has to grow with each Advance below, or the passes would end at other times than intended.
    std::chrono::milliseconds elapsed{};
    int rewards = 0;
    using Pause = std::pair<std::chrono::milliseconds, std::chrono::milliseconds>;
    for (const auto& [passLength, pause] : {Pause(1s, 1s), Pause(2min, 3min)}) {
        for (int purchase = 0; purchase < 10; ++purchase) {
            buyPassEnding(elapsed + passLength);
            // Adds up what bob could claim after each of the 20 purchases, and he never claims. A
            // total of 1 means that one purchase showed a reward and the other 19 showed none.
            rewards += claimable();
            Advance(pause);
            elapsed += pause;
        }
    }
    EXPECT_EQ(rewards, 1);
    buyPassEnding(elapsed + 15 * 24h).Ok();
    EXPECT_EQ(claimable(), 1);
}

TEST_F(BackendTeam, AJourneyAddsUpScoresAndForbidsKicks) {
    Journey(ann, "UpdateUserScore", {{"teamJourneyUserScore", 4}}).Ok();
    Journey(bob, "UpdateUserScore", {{"teamJourneyUserScore", 2}}).Ok();
    const Json posted = Journey(bob, "UpdateUserScore", {{"teamJourneyUserScore", 6}}).Ok();
    // A newly posted score replaces the player's earlier one: 4 + 6 = 10, not 4 + 2 + 6 = 12.
    EXPECT_EQ(posted["totalTeamScore"], 10);
    EXPECT_EQ(posted["scoreRange"], Json::parse(R"({"id":3,"firstScore":9,"secondScore":27,"thirdScore":45})"));
    EXPECT_THAT(Each(Journey(cat, "GetTeamScore").Ok()["userScores"], "userId"), ElementsAre("bob", "ann", "cat"));

    // A total of 10 has passed the first score of 9 but not the second of 27. Gift 0 is therefore
    // earned and gift 1 is not, and asking for both is refused as a whole.
    EXPECT_THAT(Journey(bob, "ClaimGift", {{"claimedGifts", {0, 1}}}), IsRefused("not reached"));
    // Claiming a gift again succeeds and does not list it twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(Journey(bob, "ClaimGift", {{"claimedGifts", Json::array({0})}}).Ok()["teamJourneyUser"]["claimGift"],
                  Json::array({0}));
    }

    EXPECT_THAT(ann.Remove(team, cat), IsRefused("You can't kick a team member when the event runs"));
    Advance(72h);
    ann.Remove(team, cat).Ok();
    EXPECT_THAT(Journey(cat, "GetTeamScore"), IsRefused(NO_TEAM));
}

TEST_F(BackendTeam, BoardsRankByLevelThenBonus) {
    const Client dan = SignUp("dan", 50);
    dan.SetScore("BonusLevelScore", 3).Ok();
    const Json players = cat.Post("/Leaderboard/GetTopPlayersLocal?countryCode=&size=3").Ok();
    EXPECT_THAT(Each(players["userLeaderBoard"], "userId"), ElementsAre("ann", "dan", "bob"));
    // Cat is fourth and so not among the three rows asked for, but her own rank is still reported.
    EXPECT_EQ(players["userStatus"]["sort"], 4);

    const Json row = cat.Post("/Leaderboard/GetTopTeamsGlobal?size=100").Ok()["teamLeaderBoard"].at(0);
    // The score is the sum of the levels, 60 + 50 + 40. Dan has no team and adds nothing, and
    // capacity here equals the three members.
    EXPECT_THAT((std::array{row["sort"], row["capacity"], row["score"]}), ElementsAre(1, 3, 150));
    EXPECT_EQ(cat.Post("/Leaderboard/GetTopTeamsLocal?countryCode=NZ&size=100").body, R"({"teamLeaderBoard":[]})");
}

} // namespace
} // namespace backend::test
