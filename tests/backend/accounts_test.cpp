/*
 * Runs the backend in the test's own process, or as a program of its own, and speaks to it over
 * HTTP as game clients do. It covers accounts, saves, balances, prizes, social links, avatars and
 * the calendar, and at most length what is left after a restart, a kill or damage to the database
 * file. Options take effect at the next Start(), and a second Start() on the same data folder
 * plays a restart, after which an older client needs the new address. Tests that replace the
 * database file first reset the server, so that nothing holds it open.
 */
#include "backend/backend_fixture.h"
#include "backend/social_token.h"
#include "engine/core/crypto.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "support/damaged_log.h"
#include "support/flush_trace.h"
#include "support/program.h"
#include "support/read_only_folder.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace backend::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The key is a token made from the same id; an id sent with the token of another is refused.
Json SocialAccount(const std::string& id) {
    return {{"relatedAccountType", 0}, {"relatedAccountId", id}, {"relatedAccountKey", SocialToken(id)}};
}

// The words "not found" are kept for an id without an account. An id that exists is refused in
// other words whatever is wrong with its credentials, so a client can tell a lost account from a
// bad login.
TEST_F(Backend, OnlyAnUnknownIdIsNotFound) {
    EXPECT_THAT(Stranger().Post("/Account/UserLogin", Credentials("ann")), IsRefused("not found"));
    SignUp("ann");
    // Each entry is laid over ann's right credentials. The password "not found" would show up a
    // refusal that quotes back what was sent, and null stands where a string belongs.
    const std::vector<Json> wrongLogins = {
        {{"secretKey", "another"}},      {{"userPassword", Credentials("bob")["userPassword"]}},
        {{"userPassword", "not found"}}, {{"userPassword", nullptr}},
        Credentials("simulated-1"),
    };
    for (const Json& wrong : wrongLogins) {
        EXPECT_THAT(Stranger().Post("/Account/UserLogin", Credentials("ann", wrong)),
                    AllOf(IsRefused(""), Not(IsRefused("not found"))))
            << wrong;
    }
}

TEST_F(Backend, AnIdWithAControlCharacterMakesNoAccount) {
    // The length 5 is needed: built from the literal alone, the string would end at its zero byte
    // and be a plain "ann". 0x7f is a control character too, though it comes after the printable
    // ones.
    for (const std::string& id : {std::string("ann\0x", 5), std::string("ann\n"), std::string("\x7f")}) {
        EXPECT_THAT(Stranger().Post("/Account/CreateAccount", Credentials(id)), IsRefused("control characters")) << id;
        // A refusal alone would not show that nothing was stored before it.
        EXPECT_FALSE(server->FindAccount(id).has_value());
    }
}

TEST_F(Backend, ANewAccountHasAllItsListsAndIsNeverWiped) {
    const Json login = Stranger().Post("/Account/CreateAccount", Credentials("ann")).Ok();
    EXPECT_EQ(login["systemTime"], "2025-03-07T12:00:00.000Z");
    for (const char* list : {"userScore", "userRelation", "userData", "userCurrency", "userInventory"}) {
        // An empty array differs from null, so a list that was merely left unset fails here.
        EXPECT_EQ(login[list], Json::array()) << list;
    }

    // Level 12 marks the first account. A plain second creation is refused and a forced one
    // answered as a success, but neither may replace the account: the level must still be 12
    // afterwards.
    SignUp("bob", 12);
    EXPECT_THAT(Stranger().Post("/Account/CreateAccount", Credentials("bob")), IsRefused("already exists."));
    Stranger().Post("/Account/CreateAccount", Credentials("bob", {{"forceCreateAccount", true}})).Ok();
    EXPECT_EQ(server->FindAccount("bob")->level, 12);
}

/// The device's save is named in every request, with the number of its commit that the request reflects.
std::vector<std::pair<std::string, std::string>> FromSave(const std::string& save, const std::string& count) {
    return {{"Save-Id", save}, {"Save-Count", count}};
}

// For each save the server holds the highest count named by a request that carries progress, and a
// login is told the count of the save in its own headers. The counts 7, 12, 9, 15 and 40 sent
// below leave it at 7, 12, 12, 15 and 15.
TEST_F(Backend, ALoginTellsTheLatestCommitOfTheSaveThatItsCopiesCameFrom) {
    Client ann = SignUp("ann");
    // Asks as a fresh device. It names the count 0, which can raise nothing, so asking doesn't
    // disturb what is measured. A login without the field yields null, which equals no number and
    // fails the comparison.
    const auto countAtLogin = [this](const std::string& save) {
        Client device = Stranger();
        device.headers = FromSave(save, "0");
        return device.Post("/Account/UserLogin", Credentials("ann")).Ok().value("saveCount", Json());
    };
    // A save that the account has not heard of is told as 0, not left out.
    EXPECT_EQ(countAtLogin("phone"), 0);

    const Json gold = {{"currencyId", GOLD}, {"currencyAmount", 50}, {"operationType", 0}};
    const struct {
        const char* what;
        std::function<Answer()> send;
        const char* count;
        int held;
    } steps[] = {
        {"records", [&] { return ann.Put("/UserData/UpdateUserData", {{{"dataType", 6}, {"userDataValue", "{}"}}}); },
         "7", 7},
        {"scores", [&] { return ann.SetScore("LastSubmittedLevel", 41); }, "12", 12},
        // An older copy, as from a run that started before the last, lowers nothing.
        {"gold", [&] { return ann.Post("/Currency/AddUserCurrency", gold); }, "9", 12},
        {"spent gold",
         [&] { return ann.Put("/Currency/PayOutUserCurrency", {{"currencyId", GOLD}, {"currencyAmount", 5}}); }, "15",
         15},
        // What carries no copy of the progress counts for nothing.
        {"the time", [&] { return ann.Get("/HeartBeat/GetSystemTime"); }, "40", 15},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The steps hold ann by reference, so headers set here go out with the request that
        // follows.
        ann.headers = FromSave("phone", step.count);
        step.send().Ok();
        EXPECT_EQ(countAtLogin("phone"), step.held);
    }
    // Another device's save, or one made anew after damage, is counted apart.
    EXPECT_EQ(countAtLogin("tablet"), 0);
    // A game that names no save is answered as before, and its copies change no count.
    ann.headers.clear();
    ann.SetScore("LastSubmittedLevel", 42).Ok();
    // A login that names no save gets no saveCount at all, unlike one that names an unknown save
    // and gets 0.
    EXPECT_FALSE(LogIn("ann").contains("saveCount"));
    EXPECT_EQ(countAtLogin("phone"), 15);
}

