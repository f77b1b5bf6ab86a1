/*
 * Checks the client's server layer from a service or API call down to the bytes on a local port,
 * and back to the parsed result. The fixture signs a player in and points the client at a peer;
 * Exchange scripts one answer, runs a call and returns the raw request. Where nothing may be sent,
 * a test compares the activity history before and after instead. Services, preferences and the
 * login result are shared, so each table row first sets the state it depends on, and the order of
 * steps matters.
 */
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/http.h"
#include "engine/platform/preferences.h"
#include "game/events/offer_path_team/team_journey/team_journey_service.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/account_info_service.h"
#include "game/server/services/avatar_service.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_score_service.h"
#include "game/server/services/user_value_service.h"
#include "game/server/services/zud_oriv_service.h"
#include "game/server/transport/local_data.h"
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
    // The session lives in two places: the login result decides whether a call may be made at all,
    // while the Authorization header is filled from the stored Token. Both are needed for a
    // request to go out as a signed-in one.
    Wire() {
        Config::Set("server.address", peer.baseUrl);
        QZPlayerPrefs::SetString("UserID", "u1");
        QZPlayerPrefs::SetString("Token", "bearer-secret");
        ZubZorphServices::UserLoginService().loginResult = LoginResult{.entityToken = "bearer-secret"};
    }

    // Returns the whole request as text, headers and body. With an empty call it catches a request
    // that earlier work has started but that has not been answered yet.
    std::string Exchange(const std::function<void()>& call, const std::string& body = "", int status = 200) {
        // The answer is set up before the call runs, so that the request finds it waiting.
        // Content-Length is the body's size in bytes, so a broken JSON body still arrives as a
        // complete HTTP answer.
        auto request =
            peer.Answer(fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body));
        try {
            call();
        } catch (const std::exception& error) {
            // The port still waits for a client, which would hold the test for ever.
            ADD_FAILURE() << "the call threw: " << error.what();
            peer.Release();
            return request.get();
        }
        // The answers come in first; the frames then let the waiting tasks go on, so a caller can
        // read its result as soon as Exchange returns.
        Http::WaitForAnswers();
        RunFrames();
        if (request.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "nothing was sent";
            // Without this the get below would wait for ever for a request that never comes.
            peer.Release();
        }
        return request.get();
    }

    Peer peer;
};

TEST_F(Wire, RequestsAreSpelledAsTheServerExpects) {
    // A fixed UTC time, so that the dates below can be written out in full.
    const DateTime noon = DateTime::Utc(2026, 3, 11, 12);
    // A missing entry in a parameter map is left out of the query, while a missing typed parameter
    // stays with an empty value, as in after=&pageSize=. Lists repeat their key, True has a
    // capital, and values are escaped so that "A&size=1" cannot add a parameter. In these JSON
    // bodies unset optional fields are dropped, but plain numbers are written even when 0.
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
             // Two scores are asked for but only LastSubmittedLevel appears in the body:
             // BonusLevelIndex is not among the scores sent. The next case, without a list, sends
             // the five that are.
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
        {[] { GetUserScore({UserScoreType::LastSubmittedLevel, UserScoreType::BonusLevelScore}); },
         "GET /api/UserScore/GetUserScore?scoreTypes=8&scoreTypes=14", ""},
        {[] { GetLifeRequestDetail({3, 5}); },
         "GET /api/UserLife/GetLifeRequestDetail?userLifeRequestIds=3&userLifeRequestIds=5", ""},
        {[] { ConsumeUserInventory({{"addUserCurrencyID", 42}}); },
         "GET /api/Currency/ConsumeUserInventory?addUserCurrencyID=42", ""},
        {[] { CreateAccount({.userId = "u1"}); }, "POST /api/Account/CreateAccount",
         R"({"userId":"u1","avatarId":0,"forceCreateAccount":false})"},
        {[] { RemoveUserRelation({.relatedAccountType = UserRelationType::Apple}); },
         "DELETE /api/UserRelation/RemoveUserRelation", R"({"adminToken":0,"relatedAccountType":2})"},
    };
    // Each names the save that it comes from, and the commit of it that it reflects: none is counted before a login.
    const std::string headers = fmt::format("Content-Type: application/json\r\nplatform: Linux\r\nversion: 3.4.0\r\n"
                                            "Save-Id: {}\r\nSave-Count: 0\r\nAuthorization: Bearer bearer-secret\r\n",
                                            Preferences::SaveId());
    for (const auto& [call, line, body] : cases) {
        // The text after the line proves that no further query follows, and the ending proves that
        // nothing comes after the body, or that there is none. The headers must stand together in
        // this order.
        EXPECT_THAT(Exchange(call),
                    AllOf(StartsWith(line + " HTTP/"), EndsWith("\r\n\r\n" + body), HasSubstr(headers)));
    }
}

