/*
 * Checks how bundles are downloaded, cached and checked at start, with faults switched on and off
 * to imitate a bad connection, a full device or a refused catalog. The bundle comes from an inline
 * asset, so its content is known. Tests wait for the asset manager before they ask for a download,
 * except the one in which it never gets ready.
 */
#include "engine/services/service.h"
#include "game/startup/assets/addressable_assets_manager.h"
#include "support/inline_assets.h"
#include "support/journey.h"

namespace {

using Manager = AddressableAssetsManager;
using enum DownloadOperationResult;

class Downloads : public Journey {
protected:
    void Start() {
        StartAtLevel(5);
        // The instance can still be null early in start-up, so it is tested before it is asked.
        WaitUntilTrue("the asset manager", [] { return Manager::Instance() && Manager::Instance()->IsInitialized(); });
    }

    // Waits for the end and returns the result with the loaded value. The short time-out of 1 lets
    // the slow case fail quickly.
    Manager::Download<std::vector<int>> Download(const std::string& guid) {
        const auto download = Manager::TryToDownloadDependencies<std::vector<int>>(guid, 1, "Primes");
        WaitUntilTrue("the download", [&] { return download.IsDone(); });
        return download.Result();
    }

    // A member, so the bundle is on offer before Start launches the game and for as long as the
    // test runs.
    InlineAssets offered{{"downloads/primes.yaml", "[2, 3, 5]"}};
};

TEST_F(Downloads, EachFailureHasItsResultAndACachedBundleNeedsNoConnection) {
    Start();
    // Last, as the slow download, timed out, ends in the cache once the connection recovers.
    for (const auto& [fault, result] : {std::pair{"assets-connection", ConnectionError},
                                        {"assets-space", FreeSpaceError},
                                        {"assets-slow", ConnectionError}}) {
        SetFailing(fault, true);
        EXPECT_EQ(Download("primes").first, result) << fault;
        EXPECT_FALSE(Manager::IsDownloading("primes"));
        SetFailing(fault, false);
    }
    // No fault is set here: a bundle that is not on offer gives the same result as a lost
    // connection.
    EXPECT_EQ(Download("unknown").first, ConnectionError);

    EXPECT_EQ(Download("primes").first, Success);
    // With the connection cut, the numbers can come only from the cache.
    SetFailing("assets-connection", true);
    EXPECT_THAT(Download("primes").second, testing::Pointee(testing::ElementsAre(2, 3, 5)));
}

TEST_F(Downloads, ASlowDownloadEndsWhenTheConnectionRecoversWithinItsTimeOut) {
    Start();
    SetFailing("assets-slow", true);
    const auto download = Manager::TryToDownloadDependencies<std::vector<int>>("primes", 10, "Primes");
    // Three seconds are well within the time-out of 10, so the download must still be waiting and
    // not have failed.
    WaitSeconds(3);
    EXPECT_FALSE(download.IsDone());
    SetFailing("assets-slow", false);
    WaitUntilTrue("the download", [&] { return download.IsDone(); }, 1);
    EXPECT_EQ(download.Result().first, Success);
}

// A second request while the first runs gives way at once; the first still answers for itself.
TEST_F(Downloads, ASecondRequestForARunningDownloadIsAbortedAndTheFirstGoesOn) {
    Start();
    SetFailing("assets-slow", true);
    const auto first = Manager::TryToDownloadDependencies<std::vector<int>>("primes", 10, "Primes");
    WaitSeconds(0.5f);
    ASSERT_TRUE(Manager::IsDownloading("primes"));
    // The helper's own request is the second one. It must not disturb the first, which is checked
    // once the connection recovers.
    EXPECT_EQ(Download("primes").first, Aborted);
    SetFailing("assets-slow", false);
    WaitUntilTrue("the first download", [&] { return first.IsDone(); });
    EXPECT_EQ(first.Result().first, Success);
    EXPECT_FALSE(Manager::IsDownloading("primes"));
}

TEST_F(Downloads, ADamagedBundleIsDroppedAtStartAndNoRecordReachesOutOfTheCache) {
    Start();
    Download("primes");
    Files::Write(Paths::Data() / "precious", "keep");
    Manager::AddAddressableAssetBundleData({.ID = "Primes", .guid = "primes"});
    // From cache/bundles, the two steps up lead to the data folder and so to the file written
    // above. The record must go and the file must stay.
    Manager::AddAddressableAssetBundleData({.ID = "Hostile", .guid = "../../precious"});
    Restart();
    WaitSeconds(1);
    EXPECT_EQ(Manager::GetCachedAddressableAssetBundleData().size(), 1u);
    EXPECT_EQ(Files::TryRead(Paths::Data() / "precious"), "keep");

    // As long as the real content, with one digit changed, so comparing sizes would not reveal the
    // damage.
    Files::Write(Paths::Data() / "cache/bundles/primes", "[2, 3, 6]");
    Restart();
    WaitSeconds(1);
    EXPECT_THAT(Manager::GetCachedAddressableAssetBundleData(), testing::IsEmpty());
}

TEST_F(Downloads, ARefusedCatalogForcesAnUpdate) {
    // The fault is set in the prepare step so that it is in place when start-up asks for the
    // catalog.
    Launch({.level = 5, .prepare = [] { Fault::Set("assets-forbidden", true); }});
    Tap("ForceUpdatePanel/Update");
    EXPECT_FALSE(Manager::Instance()->IsInitialized());
}

} // namespace