// Saves 0 to 16 are seventeen, each with the count 3. Afterwards save-0 is back at 0 while save-1
// still has its 3, so the account keeps sixteen and drops the oldest.
TEST_F(Backend, AnAccountKeepsTheCountsOfItsLatestSavesAndRefusesOnesThatDoNotRead) {
    Client ann = SignUp("ann");
    for (int save = 0; save <= 16; ++save) {
        ann.headers = FromSave(fmt::format("save-{}", save), "3");
        ann.SetScore("LastSubmittedLevel", 41).Ok();
    }
    Client device = Stranger();
    for (const auto& [save, held] : {std::pair{"save-0", 0}, {"save-1", 3}, {"save-16", 3}}) {
        device.headers = FromSave(save, "0");
        EXPECT_EQ(device.Post("/Account/UserLogin", Credentials("ann")).Ok()["saveCount"], held) << save;
    }
    // The score is one that was accepted above, so only the headers can cause the refusal. An id
    // of 65 characters is too long, and 9999999999999999999 is beyond 9223372036854775807, the
    // largest signed 64-bit number, so it must be refused rather than wrapped or cut down.
    for (const auto& [save, count] :
         std::vector<std::pair<std::string, std::string>>{{"phone", "-1"},
                                                          {"phone", "x"},
                                                          {"phone", ""},
                                                          {"", "3"},
                                                          {"a phone", "3"},
                                                          {std::string(65, 'a'), "3"},
                                                          {"phone", "9999999999999999999"}}) {
        ann.headers = FromSave(save, count);
        EXPECT_THAT(ann.SetScore("LastSubmittedLevel", 41), IsRefused("Save-Id and Save-Count")) << save << count;
    }
}

TEST_F(Backend, ProgressAndTokensOutliveTheServer) {
    options.dataFolder = Paths::Data();
    Start();
    Client ann = SignUp("ann", 41);
    ann.SetScore("UltimateModeLevelIndex", 2).Ok();
    // Both records are written twice; the second text of type 6 must replace the first, not join
    // it.
    for (const char* text : {"old", "{ \"lives\":  3 }"}) {
        ann.Put("/UserData/UpdateUserData",
                {{{"dataType", 6}, {"userDataValue", text}}, {{"dataType", 5}, {"userDataValue", "9"}}})
            .Ok();
    }
    for (const int amount : {900, 250}) {
        // Operation 1 sets the balance where operation 0 adds to it: after 900 and then 250 the
        // total is 250, not 1150.
        const Json set = {{"currencyId", GOLD}, {"currencyAmount", amount}, {"operationType", 1}};
        EXPECT_EQ(ann.Post("/Currency/AddUserCurrency", set).Ok()["currencies"][0]["totalAmount"], amount);
    }

    // A restart on the same folder. The client gets the new address but keeps its old token, so
    // the update that follows succeeds only if the token outlived the first server.
    Start();
    ann.baseUrl = server->ApiUrl();
    EXPECT_EQ(ann.Put("/User/UpdateAccountInfo", {{"nickName", "Annie"}}).Ok()["nickName"], "Annie");
    const Json login = LogIn("ann");
    EXPECT_EQ(login["userScore"], Json::parse(R"([{"scoreTypeId":8,"score":40},{"scoreTypeId":12,"score":2}])"));
    // The record of type 5 comes first, though it was sent second, and its value reads as null.
    // The text of type 6 comes back with its double space, so it is kept as sent and not parsed
    // and written out again.
    EXPECT_THAT(Each(login["userData"], "userDataValue"), ElementsAre(Json(), Json("{ \"lives\":  3 }")));
    EXPECT_EQ(login["userCurrency"][0]["currencyAmount"], 250);
    // The score 40 stands for level 41, and the 2 of UltimateModeLevelIndex comes on top: 40 + 1 +
    // 2 = 43.
    EXPECT_EQ(server->FindAccount("ann")->level, 43);

    // When its last connection closes, SQLite copies its log into the main file, so the search
    // below covers what was stored. The token still worked after the restart, yet its text must
    // not stand in the file.
    server.reset();
    std::ifstream file(Paths::Data() / "backend.sqlite");
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(file), {}),
                AllOf(HasSubstr("Annie"), Not(HasSubstr(ann.token))));
}