TEST_F(Wire, EveryKindOfAnswerBecomesAResult) {
    // An empty body and true are plain successes. Other JSON that is not an object, such as false,
    // null or a list, is handed on unparsed in customData. Code 0 marks a body that could not be
    // read: cut short, blank, or with a memberCount of 65536, one more than 16 bits hold. A failed
    // status becomes the code itself, and "success": false alone is no error.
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
        // Declared outside the lambda, because the result is read only after Exchange has
        // delivered the answer.
        TaskOf<TeamDetailInfo> call;
        Exchange([&] { call = SubmitToTeam(3); }, body, status);
        const TeamDetailInfo result = call.Result();
        EXPECT_EQ(result.error ? std::optional<int>(result.error->errorCode) : std::nullopt, errorCode) << body;
        EXPECT_EQ(result.customData, customData) << body;
    }
}

// The answer spells RelatedUserId in another case than the field relateduserId, and must still
// fill it.
TEST_F(Wire, ASocialAccountsOwnerComesWithTheWholeLoginAndItsLinksWhateverTheirCase) {
    TaskOf<UserAccountControlResult> call;
    Exchange([&] { call = UserAccountControl({.relatedAccountType = UserRelationType::Google}); },
             R"({"entityToken": "t", "accountInfo": {"userId": "u2", "relatedAccounts": [{"accountType": 1,)"
             R"( "RelatedUserId": "g7"}]}, "userRelation": [{"relatedAccountType": 1, "relatedAccountId": "g7"}],)"
             R"( "userName": "u2", "password": "p", "success": true})");
    const UserAccountControlResult result = call.Result();
    ASSERT_FALSE(result.error);
    EXPECT_EQ(result.entityToken, "t");
    ASSERT_TRUE(result.accountInfo);
    // The size is asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(result.accountInfo->relatedAccounts.size(), 1);
    EXPECT_EQ(result.accountInfo->relatedAccounts[0].relateduserId, "g7");
    ASSERT_EQ(result.userRelation.size(), 1);
    EXPECT_EQ(result.userRelation[0].relatedAccountType, UserRelationType::Google);
    EXPECT_EQ(result.userName, "u2");
    EXPECT_EQ(result.password, "p");
    EXPECT_TRUE(result.success);
}

TEST_F(Wire, ALoginWithAScoreKindOutsideItsWidthCannotBeRead) {
    // The kind is read as an unsigned 16-bit number, so 65535 is the last that fits. One number
    // out of range discards the whole answer: the token, though well formed, comes back empty.
    for (const auto& [scoreTypeId, isRead] : {std::pair{"65535", true}, {"65536", false}, {"-1", false}}) {
        TaskOf<LoginResult> call;
        Exchange(
            [&] { call = UserLogin({}); },
            fmt::format(R"({{"entityToken": "t", "userScore": [{{"scoreTypeId": {}, "score": 2}}]}})", scoreTypeId));
        const LoginResult result = call.Result();
        EXPECT_EQ(!result.error, isRead) << scoreTypeId;
        EXPECT_EQ(result.entityToken, isRead ? "t" : "") << scoreTypeId;
    }
}

TEST_F(Wire, AnAnswersDatesAreUtcAndAClaimsErrorListIsNoFailure) {
    TaskOf<GetSystemTimeResult> time;
    // 15:00 at an offset of three hours is 12:00 UTC; the offset is applied, not dropped.
    Exchange([&] { time = GetSystemTime(); }, R"({"systemTime": "2026-03-11T15:00:00+03:00"})");
    EXPECT_EQ(time.Result().systemTime.ToIsoString(), "2026-03-11T12:00:00Z");

    TaskOf<ClaimAvatarResult> claim;
    // Here "error" is a list of avatars and not an error object, so it must not be taken for a
    // failed call.
    Exchange([&] { claim = ClaimAvatar({}); }, R"({"succes": [], "error": [999]})");
    EXPECT_TRUE(claim.Result().Success());
}

TEST_F(Wire, AfterALoginTheClaimsThatTheServerLacksAreSentOnceAndNotWaitedFor) {
    // What is sent is the cached list without repeats and without what the server already has:
    // [201,201,101] less 101 leaves [201]. When nothing is left, the claim still goes out with an
    // empty list.
    const std::pair<const char*, const char*> cases[] = {{"[201,201,101]", "[201]"}, {"[101]", "[]"}};
    for (const auto& [cached, sent] : cases) {
        SCOPED_TRACE(cached);
        QZPlayerPrefs::SetString("ClaimedAvatars", cached);
        // Equal to the server's selection, so that no SelectAvatar request gets in the way of the
        // claim.
        QZPlayerPrefs::SetInt("SelectedAvatar", 101);
        Task sync;
        Exchange([&] { sync = ZubZorphServices::AvatarService().CheckIfClaimedAndSelectedAvatarInfosSynced(); },
                 R"({"availableAvatars": [101], "selectedAvatar": 101})");
        // The task is finished although the claim has not been answered yet; a login must not wait
        // for it.
        EXPECT_TRUE(sync.IsDone());

        // The claim was started by the sync above, so nothing needs calling here: the exchange
        // only receives it and answers.
        const std::string claim = Exchange([] {}, R"({"succes": [], "error": []})");
        EXPECT_THAT(
            claim, AllOf(StartsWith("POST /api/Avatar/ClaimAvatar"), HasSubstr(fmt::format("\"avatarIds\":{}", sent))));
        // The cache must be gone after the claim, or the same avatars would be claimed again at
        // the next login.
        EXPECT_FALSE(QZPlayerPrefs::HasKey("ClaimedAvatars"));
    }
}

