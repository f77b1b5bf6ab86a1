#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "game/events/offer_path_team/team_journey/team_journey_service.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/user_score_service.h"
#include "game/server/services/user_value_service.h"
#include "game/server/transport/user_login_service.h"
#include "game/server/transport/zub_zorph_api.h"
#include "game/server/transport/zub_zorph_services.h"
#include "support/frames.h"
#include "support/peer.h"

using namespace ZubZorphAPI;
using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

/// The client alone, against a port that notes what it is sent.
class Wire : public testing::Test {
protected:
    Wire() {
        Config::Set("server.address", peer.baseUrl);
        QZPlayerPrefs::SetString("UserID", "u1");
        QZPlayerPrefs::SetString("Token", "bearer-secret");
        ZubZorphServices::UserLoginService().loginResult = LoginResult{.entityToken = "bearer-secret"};
    }

    std::string Exchange(const std::function<void()>& call, const std::string& body = "", int status = 200) {
        auto request =
            peer.Answer(fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body));
        call();
        Http::WaitForAnswers();
        RunFrames();
        if (request.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "nothing was sent";
            peer.Release();
        }
        return request.get();
    }

    Peer peer;
};

TEST_F(Wire, RequestsAreSpelledAsTheServerExpects) {
    const DateTime noon = DateTime::Utc(2026, 3, 11, 12);
    const struct {
        std::function<void()> call;
        std::string line;
        std::string body;
    } cases[] = {
        {[] { GetGameData({{"Active", true}, {"DataName", std::optional<std::string>()}}); },
         "GET /api/GameData/GetGameData?Active=True", ""},
        {[] { GetMessagesInfiniteScrolling({}, {}); },
         "GET /api/Message/GetMessagesInfiniteScrolling?after=&pageSize=", ""},
        {[&] { GetMessagesInfiniteScrolling(noon, 5); },
         "GET /api/Message/GetMessagesInfiniteScrolling?after=2026-03-11T12:00:00Z&pageSize=5", ""},
        {[] { GetTeamDetails(7, {TeamUserStatus::Active, TeamUserStatus::Rejected}); },
         "GET /api/Team/GetTeamDetails?teamId=7&teamUserStatuses=1&teamUserStatuses=2", ""},
        {[] { GetTopPlayersLocal({{"countryCode", "A&size=1"}, {"size", 1000}}); },
         "POST /api/Leaderboard/GetTopPlayersLocal?countryCode=A%26size%3D1&size=1000", ""},
        {[] { UpdateAccountInfo({.userId = "u1", .nickName = "Zed"}); }, "PUT /api/User/UpdateAccountInfo",
         R"({"adminToken":0,"userId":"u1","nickName":"Zed"})"},
        {[&] { PayoutUserCurrency({.currencyId = 1, .currencyAmount = 5, .transactionDate = noon}); },
         "PUT /api/Currency/PayOutUserCurrency",
         R"({"currencyId":1,"currencyAmount":5,"transactionDate":"2026-03-11T12:00:00Z","chanelId":0})"},
        {[] {
             ZubZorphServices::UserScoreService().UpdateUserScore(
                 OperationType::Set, {UserScoreType::LastSubmittedLevel, UserScoreType::BonusLevelIndex});
         },
         "PUT /api/UserScore/UpdateUserScore",
         R"({"adminToken":0,"userId":"u1","operationType":1,"scores":[{"key":"LastSubmittedLevel","value":0,"adminChange":false}]})"},
        {[] { ZubZorphServices::UserScoreService().UpdateUserScore(); }, "PUT /api/UserScore/UpdateUserScore",
         R"({"adminToken":0,"userId":"u1","operationType":1,"scores":[{"key":"InAppPurchaseCount","value":0,)"
         R"("adminChange":false},{"key":"LastSubmittedLevel","value":0,"adminChange":false},{"key":"RepeatedLevelIndex",)"
         R"("value":0,"adminChange":false},{"key":"WatchedRewardedAdCount","value":0,"adminChange":false},)"
         R"({"key":"UltimateModeLevelIndex","value":0,"adminChange":false}]})"},
        {[] { RemoveUserRelation({.relatedAccountType = UserRelationType::Apple}); },
         "DELETE /api/UserRelation/RemoveUserRelation", R"({"adminToken":0,"relatedAccountType":2})"},
    };
    for (const auto& [call, line, body] : cases) {
        EXPECT_THAT(Exchange(call), AllOf(StartsWith(line + " HTTP/"), EndsWith("\r\n\r\n" + body),
                                          HasSubstr("Content-Type: application/json\r\nplatform: Linux\r\nversion: "
                                                    "3.4.0\r\nAuthorization: Bearer bearer-secret\r\n")));
    }
}

TEST_F(Wire, EveryKindOfAnswerBecomesAResult) {
    const struct {
        std::string body;
        int status;
        std::optional<int> errorCode;
        std::string customData;
    } cases[] = {
        {"", 200, {}, ""},
        {"true", 200, {}, ""},
        {"false", 200, {}, "false"},
        {"[1, 2]", 200, {}, "[1, 2]"},
        {R"({"TEAMID": 3, "success": false})", 200, {}, ""},
        {R"({"error": {"errorCode": 9, "message": "no"}})", 200, 9, ""},
        {R"({"teamId": 3)", 200, 0, ""},
        {"  ", 200, 0, ""},
        {"null", 200, {}, "null"},
        {R"({"memberCount": 65536})", 200, 0, ""},
        {"not found", 404, 404, ""},
    };
    for (const auto& [body, status, errorCode, customData] : cases) {
        TaskOf<TeamDetailInfo> call;
        Exchange([&] { call = SubmitToTeam(3); }, body, status);
        const TeamDetailInfo result = call.Result();
        EXPECT_EQ(result.error ? std::optional<int>(result.error->errorCode) : std::nullopt, errorCode) << body;
        EXPECT_EQ(result.customData, customData) << body;
    }
}