// The revision of a balance tells a game that knew it whether the balance still stands, where its amount can move and
// come back. A file from before revisions opens as it is, its balances without one until they change.
TEST_F(Backend, ABalancesRevisionRisesAtEveryChangeOfItAndAFileWithoutRevisionsOpensAsItIs) {
    const std::filesystem::path file = Paths::Data() / "backend.sqlite";
    options.dataFolder = Paths::Data();
    Start();
    Client ann = SignUp("ann");
    // Finds gold in either shape of answer: the currency calls name its amount totalAmount, a
    // login currencyAmount. The amount -1 means that gold is not listed, and a null revision that
    // the balance has none.
    const auto gold = [](const Json& balances) {
        for (const Json& balance : balances) {
            if (balance["currencyId"] == GOLD) {
                return std::pair(balance.value("totalAmount", balance.value("currencyAmount", -1)),
                                 balance.contains("revision") ? balance["revision"] : Json());
            }
        }
        return std::pair(-1, Json());
    };
    // Operation 1 sets and 0 adds. Setting 900 gives revision 1, setting 900 again leaves it at 1,
    // and adding 100 makes 1000 at revision 2.
    const auto change = [&](int operation, int amount) {
        const Json body = {{"currencyId", GOLD}, {"currencyAmount", amount}, {"operationType", operation}};
        return gold(ann.Post("/Currency/AddUserCurrency", body).Ok()["currencies"]);
    };
    EXPECT_EQ(gold(LogIn("ann")["userCurrency"]).first, -1) << "a new account holds no gold";
    EXPECT_EQ(change(1, 900), std::pair(900, Json(1)));
    EXPECT_EQ(change(1, 900), std::pair(900, Json(1))) << "the same amount is no change";
    EXPECT_EQ(change(0, 100), std::pair(1000, Json(2)));
    // Paying out 100 brings the balance from 1000 back to 900, now at revision 3. By the amount
    // alone, a game that last saw 900 at revision 1 could not tell that anything had happened.
    const Json payOut = {{"currencyId", GOLD}, {"currencyAmount", 100}};
    EXPECT_EQ(gold(ann.Put("/Currency/PayOutUserCurrency", payOut).Ok()["currencyInfoResult"]["currencies"]),
              std::pair(900, Json(3)))
        << "back at the amount of the first revision";
    // The grant lies in the inventory and leaves the balance alone. Only consuming it adds the 50,
    // so 900 becomes 950 in one change, and the revision goes from 3 to 4.
    server->GrantPrize("ann", "event", GOLD, 50);
    const Json prize = LogIn("ann")["userInventory"].at(0);
    ann.Get("/Currency/ConsumeUserInventory?addUserCurrencyID=" + prize["addUserCurrencyId"].dump()).Ok();
    EXPECT_EQ(gold(LogIn("ann")["userCurrency"]), std::pair(950, Json(4)));
    EXPECT_EQ(gold(ann.Get("/Currency/GetUserCurrency").Ok()["currencyInfoResult"]["currencies"]),
              std::pair(950, Json(4)));

    // As a server from before revisions left its file.
    server.reset();
    {
        // Revisions are kept apart from the balances, in one table and two triggers, so dropping
        // these three leaves the amounts as they were. The server must be closed first, and the
        // block closes this connection before the next Start().
        SQLite::Database made(file.string(), SQLite::OPEN_READWRITE);
        made.exec("DROP TRIGGER balance_made; DROP TRIGGER balance_changed; DROP TABLE balance_revisions");
    }
    testing::internal::CaptureStderr();
    Start();
    ann.baseUrl = server->ApiUrl();
    // Silence here shows that the missing table was not taken for a file of another shape, which
    // would have been set aside.
    EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr("server data lost")));
    EXPECT_EQ(gold(LogIn("ann")["userCurrency"]), std::pair(950, Json()));
    // Setting 950 over 950 changes nothing and so gives no revision. The first real change, to
    // 700, starts the count at 1, and that survives the next restart.
    EXPECT_EQ(change(1, 950), std::pair(950, Json()));
    EXPECT_EQ(change(1, 700), std::pair(700, Json(1)));
    Start();
    EXPECT_EQ(gold(LogIn("ann")["userCurrency"]), std::pair(700, Json(1)));
}