TEST_F(Wire, AfterALoginTheSelectionIsSentOnlyWhenOwnedAndElseTakenFromTheServer) {
    // A selection the account does not own, 205, gives way to the server's 101, but stays when the
    // server names 0, meaning none. With nothing stored the server's choice is taken. Only an
    // owned choice that differs from the server's, 102 against 101, is kept and sent.
    const struct {
        std::optional<int> selectedHere;
        std::string answer;
        std::optional<int> selected;
        bool sent;
    } cases[] = {
        {205, R"({"availableAvatars": [101], "selectedAvatar": 101})", 101, false},
        {205, R"({"availableAvatars": [101], "selectedAvatar": 0})", 205, false},
        {std::nullopt, R"({"availableAvatars": [101, 102], "selectedAvatar": 102})", 102, false},
        {102, R"({"availableAvatars": [101, 102], "selectedAvatar": 101})", 102, true},
    };
    for (const auto& [selectedHere, answer, selected, sent] : cases) {
        SCOPED_TRACE(answer);
        selectedHere ? QZPlayerPrefs::SetInt("SelectedAvatar", *selectedHere)
                     : QZPlayerPrefs::DeleteKey("SelectedAvatar");
        Exchange([] { ZubZorphServices::AvatarService().CheckIfClaimedAndSelectedAvatarInfosSynced(); }, answer);
        EXPECT_EQ(QZPlayerPrefs::GetInt("SelectedAvatar"), selected.value());
        // Read after the exchange, so that the request for the avatars is already in it and only a
        // later one would change it.
        const std::string history = GameActivityHistory::ActivityHistory();
        if (sent) {
            EXPECT_THAT(Exchange([] {}),
                        AllOf(StartsWith("POST /api/Avatar/SelectAvatar"), HasSubstr(R"("avatarId":102)")));
        } else {
            // Gives a request that is wrongly put off to a later frame the chance to show up in
            // the history.
            RunFrames();
            EXPECT_EQ(GameActivityHistory::ActivityHistory(), history);
        }
    }
}

TEST_F(Wire, TheServersScoresComeBackRoundedToEvenUnderTheirNamesAndTheLevelModeIsWorkedOutAgain) {
    QZPlayerPrefs::SetInt("LevelIndexType", 2);
    // Halves go to the even neighbour: 41.5 becomes 42, 40.5 becomes 40 and -2.5 becomes -2, where
    // rounding away from zero would give 41 and -3. The unknown kind 99 is kept under its number
    // as the key.
    ZubZorphServices::UserScoreService().OverrideUserScores({{.scoreTypeId = 8, .score = 41.5f},
                                                             {.scoreTypeId = 9, .score = 40.5f},
                                                             {.scoreTypeId = 12, .score = -2.5f},
                                                             {.scoreTypeId = 99, .score = 3}},
                                                            false);
    EXPECT_EQ(std::tuple(QZPlayerPrefs::GetInt("LastSubmittedLevel"), QZPlayerPrefs::GetInt("RepeatedLevelIndex"),
                         QZPlayerPrefs::GetInt("UltimateModeLevelIndex"), QZPlayerPrefs::GetInt("99")),
              std::tuple(42, 40, -2, 3));
    // The stored level mode is dropped, because it was worked out from the scores that have just
    // been replaced.
    EXPECT_FALSE(QZPlayerPrefs::HasKey("LevelIndexType"));
}

TEST_F(Wire, BotsWearOnlySeenAvatarsAndNeverTheReservedOneEvenWithoutASeasonPass) {
    // The choice is random, so forty are drawn to make a forbidden one likely to show.
    const std::vector<int> ids = ZubZorphServices::AvatarService().GetRandomSeenUserAvatarIDs(40);
    // Has to come first, because the check on each element would also pass for an empty list.
    ASSERT_EQ(ids.size(), 40u);
    EXPECT_THAT(ids, testing::Each(AllOf(testing::Gt(100), testing::Ne(223))));
}

