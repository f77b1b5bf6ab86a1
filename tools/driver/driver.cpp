/*
 * Runs the game frame by frame on a virtual clock against a local server, and acts as the player's
 * fingers and keys. Launch settles the folder, clock and options, and StartRun builds a run on
 * them; a restart replaces the run but keeps the server, while Shutdown drops both. Waits and
 * gestures pass time through Step, which lets web answers arrive, runs one frame and passes the
 * new time to the server. Input is queued first and takes effect in the frame stepped after it.
 */
#include "driver/driver.h"

#include "app/local_backend.h"
#include "driver/sight.h"
#include "engine/assets/assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/input.h"
#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/services/service.h"
#include "engine/text/text.h"
#include "game/daily/bonus/daily_bonus_data.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_tutorial.h"
#include "game/events/season_pass/zud_oriv_tutorial.h"
#include "game/foundation/storage/qz_player_prefs.h"

namespace {

/// A node that moves less than this many pixels a frame is still enough to be tapped.
constexpr float STILL_PIXELS = 3;

/// In a data folder that outlives the driver: where the clock stood when the driver last closed the game on it.
constexpr char CLOCK_FILE[] = "driver-clock";

// Rounds to the nearest frame, so less than half a frame gives none. Frames are counted at their
// nominal length, even when jitter varies the real one.
int FramesIn(float seconds) {
    return static_cast<int>(std::lround(seconds / Driver::FRAME_SECONDS));
}

} // namespace

// Used when neither the options nor a clock file in the data folder gives a time.
const DateTime Driver::FIRST_MORNING = DateTime::Utc(2026, 3, 11, 12);

Driver::~Driver() {
    Shutdown();
}

// The server's presence marks a launched driver, so a second call, or the destructor after an
// explicit one, does nothing.
void Driver::Shutdown() {
    if (!server) {
        return;
    }
    // The run goes before the server that it talks to.
    run.reset();
    server.reset();
    if (temporaryFolder.empty()) {
        // Has to happen before the system clock is put back below, or the file would hold the real
        // time instead of the game's.
        Files::TryWrite(options.dataFolder / CLOCK_FILE, Clock::UtcNow().ToIsoString());
    }
    isOffline = false;
    device.clear();
    Fault::ClearAll();
    Clock::UseSystem();
    if (!temporaryFolder.empty()) {
        // With an error code the removal reports failure instead of throwing, which matters
        // because the destructor comes through here.
        std::error_code ignored;
        std::filesystem::remove_all(std::exchange(temporaryFolder, {}), ignored);
    }
}

void Driver::Options::ShowWhatComesUnasked() {
    dailyBonus = true;
    specialOffers = true;
    teamJourney = true;
}

void Driver::Options::ShowAllThatAPlayerMeets() {
    ShowWhatComesUnasked();
    luckyDrawTutorial = true;
    seasonPassTutorial = true;
    match3Opening = true;
}

void Driver::Launch(Options launchOptions) {
    // Comes before the options are replaced, since it writes the old game's clock into the old
    // data folder. A launch on that same folder then reads it below.
    Shutdown();
    options = std::move(launchOptions);
    if (options.dataFolder.empty()) {
        temporaryFolder = std::filesystem::temp_directory_path() / ("zubzorph-" + Guid::NewGuid().ToString());
        options.dataFolder = temporaryFolder;
    }
    Assets::AddRoot(Paths::TestAssets());
    if (!options.utcNow) {
        const auto stopped = Files::TryRead(options.dataFolder / CLOCK_FILE);
        // An explicit time wins over the file. A missing file leaves the time unset, and the first
        // morning is used.
        options.utcNow = stopped ? DateTime::TryParse(Strings::Trim(*stopped)) : std::nullopt;
    }
    Clock::UseVirtual(options.utcNow.value_or(FIRST_MORNING), options.timeZone);
    frameLengths = options.frameJitter > 0 ? std::optional(SeededRandom(options.seed)) : std::nullopt;
    StartRun();
}