TEST_F(Backend, CopiesALongLogIntoTheFileBesideTheRequestsAndKeepsWhatItHeld) {
    const std::filesystem::path file = Paths::Data() / "backend.sqlite";
    options.dataFolder = Paths::Data();
    Start();
    const Client ann = SignUp("ann");
    // Each is a few hundred pages of the log, all of them together many times what it may grow to, sent in a row.
    constexpr int WRITES = 30;
    // Thirty records of 900,000 bytes make 27 MB. A log of less than 12 MB can't hold them all, so
    // it must have been copied and started over while the requests ran.
    constexpr size_t RECORD_BYTES = 900'000;
    for (int index = 0; index < WRITES; ++index) {
        // The letters run from 'a' (97) to '~' (126). With 32 writes or more the byte would pass
        // 127, and the string would no longer be valid UTF-8, which JSON needs.
        const std::string value(RECORD_BYTES, static_cast<char>('a' + index));
        ann.Put("/UserData/UpdateUserData", Json::array({{{"dataType", 4}, {"userDataValue", value}}})).Ok();
    }
    const auto logBytes = [&] { return std::filesystem::file_size(file.string() + "-wal"); };
    EXPECT_LT(logBytes(), 12'000'000u);
    const auto end = std::chrono::steady_clock::now() + 5s;
    // The copying runs beside the requests and may end after the last answer, so the size is
    // polled for up to five seconds. The main file can reach the size of one record only by having
    // log pages copied into it.
    while (std::filesystem::file_size(file) < RECORD_BYTES && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_GE(std::filesystem::file_size(file), RECORD_BYTES) << "the log was never copied into the file";

    Start();
    const Json login = LogIn("ann");
    // Each write has the same dataType and replaces the one before, so it is the last letter that
    // must be found after the restart.
    EXPECT_THAT(Each(login["userData"], "userDataValue"),
                Contains(Json(std::string(RECORD_BYTES, static_cast<char>('a' + WRITES - 1)))));
}

TEST_F(Backend, SetsADamagedFileAsideAndServesAnew) {
    const std::filesystem::path file = Paths::Data() / "backend.sqlite";
    options.dataFolder = Paths::Data();
    Start();
    SignUp("ann");
    server.reset();
    // Read after the server has closed, when the file holds the account without help from a log.
    const std::string sound = Files::Read(file);
    const std::string half = sound.substr(0, sound.size() / 2);
    int number = 0;
    // The first damage leaves nothing of SQLite's format. The second keeps a sound header and
    // loses its later pages, so a look at the beginning alone would not find it.
    for (const std::string& damaged : {std::string(5000, '?'), half}) {
        Files::Write(file, damaged);
        testing::internal::CaptureStderr();
        Start();
        EXPECT_THAT(Stranger().Post("/Account/UserLogin", Credentials("ann")), IsRefused("not found"));
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("damaged"));
        // Signing up under the same id shows that the new file takes writes and that nothing of
        // the old account is in it.
        SignUp("ann");
        server.reset();
        // Each damaged file gets the next number, so the second leaves the first in place. Under
        // EXPECT_TRUE a failure doesn't print both binary contents.
        EXPECT_TRUE(Files::Read(fmt::format("{}.damaged-{}", file.string(), ++number)) == damaged);
    }
    // Nothing was damaged since the last sign-up, so the file made anew must open like any other.
    Start();
    EXPECT_NO_THROW(LogIn("ann"));
}

TEST_F(Backend, AFileThatLostItsContentIsSetAsideWithItsLogAndTold) {
    const std::filesystem::path file = Paths::Data() / "backend.sqlite";
    const std::filesystem::path log = file.string() + "-wal";
    std::vector<std::filesystem::path> told;
    options.dataFolder = Paths::Data();
    options.onDamagedFileSetAside = [&](const std::filesystem::path& aside) { told.push_back(aside); };
    Start();
    SignUp("ann");
    // As a kill would leave them.
    const std::string killedFile = Files::Read(file);
    // Has to be read while the server runs: an orderly close would copy the log into the file and
    // remove it, and there would be no log for the cases below.
    const std::string killedLog = Files::Read(log);
    ASSERT_FALSE(killedLog.empty());
    server.reset();

    // Call it only while the server is closed. Both files are removed first, so a nullopt leaves
    // that one missing whatever the round before had put there.
    const auto putBack = [&](const std::optional<std::string>& fileBytes, const std::optional<std::string>& logBytes) {
        std::filesystem::remove(file);
        std::filesystem::remove(log);
        if (fileBytes) {
            Files::Write(file, *fileBytes);
        }
        if (logBytes) {
            Files::Write(log, *logBytes);
        }
    };
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::optional<std::string> log;
    };
    const Case cases[] = {
        {"emptied beside its log", "", killedLog},
        {"removed beside its log", std::nullopt, killedLog},
        {"emptied without a log", "", std::nullopt},
    };
    int number = 0;
    for (const Case& given : cases) {
        SCOPED_TRACE(given.what);
        putBack(given.file, given.log);
        testing::internal::CaptureStderr();
        Start();
        // The server doesn't stop at the loss but begins a new file, in which ann is unknown. The
        // loss itself is told twice, on stderr and through the callback.
        EXPECT_THAT(Stranger().Post("/Account/UserLogin", Credentials("ann")), IsRefused("not found"));
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("server data lost"));
        const std::filesystem::path aside = fmt::format("{}.damaged-{}", file.string(), ++number);
        EXPECT_THAT(told, ElementsAre(aside));
        told.clear();
        EXPECT_TRUE(Files::TryRead(aside) == given.file.value_or(""));
        // Both sides are optional: the log must move along with its file unchanged, and where the
        // case had no log, none may turn up.
        EXPECT_TRUE(Files::TryRead(aside.string() + "-wal") == given.log);
        server.reset();
    }

    // What a kill leaves of a sound file loses nothing, and tells of nothing.
    putBack(killedFile, killedLog);
    // SQLite takes up the commits from a log left beside its file, so this pair is an ordinary
    // start after a kill and must not be mistaken for a loss.
    Start();
    EXPECT_NO_THROW(LogIn("ann"));
    EXPECT_THAT(told, testing::IsEmpty());
}