TEST_F(Wire, ThePassEndIsSentAfterALoginOnlyWhenTheAccountHoldsAnotherAndAnUnforcedUpdateWaitsItsTurn) {
    const DateTime end = DateTime::Utc(2025, 3, 31, 8);
    // Nothing stored means nothing to send, whatever the account holds. Otherwise any difference
    // counts, down to a single second, and so does an account that has no date at all.
    const struct {
        std::optional<std::string> stored;
        std::optional<DateTime> account;
        bool sent;
    } cases[] = {
        {std::nullopt, end, false},
        {"2025-03-31T08:00:00Z", end, false},
        {"2025-03-31T08:00:00Z", std::nullopt, true},
        {"2025-03-31T08:00:00Z", end.AddSeconds(1), true},
    };
    auto& service = ZubZorphServices::UserValueService();
    for (const auto& [stored, account, sent] : cases) {
        SCOPED_TRACE(stored.value_or("none") + (account ? " " + account->ToIsoString() : " none"));
        stored ? QZPlayerPrefs::SetString("ZudOrivExpireDate", *stored) : QZPlayerPrefs::DeleteKey("ZudOrivExpireDate");
        ZubZorphServices::UserLoginService().loginResult->accountInfo = AccountInfo{.zudOrivExpireDate = account};
        const std::string history = GameActivityHistory::ActivityHistory();
        if (!sent) {
            service.CheckZudOrivExpireDate();
            RunFrames();
            EXPECT_EQ(GameActivityHistory::ActivityHistory(), history);
            continue;
        }
        UpdateUserValueResult refused;
        EXPECT_THAT(Exchange([&] {
                        service.CheckZudOrivExpireDate();
                        // The check above has just started an update, so this unforced one is
                        // refused on the spot; its result is there without waiting for an answer.
                        refused = service.UpdateUserValue(false).Result();
                        // The refusal itself sets the mode to Fail, even though the first update
                        // is still under way.
                        EXPECT_EQ(service.GetSyncMode(), SyncMode::Fail);
                    }),
                    AllOf(StartsWith("PUT /api/UserValue/UpdateUserValue"),
                          EndsWith(R"(,"userValueType":0,"dataValue":"2025-03-31T08:00:00Z","updateDate":null}])")));
        ASSERT_TRUE(refused.error);
        EXPECT_EQ(refused.error->message, "There is an update going on right now.");
        EXPECT_FALSE(refused.success);
    }
}

TEST_F(Wire, AnUnreadableStoredPassEndWithoutASeasonPassIsDroppedAndNotSent) {
    ZubZorphServices::UserLoginService().loginResult->accountInfo = AccountInfo{};
    // The account has no end date either, so a readable value here would be sent. One that cannot
    // be read is deleted instead, and so is not tried again after the next login.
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
    // The range is optional in the result, so its presence is asserted before it is read.
    ASSERT_TRUE(range);
    EXPECT_EQ(std::tuple(range->id, range->firstScore, range->secondScore, range->thirdScore),
              std::tuple(3, 9, 27, 45));
}

TEST_F(Wire, ALeagueTeamsScoresAreReadWhateverTheCaseOfTheirName) {
    TaskOf<ZudOriv::ZudOrivRaceGetTeamScoreResult> scores;
    // "UserScores" starts with a capital, unlike the field it fills. The score of 70000 also shows
    // that this field is wider than 16 bits, unlike the journey score.
    Exchange([&] { scores = GetZudOrivMastersLeagueTeamScores({}); },
             R"({"zudOrivRaceId": 4, "UserScores": [{"userId": "u2", "userScore": 70000, "claimGift": true}]})");
    const auto result = scores.Result();
    ASSERT_EQ(result.userScores.size(), 1u);
    EXPECT_EQ(std::tie(result.userScores[0].userId, result.userScores[0].userScore), std::tuple("u2", 70000));
}

TEST_F(Wire, AJourneyScoreBeyondSixteenBitsCannotBeReadAndAMembersPassNeedsADateAhead) {
    // The score is read as a signed 16-bit number, from -32768 to 32767. One step beyond makes the
    // whole answer unreadable, so the team's total falls back to 0 although 12 would have fitted.
    for (const auto& [score, isRead] : {std::pair{"32767", true}, {"32768", false}, {"-32768", true}}) {
        TaskOf<TeamJourney::UpdateUserScoreResult> call;
        Exchange([&] { call = UpdateTeamJourneyUserScore({}); },
                 fmt::format(R"({{"userScore": {}, "totalTeamScore": 12}})", score));
        const auto result = call.Result();
        EXPECT_EQ(!result.error, isRead) << score;
        EXPECT_EQ(result.totalTeamScore, isRead ? 12 : 0) << score;
    }

    // Taken from the time service and not from the device's clock, with an hour's distance on both
    // sides so that the time the test takes does not matter.
    const DateTime now = ZubZorphServices::TimeService().SystemTime();
    for (const auto& [expireDate, hasPass] : {std::pair<std::string, bool>{"", false},
                                              {(now - TimeSpan::FromHours(1)).ToIsoString(), false},
                                              {(now + TimeSpan::FromHours(1)).ToIsoString(), true}}) {
        EXPECT_EQ(TeamJourney::UserScore{.zudOrivExpireDate = expireDate}.HasZudOriv(), hasPass) << expireDate;
    }
    // The fixture signed in u1, so only that row is the player's own.
    EXPECT_TRUE(TeamJourney::UserScore{.userId = "u1"}.IsCurrentPlayer());
    EXPECT_FALSE(TeamJourney::UserScore{.userId = "u2"}.IsCurrentPlayer());
}

