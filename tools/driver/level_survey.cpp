#include "driver/level_survey.h"

#include "driver/bot.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/numbers.h"
#include "engine/core/strings.h"
#include "game/level/content/level_data.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <deque>

namespace {

/// A player who has come this far meets no tutorial or guide of the first levels.
constexpr int PROFILE_LEVEL_FOR_WATERY = 60;
constexpr float FILLING_SECONDS = 3;

struct Tally {
    std::string ToString(int runs) const;

    std::string rank = "?";
    int moves = 0;
    int wins = 0;
    /// In the runs that were won, beyond the extra moves; so it may be negative.
    int movesLeft = 0;
    /// The share of the goals that lost runs reached.
    float progress = 0;
    int stuck = 0;
    int errors = 0;
    std::string firstProblem;
};

std::string Tally::ToString(int runs) const {
    const int losses = runs - wins - stuck;
    return fmt::format("{:<8} moves {:>2}  wins {:>2}/{}  left {:>5}  lost at {:>4}  stuck {}  errors {}{}", rank,
                       moves, wins, runs, wins > 0 ? fmt::format("{:.1f}", 1.0 * movesLeft / wins) : "-",
                       losses > 0 ? fmt::format("{:.0f}%", 100.0 * progress / losses) : "-", stuck, errors,
                       firstProblem.empty() ? "" : "  " + firstProblem);
}

std::pair<int, int> ParseRange(const std::string& range) {
    const std::vector<std::string> ends = Strings::Split(range, '-');
    const std::optional<int> first = Numbers::TryParseInt(ends.empty() ? "" : ends.front());
    const std::optional<int> last = Numbers::TryParseInt(ends.empty() ? "" : ends.back());
    if (ends.size() > 2 || !first || !last || *first < 1 || *last < *first) {
        throw DriverError("Expected a level or a range such as 1-100");
    }
    return {*first, *last};
}

std::string SceneOf(const LevelSurvey& survey, int level) {
    return fmt::format("{}Level-{}", survey.isWatery ? "Watery" : "", level);
}

float GoalProgress() {
    const Goals goals = LevelManager::Instance()->GetCurrentLevel()->GetGoals();
    float progress = 0;
    for (const std::shared_ptr<Goal>& goal : goals) {
        progress += goal->GetCompletePercentage() / static_cast<float>(goals.size());
    }
    return progress;
}

void PlayOnce(const LevelSurvey& survey, Driver::Options options, int level, bool takesPicture, Tally& tally) {
    options.level = survey.isWatery ? PROFILE_LEVEL_FOR_WATERY : level;
    Driver driver;
    driver.Launch(options);
    driver.EnterScene(SceneOf(survey, level));
    driver.WaitUntilPlaying();
    if (takesPicture) {
        driver.WaitSeconds(FILLING_SECONDS);
        driver.Shot(survey.pictureFolder / (SceneOf(survey, level) + ".png"));
    }

    const Ref<InputManager>& input = InputManager::Instance();
    tally.rank = EnumName(LevelManager::Instance()->levelGenerator->levelRank);
    tally.moves = input->totalMoveCount;
    input->SetMovesLeft(input->GetMovesLeft() + survey.extraMoves);
    if (driver.PlayLevel()) {
        ++tally.wins;
        tally.movesLeft += input->GetMovesLeft() - survey.extraMoves;
        driver.WaitUntilTrue("the celebration to end", [scene = SceneLoader::ActiveName(), &driver] {
            return SceneLoader::ActiveName() != scene || driver.IsVisible("SuccessPanel");
        });
    } else {
        tally.progress += GoalProgress();
    }
}

/// Answers whether every run was sound.
bool SurveyLevel(const LevelSurvey& survey, Driver::Options options, int level, int output) {
    Tally tally;
    for (int run = 0; run < survey.runs; ++run, ++options.seed) {
        std::vector<std::string> problems;
        try {
            PlayOnce(survey, options, level, run == 0 && !survey.pictureFolder.empty(), tally);
        } catch (const std::exception& error) {
            ++tally.stuck;
            problems.emplace_back(error.what());
        }
        for (const std::string& exception : Log::TakeExceptions()) {
            ++tally.errors;
            problems.push_back(exception);
        }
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
        std::fflush(stdout);
        const pid_t process = pipe(ends) == 0 ? fork() : -1;
        if (process < 0) {
            throw DriverError("Cannot start a worker");
        }
        if (process == 0) {
            _exit(SurveyLevel(survey, options, level, ends[1]) ? 0 : 1);
        }
        close(ends[1]);
        return {SceneOf(survey, level), process, ends[0]};
    }

    /// Prints its line, and answers whether the level was sound.
    bool Finish() const {
        int status = 0;
        waitpid(process, &status, 0);
        char line[PIPE_BUF];
        const ssize_t length = read(report, line, sizeof line);
        close(report);
        fmt::print("{:<14} {}\n", scene, length > 0 ? std::string_view(line, length) : "crashed");
        return status == 0;
    }

    std::string scene;
    pid_t process;
    int report;
};

} // namespace

bool LevelSurvey::Run(const Driver::Options& options) const {
    const auto [first, last] = ParseRange(range);
    if (!pictureFolder.empty()) {
        std::filesystem::create_directories(pictureFolder);
    }
    bool isSound = true;
    std::deque<Worker> workers;
    for (int level = first; level <= last || !workers.empty();) {
        if (level <= last && std::ssize(workers) < jobs) {
            workers.push_back(Worker::Start(*this, options, level++));
        } else {
            isSound = workers.front().Finish() && isSound;
            workers.pop_front();
        }
    }
    return isSound;
}
