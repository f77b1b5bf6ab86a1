/*
 * Plays each level of a range several times with a bot and prints one line per level on how many
 * moves it took to win. The run over the range forks a worker process per level and keeps at most
 * `jobs` of them alive. A worker plays its level with one seed after another, gathers the results
 * in a tally and writes that as a single line into a pipe. The parent waits for the oldest worker
 * first, so the lines come out in the order of the levels, and the whole survey is sound only if
 * each worker exits with 0.
 */
#include "driver/level_survey.h"

#include "driver/bot.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "engine/scene/scene.h"
#include "game/level/content/goals/padlock.h"
#include "game/level/content/level_data.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <deque>
#include <set>

namespace {

/// A player who has come this far meets no tutorial or guide of the first levels.
constexpr int PROFILE_LEVEL_FOR_WATERY = 60;
// How long the board gets before its first picture is taken.
constexpr float FILLING_SECONDS = 3;

/// The shares of wins, in per cent, that a very hard, a hard and a normal level aim for.
constexpr int AIMED_SHARES[] = {22, 45, 80};

// What the runs of one level add up to. A run that throws counts as stuck, and its moves are not
// among `movesNeeded`.
struct Tally {
    std::string ToString(int runs) const;
    /// The fewest moves with which this many per cent of the runs would have been won.
    std::string MovesToWin(int share, int runs) const;