TEST_F(Wire, AFailedNicknameChangeBringsBackTheAccountsNameAndASecondChangeIsRefusedMeanwhile) {
    // The name that the account is known to have; it is what the failed change must bring back.
    ZubZorphServices::UserLoginService().loginResult->accountInfo = AccountInfo{.nickName = "Held"};
    AccountInfoService& service = ZubZorphServices::AccountInfoService();
    TaskOf<AccountInfo> change;
    AccountInfo refused;
    const std::string sent = Exchange(
        [&] {
            change = service.UpdateAccountInfo("Typed");
            // Runs while the first change is still waiting for its answer. The refusal needs no
            // answer of its own, so its result can be read at once.
            refused = service.UpdateAccountInfo("Other").Result();
        },
        R"({"error": {"errorCode": 5, "message": "no"}})");
    RunFrames();

    EXPECT_THAT(sent, HasSubstr(fmt::format(R"("nickName":"Typed","countryCode":"{}","language":"{}")",
                                            LocalData::CountryCode(), LocalData::Language())));
    ASSERT_TRUE(refused.error);
    // A refusal made on the device carries code 0, unlike the 5 that the server returns for the
    // first change.
    EXPECT_EQ(std::tuple(refused.error->errorCode, refused.error->message),
              std::tuple(std::int64_t{0}, std::string("There is already an ongoing UpdateAccountInfo request.")));
    ASSERT_TRUE(change.IsDone());
    EXPECT_FALSE(change.Result().Success());
    EXPECT_EQ(service.GetSyncMode(), SyncMode::Fail);
    // The typed name has been undone in the preferences, yet the mark that the name was changed
    // stays set.
    EXPECT_EQ(QZPlayerPrefs::GetString("UserName"), "Held");
    EXPECT_TRUE(QZPlayerPrefs::GetBool("IsUserNameChanged"));
}

TEST_F(Wire, ThePushTokenIsSentOnlyWhenTheAccountHoldsAnotherOne) {
    // An absent token differs from an empty one: a device without a token still tells an account
    // that has none recorded, but stays silent once the account holds the empty string. Otherwise
    // equal tokens are not sent again.
    const struct {
        std::string device;
        std::optional<std::string> account;
        bool sent;
    } cases[] = {{"", std::nullopt, true}, {"", "", false}, {"tok", "old", true}, {"tok", "tok", false}};
    for (const auto& [device, account, sent] : cases) {
        SCOPED_TRACE(device + "/" + account.value_or("absent"));
        const std::string history = GameActivityHistory::ActivityHistory();
        QZPlayerPrefs::SetString("PushToken", device);
        ZubZorphServices::UserLoginService().loginResult->accountInfo = AccountInfo{.pushToken = account};
        if (sent) {
            EXPECT_THAT(Exchange([] { ZubZorphServices::AccountInfoService().CheckPushToken(); }),
                        AllOf(StartsWith("POST /api/User/AddUserNotificationPushToken"),
                              EndsWith(fmt::format(R"({{"token":"{}"}})", device))));
            // After sending, the login's copy takes over the new token, so the next check finds
            // them equal and sends nothing.
            EXPECT_EQ(ZubZorphServices::UserLoginService().loginResult->accountInfo->pushToken, device);
        } else {
            ZubZorphServices::AccountInfoService().CheckPushToken();
            RunFrames();
            EXPECT_EQ(GameActivityHistory::ActivityHistory(), history);
        }
    }
}

TEST_F(Wire, TeamStatsAreAskedWithoutWaitingForTheAnswer) {
    Task asked;
    EXPECT_THAT(Exchange([&] {
                    asked = ZubZorphServices::TeamStatsService().GetTeamStats(7, Models::TeamStatsType::Help, true);
                    // Checked inside the call, before Exchange collects the answer; afterwards the
                    // task would be done in either case.
                    EXPECT_TRUE(asked.IsDone()) << "done while the answer is still to come";
                }),
                StartsWith("GET /api/TeamStats/GetTeamStats HTTP/"));
}

TEST_F(Wire, AJourneyCallWithoutItsEventFailsWithoutBeingSent) {
    auto& service = ZubZorphServices::TeamJourneyService();
    // The test sets up no journey event, and the failure is there at once. The call returns a
    // failed result instead of throwing, and the service goes to Fail as it would after a failed
    // request.
    const TeamJourney::GetTeamScoreResult result = service.GetTeamScore(7).Result();
    EXPECT_FALSE(result.Success());
    EXPECT_EQ(service.GetSyncMode(), SyncMode::Fail);
    EXPECT_THAT(GameActivityHistory::ActivityHistory(), Not(HasSubstr("TeamJourney")));
}

