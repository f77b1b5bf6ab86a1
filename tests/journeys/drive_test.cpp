#include "driver/driver.h"
#include "engine/core/clock.h"
#include "engine/platform/paths.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"
#include "support/program.h"

#include <fstream>

#include <gmock/gmock.h>

namespace {

/// Runs a script of `tools/drive` with the options, its lines given on the standard input.
ProgramOutcome Drive(const std::string& options, const std::string& script) {
    const std::filesystem::path scriptFile = Paths::Data() / "script.txt";
    std::ofstream(scriptFile) << script;
    return RunCommand(fmt::format("'{}' {} script - < '{}'", ProgramOfTheBuild("zubzorph-drive").string(), options,
                                  scriptFile.string()));
}

TEST(Drive, AScriptMeetsWhatAPlayerMeetsUnlessToldToLeaveItOut) {
    const struct {
        std::string options;
        bool greetsWithTheDailyBonus;
    } cases[] = {
        {"", true},
        {"--off daily-bonus", false},
        {"--off offers,all", false},
        {"--off opening --off team-journey", true},
    };
    for (const auto& [options, greetsWithTheDailyBonus] : cases) {
        const auto [exitCode, output] = Drive("--level 30 " + options, "wait 10\ntree\n");
        EXPECT_EQ(exitCode, 0) << options << "\n" << output;
        EXPECT_EQ(output.find("DailyBonusPanel") != std::string::npos, greetsWithTheDailyBonus) << options;
    }
    EXPECT_EQ(Drive("--off weather", "").exitCode, 2);
}

TEST(Drive, TheBackKeyOnTheMenuClosesTheGameWhichTheScriptStartsAgain) {
    const auto [exitCode, output] = Drive("--level 12 --off all", "dismiss\nback\nwait 1\ndismiss\ntap PlayButton\n");
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_THAT(output, testing::HasSubstr("The game closed, and starts again."));
}

TEST(Drive, TheLevelSurveyWinsWhereAPlayerWhoOpensTheLevelFromTheMenuWins) {
    // Seeds on which the bot lost the level when the survey entered its scene straight from the menu.
    const struct {
        int level;
        int seed;
    } cases[] = {{50, 1}, {30, 3}};
    for (const auto [level, seed] : cases) {
        const std::string options = fmt::format("--seed {} --level {}", seed, level);
        const auto [exitCode, played] = Drive(options, "dismiss\ntap PlayButton\ntap LevelDetailsPanel/Play\nplay\n");
        ASSERT_EQ(exitCode, 0) << options << "\n" << played;
        const auto survey = RunCommand(fmt::format("'{}' --seed {} levels {} --frame-jitter 0",
                                                   ProgramOfTheBuild("zubzorph-drive").string(), seed, level));
        EXPECT_EQ(survey.exitCode, 0) << survey.output;
        const bool isWonFromTheMenu = played.find("won") != std::string::npos;
        EXPECT_THAT(survey.output, testing::HasSubstr(isWonFromTheMenu ? "wins  1/1" : "wins  0/1")) << options;
    }
}

TEST(Drive, TheLevelSurveyPlaysTheLevelWhoseDetailsIntroduceTheBoosters) {
    // The introduction ends as the play button comes free beside the details' close, which the survey must not take
    // for the introduction's answer.
    const auto survey =
        RunCommand(fmt::format("'{}' --seed 28438 levels 8 --runs 2", ProgramOfTheBuild("zubzorph-drive").string()));
    EXPECT_EQ(survey.exitCode, 0) << survey.output;
    EXPECT_THAT(survey.output, testing::HasSubstr("stuck 0  errors 0")) << survey.output;
}

/// The pieces of a level as its first turn begins, each with its place to a hundredth.
std::vector<std::string> OpeningField(int level, std::int64_t seed, float frameJitter) {
    Driver driver;
    driver.Launch({.seed = seed, .level = level, .frameJitter = frameJitter});
    driver.OpenLevelFromMenu();
    std::vector<std::string> field;
    for (const Ref<Unit>& unit : UnitsController::Instance()->allActiveUnits) {
        const Vec2 place = unit->node->Position();
        field.push_back(fmt::format("{} {:.2f} {:.2f}", unit->node->Name(), place.x, place.y));
    }
    std::ranges::sort(field);
    return field;
}

TEST(Drive, UnevenFramesGiveEachSeedAFieldOfItsOwnAsTheLevelSurveyNeeds) {
    // The spawners drop in a fixed order: only the moments at which frames fall tell one opening field from another.
    const struct {
        float frameJitter;
        bool isTheSameField;
    } cases[] = {{0, true}, {0.1f, false}};
    for (const auto [frameJitter, isTheSameField] : cases) {
        EXPECT_EQ(OpeningField(36, 1, frameJitter) == OpeningField(36, 2, frameJitter), isTheSameField) << frameJitter;
    }
}

TEST(Drive, AWaitInVainTellsWhatCouldBeTappedWhenItBeganAndAtItsEnd) {
    // Three seconds in, the page still turns over the menu; the daily bonus opens behind it only later.
    const auto [exitCode, output] = Drive("--level 45", "wait 3\ntap Nothing\n");
    EXPECT_NE(exitCode, 0);
    const std::size_t began = output.find("When the wait began");
    const std::size_t end = output.find("At its end");
    ASSERT_TRUE(began != std::string::npos && end > began) << output;
    EXPECT_THAT(output.substr(began, end - began), testing::Not(testing::HasSubstr("DailyBonusPanel")));
    EXPECT_THAT(output.substr(end), testing::HasSubstr("DailyBonusPanel/Footer/Claim"));
}

TEST(Drive, ARunOnTheDataOfAnEarlierOneGoesOnFromItsClock) {
    const std::filesystem::path test = Paths::Data();
    const std::filesystem::path folder = test / "player";
    DateTime stopped;
    {
        Driver earlier;
        earlier.Launch({.dataFolder = folder, .level = 12});
        earlier.WaitSeconds(90);
        stopped = Clock::UtcNow();
    }
    Driver later;
    later.Launch({.dataFolder = folder});
    EXPECT_GE(Clock::UtcNow(), stopped);
    EXPECT_LT(Clock::UtcNow() - stopped, TimeSpan::FromSeconds(1));

    later.Launch({.dataFolder = test / "another player"});
    EXPECT_LT(Clock::UtcNow() - Driver::FIRST_MORNING, TimeSpan::FromSeconds(1));
}

} // namespace