void Driver::StartRun() {
    // The seed moves on with each run: launched with 7, the first run gets 7 and the one after a
    // restart gets 8. A named device keeps its data in a subfolder of its own.
    run.emplace(device.empty() ? options.dataFolder : options.dataFolder / device, options.seed++);
    linksFollowed = 0;
    Screen::FitTo(options.display);
    *LuckyDrawTutorial::isDebugMode = !options.luckyDrawTutorial;
    *ZudOrivTutorial::isDebugMode = !options.seasonPassTutorial;
    // Being offline outlasts a restart, so it is set again for the new run.
    if (isOffline) {
        Device::OverrideReachability(false);
    }
    // The server's clock reads this figure, so it must be set before the server is built.
    ShareTimeWithServer();
    // Built once for each launch. Restarts and device switches meet the same server, with what it
    // has stored.
    if (!server) {
        backend::Options serverOptions = LocalBackendOptions();
        serverOptions.servesSpecialOffers = options.specialOffers;
        serverOptions.simulatesPlayers = options.simulatedPlayers;
        if (!options.teamJourney) {
            serverOptions.quietEventTypes.push_back(static_cast<int>(InGameEvents::InGameEventType::TeamJourney));
        }
        serverOptions.clock = [this] {
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(serverMilliseconds.load()));
        };
        server.emplace(std::move(serverOptions));
    }
    // Taken out of the options, as is the preparation below, so that a later restart carries on
    // with the existing profile instead of making it anew.
    if (const auto level = std::exchange(options.level, std::nullopt)) {
        run->CreateProfileAt(*level);
    }
    if (const auto prepare = std::exchange(options.prepare, nullptr)) {
        prepare();
    }
    if (!options.match3Opening) {
        QZPlayerPrefs::SetBool(PlayerprefKeys::match3OpeningPlayed, true);
    }
    // Written before the run starts, so that the game finds the settings when it first reads them.
    ConfigureDailyBonus();
    run->Start(server->BaseUrl(), options.scene);
    Step();
}

void Driver::ConfigureDailyBonus() const {
    const std::filesystem::path file = Paths::Data() / "remote_config.json";
    // A missing or unreadable file counts as an empty set of values.
    auto values = Json::TryRead<std::map<std::string, Value>>(Files::TryRead(file).value_or("{}"))
                      .value_or(std::map<std::string, Value>());
    // An entry already in the folder is kept, so on a folder used before, the dailyBonus option
    // has no effect.
    if (values.contains("DailyBonusRemoteData")) {
        return;
    }
    auto settings =
        Json::FromValue<DailyBonus::DailyBonusRemoteInfo>(Assets::Document("config/remote/DailyBonusRemoteData.yaml"));
    settings.isActive = options.dailyBonus;
    values.emplace("DailyBonusRemoteData", Json::ToValue(settings));
    // A folder that cannot be written starts without them, as the game does without the files it cannot keep.
    Files::TryWrite(file, Json::Write(values));
}

void Driver::ShareTimeWithServer() {
    serverMilliseconds = Clock::UtcNow().ToUnixTimeMilliseconds();
}

// An orderly close: the game is told to quit and requests are answered before the run goes. The
// callback works on the data with no run alive and before the clock has moved by the time away.
void Driver::Restart(TimeSpan away, const std::function<void()>& whileDown) {
    FrameLoop::Quit();
    Http::WaitForAnswers();
    run.reset();
    if (whileDown) {
        whileDown();
    }
    JumpClock(away);
    StartRun();
}

void Driver::PutEventOn(InGameEvents::InGameEventType type, int days) {
    // The window opens before the restart, so the new run finds the event on from its start. Needs
    // a launched driver.
    server->OpenEventWindow(static_cast<int>(type), days);
    Restart();
}

void Driver::KillAndRestart(TimeSpan away, const std::function<void()>& whileDown) {
    Http::WaitForAnswers();
    // Stops saving before the run is torn down, so that closing it does not write what a killed
    // game would have lost. Unlike Restart, the game is not told to quit.
    Preferences::StopSaving();
    run.reset();
    if (whileDown) {
        whileDown();
    }
    JumpClock(away);
    StartRun();
}

// The server stays, so the two devices share it while their local data is apart. An empty name
// leads back to the data folder itself. Without a level, no profile is made.
void Driver::SwitchDevice(const std::string& otherDevice, std::optional<int> level) {
    device = otherDevice;
    options.level = level;
    Restart();
}

void Driver::Minimise(TimeSpan away) {
    FrameLoop::SetPaused(true);
    Http::WaitForAnswers();
    // The clock jumps while the game is paused, so it sees the whole time away at once on its
    // return.
    JumpClock(away);
    FrameLoop::SetPaused(false);
    Step();
}