TEST_F(Wire, APassRewardIsClaimedByItsBareIdAndTheBadgeCountsOnlyAReadableNumber) {
    auto& pass = ZubZorphServices::ZudOrivService();
    // The body is the number 42 by itself, with no object or field name around it.
    EXPECT_THAT(Exchange([&] { pass.ClaimZudOrivReward(42); }),
                AllOf(StartsWith("POST /api/ZudOriv/ClaimZudOrivReward"), EndsWith("\r\n\r\n42")));

    // A failed request still finishes its task with a count of 0, so callers of the badge must
    // look at the sync mode to tell a failure from nothing to claim.
    const struct {
        std::string body;
        int status;
        int count;
        SyncMode mode;
    } cases[] = {{"3", 200, 3, SyncMode::Success}, {"", 500, 0, SyncMode::Fail}};
    for (const auto& [body, status, count, mode] : cases) {
        TaskOf<int> claimable;
        Exchange([&] { claimable = pass.GetZudOrivClaimableRewardCount(); }, body, status);
        ASSERT_TRUE(claimable.IsDone()) << body;
        EXPECT_EQ(claimable.Result(), count) << body;
        EXPECT_EQ(pass.GetSyncMode(), mode) << body;
    }

    Object listener;
    int announced = 0;
    pass.OnAnyPurchaseRewardUpdated.Subscribe(&listener, [&](const auto&) { ++announced; });
    ZudOriv::ZudOrivRewardInfo reward;
    reward.zudOrivPurchaseId = 7;
    EXPECT_FALSE(pass.IsPurchaseRewardActive(reward));
    // The same purchase is given twice but announced once: the first entry makes it active, and
    // the second then has nothing to change.
    pass.TryToUpdateRewards({reward, reward});
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(pass.IsPurchaseRewardActive(reward));
}

TEST_F(Wire, ANewAccountSendsTheDevicesIdentityAndTheServersRelationsBecomeTheStoredLinks) {
    auto& login = ZubZorphServices::UserLoginService();
    QZPlayerPrefs::SetInt("SelectedAvatar", 105);
    TaskOf<LoginResult> created;
    // The user ID and the avatar come from the preferences. With no address known, the e-mail
    // field holds the literal word "empty".
    const std::string sent = Exchange(
        [&] { created = login.CreateAccount(false); },
        R"({"entityToken": "t", "accountInfo": {}, "userRelation": [{"relatedAccountType": 0, "relatedAccountId": "fb1"}]})");
    EXPECT_THAT(sent, AllOf(StartsWith("POST /api/Account/CreateAccount"), HasSubstr(R"("userId":"u1")"),
                            HasSubstr(R"("avatarId":105)"), HasSubstr(R"("email":"empty")")));
    ASSERT_TRUE(created.IsDone());
    EXPECT_TRUE(created.Result().Success());
    const auto facebook = LocalData::SocialLogin(UserRelationType::Facebook);
    ASSERT_TRUE(facebook);
    // The relation brings only the ID; the token is empty, because the server's list carries none.
    EXPECT_EQ(std::tuple(facebook->isLinked, facebook->userID, facebook->token),
              std::tuple(true, std::string("fb1"), std::string()));

    // An empty list counts as the full truth about the links: Facebook is no longer linked. Its
    // stored record is kept all the same, so having a record does not mean being linked.
    Exchange([&] { login.UserLogin(std::nullopt); }, R"({"entityToken": "t", "accountInfo": {}, "userRelation": []})");
    EXPECT_FALSE(login.IsFacebookLinked()) << "a relation the server no longer lists";
    EXPECT_TRUE(LocalData::SocialLogin(UserRelationType::Facebook));
}

TEST_F(Wire, TheDevicesIdentityIsMadeAgainWhenInvalidAndItsNameAndRelationsAreToldAsStored) {
    // Counts as an invalid ID. Asking for the ID makes a new one and stores it, so later calls get
    // the same one.
    QZPlayerPrefs::SetString("UserID", "0-00-0");
    const std::string made = LocalData::UserId().Result();
    EXPECT_NE(made, "0-00-0");
    EXPECT_EQ(QZPlayerPrefs::GetString("UserID"), made);
    // The same user gives two different passwords, so login data cannot be compared for equality.
    EXPECT_NE(LocalData::LoginDataFor(made).userPassword, LocalData::LoginDataFor(made).userPassword) << "salted anew";

    QZPlayerPrefs::SetString("UserName", "");
    // Reading the name has a side effect: an empty one is replaced by the default, which is also
    // stored.
    EXPECT_EQ(LocalData::NickName(), "Player");
    EXPECT_EQ(QZPlayerPrefs::GetString("UserName"), "Player");

    Object listener;
    std::vector<std::pair<UserRelationType, bool>> told;
    ZubZorphServices::UserLoginService().OnUserRelationStateChanged.Subscribe(
        &listener, [&](UserRelationType type, bool state) { told.emplace_back(type, state); });
    // Storing a login tells the listeners too, but not simply what isLinked holds: Facebook is
    // told as true and Apple as false, though both are stored as not linked.
    LocalData::SetSocialLogin(UserRelationType::Facebook, SocialLoginData{.isLinked = false, .userID = "fb"});
    LocalData::SetSocialLogin(UserRelationType::Apple, SocialLoginData{.isLinked = false, .userID = "ap"});
    LocalData::UpdateUserRelationState(UserRelationType::Google, true);
    EXPECT_THAT(told, testing::ElementsAre(std::pair(UserRelationType::Facebook, true),
                                           std::pair(UserRelationType::Apple, false),
                                           std::pair(UserRelationType::Google, true)));
}