    std::string rank = "?";
    int moves = 0;
    /// By each run that reached its goals, with or without extra moves.
    std::multiset<int> movesNeeded;
    /// The share of the goals that the other runs reached.
    float progress = 0;
    int stuck = 0;
    int errors = 0;
    /// Losses with a key at its lock's chains and the lock shut: a field that jams, not a hard one.
    int keysStuck = 0;
    std::string firstProblem;
};

std::string Tally::MovesToWin(int share, int runs) const {
    // Rounds to the nearest whole run, but asks for one win at least: of 10 runs, 22% is 2 wins,
    // 45% is 5 and 80% is 8. The set is sorted, so its entry at that place is the answer; a dash
    // stands for too few runs that reached their goals.
    const int wins = std::max(1, (share * runs + 50) / 100);
    return wins <= std::ssize(movesNeeded) ? std::to_string(*std::next(movesNeeded.begin(), wins - 1)) : "-";
}

std::string Tally::ToString(int runs) const {
    // Wins are only the runs that the level's own moves would have sufficed for. With 25 moves and
    // needs of 20, 25 and 28, that is 2 wins, though all three runs reached their goals.
    const auto wins = std::distance(movesNeeded.begin(), movesNeeded.upper_bound(moves));
    std::string line = fmt::format("{:<8} moves {:>2}  wins {:>2}/{}", rank, moves, wins, runs);
    for (const int share : AIMED_SHARES) {
        line += fmt::format("  {}% at {:>2}", share, MovesToWin(share, runs));
    }
    line += fmt::format("  stuck {}  errors {}  needed [{}]", stuck, errors, fmt::join(movesNeeded, " "));
    // `progress` is a sum over the lost runs, so it is divided by their number. With 10 runs, 6
    // that reached their goals and 1 stuck, 3 are lost; a sum of 1.8 then shows as 60%.
    if (const auto losses = runs - std::ssize(movesNeeded) - stuck; losses > 0) {
        line += fmt::format("  {} lost at {:.0f}%", losses, 100.0 * progress / static_cast<double>(losses));
    }
    if (keysStuck > 0) {
        line += fmt::format("  {} lost with a key stuck at its lock", keysStuck);
    }
    return firstProblem.empty() ? line : line + "  " + firstProblem;
}

// Keeps the order given and any duplicates: "3,8-10" gives 3, 8, 9, 10. A single number is both
// the front and the back of its split, so it passes as a range of one level.
std::deque<int> ParseLevels(const std::string& ranges) {
    std::deque<int> levels;
    for (const std::string& range : Strings::Split(ranges, ',')) {
        const std::vector<std::string> ends = Strings::Split(range, '-');
        const std::optional<int> first = Numbers::TryParseInt(ends.empty() ? "" : ends.front());
        const std::optional<int> last = Numbers::TryParseInt(ends.empty() ? "" : ends.back());
        if (ends.size() > 2 || !first || !last || *first < 1 || *last < *first) {
            throw DriverError("Expected levels such as 7, 1-100 or 3,8-12");
        }
        for (int level = *first; level <= *last; ++level) {
            levels.push_back(level);
        }
    }
    return levels;
}

std::string SceneOf(const LevelSurvey& survey, int level) {
    return fmt::format("{}Level-{}", survey.isWatery ? "Watery" : "", level);
}

// The plain average over the goals, each weighing the same whatever its size. Without goals the
// loop does not run, and the result is 0.
float GoalProgress() {
    const Goals goals = LevelManager::Instance()->GetCurrentLevel()->GetGoals();
    float progress = 0;
    for (const std::shared_ptr<Goal>& goal : goals) {
        progress += goal->GetCompletePercentage() / static_cast<float>(goals.size());
    }
    return progress;
}

/// A key that has come down to its lock's chains, and the lock is still shut.
bool IsAKeyStuckAtItsLock() {
    constexpr Vec2 GATE_REACH{2.5f, 1.5f};
    const std::vector<Ref<Unit>> keys = UnitsController::Instance()->GetActiveUnitList(UnitType::Key);
    return std::ranges::any_of(Scene::FindAll<Padlock>(), [&](const Ref<Padlock>& lock) {
        const bool isShutForKeys =
            lock->isCollisionDetectionActive && lock->goal && lock->goal->GetGoalIdentity().type == UnitType::Key;
        // The reach is lopsided in height: a key counts from 0.5 below the lock to 1.5 above it,
        // and less than 2.5 to either side. One at an offset of (2, 1) counts, one at (2, -1) does
        // not.
        return isShutForKeys && std::ranges::any_of(keys, [&](const Ref<Unit>& key) {
                   const Vec2 offset = key->node->Position() - lock->node->Position();
                   return std::abs(offset.x) < GATE_REACH.x && offset.y > -0.5f && offset.y < GATE_REACH.y;
               });
    });
}

/// Later zones are shown as they wait, before anything has fallen into them.
void SavePictures(Driver& driver, const std::filesystem::path& folder, const std::string& scene) {
    driver.WaitSeconds(FILLING_SECONDS);
    driver.Shot(folder / (scene + "-1.png"));
    const auto& zones = LevelManager::Instance()->levelGenerator->gameZones;
    const auto lookAt = [&](const Ref<GameZone>& zone) {
        GameManager::Instance()->cameraController->SnapCameraPosition(zone->node->Position());
        driver.Step();
    };
    // The first zone already has its picture, so this starts at the second, whose file ends in
    // "-2". The camera goes back to the first zone after each shot, so that play does not begin
    // with it elsewhere.
    for (std::size_t index = 1; index < zones.size(); ++index) {
        lookAt(zones[index]);
        driver.Shot(folder / fmt::format("{}-{}.png", scene, index + 1));
        lookAt(zones.front());
    }
}

// Takes the options by value, so what it changes in them does not reach the next run. It adds to
// the tally on a loss or a win; when it throws, the caller counts the run as stuck.
void PlayOnce(const LevelSurvey& survey, Driver::Options options, int level, bool isFirstRun, Tally& tally) {
    options.level = survey.isWatery ? PROFILE_LEVEL_FOR_WATERY : level;
    // The opening is a board of another game, which the profile of a later level has long played.
    options.match3Opening = false;
    options.frameJitter = survey.frameJitter;
    Driver driver;
    driver.Launch(options);
    if (survey.isWatery) {
        driver.EnterScene(SceneOf(survey, level));
        driver.WaitUntilPlaying();
    } else {
        driver.OpenLevelFromMenu();
        // Without this check the results of another level would be tallied under this one's name.
        if (const int opened = LevelManager::Instance()->GetOriginalCurrentLevelIndex(); opened != level) {
            throw DriverError(fmt::format("The menu opened level {} instead", opened));
        }
    }
    if (isFirstRun && !survey.pictureFolder.empty()) {
        SavePictures(driver, survey.pictureFolder, SceneOf(survey, level));
    }

    const Ref<InputManager>& input = InputManager::Instance();
    tally.rank = EnumName(LevelManager::Instance()->levelGenerator->levelRank);
    tally.moves = input->totalMoveCount;
    // The extra moves let a run go on past the level's own limit, so that its need can be measured
    // even where it would have lost. Rank and move count are read before this.
    input->SetMovesLeft(input->GetMovesLeft() + survey.extraMoves);
    if (!driver.PlayLevel()) {
        tally.progress += GoalProgress();
        if (IsAKeyStuckAtItsLock()) {
            ++tally.keysStuck;
            if (!survey.pictureFolder.empty()) {
                driver.Shot(survey.pictureFolder /
                            fmt::format("{}-stuck-seed{}.png", SceneOf(survey, level), options.seed));
            }
        }
        return;
    }
    // Negative when the run needed extra moves. With 25 moves and 10 extra, a win with 7 left
    // gives -3, and so a need of 28.
    const int movesLeft = input->GetMovesLeft() - survey.extraMoves;
    if (isFirstRun) {
        // Takes the extra moves back before the celebration, so that it sees only what the level
        // itself would have left, and never less than 0.
        input->SetMovesLeft(std::max(movesLeft, 0));
        driver.WaitUntilTrue("the celebration to end", [scene = SceneLoader::ActiveName(), &driver] {
            return SceneLoader::ActiveName() != scene || driver.IsVisible("SuccessPanel");
        });
    }
    // Comes last on purpose: if the wait for the celebration throws, the run is counted as stuck
    // and not as one that reached its goals too.
    tally.movesNeeded.insert(tally.moves - movesLeft);
}

/// Answers whether every run was sound.
bool SurveyLevel(const LevelSurvey& survey, Driver::Options options, int level, int output) {
    Tally tally;
    // Each run has its own seed, counting up from the one given, so a problem can be played again
    // with the seed that its line names.
    for (int run = 0; run < survey.runs; ++run, ++options.seed) {
        std::vector<std::string> problems;
        try {
            PlayOnce(survey, options, level, run == 0, tally);
        } catch (const std::exception& error) {
            ++tally.stuck;
            problems.emplace_back(error.what());
        }
        for (const std::string& exception : Log::TakeExceptions()) {
            ++tally.errors;
            problems.push_back(exception);
        }
        // Only the first problem of the level is kept, cut to 400 characters. An error thrown by
        // the run goes before the logged exceptions.
        if (tally.firstProblem.empty() && !problems.empty()) {
            tally.firstProblem = fmt::format("(--seed {}) {:.400}", options.seed, problems.front());
        }
    }
    const std::string line = tally.ToString(survey.runs);
    return write(output, line.data(), line.size()) == std::ssize(line) && tally.firstProblem.empty();
}

/// A process that surveys one level, and the pipe on which it reports.
struct Worker {
    static Worker Start(const LevelSurvey& survey, const Driver::Options& options, int level) {
        int ends[2];
        // The child gets a copy of whatever is still buffered here, and could print it a second
        // time.
        std::fflush(stdout);
        const pid_t process = pipe(ends) == 0 ? fork() : -1;
        if (process < 0) {
            throw DriverError("Cannot start a worker");
        }
        if (process == 0) {
            // Ends the child here, so that it neither returns into the parent's loop nor runs the
            // exit handlers it inherited.
            _exit(SurveyLevel(survey, options, level, ends[1]) ? 0 : 1);
        }
        // The read in `Finish` sees the end of the pipe only once no process holds its write end.
        // Left open here, it would also pass to workers forked later, and a worker that crashed
        // without a report would block the parent for good.
        close(ends[1]);
        return {SceneOf(survey, level), process, ends[0]};
    }