TEST_F(Wire, AnAnswersDatesAreUtcAndAClaimsErrorListIsNoFailure) {
    TaskOf<GetSystemTimeResult> time;
    Exchange([&] { time = GetSystemTime(); }, R"({"systemTime": "2026-03-11T15:00:00+03:00"})");
    EXPECT_EQ(time.Result().systemTime.ToIsoString(), "2026-03-11T12:00:00Z");

    TaskOf<ClaimAvatarResult> claim;
    Exchange([&] { claim = ClaimAvatar({}); }, R"({"succes": [], "error": [999]})");
    EXPECT_TRUE(claim.Result().Success());
}

TEST_F(Wire, AfterALoginTheClaimsThatTheServerLacksAreSentOnceAndNotWaitedFor) {
    const std::pair<const char*, const char*> cases[] = {{"[201,201,101]", "[201]"}, {"[101]", "[]"}};
    for (const auto& [cached, sent] : cases) {
        SCOPED_TRACE(cached);
        QZPlayerPrefs::SetString("ClaimedAvatars", cached);
        QZPlayerPrefs::SetInt("SelectedAvatar", 101);
        Task sync;
        Exchange([&] { sync = ZubZorphServices::AvatarService().CheckIfClaimedAndSelectedAvatarInfosSynced(); },
                 R"({"availableAvatars": [101], "selectedAvatar": 101})");
        EXPECT_TRUE(sync.IsDone());

        const std::string claim = Exchange([] {}, R"({"succes": [], "error": []})");
        EXPECT_THAT(
            claim, AllOf(StartsWith("POST /api/Avatar/ClaimAvatar"), HasSubstr(fmt::format("\"avatarIds\":{}", sent))));
        EXPECT_FALSE(QZPlayerPrefs::HasKey("ClaimedAvatars"));
    }
}

TEST_F(Wire, BotsWearOnlySeenAvatarsAndNeverTheReservedOneEvenWithoutASeasonPass) {
    const std::vector<int> ids = ZubZorphServices::AvatarService().GetRandomSeenUserAvatarIDs(40);
    ASSERT_EQ(ids.size(), 40u);
    EXPECT_THAT(ids, testing::Each(AllOf(testing::Gt(100), testing::Ne(223))));
}

TEST_F(Wire, AnUnreadableStoredPassEndWithoutASeasonPassIsDroppedAndNotSent) {
    ZubZorphServices::UserLoginService().loginResult->accountInfo = AccountInfo{};
    QZPlayerPrefs::SetString("ZudOrivExpireDate", "not a date");
    ZubZorphServices::UserValueService().CheckZudOrivExpireDate();
    RunFrames();
    EXPECT_FALSE(QZPlayerPrefs::HasKey("ZudOrivExpireDate"));
    EXPECT_THAT(GameActivityHistory::ActivityHistory(), Not(HasSubstr("UpdateUserValue")));
}

TEST_F(Wire, AJourneyAnswerKeepsItsGiftThresholds) {
    TaskOf<TeamJourney::UpdateUserScoreResult> score;
    Exchange(
        [&] { score = UpdateTeamJourneyUserScore({}); },
        R"({"totalTeamScore": 12, "scoreRange": {"id": 3, "firstScore": 9, "secondScore": 27, "thirdScore": 45}})");
    const auto range = score.Result().scoreRange;
    ASSERT_TRUE(range);
    EXPECT_EQ(std::tuple(range->id, range->firstScore, range->secondScore, range->thirdScore),
              std::tuple(3, 9, 27, 45));
}

TEST_F(Wire, CallsAreRefusedOnTheDeviceWithoutASessionOrANetwork) {
    ZubZorphServices::UserLoginService().loginResult.reset();
    EXPECT_EQ(GetAccountInfo().Result().error->errorCode, 401);
    Device::OverrideReachability(false);
    EXPECT_EQ(UserLogin({}).Result().error->errorCode, 503);
    EXPECT_EQ(GameActivityHistory::ActivityHistory(), "");
}

TEST_F(Wire, NoSecretReachesTheLogOrTheHistory) {
    Object listener;
    std::string logged;
    Log::Listen(&listener, [&](LogLevel, const std::string& line) { logged += line; });
    Exchange([] { AddUserNotificationPushToken({.token = "push-secret"}); });
    Exchange([] { UserLogin({.userPassword = "password-secret"}); },
             R"({"entityToken": "new-secret", "userScore": 3})");
    Exchange([] { UserLogin({}); }, R"({"entityToken": "cut-secret)");

    EXPECT_THAT(logged + GameActivityHistory::ActivityHistory(),
                AllOf(HasSubstr("JSON Parse error"), HasSubstr("PushToken"), Not(HasSubstr("-secret"))));
}

} // namespace