TEST_F(Wire, CallsAreRefusedOnTheDeviceWithoutASessionOrANetwork) {
    // Without a login result the call ends on the device with 401, so the error is there at once.
    ZubZorphServices::UserLoginService().loginResult.reset();
    EXPECT_EQ(GetAccountInfo().Result().error->errorCode, 401);
    // A login needs no session, so it gets past the first check and is refused with 503 for the
    // missing network.
    Device::OverrideReachability(false);
    EXPECT_EQ(UserLogin({}).Result().error->errorCode, 503);
    // Refused calls leave no entry, which is what lets other tests use the history as proof that
    // nothing was sent.
    EXPECT_EQ(GameActivityHistory::ActivityHistory(), "");
}

TEST_F(Wire, APrivateCallLeavesItsBodyOutOfTheHistoryAndAnEmptyTokenIsStillSent) {
    // Only the stored token is emptied; the login result still counts as a session, so the header
    // goes out with nothing after "Bearer ".
    QZPlayerPrefs::SetString("Token", "");
    EXPECT_THAT(Exchange([] { UpdateUserData(R"([{"dataType":5}])"); }),
                AllOf(HasSubstr("\r\nAuthorization: Bearer \r\n"), EndsWith(R"([{"dataType":5}])")));
    Exchange([] { CreateTeam({.teamName = "Otters"}); });
    const std::string history = GameActivityHistory::ActivityHistory();
    // The private call is noted by its path alone, ending in a line break, while CreateTeam is
    // noted together with its body.
    EXPECT_THAT(history, AllOf(HasSubstr("APICall:/UserData/UpdateUserData\n"), Not(HasSubstr("dataType")),
                               HasSubstr(R"(APICall:/Team/CreateTeam:{"adminToken":0,"teamName":"Otters",)")));
}

TEST_F(Wire, NoSecretReachesTheLogOrTheHistory) {
    Object listener;
    std::string logged;
    Log::Listen(&listener, [&](LogLevel, const std::string& line) { logged += line; });
    // Every secret here ends in "-secret", as does the fixture's bearer token, so that one check
    // at the end covers them all.
    Exchange([] { AddUserNotificationPushToken({.token = "push-secret"}); });
    // A secret in the request and one in the answer. The number where a list of scores belongs
    // makes parsing fail, and the report of that must not quote the token.
    Exchange([] { UserLogin({.userPassword = "password-secret"}); },
             R"({"entityToken": "new-secret", "userScore": 3})");
    // The answer breaks off inside the token's string, so parsing fails at another point.
    Exchange([] { UserLogin({}); }, R"({"entityToken": "cut-secret)");

    // The first two parts prove that parsing errors were logged and that the push token call was
    // noted; without them the last part would also pass on empty text.
    EXPECT_THAT(logged + GameActivityHistory::ActivityHistory(),
                AllOf(HasSubstr("JSON Parse error"), HasSubstr("PushToken"), Not(HasSubstr("-secret"))));
}

TEST_F(Wire, TheSignedInPlayerIsFoundInTheirTeamAndAConvertedTeamLeavesTheRestAtItsDefaults) {
    Models::TeamDetailInfo team;
    // At first the team holds only another user, so both lookups return nothing rather than a
    // default type.
    team.users = {{.userId = "u2", .userType = Models::UserType::TeamOwner}};
    EXPECT_FALSE(team.GetCurrentUserPreviewInfo());
    EXPECT_FALSE(team.GetCurrentUserType());
    team.users.push_back({.userId = "u1", .userType = Models::UserType::CoFounder});
    EXPECT_EQ(team.GetCurrentUserType(), Models::UserType::CoFounder);

    // The fields have values other than their defaults, so that one lost in the conversion can be
    // told from one carried over.
    const Models::TeamInfo found{.teamId = 7,
                                 .teamName = "Zorbs",
                                 .memberCount = 12,
                                 .description = "d",
                                 .language = "en",
                                 .teamScore = 900,
                                 .teamAvatar = 3,
                                 .countryCode = "TR",
                                 .maxMemberCount = 50,
                                 .requiredMinLevel = 20,
                                 .teamActivityScore = 1.5f,
                                 .teamType = Models::AttendType::ApprovalRequired,
                                 .userId = "u9"};
    const Models::TeamDetailInfo detail = Models::ToTeamDetailInfo(found);
    EXPECT_EQ(std::tie(detail.teamId, detail.teamName, detail.description, detail.memberCount, detail.teamScore,
                       detail.teamAvatar, detail.requiredMinLevel),
              std::tuple(7, "Zorbs", "d", 12, 900u, 3, 20));
    EXPECT_EQ(detail.teamActivityScore, 1.5f);
    EXPECT_EQ(detail.waitingUserCount, 0);
    // Not every field is carried over: the country is left empty, and the approval rule stays at
    // its default even though the source requires approval.
    EXPECT_EQ(detail.countryCode, "");
    EXPECT_EQ(detail.attendType, Models::AttendType::NoApprovalRequired);
    // The way back starts from the reduced form, so what the first step dropped stays lost: a
    // round trip does not give the original team.
    const Models::TeamInfo back = Models::ToTeamInfo(detail);
    EXPECT_EQ(std::tie(back.teamId, back.teamName, back.memberCount, back.teamScore), std::tuple(7, "Zorbs", 12, 900u));
    EXPECT_EQ(std::tie(back.countryCode, back.language, back.userId), std::tuple("", "", ""));
    EXPECT_EQ(back.maxMemberCount, 0);
}

