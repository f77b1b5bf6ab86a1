#include "driver/bench.h"

#include "driver/frame_meter.h"
#include "driver/stage.h"
#include "engine/physics/bare_pile.h"
#include "engine/physics/body.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "game/level/content/chains/chain.h"
#include "game/level/content/goals/goal.h"
#include "game/level/content/level_data.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level/pieces/unit.h"
#include "game/startup/loading/loading_manager.h"

#include <fstream>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

namespace {

constexpr int PILE_SIZE = 150;
/// A player of the second month, for whom the pass, the races, the collections, the offers, the streaks and the quests
/// all run.
constexpr int DEFAULT_LEVEL = 40;
constexpr float SETTLE_SECONDS = 10;
constexpr float MEASURED_SECONDS = 30;
/// Shorter than the idle time after which a hint begins to glow.
constexpr float IDLE_SECONDS = 2;
constexpr int PICTURE_HEIGHT = 960;

void Print(std::string_view name, double value) {
    fmt::print("{}: {:.3g}\n", name, value);
    std::fflush(stdout);
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The CPU seconds of all threads of a fresh process that does this.
double SecondsInChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || status != 0) {
        throw DriverError("A measured start failed");
    }
    const auto seconds = [](timeval time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void OpenBareWindow() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    if (!SDL_GL_CreateContext(SDL_CreateWindow("", 0, 0, PICTURE_HEIGHT * 9 / 16, PICTURE_HEIGHT, SDL_WINDOW_OPENGL))) {
        _exit(1);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
}

void BenchBoot() {
    constexpr int RUNS = 3;
    const auto drawAfter = [](const std::string& scene) {
        return SecondsInChild([&] {
            Driver driver;
            driver.Launch({});
            driver.WaitForScene(scene);
            Graphics::Capture(PICTURE_HEIGHT);
        });
    };
    // The bare window is opened anew beside each start, and the median of the ratios kept.
    std::vector<double> boot;
    std::vector<double> loadingScreen;
    for (int run = 0; run < RUNS; ++run) {
        const double bare = SecondsInChild(OpenBareWindow);
        boot.push_back(drawAfter(GameRun::FIRST_SCENE) / bare);
        loadingScreen.push_back(drawAfter(LoadingManager::LOADING_SCENE) / bare);
    }
    Print("boot_ratio", Median(boot));
    Print("loading_screen_ratio", Median(loadingScreen));
}

double ResidentMegabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

double IdleAllocations(Driver& driver) {
    const FrameMeter idle(driver);
    driver.WaitSeconds(IDLE_SECONDS);
    return static_cast<double>(idle.MedianAllocations());
}

/// Keeps every body from sleeping, and lets the field settle so.
void KeepAwake(Driver& driver) {
    for (const Ref<Body>& body : Scene::FindAll<Body>()) {
        body->SetCanSleep(false);
    }
    driver.WaitSeconds(SETTLE_SECONDS);
}

/// The pieces on the field: one that fell out of it is put aside until it drops in again.
int PiecesInPlay() {
    return static_cast<int>(
        std::ranges::count_if(UnitsController::Instance()->allActiveUnits,
                              [](const Ref<Unit>& unit) { return unit->node->IsActiveInHierarchy(); }));
}

void Print(std::string_view name, double value, const FieldCensus& census) {
    fmt::print("{}: {:.3g} ({})\n", name, value, census.ToString());
    std::fflush(stdout);
}

/// Takes every piece off the field but those that hold a chain, and stops new ones from dropping in. A chain's ends
/// hold up the floor or the gate of a zone: without them the pile would fall through to the zones below and out.
void ClearLoosePieces() {
    std::set<const Unit*> holders;
    for (const Ref<ChainPiece>& piece : Scene::FindAll<ChainPiece>()) {
        holders.insert(piece->linkedUnit.Get());
    }
    LevelManager::Instance()->unitsSpawner->StopSpawner();
    std::vector<Ref<Unit>>& units = UnitsController::Instance()->allActiveUnits;
    const auto loose =
        std::ranges::partition(units, [&](const Ref<Unit>& unit) { return holders.contains(unit.Get()); });
    const std::vector<Ref<Unit>> taken(loose.begin(), loose.end());
    units.erase(loose.begin(), loose.end());
    for (const Ref<Unit>& unit : taken) {
        ObjectPoolController::Instance()->ResetObject(unit, true);
    }
}

/// Which bubbles the level drops, and how large.
struct BubbleKinds {
    std::vector<std::string> ids;
    float scale = 1;
    float radius = 0;
    int layer = 0;
};

BubbleKinds BubblesOfTheLevel() {
    BubbleKinds kinds;
    for (const Ref<Unit>& unit : UnitsController::Instance()->allActiveUnits) {
        const Ref<CircleCollider> outline = unit->node->Get<CircleCollider>();
        if (unit->unitType != UnitType::Bubble || !outline || !unit->node->IsActiveInHierarchy()) {
            continue;
        }
        const std::string& id = unit->Template()->unitID;
        if (std::ranges::find(kinds.ids, id) == kinds.ids.end()) {
            kinds.ids.push_back(id);
        }
        kinds.scale = unit->node->LocalScale().x;
        kinds.radius = outline->Radius();
        kinds.layer = unit->node->Layer();
    }
    if (kinds.ids.empty()) {
        throw DriverError("The level has no bubbles to fill its field with");
    }
    return kinds;
}

/// Whether a bubble of this radius would overlap nothing that it collides with.
bool IsFree(Vec2 place, float radius, int layer) {
    return std::ranges::none_of(Physics::OverlapCircle(place, radius), [layer](const Ref<Collider>& collider) {
        return !collider->IsTrigger() && Physics::LayersCollide(layer, collider->node->Layer());
    });
}

/// Whether a bubble dropped here would stay on the field: something it collides with stands on either side of it and
/// under it, within the view. Beside the walls, or under the floor, it would fall out of the zone, and play would
/// move on to the next one.
bool IsOnTheField(Vec2 place, const Rect& view, int layer) {
    const auto meets = [&](Vec2 direction, float distance) {
        return std::ranges::any_of(Physics::RaycastAll(place, direction, distance), [layer](const RaycastHit& hit) {
            return !hit.collider->IsTrigger() && Physics::LayersCollide(layer, hit.collider->node->Layer());
        });
    };
    return meets({-1, 0}, place.x - view.min.x) && meets({1, 0}, view.max.x - place.x) &&
           meets({0, -1}, place.y - view.min.y);
}

/// Adds bubbles of the level's kinds, at this share of their own size, where the field has room, and lets them drop
/// onto the pile, until the field holds `count` pieces.
void FillField(Driver& driver, const BubbleKinds& kinds, int count, float size = 1) {
    constexpr int MOST_ROUNDS = 40;
    constexpr float ROOM = 1.05f;
    constexpr float DROP_SECONDS = 0.5f;
    const float scale = kinds.scale * size;
    const float radius = kinds.radius * scale;
    const float step = 2 * radius * ROOM;
    std::size_t made = 0;
    for (int round = 0; round < MOST_ROUNDS && PiecesInPlay() < count; ++round) {
        const Vec2 gravity = Physics::Gravity();
        const Rect view = Camera::View();
        for (float y = view.min.y + step; y < view.max.y - step && PiecesInPlay() < count; y += step) {
            const float shift = static_cast<int>((y - view.min.y) / step) % 2 == 0 ? 0 : step / 2;
            for (float x = view.min.x + step + shift; x < view.max.x - step && PiecesInPlay() < count; x += step) {
                if (IsFree({x, y}, radius * ROOM, kinds.layer) && IsOnTheField({x, y}, view, kinds.layer)) {
                    Stage::Place(kinds.ids[made++ % kinds.ids.size()], {x, y})->node->SetLocalScale(scale);
                }
            }
        }
        Physics::SetGravity(gravity);
        driver.WaitSeconds(DROP_SECONDS);
    }
    if (PiecesInPlay() != count) {
        throw DriverError(fmt::format("The field took {} pieces of {}", PiecesInPlay(), count));
    }
}

} // namespace

std::string FieldCensus::ToString() const {
    return fmt::format("{} pieces, {} of {} bodies awake, {} contacts", pieces, solver.awake, solver.bodies,
                       solver.contacts);
}

FieldCensus CountField() {
    return {PiecesInPlay(), Physics::CensusOf(PhysicsWorld::Instance().Solver())};
}

void MakeAwakeField(Driver& driver, int count) {
    // The first zone of the bench's level holds about 140 bubbles of their own size, so a field of `PILE_SIZE` has
    // them at nine tenths of it; a larger field takes the same room with smaller ones.
    constexpr float SIZE_OF_THE_PILE = 0.9f;
    const BubbleKinds kinds = BubblesOfTheLevel();
    ClearLoosePieces();
    FillField(driver, kinds, count,
              SIZE_OF_THE_PILE * std::sqrt(static_cast<float>(PILE_SIZE) / static_cast<float>(count)));
    KeepAwake(driver);
}

namespace {

/// A field kept awake, and what its frames cost over a step of the yardstick.
struct AwakeField {
    double ratio = 0;
    FieldCensus census;
};

/// The awake frame of the level's field with nothing on it but so many bubbles, in a run of its own, over a step of
/// the yardstick. The field must hold them all, every body awake, from the first measured frame to the last.
AwakeField AwakeFrameRatioWithPile(const Driver::Options& options, int count, Physics::BarePile& yardstick) {
    Driver driver;
    driver.Launch(options);
    driver.EnterLevel();
    MakeAwakeField(driver, count);
    const auto check = [&](std::string_view when) {
        const FieldCensus census = CountField();
        if (census.pieces != count || census.solver.awake != census.solver.bodies) {
            throw DriverError(fmt::format("The awake field of {} pieces holds {} {}", count, census.ToString(), when));
        }
        return census;
    };
    const FieldCensus before = check("as its measure begins");
    const FrameMeter awake(driver, &yardstick);
    driver.WaitSeconds(MEASURED_SECONDS);
    check("as its measure ends");
    return {awake.MeanRatio(), before};
}

/// A step of a bare pile four times as large over one of the yardstick, taken in turn, so that both see the same
/// machine. Printed with what the large pile holds; the yardstick's own is printed beside the bare step.
void BareGrowth(Physics::BarePile& yardstick) {
    constexpr int ROUNDS = 60;
    constexpr int STEPS = 10;
    Physics::BarePile large(4 * PILE_SIZE);
    const auto secondsOf = [](Physics::BarePile& pile) {
        const double start = ThreadSeconds();
        for (int step = 0; step < STEPS; ++step) {
            pile.Step();
        }
        return ThreadSeconds() - start;
    };
    double largeSeconds = 0;
    double smallSeconds = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        largeSeconds += secondsOf(large);
        smallSeconds += secondsOf(yardstick);
    }
    const Physics::SolverCensus census = large.Census();
    Print("bare_growth", largeSeconds / smallSeconds, {census.bodies, census});
}

/// What the measured turns of one run cost.
struct PlayedFrames {
    double bareStepMilliseconds = 0;
    double ratio = 0;
    double worstRatio = 0;
    int drawCalls = 0;
    /// As the measured turns begin: a level in play lets its settled pieces sleep.
    FieldCensus filled;
};

/// Plays turns on the level's field filled to `PILE_SIZE` pieces, then wins it, in a run of its own. The first run
/// also prints what a calm menu and a calm board allocate, and how many pieces the level has of its own.
PlayedFrames PlayFilledLevel(const Driver::Options& options, Physics::BarePile& yardstick, bool isFirst) {
    constexpr int MEASURED_TURNS = 12;
    constexpr int UNREACHABLE_EXTRA = 1000;
    Driver driver;
    driver.Launch(options);
    driver.DismissPopUps();
    driver.WaitSeconds(SETTLE_SECONDS);
    if (isFirst) {
        Print("idle_allocations_menu", IdleAllocations(driver));
    }

    driver.EnterLevel();
    driver.WaitSeconds(SETTLE_SECONDS);
    driver.PlayTurn();
    if (isFirst) {
        Print("idle_allocations", IdleAllocations(driver));
        Print("level_pieces", PiecesInPlay());
    }
    // The pieces that the turn makes come in for a while after it; the field is filled once they are all there.
    driver.WaitSeconds(SETTLE_SECONDS);
    FillField(driver, BubblesOfTheLevel(), PILE_SIZE);
    // A full field can meet the level's goals within the measured turns, and the level must not end before they are
    // all played: each goal wants more than they can pop.
    for (const std::shared_ptr<Goal>& goal : LevelManager::Instance()->GetCurrentLevel()->goals) {
        goal->maxScore += UNREACHABLE_EXTRA;
        goal->score += UNREACHABLE_EXTRA;
        goal->priorScore += UNREACHABLE_EXTRA;
    }
    const FieldCensus filled = CountField();
    const FrameMeter play(driver, &yardstick);
    for (int turn = 0; turn < MEASURED_TURNS; ++turn) {
        driver.PlayTurn();
    }
    PlayedFrames played{
        .bareStepMilliseconds = play.YardstickSeconds() * 1000, .ratio = play.MeanRatio(), .filled = filled};
    driver.WinLevel(false);
    driver.WaitFor("SuccessPanel");
    played.worstRatio = play.PercentileRatio(99.9);
    played.drawCalls = play.MostDrawCalls();
    return played;
}

void BenchLevel(const Driver::Options& options, Physics::BarePile& yardstick) {
    // Each figure is the median of its runs, so that a moment of load on the machine moves none of them.
    constexpr int RUNS = 3;
    std::vector<PlayedFrames> played;
    for (int run = 0; run < RUNS; ++run) {
        played.push_back(PlayFilledLevel(options, yardstick, run == 0));
    }
    const auto median = [&played](double PlayedFrames::* figure) {
        std::vector<double> values;
        for (const PlayedFrames& run : played) {
            values.push_back(run.*figure);
        }
        return Median(values);
    };
    const Physics::SolverCensus yardstickCensus = yardstick.Census();
    Print("bare_step_ms", median(&PlayedFrames::bareStepMilliseconds), {yardstickCensus.bodies, yardstickCensus});
    Print("frame_ratio", median(&PlayedFrames::ratio), played.front().filled);
    Print("worst_frame_ratio", median(&PlayedFrames::worstRatio));
    Print("draw_calls", std::ranges::max(played, {}, &PlayedFrames::drawCalls).drawCalls);

    // Taken in turn and the median of each kept, so that a change in the machine's load weighs on both alike.
    std::vector<double> small;
    std::vector<double> large;
    FieldCensus smallField;
    FieldCensus largeField;
    for (int run = 0; run < RUNS; ++run) {
        const AwakeField ofPile = AwakeFrameRatioWithPile(options, PILE_SIZE, yardstick);
        const AwakeField ofFourPiles = AwakeFrameRatioWithPile(options, 4 * PILE_SIZE, yardstick);
        small.push_back(ofPile.ratio);
        large.push_back(ofFourPiles.ratio);
        smallField = ofPile.census;
        largeField = ofFourPiles.census;
    }
    Print("awake_frame_ratio", Median(small), smallField);
    Print("growth", Median(large) / Median(small), largeField);
    BareGrowth(yardstick);
}

void BenchMemory(Driver::Options options) {
    constexpr int FIRST_COUNTED = 10;
    constexpr int LAST_COUNTED = 60;
    options.level = DEFAULT_LEVEL;
    Driver driver;
    driver.Launch(options);
    double before = 0;
    driver.DismissPopUps();
    for (int played = 1; played <= LAST_COUNTED; ++played) {
        Graphics::Capture(PICTURE_HEIGHT);
        driver.EnterLevel();
        driver.PlayTurn();
        Graphics::Capture(PICTURE_HEIGHT);
        driver.WinLevel();
        driver.Tap("SuccessPanel/Continue");
        // Read in the calm menu, not while a scene is on its way.
        driver.DismissPopUps();
        before = played == FIRST_COUNTED ? ResidentMegabytes("VmRSS:") : before;
    }
    Print("growth_mb", ResidentMegabytes("VmRSS:") - before);
    Print("peak_mb", ResidentMegabytes("VmHWM:"));
}

void BenchPile(const Driver::Options& options, Physics::BarePile& yardstick) {
    Driver driver;
    driver.Launch(options);
    driver.WaitSeconds(SETTLE_SECONDS);
    Print("idle_allocations", IdleAllocations(driver));
    KeepAwake(driver);
    const Physics::SolverCensus census = Physics::CensusOf(PhysicsWorld::Instance().Solver());
    const FrameMeter awake(driver, &yardstick);
    driver.WaitSeconds(MEASURED_SECONDS);
    const Physics::SolverCensus yardstickCensus = yardstick.Census();
    Print("bare_step_ms", awake.YardstickSeconds() * 1000, {yardstickCensus.bodies, yardstickCensus});
    Print("frame_ratio", awake.MeanRatio(), {census.bodies, census});
    Print("draw_calls", Graphics::PrepareFrame().drawCalls);
}

} // namespace

void Bench(Driver::Options options) {
    // The budgets' figures are taken as they always were: without the first runs of the tutorials, which a profile
    // meets once, and which would add their panels to the peak of memory.
    options.luckyDrawTutorial = false;
    options.seasonPassTutorial = false;
    Physics::BarePile yardstick(PILE_SIZE);
    if (options.scene != GameRun::FIRST_SCENE) {
        BenchPile(options, yardstick);
        return;
    }
    // First, while this process has no threads to lose in a fork.
    BenchBoot();
    Driver::Options atLevel = options;
    atLevel.level = options.level.value_or(DEFAULT_LEVEL);
    BenchLevel(atLevel, yardstick);
    BenchMemory(options);
}
