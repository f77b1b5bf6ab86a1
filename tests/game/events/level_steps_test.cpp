/*
 * Checks the registry behind LevelSteps: parts are added by type and read back in order, and a
 * game mode leads to the levels added for it. The two part types are local to the test, so their
 * lists hold only what is added here.
 */
#include "game/event_face/level_steps.h"

#include <gmock/gmock.h>

using namespace InGameEvents;

namespace {

// The rank decides the order in which All returns the parts.
struct RankedPart {
    int rank = 0;
    std::string name;
};

// Without a rank, parts keep the order in which they were added.
struct UnrankedPart {
    std::string name;
};

template <class Part>
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Part& part : LevelSteps::All<Part>()) {
        names.push_back(part.name);
    }
    return names;
}

TEST(LevelSteps, ComeInTheOrderOfTheirRanksWhateverTheOrderOfTheirFiles) {
    for (const auto& [rank, name] :
         std::vector<std::pair<int, std::string>>{{20, "c"}, {0, "a"}, {30, "d"}, {10, "b"}}) {
        EXPECT_TRUE(LevelSteps::Add(RankedPart{.rank = rank, .name = name}));
    }
    EXPECT_THAT(Names<RankedPart>(), testing::ElementsAre("a", "b", "c", "d"));

    for (const char* name : {"first", "second"}) {
        LevelSteps::Add(UnrankedPart{.name = name});
    }
    EXPECT_THAT(Names<UnrankedPart>(), testing::ElementsAre("first", "second"));
}

TEST(LevelSteps, AModeIsPlayedByTheEventThatAddedItsLevels) {
    const LevelSteps::ModeLevels* watery = LevelSteps::LevelsOfMode(GameMode::Watery);
    ASSERT_NE(watery, nullptr);
    EXPECT_EQ(watery->mode, GameMode::Watery);
    // A mode for which no event added levels gives null.
    EXPECT_EQ(LevelSteps::LevelsOfMode(GameMode::Classic), nullptr);
}

} // namespace