// Only the log is left, which means a loss, but in a read-only folder it can't be set aside. Until
// it can, requests get a 500 and the failure is reported; once the folder takes writes, the loss
// is handled as usual.
TEST_F(Backend, AFileLostWhereNothingCanBeWrittenIsAFailureUntilItCanBeSetAside) {
    const std::filesystem::path file = Paths::Data() / "backend.sqlite";
    const std::filesystem::path log = file.string() + "-wal";
    options.dataFolder = Paths::Data();
    Start();
    SignUp("ann");
    const std::string killedLog = Files::Read(log);
    server.reset();
    std::filesystem::remove(file);
    Files::Write(log, killedLog);
    std::vector<std::string> failures;
    std::vector<std::filesystem::path> told;
    options.onStorageFailure = [&](const std::string& failure) { failures.push_back(failure); };
    options.onDamagedFileSetAside = [&](const std::filesystem::path& aside) { told.push_back(aside); };
    {
        // The folder is read-only for as long as this object lives, so the end of the block makes
        // it writable again.
        const ReadOnlyFolder readOnly(Paths::Data(), ReadOnlyFolder::Everything);
        Start();
        // A "not found" here would tell the game that its account is gone while the old data still
        // lies unhandled in the folder.
        EXPECT_EQ(Stranger().Post("/Account/UserLogin", Credentials("ann")).status, 500);
        // Starting and answering the request report one failure between them, not one each.
        EXPECT_THAT(failures, ElementsAre(HasSubstr("backend.sqlite")));
        EXPECT_THAT(told, testing::IsEmpty());
    }
    // There is no Start() in between: the same server tries again at the next request, sets the
    // log aside and then serves from a new file.
    EXPECT_THAT(Stranger().Post("/Account/UserLogin", Credentials("ann")), IsRefused("not found"));
    EXPECT_THAT(told, ElementsAre(file.string() + ".damaged-1"));
    EXPECT_TRUE(Files::Read(file.string() + ".damaged-1-wal") == killedLog);
}

// The server run alone, killed with SIGKILL after commits that it acknowledged, keeps them all. A bad disk that cuts
// its log short, flushed or not, loses the end, which SQLite drops, as it must; garbage in a frame in the middle has
// lost the commits after it, which checked: the file and its log are set aside and the loss told, never passed over.
TEST_F(Backend, TheServerAloneKilledAfterItsCommitsKeepsThemOrTellsOfTheirLoss) {
    constexpr int ADDITIONS = 300;
    const std::filesystem::path killed = Paths::Data() / "killed";
    int gold = 0;
    {
        // Port 0 lets the system pick a free one. The program prints its address after "Serving ",
        // and the client learns it from that line. Leaving the block kills the program, after
        // which its files no longer change.
        KilledProgram alone(
            {ProgramOfTheBuild("zubzorph-backend").string(), "--port", "0", "--data-dir", killed.string()});
        const std::string serving = alone.WaitForLine("Serving ", 60s);
        ASSERT_FALSE(serving.empty()) << alone.Output();
        Client ann{serving.substr(std::string_view("Serving ").size()), "ann"};
        ann.token = ann.Post("/Account/CreateAccount", Credentials("ann")).Ok()["entityToken"];
        for (int addition = 0; addition < ADDITIONS; ++addition) {
            const Json add = {{"currencyId", GOLD}, {"currencyAmount", 1}, {"operationType", 0}};
            gold = ann.Post("/Currency/AddUserCurrency", add).Ok()["currencies"][0]["totalAmount"];
        }
        ASSERT_GE(gold, ADDITIONS);
    }
    const std::filesystem::path log = killed / "backend.sqlite-wal";
    // SQLite writes its log from the start again once it has been copied, and older frames can
    // remain behind the new ones. The size of the file therefore doesn't tell how many frames
    // count.
    const std::size_t ofThisRun = DamagedLog(log).FramesOfThisRun();
    // The cases need a middle frame with commits both before and after it.
    ASSERT_GT(ofThisRun, 100U);
    const std::size_t middle = ofThisRun / 2;
    // SQLite ends its reading at the first frame whose checksum fails, and reports no error. A cut
    // and garbage therefore look alike to it, and what sets them apart is whether sound frames
    // follow the bad one.
    const struct {
        const char* what;
        std::function<void(const DamagedLog& damaged)> damage;
        bool isLost;
    } cases[] = {
        {"as the kill left it", [](const DamagedLog&) {}, false},
        {"cut at a frame's boundary", [&](const DamagedLog& damaged) { damaged.CutAfterFrame(middle); }, false},
        {"cut inside its last frame", [&](const DamagedLog& damaged) { damaged.CutInsideFrame(ofThisRun); }, false},
        {"garbage in a frame in the middle", [&](const DamagedLog& damaged) { damaged.Overwrite(middle, 1000, 200); },
         true},
    };
    std::vector<std::filesystem::path> told;
    options.onDamagedFileSetAside = [&](const std::filesystem::path& aside) { told.push_back(aside); };
    int number = 0;
    for (const auto& [what, damage, isLost] : cases) {
        SCOPED_TRACE(what);
        // Each case damages a copy in a folder of its own, 1 to 4. The killed server's files stay
        // as they were for the next case, and the name set aside ends in ".damaged-1" each time.
        options.dataFolder = Paths::Data() / std::to_string(++number);
        std::filesystem::copy(killed, options.dataFolder);
        const std::filesystem::path file = options.dataFolder / "backend.sqlite";
        damage(DamagedLog(file.string() + "-wal"));
        // Read before Start(), since a server that opens the file may move or change the log.
        const std::string damagedLog = Files::Read(file.string() + "-wal");
        testing::internal::CaptureStderr();
        Start();
        const Answer login = Stranger().Post("/Account/UserLogin", Credentials("ann"));
        const std::string said = testing::internal::GetCapturedStderr();
        if (isLost) {
            EXPECT_THAT(login, IsRefused("not found"));
            EXPECT_THAT(said, HasSubstr("server data lost"));
            EXPECT_THAT(told, ElementsAre(file.string() + ".damaged-1"));
            EXPECT_TRUE(Files::Read(file.string() + ".damaged-1-wal") == damagedLog);
        } else {
            EXPECT_EQ(login.status, 200) << login.body;
            EXPECT_THAT(told, testing::IsEmpty());
            const int kept = server->FindAccount("ann")->currencies[GOLD];
            // Only the untouched log has to give back all the gold. A cut one may give less, but
            // never more than was acknowledged. The name is turned into a string because comparing
            // two char pointers would compare addresses.
            EXPECT_TRUE(std::string(what) == "as the kill left it" ? kept == gold : kept <= gold) << kept;
        }
        told.clear();
        server.reset();
    }
}