TEST_F(Wire, OnlyTheTeamsOwnMessagesAndTheSystemsShowAndOnlyTheFormerAreThePlayers) {
    using enum Models::MessageContentType;
    // System messages show even without a team, but are not the player's own even when they bear
    // the player's ID. Among user messages the sender's ID decides. The remaining kinds are
    // neither shown nor the player's own.
    const struct {
        Models::MessageContentType type;
        std::string from;
        bool isAvailable;
        bool isOwn;
    } cases[] = {
        {CampaignMessages, "u1", false, false}, {SystemMessages, "u1", true, false},
        {LifeMessages, "u1", false, false},     {ZudOrivRewardMessages, "u1", false, false},
        {UserMessages, "u2", false, false},     {UserMessages, "u1", false, true},
    };
    for (const auto& [type, from, isAvailable, isOwn] : cases) {
        Models::MessageInfo message;
        message.fromUserId = from;
        message.messageContentType = type;
        // Without a team, the player receives no team chat.
        EXPECT_EQ(message.IsAvailable(), isAvailable) << EnumName(type);
        EXPECT_EQ(message.FromCurrentUser(), isOwn) << EnumName(type) << " from " << from;
    }
}

TEST_F(Wire, LeaderboardRowsKnowTheirRankTheirPassAndWhetherThePlayersTeamIsAmongThem) {
    // Every row belongs to team 5, so that below only the player's own team decides the outcome.
    const auto teamRow = [](std::optional<int> sort) {
        Models::LeaderboardTeamItem row;
        row.teamId = 5;
        row.sort = sort;
        return row;
    };
    const auto playerRow = [](const std::string& userId, const std::string& expireDate = "") {
        Models::LeaderboardUserItem row;
        row.userId = userId;
        row.zudOrivExpireDate = expireDate;
        return row;
    };
    const Models::LeaderboardTeamItem unranked = teamRow(std::nullopt);
    // A row without a place has rank 0 and is kept out of the list.
    EXPECT_EQ(unranked.Rank(), 0);
    EXPECT_FALSE(unranked.CanBeShown());
    EXPECT_EQ(unranked.ID(), "5");

    const DateTime now = ZubZorphServices::TimeService().SystemTime();
    // An end date equal to now has already passed, and text that is no date counts as no pass
    // instead of throwing.
    for (const auto& [expireDate, hasPass] : {std::pair<std::string, bool>{"", false},
                                              {"next week", false},
                                              {now.ToIsoString(), false},
                                              {(now - TimeSpan::FromDays(1)).ToIsoString(), false},
                                              {(now + TimeSpan::FromDays(1)).ToIsoString(), true}}) {
        EXPECT_EQ(playerRow("u1", expireDate).HasZudOriv(), hasPass) << expireDate;
    }

    Models::GetTopTeamsResult teams;
    teams.teamStatus = teamRow(std::nullopt);
    teams.teamLeaderBoard = {teamRow(1)};
    // The status row already names team 5, yet without a cached team the answer is no: the
    // player's team is taken from the device's cache.
    LocalData::SetCachedTeamDetailInfo(std::nullopt);
    EXPECT_FALSE(teams.IsCurrentStatusExistInLeaderboard());
    LocalData::SetCachedTeamDetailInfo(Models::TeamDetailInfo{.teamId = 5});
    EXPECT_TRUE(teams.IsCurrentStatusExistInLeaderboard());

    Models::GetTopPlayersResult players;
    players.userLeaderBoard = {playerRow("u1")};
    // For players it is the status row that counts: the signed-in u1 is on the board, but is not
    // found until userStatus is set.
    EXPECT_FALSE(players.IsCurrentStatusExistInLeaderboard());
    players.userStatus = playerRow("u1");
    EXPECT_TRUE(players.IsCurrentStatusExistInLeaderboard());
}

TEST_F(Wire, AMemberScoreBeyondItsWidthMakesTheWholeTeamUnreadable) {
    // A member's score is read as an unsigned 16-bit number. A single member with 65536 makes the
    // whole team unreadable, so its name is lost too.
    for (const auto& [score, isRead] : {std::pair{"65535", true}, {"65536", false}}) {
        TaskOf<Models::TeamDetailInfo> call;
        Exchange([&] { call = GetTeamDetails(5, {}); },
                 fmt::format(R"({{"teamId": 5, "teamName": "Zorbs", "users": [{{"userId": "u2", "userScore": {}}}]}})",
                             score));
        const Models::TeamDetailInfo team = call.Result();
        EXPECT_EQ(!team.error, isRead) << score;
        EXPECT_EQ(team.teamName, isRead ? "Zorbs" : "") << score;
    }
}

} // namespace