void Driver::ComeBackFromOpenedLinks() {
    // A player who follows a link leaves the game for the browser, as the window sees it lose its focus, and comes
    // straight back.
    const std::size_t opened = Device::OpenedLinks().size();
    // Compares the old count with the new and stores the new in one go, so several links opened in
    // one frame make a single trip. The count moves on even if the option to leave is off.
    if (std::exchange(linksFollowed, opened) < opened && options.leavesForOpenedLinks) {
        FrameLoop::SetPaused(true);
        Http::WaitForAnswers();
    }
    // Runs at every step, link or not, so a pause set elsewhere lasts no longer than the next
    // Step.
    FrameLoop::SetPaused(false);
}

// Sharing at once keeps the server from answering with the old time before the next frame.
void Driver::JumpClock(TimeSpan span) {
    Clock::Advance(span);
    ShareTimeWithServer();
}

// Takes three kinds of name: the network as a whole, one of the served services, or else the name
// of a fault, to which an unknown name falls through.
void Driver::SetFailing(const std::string& service, bool isFailing) {
    static const std::map<std::string, backend::Service> SERVED = {{"server", backend::Service::Game},
                                                                   {"tracking", backend::Service::Tracking},
                                                                   {"geolocation", backend::Service::Geolocation}};
    if (service == "network") {
        isOffline = isFailing;
        // Ending the outage removes the override instead of forcing the network to be reachable.
        Device::OverrideReachability(isFailing ? std::optional(false) : std::nullopt);
    } else if (const auto served = SERVED.find(service); served != SERVED.end()) {
        server->SetOutage(served->second, isFailing ? backend::Outage::Down : backend::Outage::None);
    } else {
        Fault::Set(service, isFailing);
    }
}

void Driver::Step() {
    ComeBackFromOpenedLinks();
    // Waiting here ties answers to a frame, so a run does not depend on how fast the server
    // happens to be.
    Http::WaitForAnswers();
    // A jitter of 0.2 spreads frames between 0.8 and 1.2 of the nominal length, drawn from the
    // seeded source so that a run can be repeated.
    const float length =
        frameLengths
            ? FRAME_SECONDS * (1 + options.frameJitter * static_cast<float>(frameLengths->NextDouble() * 2 - 1))
            : FRAME_SECONDS;
    const auto runFrame = [length] { FrameLoop::Step(length); };
    // A hook set around the frame has to call what it is given, or no frame runs.
    aroundFrame ? aroundFrame(runFrame) : runFrame();
    ShareTimeWithServer();
}

void Driver::WaitSeconds(float seconds) {
    for (int frame = FramesIn(seconds); frame > 0; --frame) {
        Step();
    }
}

void Driver::WaitUntilTrue(const std::string& what, const std::function<bool()>& condition, float patience) {
    // What shows at the end of a long wait is not what showed when it began: the message names both.
    std::optional<std::vector<std::string>> atFirst;
    // The condition is tested before the first step and again after the last: a patience of two
    // frames gives three tests and two steps. If it holds at once, no time passes.
    for (int frame = FramesIn(patience); !condition(); --frame) {
        if (!atFirst) {
            atFirst = Sight().TappableNames();
        }
        if (frame <= 0) {
            throw DriverError(fmt::format("Waited {} s in vain for {}, in the scene '{}'. When the wait began, these "
                                          "could be tapped: {}. At its end, these can be tapped: {}",
                                          patience, what, SceneLoader::ActiveName(), fmt::join(*atFirst, ", "),
                                          fmt::join(Sight().TappableNames(), ", ")));
        }
        Step();
    }
}

Ref<Node> Driver::WaitFor(const std::string& name) {
    WaitUntilTrue("'" + name + "'", [&] { return IsVisible(name); });
    return FindVisible(name);
}

void Driver::WaitUntilGone(const std::string& name) {
    WaitUntilTrue("'" + name + "' to go", [&] { return !IsVisible(name); });
}

void Driver::WaitForScene(const std::string& scene) {
    WaitUntilTrue("the scene '" + scene + "'", [&] { return SceneLoader::ActiveName() == scene; });
}

void Driver::Tap(const std::string& name) {
    TapWhenStill("'" + name + "'", [&] { return Sight().TapPointOf(name); });
}

void Driver::TapNode(const AnyNode& node) {
    TapWhenStill("'" + node->Path() + "'", [&] { return Sight::TapPointOf(*node); });
}

// Needs a point in two successive looks, less than 3 pixels apart, so at least one frame passes
// before the tap. A node sliding through 100, 110 and 111 is tapped at 111. If it cannot be tapped
// for a moment, the comparison starts over.
void Driver::TapWhenStill(const std::string& what, const std::function<std::optional<Vec2>()>& findPoint) {
    std::optional<Vec2> point;
    WaitUntilTrue("a chance to tap " + what, [&] {
        const std::optional<Vec2> before = std::exchange(point, findPoint());
        return before && point && Distance(*before, *point) < STILL_PIXELS;
    });
    TapAt(*point);
}

