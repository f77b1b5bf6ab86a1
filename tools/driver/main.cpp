/*
 * Turns a command line into one run of the game, or of a check on its assets. While the line is
 * parsed, the chosen subcommand only stores its closure in main, which calls it once every option
 * has its value. Most commands hand the shared options to a Driver or to another part of the tool,
 * and report failure by returning false or by throwing. Main turns both, and any exception that
 * the game logged, into exit code 1. The longest command, endure, compares what the player holds
 * at several points of a start with a ledger kept by the run before, then plays on.
 */
#include "app/command_line.h"
#include "driver/bench.h"
#include "driver/frame_meter.h"
#include "driver/gallery.h"
#include "driver/ledger.h"
#include "driver/level_survey.h"
#include "driver/monkey.h"
#include "driver/script.h"
#include "engine/assets/asset_check.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/paths.h"
#include "engine/platform/preference_store.h"
#include "game/economy/gold/currency_system.h"

#include <fstream>
#include <iostream>

// Counts allocations for the benchmark. The sanitizer keeps its own allocator.
#if !__has_feature(address_sanitizer)
void* operator new(std::size_t size) {
    // The default new[] and the nothrow forms call this function, so they count too. Over-aligned
    // types use another overload, which is not replaced here.
    ++allocationCount;
    if (void* memory = std::malloc(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
#endif

namespace {

// At namespace scope because the hook below is built before main runs and its lambda captures
// nothing.
bool isVerbose = false;

/// The game lets only exceptions through once it has started.
const FrameHook keepLogOpen(Phase::Platform, [] {
    // Set from a hook rather than once in main, as the game's start would narrow the filter again.
    if (isVerbose) {
        Log::SetFilter(LogLevel::Info);
    }
});

// True means only that nothing was thrown. Exceptions that the game logged meanwhile still fail
// the run, in main.
bool RunScriptFile(const Driver::Options& options, const std::string& file) {
    std::ifstream stream(file);
    // Checked before the launch, so a wrong path costs no start of the game. For "-" the state of
    // this stream does not matter, since the steps come from std::cin.
    if (file != "-" && !stream) {
        throw DriverError("Cannot read " + file);
    }
    Driver driver;
    driver.Launch(options);
    RunScript(driver, file == "-" ? std::cin : stream);
    return true;
}

// Monkey::Run throws when the game takes no touch for a minute of game time or logs an exception,
// so the closing line prints only after a run that lasted.
bool RunMonkey(const Driver::Options& options, double minutes) {
    Driver driver;
    driver.Launch(options);
    Monkey(driver, options.seed).Run(minutes);
    fmt::print("The game stood {} minutes of the monkey.\n", minutes);
    return true;
}

/// Plays on one data folder until killed. First it tells whether the kill of the run before lost or doubled
/// anything that it had committed, then whether the start-up lost any of it, and then whether the sign-in, which may
/// take the server's copy in place of the save's, made or lost gold. A level makes the profile where the
/// folder has none yet; the runs after that go on with the folder's own.
bool Endure(Driver::Options options, const std::filesystem::path& ledgerFile, double minutes) {
    // The default folder is a temporary one, which would leave the next run nothing to compare.
    if (options.dataFolder.empty()) {
        throw DriverError("endure needs a --data-dir to play on");
    }
    // Changes this function's own copy of the options; main's stays as parsed.
    if (options.level && !PreferenceStore(options.dataFolder).All().empty()) {
        options.level.reset();
    }
    Ledger ledger(ledgerFile);
    // Read before the launch, like the server's gold below, so that both describe the state that
    // the last run left and not what this start makes of it.
    const std::vector<std::string> committable = ledger.Committable();
    // Empty when there is no such figure to compare with; the sign-in is then neither awaited nor
    // judged.
    const std::optional<int> serversGold = ServersGold(options.dataFolder);
    if (const auto clock = ledger.LastClock()) {
        // The clock of the last commit's frame, against which the windows that ended at start-up are judged.
        options.utcNow = *clock;
        fmt::print("Resumed at: {}\n", clock->ToIsoString());
        // Output to a pipe or file is buffered, and a kill would lose what is still in the buffer.
        // Hence a flush after each verdict.
        std::fflush(stdout);
    }
    Driver driver;
    driver.Launch(options);
    // Holdings::Now() is empty until the holdings can be read, and the next line dereferences it.
    driver.WaitUntilTrue("the player's holdings", [] { return Holdings::Now().has_value(); });
    const Holdings loaded = *Holdings::Now();
    // Gold that the holdings include but the currency system does not count yet: with 120 held and
    // a count of 100, 20 are owed.
    const int owedGold = GoldOf(loaded) - CurrencySystem::Instance()->GetGoldCount();
    // One match is enough: with A and B committable, loading either passes. An empty list passes
    // too, as there is nothing yet to have lost.
    const bool isKept =
        committable.empty() ||
        std::ranges::any_of(committable, [&loaded](const std::string& committed) { return loaded.Keeps(committed); });
    // One UNKNOWN entry makes the whole comparison undecided. It is reported as such and does not
    // fail the run.
    const bool isJudged = std::ranges::find(committable, Ledger::UNKNOWN) == committable.end();
    if (!isJudged) {
        fmt::print("Unjudged: {}\n", loaded.Describe());
    } else if (!isKept) {
        fmt::print("Lost or doubled: {}\nCommitted: {}\n", loaded.Describe(), fmt::join(committable, "\n       or: "));
        fmt::print("Events now: {}\nEvents then: {}\n", loaded.events,
                   fmt::join(ledger.CommittableEvents(), "\n         or: "));
    } else {
        fmt::print("{}: {}\n", committable.empty() ? "Begun" : "Kept", loaded.Describe());
    }
    std::fflush(stdout);
    // Comes after the report, which still reads the last run's events from the ledger.
    ledger.Begin();

    driver.WaitUntilTrue("the menu or a level", HasStartedUp);
    const Holdings started = *Holdings::Now();
    // Compared with what was loaded, not with the ledger, so that a loss during start-up is told
    // apart from one that the kill caused.
    const bool isKeptAtStartUp = !started.HasLessThan(loaded);
    fmt::print("{}: {}\n", isKeptAtStartUp ? "Started up" : "Lost or doubled at start-up", started.Describe());
    std::fflush(stdout);
    // Stays empty when gold was kept, and also when there was no server's figure to judge by.
    std::string goldFault;
    if (serversGold) {
        driver.WaitUntilTrue("the sign-in", HasSignedIn);
        // The saved and owed amounts date from before start-up went on, while the held amount is
        // read afresh after the sign-in.
        goldFault = JudgeGoldAtSignIn({.saved = GoldOf(loaded),
                                       .owed = owedGold,
                                       .servers = *serversGold,
                                       .held = GoldOf(*Holdings::Now()),
                                       .earned = ledger.GoldEarned(),
                                       .spent = ledger.GoldSpent()});
        fmt::print("{}\n", goldFault.empty() ? "Signed in: gold kept" : "Lost or doubled at sign-in: " + goldFault);
        std::fflush(stdout);
    }
    // Play goes on even after a bad verdict. A kill usually lands in here, so the return below is
    // reached only when the minutes run out first.
    Monkey(driver, options.seed).Run(minutes);
    return (isKept || !isJudged) && isKeptAtStartUp && goldFault.empty();
}

// Only errors fail the command; warnings are printed and counted.
bool CheckAssets() {
    const AssetCheck check = AssetCheck::Run();
    for (const std::string& warning : check.warnings) {
        fmt::print("warning: {}\n", warning);
    }
    for (const std::string& error : check.errors) {
        fmt::print("error: {}\n", error);
    }
    fmt::print("Assets: {} errors, {} warnings\n", check.errors.size(), check.warnings.size());
    return check.errors.empty();
}

/// What `--off` switches off of all that a player meets.
const std::map<std::string, std::vector<bool Driver::Options::*>> FEATURES = {
    {"opening", {&Driver::Options::match3Opening}},
    {"daily-bonus", {&Driver::Options::dailyBonus}},
    {"offers", {&Driver::Options::specialOffers}},
    {"team-journey", {&Driver::Options::teamJourney}},
    {"tutorials", {&Driver::Options::luckyDrawTutorial, &Driver::Options::seasonPassTutorial}},
};

/// The options that every command takes. The game starts as `./play` starts it, with all that a player meets.
void AddGameOptions(CLI::App& app, Driver::Options& options) {
    // Must come before parsing, since --off only ever clears members: what is not switched on here
    // stays off.
    options.ShowAllThatAPlayerMeets();
    // Built from FEATURES, so a new entry there is accepted by --off and listed in its help
    // without a change here.
    std::vector<std::string> names;
    std::ranges::transform(FEATURES, std::back_inserter(names), [](const auto& feature) { return feature.first; });
    names.emplace_back("all");
    app.add_option("--seed", options.seed, "Decides everything random")->capture_default_str();
    app.add_option("--data-dir", options.dataFolder, "The player's data (default: a temporary folder)");
    AddLevelOption(app, options.level);
    app.add_option("--scene", options.scene, "Start in this scene, of the game or of the tests");
    app.add_flag_callback("--tall", [&options] { options.display = {9, 20}; }, "A screen of 9:20 instead of 9:16");
    app.add_option_function<std::vector<std::string>>(
           "--off",
           [&options](const std::vector<std::string>& switchedOff) {
               // For "offers,tutorials" this clears specialOffers, then both tutorial members. The
               // name "all" has no entry of its own and matches every feature instead. The
               // IsMember check has refused unknown names by then.
               for (const std::string& name : switchedOff) {
                   for (const auto& [feature, members] : FEATURES) {
                       if (name == feature || name == "all") {
                           for (const auto member : members) {
                               options.*member = false;
                           }
                       }
                   }
               }
           },
           "Leave out some of what a player meets, as the journeys do")
        ->type_name("FEATURE,...")
        ->delimiter(',')
        ->check(CLI::IsMember(names));
}

/// What each column of a level's line says.
constexpr char SURVEY_COLUMNS[] =
    R"(Each run opens the level from the menu, as a player who has won the levels before it:
it closes what the menu shows, taps Play, follows the level's details and taps their Play.
Its frames come a little unevenly, drawn from the run's seed, so that each run begins on a field of its own.
--watery enters each watery level's scene from the menu instead of the event's panel.
One line a level, such as
  Level-30  Hard  moves 28  wins  1/2  22% at 26  45% at 26  80% at  -  stuck 0  errors 0  needed [26]  1 lost at 43%
  Hard           the level's rank, from its record
  moves 28       the moves that the level gives this player
  wins 1/2       runs won within those moves, of all runs
  22% at 26      the fewest moves with which 22% of the runs would have been won, the share that a very hard level
                 aims for (45%: a hard one, 80%: a normal one); - when fewer runs reached the goals (see --extra-moves)
  stuck 0        runs given up: the game never came to what the bot waited for, or nothing could be tapped
  errors 0       exceptions that the game logged
  needed [26]    the moves that each run used to reach the goals, extra moves included
  1 lost at 43%  the other runs, and the share of the goals that they reached on average
Then, when there are any, the runs lost with a key stuck at its lock, and the first problem with its --seed.)";

// The parser keeps references to the survey's fields and writes to them while parsing, so the
// survey must live at least that long.
void AddSurveyOptions(CLI::App& command, LevelSurvey& survey) {
    command.add_option("RANGE", survey.range, "Levels, such as 7, 1-100 or 3,8-12")->required();
    command.add_option("--runs", survey.runs, "Runs of each level, each with the next seed")
        ->check(CLI::PositiveNumber);
    command.add_option("--jobs", survey.jobs, "Levels played at once")->check(CLI::PositiveNumber);
    command.add_flag("--watery", survey.isWatery, "Count the watery levels instead");
    command.add_option("--extra-moves", survey.extraMoves, "Play on for so many moves, to learn how many are needed")
        ->check(CLI::NonNegativeNumber);
    command.add_option("--pictures", survey.pictureFolder, "Save a picture of each zone in this folder");
    // The share works both ways: at 0.1 a frame lasts from 0.9 to 1.1 of the usual time, and at
    // the upper limit from 0.5 to 1.5.
    command
        .add_option("--frame-jitter", survey.frameJitter,
                    "How much longer or shorter a frame may be, as a share of one; at 0 every run of a level begins on "
                    "the same field")
        ->check(CLI::Range(0.0f, 0.5f))
        ->capture_default_str();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Runs the real game without a window, on virtual time.", "tools/drive");
    // Subcommands copy the fallthrough setting when they are added, so it has to be set first. It
    // lets the game's options follow the command's name, as in "bench --scene Showcase".
    app.require_subcommand(1)->fallthrough();
    Driver::Options options;
    AddGameOptions(app, options);
    app.add_flag("--verbose", isVerbose, "Print the game's log");

    std::function<bool()> command;
    // Running the command inside the parser's callback would put its exceptions in the parser's
    // hands. Stored, it runs in the try block below. Returns the subcommand, so that options can
    // be chained on.
    const auto addCommand = [&](const std::string& name, const std::string& help, std::function<bool()> run) {
        return app.add_subcommand(name, help)->callback([&command, run] { command = run; });
    };

    // The closures capture this and the later locals by reference, and so see the values that
    // parsing writes after the closures are made.
    std::string script;
    addCommand("script", "Run a script of one step a line", [&] { return RunScriptFile(options, script); })
        ->add_option("FILE", script,
                     "The script, or - for standard input. The points of `tap X Y` and `drag X Y X Y` are the screen's "
                     "pixels, 1152 across, counted up from the bottom left as `tree` gives places; a shot is smaller "
                     "and counted down, so read places off the tree, or tap a button by its name")
        ->required();

    addCommand("check-assets", "Report broken and unused references", CheckAssets);

    std::filesystem::path folder;
    std::string only;
    // The shared options are accepted on the line but not passed on to the gallery.
    CLI::App* gallery =
        addCommand("gallery", "Save a picture of every screen", [&] { return RunGallery(folder, only); });
    gallery->add_option("DIR", folder)->required();
    gallery->add_option("--only", only, "Only the tours whose names start like this");

    // Has no verdict of its own: it fails through an exception, thrown or logged.
    addCommand("bench", "Measure the budgets; with --scene Showcase, of the engine alone", [&] {
        Bench(options);
        return true;
    });

    LevelSurvey survey;
    // LevelSurvey::Run wants a process that has not started a game, which holds because exactly
    // one command runs per process.
    CLI::App* levels = addCommand("levels", "Have a bot play levels, opened from the menu; levels --help: the columns",
                                  [&] { return survey.Run(options); });
    AddSurveyOptions(*levels, survey);
    levels->footer(SURVEY_COLUMNS);

    double minutes = 5;
    addCommand("monkey", "Tap, drag, pause and restart at random", [&] { return RunMonkey(options, minutes); })
        ->add_option("--minutes", minutes, "Of game time")
        ->check(CLI::PositiveNumber);

    std::filesystem::path ledger;
    // Kept apart from the monkey's minutes because the defaults differ, 600 against 5.
    double endureMinutes = 600;
    CLI::App* endure = addCommand("endure", "Play on --data-dir until killed; check first what the last kill kept",
                                  [&] { return Endure(options, ledger, endureMinutes); });
    endure->add_option("--ledger", ledger, "The record of what the player held, kept beside the data")->required();
    endure->add_option("--minutes", endureMinutes, "Of game time")->check(CLI::PositiveNumber)->capture_default_str();

    // A value here means that the process is to end at once with that code, before any command has
    // run.
    if (const auto exitCode = ParseCommandLine(app, argc, argv)) {
        return *exitCode;
    }
    // Has to wait for the parser, which is what sets the flag.
    Log::SetEcho(isVerbose);

    // Stays false when the command throws, which gives exit code 1.
    bool succeeded = false;
    try {
        succeeded = command();
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
    }
    // Reached after a failure too, as the exception was caught above. It precedes the look at the
    // log, so an exception logged while the run ends still counts.
    FrameLoop::EndRun();
    // A command that returned true still exits with 1 when the log holds even one exception.
    return succeeded && Log::TakeExceptions().empty() ? 0 : 1;
}
