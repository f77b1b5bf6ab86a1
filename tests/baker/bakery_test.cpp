/*
 * Fills a cache with back-dated files and checks which of them pruning removes. Age alone condemns
 * a product, unless this run has asked for it or another lease is held on the same cache.
 */
#include "baker/bakery.h"

#include <gmock/gmock.h>

#include "baker/audio/program.h"

namespace baker {
namespace {

namespace fs = std::filesystem;

class BakeCache : public testing::Test {
protected:
    /// A product of an earlier run, last used so many days ago.
    Path Product(std::string_view key, int daysAgo) {
        // Products lie in a folder named by the first two characters of their key, so aa01 becomes
        // aa/aa01.png.
        const Path file = bakery.cache / key.substr(0, 2) / fmt::format("{}.png", key);
        fs::create_directories(file.parent_path());
        WriteFile(file, key);
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::days(daysAgo));
        return file;
    }

    Workbench workbench;
    Bakery bakery{.assets = workbench.NewFile(""), .out = workbench.NewFile(""), .cache = workbench.NewFile("")};
};

TEST_F(BakeCache, PruningKeepsWhatThisRunUsedAndWhatIsRecent) {
    const int old = CacheLease::UNUSED_DAYS + 5;
    const Path forgotten = Product("aa01", old);
    const Path hit = Product("bb02", old);
    const Path named = Product("cc03", old);
    const Path recent = Product("dd04", CacheLease::UNUSED_DAYS - 5);

    CacheLease lease(bakery.cache);
    // The two products asked for here are as old as the forgotten one, so their use in this run is
    // what saves them.
    EXPECT_EQ(bakery.Cached("bb02", ".png", [](const Path&) { FAIL() << "a hit must not be made again"; }), hit);
    EXPECT_EQ(bakery.FromCache("cc03", ".png"), named);
    lease.Prune();

    EXPECT_FALSE(fs::exists(forgotten));
    EXPECT_TRUE(fs::exists(hit));
    EXPECT_TRUE(fs::exists(named));
    EXPECT_TRUE(fs::exists(recent));
}

TEST_F(BakeCache, NothingIsPrunedWhileAnotherRunHoldsTheCache) {
    const Path forgotten = Product("aa01", CacheLease::UNUSED_DAYS + 5);
    // The optional lets the test give up the other lease midway, after which the same prune call
    // removes the file.
    std::optional<CacheLease> other(std::in_place, bakery.cache);
    CacheLease lease(bakery.cache);
    lease.Prune();
    EXPECT_TRUE(fs::exists(forgotten));

    other.reset();
    lease.Prune();
    EXPECT_FALSE(fs::exists(forgotten));
}

} // namespace
} // namespace baker