// A power cut just after the server alone answered leaves of its log only what it had the disk hold: every commit that
// it acknowledged is there, the account made first and the last of its gold.
TEST_F(Backend, TheServerAloneAnswersForACommitOnlyOnceTheDiskHoldsIt) {
    constexpr int ADDITIONS = 5;
    const std::filesystem::path killed = Paths::Data() / "killed";
    const FlushTrace trace(Paths::Data() / "backend.strace");
    // Without strace there is no record to check, so the test ends here.
    ASSERT_EQ(RunCommand("strace -V").exitCode, 0) << "strace records what the server flushed";
    int gold = 0;
    {
        KilledProgram traced(trace.Around(
            {ProgramOfTheBuild("zubzorph-backend").string(), "--port", "0", "--data-dir", killed.string()}));
        const std::string serving = traced.WaitForLine("Serving ", 60s);
        ASSERT_FALSE(serving.empty()) << traced.Output();
        Client ann{serving.substr(std::string_view("Serving ").size()), "ann"};
        ann.token = ann.Post("/Account/CreateAccount", Credentials("ann")).Ok()["entityToken"];
        for (int addition = 0; addition < ADDITIONS; ++addition) {
            const Json add = {{"currencyId", GOLD}, {"currencyAmount", 1}, {"operationType", 0}};
            gold = ann.Post("/Currency/AddUserCurrency", add).Ok()["currencies"][0]["totalAmount"];
        }
        // The program started is strace, with the server as its only child. Killing the child
        // alone lets strace finish its record and end by itself, which is awaited before the trace
        // is used. In this block the name server means these process ids and hides the fixture's
        // server.
        const std::vector<pid_t> server = traced.Children();
        ASSERT_EQ(server.size(), 1U);
        kill(server.front(), SIGKILL);
        ASSERT_TRUE(traced.WaitForEnd(10s)) << traced.Output();
    }
    const std::filesystem::path log = std::filesystem::canonical(killed / "backend.sqlite-wal");
    const std::uintmax_t killedBytes = std::filesystem::file_size(log);
    // Cuts the log back to what the trace shows as flushed. If its size stays the same, nothing
    // that had been written was still waiting for the disk when the kill came.
    trace.CutToFlushed(log);
    EXPECT_EQ(std::filesystem::file_size(log), killedBytes) << "the answers came before the disk held their commits";

    std::vector<std::filesystem::path> told;
    options.onDamagedFileSetAside = [&](const std::filesystem::path& aside) { told.push_back(aside); };
    options.dataFolder = killed;
    Start();
    EXPECT_EQ(Stranger().Post("/Account/UserLogin", Credentials("ann")).status, 200);
    ASSERT_TRUE(server->FindAccount("ann"));
    // The amount must match exactly, unlike after the cuts in the test before: here every addition
    // was acknowledged, so none may be missing.
    EXPECT_EQ(server->FindAccount("ann")->currencies[GOLD], gold);
    EXPECT_THAT(told, testing::IsEmpty());
}