    /// Prints its line, and answers whether the level was sound.
    bool Finish() const {
        int status = 0;
        // Waits before it reads, as the pipe keeps its data after the writer has gone. The line
        // therefore has to fit into the pipe, or the worker could not finish writing and exit.
        waitpid(process, &status, 0);
        char line[PIPE_BUF];
        const ssize_t length = read(report, line, sizeof line);
        close(report);
        // Nothing read means that the worker ended before it could report. The bytes carry no
        // terminator, hence the explicit length.
        fmt::print("{:<14} {}\n", scene, length > 0 ? std::string_view(line, length) : "crashed");
        std::fflush(stdout);
        return status == 0;
    }

    std::string scene;
    pid_t process;
    int report;
};

} // namespace

// A malformed range throws before any folder or process is made. `jobs` must be at least 1, as
// otherwise the loop would turn to the front of an empty queue.
bool LevelSurvey::Run(const Driver::Options& options) const {
    std::deque<int> levels = ParseLevels(range);
    if (!pictureFolder.empty()) {
        std::filesystem::create_directories(pictureFolder);
    }
    bool isSound = true;
    std::deque<Worker> workers;
    while (!levels.empty() || !workers.empty()) {
        if (!levels.empty() && std::ssize(workers) < jobs) {
            workers.push_back(Worker::Start(*this, options, levels.front()));
            levels.pop_front();
        } else {
            // `Finish` stands first in the condition so that it still runs after an unsound level;
            // the other way round, the remaining workers would be neither waited for nor printed.
            isSound = workers.front().Finish() && isSound;
            workers.pop_front();
        }
    }
    return isSound;
}