// Press and release fall in different frames, so the game sees the finger down before it lifts.
// Without a hold that takes two frames.
void Driver::TapAt(Vec2 point, float holdSeconds) {
    Input::QueuePress(point);
    Step();
    WaitSeconds(holdSeconds);
    Input::QueueRelease(point);
    Step();
}

void Driver::TapWorld(Vec2 position, float holdSeconds) {
    TapAt(Camera::WorldToScreen(position), holdSeconds);
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
    Input::QueuePress(from);
    Step();
    // At least one move is made, however short the time, so the finger reaches the end point
    // before it lifts. Over four frames it stands at 0.25, 0.5, 0.75 and 1 of the way.
    const int frames = std::max(1, FramesIn(seconds));
    for (int frame = 1; frame <= frames; ++frame) {
        Input::QueueMove(Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        Step();
    }
    Input::QueueRelease(to);
    Step();
}

void Driver::Type(const std::string& text) {
    // Line breaks are dropped from the text, and one at the very end becomes Enter: "ab\ncd\n"
    // types "abcd" and then confirms.
    Input::QueueText(Strings::Replace(text, "\n", ""));
    if (text.ends_with('\n')) {
        Input::QueueKey(KeyCode::Enter);
    }
    Step();
}

void Driver::Back() {
    Input::QueueKey(KeyCode::Back);
    Step();
}

void Driver::PressKey(KeyCode key) {
    Input::QueueKey(key);
    Step();
}

// The first finger goes through the ordinary press, move and release, and the others through the
// finger calls. They keep their spacing throughout, and within a step their events are queued for
// the same frame.
void Driver::SwipeFingers(int fingers, Vec2 from, Vec2 by, float seconds) {
    constexpr float FINGER_SPACING = 80;
    // Fingers stand side by side to the right of the start: three of them at 0, 80 and 160 pixels.
    const auto start = [&](int finger) { return from + Vec2(FINGER_SPACING * static_cast<float>(finger), 0); };
    Input::QueuePress(start(0));
    for (int finger = 1; finger < fingers; ++finger) {
        Input::QueueFingerPress(finger, start(finger));
    }
    Step();
    const int frames = std::max(1, FramesIn(seconds));
    for (int frame = 1; frame <= frames; ++frame) {
        const Vec2 moved = by * (static_cast<float>(frame) / static_cast<float>(frames));
        Input::QueueMove(start(0) + moved);
        for (int finger = 1; finger < fingers; ++finger) {
            Input::QueueFingerMove(finger, start(finger) + moved);
        }
        Step();
    }
    for (int finger = 1; finger < fingers; ++finger) {
        Input::QueueFingerRelease(finger);
    }
    Input::QueueRelease(start(0) + by);
    Step();
}

// Answers at once, with null if nothing is found, where WaitFor steps frames until the name shows.
Ref<Node> Driver::FindVisible(const std::string& name) const {
    const auto found = Sight().FindAll(name);
    return found.empty() ? nullptr : found.front();
}

bool Driver::CanTap(const std::string& name) const {
    return Sight().TapPointOf(name).has_value();
}

bool Driver::CanPress(const std::string& name) const {
    return Sight().PressPointOf(name).has_value();
}

std::string Driver::TextOf(const std::string& name) {
    const Ref<Text> text = WaitFor(name)->GetInChildren<Text>();
    if (!text) {
        throw DriverError("'" + name + "' has no text");
    }
    return text->GetText();
}

// Reads "1,250" as 1250. Parsing stops at the first character after the digits, so "12/30" gives
// 12, and a text that does not begin with a number throws.
int Driver::NumberOf(const std::string& name) {
    std::string digits = TextOf(name);
    std::erase(digits, ',');
    return std::stoi(digits);
}

// Looks at the present frame without waiting, so a text still to come has to be waited for with
// WaitUntilTrue.
bool Driver::ShowsText(const std::string& fragment) const {
    return std::ranges::any_of(Sight().Texts(),
                               [&](const std::string& text) { return Strings::Contains(text, fragment); });
}

std::string Driver::Tree() const {
    return Sight().Tree();
}

void Driver::Shot(const std::filesystem::path& file, int height) const {
    Graphics::CapturePng(file, height);
}