// A file that SQLite reads well, but whose tables have another shape than the server's, is not the server's: no
// writable folder would mend it, so it is set aside as damage is, and told.
TEST_F(Backend, AFileWhoseTablesHaveAnotherShapeIsSetAsideAndTold) {
    const std::filesystem::path file = Paths::Data() / "backend.sqlite";
    std::vector<std::filesystem::path> told;
    options.dataFolder = Paths::Data();
    options.onDamagedFileSetAside = [&](const std::filesystem::path& aside) { told.push_back(aside); };
    // The first two cases use names of the server's tables with other columns, and the third puts
    // a view under such a name. The last adds only a table that the server doesn't know, so the
    // file is accepted and gets the server's own tables beside it.
    const struct {
        const char* what;
        const char* tables;
        bool isTheServers;
    } cases[] = {
        {"players without most of their columns", "CREATE TABLE players (id TEXT PRIMARY KEY)", false},
        {"balances of other columns", "CREATE TABLE balances (owner TEXT, coins INTEGER)", false},
        {"a view where a table should be", "CREATE VIEW sessions AS SELECT 1 AS id", false},
        {"the server's tables and one more", "CREATE TABLE notes (text TEXT)", true},
    };
    int number = 0;
    for (const auto& [what, tables, isTheServers] : cases) {
        SCOPED_TRACE(what);
        // The round before left the server's own file here, and in that one the statements below
        // would meet tables that already exist.
        std::filesystem::remove(file);
        {
            SQLite::Database made(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            made.exec(tables);
        }
        // The block above has closed its connection, so these are the finished bytes that the
        // set-aside file must match.
        const std::string made = Files::Read(file);
        testing::internal::CaptureStderr();
        Start();
        EXPECT_THAT(Stranger().Post("/Account/UserLogin", Credentials("ann")), IsRefused("not found"));
        // A sign-up has to work either way, in the new file as well as in the one kept with its
        // extra table.
        SignUp("ann");
        const std::string said = testing::internal::GetCapturedStderr();
        server.reset();
        if (isTheServers) {
            EXPECT_THAT(told, testing::IsEmpty());
            EXPECT_THAT(said, Not(HasSubstr("server data lost")));
        } else {
            // Only files set aside raise the number, because the earlier ones still lie in the
            // folder and keep their names.
            const std::filesystem::path aside = fmt::format("{}.damaged-{}", file.string(), ++number);
            EXPECT_THAT(said, AllOf(HasSubstr("server data lost"), HasSubstr("is not the server's file")));
            EXPECT_THAT(told, ElementsAre(aside));
            EXPECT_TRUE(Files::Read(aside) == made);
        }
        told.clear();
    }
}

TEST_F(Backend, ASocialAccountLeadsToItsOneOwner) {
    const Client ann = SignUp("ann");
    const Client bob = SignUp("bob");
    const auto lookUp = [&](const Json& account) { return Stranger().Post("/Account/UserAccountControl", account); };
    EXPECT_THAT(lookUp(SocialAccount("zoe")), IsRefused(""));

    const Json linked = ann.Post("/UserRelation/AddUserRelation", SocialAccount("zoe")).Ok();
    EXPECT_EQ(linked["entityToken"], ann.token);
    EXPECT_EQ(linked["userRelation"][0]["relatedAccountId"], "zoe");
    EXPECT_THAT(bob.Post("/UserRelation/AddUserRelation", SocialAccount("zoe")), IsRefused("already exists."));
    // Bob's removal is answered as a success but takes nothing from ann: the lookup after it still
    // leads to her.
    bob.Delete("/UserRelation/RemoveUserRelation", SocialAccount("zoe")).Ok();
    EXPECT_EQ(lookUp(SocialAccount("zoe")).Ok()["userName"], "ann");

    Json forged = SocialAccount("zoe");
    // The id is right and the token well made, but for another id, so knowing someone's id is not
    // enough to find the account.
    forged["relatedAccountKey"] = SocialToken("mallory");
    EXPECT_THAT(lookUp(forged), IsRefused("token is wrong"));

    ann.Delete("/UserRelation/RemoveUserRelation", SocialAccount("zoe")).Ok();
    // Once ann has let go of it, the social account is free again, and a new account can take it
    // in the same request that creates it.
    Stranger().Post("/Account/CreateAccount", Credentials("cat", SocialAccount("zoe"))).Ok();
    EXPECT_EQ(lookUp(SocialAccount("zoe")).Ok()["userName"], "cat");
}

TEST_F(Backend, APrizeIsConsumedOnceAndOnlyByItsOwner) {
    const Client ann = SignUp("ann");
    server->GrantPrize("ann", "event", GOLD, 100);
    EXPECT_ANY_THROW(server->GrantPrize("ann", "", GOLD, 100));
    const Json prize = LogIn("ann")["userInventory"].at(0);
    EXPECT_EQ(prize["description"], "event");

    const std::string consume = "/Currency/ConsumeUserInventory?addUserCurrencyID=" + prize["addUserCurrencyId"].dump();
    // Bob is refused first and ann still succeeds, so a stranger's attempt doesn't use the prize
    // up. Her second attempt is refused, and the gold at the end is 100, not 200.
    EXPECT_THAT(SignUp("bob").Get(consume), IsRefused(""));
    ann.Get(consume).Ok();
    EXPECT_THAT(ann.Get(consume), IsRefused(""));
    EXPECT_EQ(LogIn("ann")["userInventory"], Json::array());
    EXPECT_EQ(server->FindAccount("ann")->currencies[GOLD], 100);
}

TEST_F(Backend, ThePassExpiryComesBackAsSentAndMustBeADate) {
    const Client ann = SignUp("ann");
    const auto send = [&](const char* text) {
        return ann.Put("/UserValue/UpdateUserValue", Json::array({{{"userValueType", 0}, {"dataValue", text}}}));
    };
    EXPECT_EQ(ann.Get("/UserValue/GetUserValue").body, "[]");
    const char* expiry = "2025-03-31T08:00:00Z";
    send(expiry).Ok();
    // February 30 has the right form but is no day of the calendar. Its refusal must also leave
    // the earlier expiry in place, which the checks below still expect.
    EXPECT_THAT(send("2025-02-30T08:00:00Z"), IsRefused("date"));

    // The login, the leaderboard and a team message must all give the text exactly as sent.
    // Written out in the form of systemTime, with milliseconds, it would no longer match.
    EXPECT_EQ(LogIn("ann")["accountInfo"]["zudOrivExpireDate"], expiry);
    EXPECT_EQ(ann.Post("/Leaderboard/GetTopPlayersGlobal?size=1000").Ok()["userStatus"]["zudOrivExpireDate"], expiry);
    EXPECT_EQ(ann.Say(ann.CreateTeam("Otters"), "Hi").Ok()["messages"][0]["fromZudOrivExpireDate"], expiry);
}

TEST_F(Backend, AvatarsAreClaimedAndSelected) {
    const Client ann = SignUp("ann");
    EXPECT_EQ(ann.Post("/Avatar/ClaimAvatar", {{"avatarIds", Json::array()}}).body, R"({"error":[],"succes":[]})");
    // One request can claim some ids and fail for others: 223 is listed as claimed and 5000 as an
    // error. The whole body is compared, so the key "succes" has to keep this spelling.
    EXPECT_EQ(ann.Post("/Avatar/ClaimAvatar", {{"avatarIds", {223, 5000}}}).body, R"({"error":[5000],"succes":[223]})");
    ann.Post("/Avatar/SelectAvatar", {{"avatarId", 223}}).Ok();
    EXPECT_THAT(ann.Post("/Avatar/SelectAvatar", {{"avatarId", 7}}), IsRefused("No records"));

    const Json avatars = ann.Get("/Avatar/GetUserAvatars").Ok();
    // Avatar 101 is available without having been claimed here, beside the claimed 223. The
    // refused choice of 7 must leave 223 selected.
    EXPECT_THAT(avatars["availableAvatars"].get<std::vector<int>>(), AllOf(Contains(101), Contains(223)));
    EXPECT_EQ(avatars["selectedAvatar"], 223);
}

TEST_F(Backend, EveryListedAvatarHasAPictureOfTheRightSize) {
    const Client ann = SignUp("ann");
    const auto list = [&](const std::string& query) {
        return ann.Get("/Avatar/GetAvatarIdsByAvatarType?" + query).Ok();
    };
    EXPECT_EQ(list("AvatarType=1&AvatarCategory=0").size(), 99);
    for (const char* query :
         {"AvatarType=1&AvatarCategory=0", "AvatarType=0&AvatarCategory=0", "AvatarType=0&AvatarCategory=1"}) {
        for (const Json& id : Each(list(query), "Id")) {
            const Json avatar = ann.Get("/Avatar/GetAvatarInfo?AvatarId=" + id.dump()).Ok().at(0);
            const std::string png = Crypto::FromBase64(avatar["avatarImage"].get<std::string>());
            // A PNG begins with 8 bytes of signature, then 4 of length and 4 of type for its first
            // chunk, so width and height follow at byte 16, as two big-endian numbers of 4 bytes.
            // 186 by 211 reads 000000ba000000d3.
            EXPECT_EQ(Crypto::ToHex(png.substr(16, 8)), fmt::format("{:08x}{:08x}", 186, 211)) << id;
        }
    }
    EXPECT_THAT(ann.Get("/Avatar/GetAvatarInfo?AvatarId=100"),
                IsRefused("No records were found according to your search criteria"));
}

TEST_F(Backend, TheCalendarListsEveryEventAndNestsItsStagesAsText) {
    const Json data = SignUp("ann").Get("/GameData/GetGameData?Active=True").Ok()["gameData"];
    ASSERT_THAT(Each(data, "dataName"), ElementsAre("EventCalendarData_Monthly", "SpecialOffersV2"));
    // The value is JSON written as a string inside JSON, so it has to be parsed a second time. The
    // eventSpecificData further down is nested the same way once more.
    const auto nested = [](const Json& text) { return Json::parse(text.get<std::string>()); };

    const Json events = nested(data[0]["dataValue"])["inGameEventCloudDatas"];
    // Each event has a file of its own in the calendar's folder, so an event added there changes no test.
    std::vector<Json> eventTypes;
    for (const auto& file :
         std::filesystem::directory_iterator(options.assetsFolder / "config/backend/event_calendar")) {
        for (const YAML::Node& entry : YAML::LoadFile(file.path())["inGameEventCloudDatas"]) {
            eventTypes.emplace_back(entry["eventType"].as<int>());
        }
    }
    // Guards the comparison below: with an empty folder and an empty calendar, two empty lists
    // would match.
    EXPECT_THAT(eventTypes, testing::IsSupersetOf({0, 16, 18}));
    // The order is left open because a directory is listed in no fixed order, but an event
    // missing, added or listed twice still fails.
    EXPECT_THAT(Each(events, "eventType"), testing::UnorderedElementsAreArray(eventTypes));
    // A version has to stay text on its way from the YAML: as a number, 1.10 would turn into 1.1.
    EXPECT_TRUE(events[1]["versionDatas"]["maxVersion_Android"].is_string());
    const auto pass = std::ranges::find(events, 16, [](const Json& entry) { return entry["eventType"].get<int>(); });
    // An assertion rather than an expectation, since the next line reads through the iterator and
    // must not do so at the end.
    ASSERT_NE(pass, events.end());
    EXPECT_TRUE(nested((*pass)["dateInfos"][0]["eventSpecificData"])["templateID"].is_string());
    EXPECT_EQ(nested(data[1]["dataValue"])["calendarItems"][0]["specialOfferInfo"]["conditions"]["level"]["max"], -1);
}

} // namespace
} // namespace backend::test
