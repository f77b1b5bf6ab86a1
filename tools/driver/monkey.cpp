#include "driver/monkey.h"

#include "driver/sight.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/services/service.h"
#include "engine/ui/ui_events.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/input_manager.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"

namespace {

constexpr double STUCK_SECONDS = 60;
/// How long the monkey waits, without a touch taken, for what a fault may be holding back.
constexpr double HOLD_SECONDS = 20;
/// While one of these is on, what it concerns is held back, and the game rightly waits for it: a late payment, or a
/// download on a slow connection, which may take its full time-out of a minute.
constexpr const char* HOLDING_FAULTS[] = {"purchase-late", "assets-slow"};
/// A catalog that the server forbids makes this version ask for an update for good, which would end all play.
constexpr const char* FINAL_FAULTS[] = {"assets-forbidden"};
constexpr std::size_t TRAIL_LENGTH = 25;
constexpr double LONGEST_PAUSE_SECONDS = 0.6;
/// The developer's panel of development builds is no part of the game that a player meets, and some of its buttons
/// end the run on purpose.
constexpr char DEVELOPER_PANEL[] = "DebugPanel";

/// The buttons that a player could tap now.
std::vector<Ref<Node>> PlayersButtons() {
    auto buttons = Sight().TappableButtons();
    std::erase_if(buttons, [](const Ref<Node>& button) { return button->Path().starts_with(DEVELOPER_PANEL); });
    return buttons;
}

/// A match-3 board in free play takes a tap on any piece. While a guided step runs it takes only the lit pieces, and
/// then the hand is what shows that it waits.
bool BoardTakesTaps() {
    const Ref<MiniGames::Match3::GameManager> board = MiniGames::Match3::GameManager::Instance();
    if (!board || board->State() != MiniGames::Common::GameState::Playing || !board->InputManager() ||
        !board->InputManager()->IsActive()) {
        return false;
    }
    return !board->Tutorial() || !board->Tutorial()->IsActive();
}

bool FieldTakesTaps() {
    return GameManager::Instance() && GameManager::Instance()->gameStatus == GameStatus::Playing &&
           InputManager::Instance()->IsReadyForClick();
}

/// Where a tutorial's hand taps, on screen: often the only thing there is to touch.
std::optional<Vec2> GuidedPoint() {
    const Ref<GuideHandController>& hand = GuideHandController::Instance();
    const std::optional<Vec2> pointed = hand ? hand->PointedPosition() : std::nullopt;
    if (!pointed || !Camera::View().Contains(*pointed)) {
        return std::nullopt;
    }
    return Camera::WorldToScreen(*pointed);
}

/// The developer's panel is not in the game that players get, and the monkey stands for a player. The panel's commands
/// jump levels, wipe data and switch systems off, into states that no player can reach. Only its name is known here,
/// as the optimised build has no panel at all.
void PutDebugPanelAway() {
    if (const Ref<Node> panel = Scene::Find("DebugPanel")) {
        panel->SetActive(false);
    }
}

/// What a touch at the middle of the screen meets, for a game that takes none.
std::string WhatHoldsTouch() {
    const Ref<Node> hit = UiEvents::Raycast(Screen::Size() / 2.0f);
    return fmt::format(" (UI input {}, at the middle: {})", UiEvents::IsEnabled() ? "on" : "off",
                       hit ? hit->Path() : "nothing");
}

} // namespace

void Monkey::Run(double gameMinutes) {
    double played = 0;
    double lastResponse = 0;
    driver.aroundFrame = [&played](const std::function<void()>& runFrame) {
        runFrame();
        played += Driver::FRAME_SECONDS;
    };
    while (played < gameMinutes * 60) {
        PutDebugPanelAway();
        const std::optional<Vec2> guided = GuidedPoint();
        // A hand that shows up or moves on has answered; one that stays put waits for its touch like a button that
        // is never taken would.
        const bool isGuideNew = guided && guided != guidedPoint;
        guidedPoint = guided;
        // A stray double tap of the corner may have opened the developer's panel.
        if (const auto close = Sight().TapPointOf(std::string(DEVELOPER_PANEL) + "/Panel/Close")) {
            driver.TapAt(*close);
        }
        const bool isResponsive = FieldTakesTaps() || BoardTakesTaps() || !PlayersButtons().empty() || isGuideNew;
        if (isResponsive) {
            lastResponse = played;
            hasReleasedHeldFaults = false;
        } else if (played - lastResponse > STUCK_SECONDS) {
            Fail("The game has taken no touch for a minute" + WhatHoldsTouch());
        } else if (played - lastResponse > HOLD_SECONDS && !hasReleasedHeldFaults) {
            ReleaseHeldFaults();
        }

        const Habit& habit = ChooseHabit(isResponsive);
        if (isResponsive || guidedPoint) {
            trail.push_back(fmt::format("{:.1f} s, {}: {}", played, SceneLoader::ActiveName(), habit.name));
        }
        (this->*habit.act)();
        driver.WaitSeconds(static_cast<float>(chance.NextDouble() * chance.NextDouble() * LONGEST_PAUSE_SECONDS));
        if (const auto exceptions = Log::TakeExceptions(); !exceptions.empty()) {
            Fail(exceptions.front());
        }
        if (FrameLoop::IsQuitRequested()) {
            driver.Restart();
        }
    }
    driver.aroundFrame = {};
}

const Monkey::Habit& Monkey::ChooseHabit(bool isResponsive) {
    static const Habit HABITS[] = {
        {"tap", 330, &Monkey::TapButton},
        {"tap anywhere", 450, &Monkey::TapAnywhere},
        {"tap twice", 50, &Monkey::TapTwice},
        {"hold", 20, &Monkey::HoldAnywhere},
        {"drag", 40, &Monkey::DragAnywhere},
        {"back", 20, &Monkey::PressBack},
        {"idle", 30, &Monkey::Idle},
        {"end the level", 25, &Monkey::EndLevel},
        {"minimise", 8, &Monkey::Minimise},
        {"jump the clock", 4, &Monkey::JumpClock},
        {"switch an outage", 8, &Monkey::SwitchOutage},
        {"restart", 2, &Monkey::Restart, true},
        {"kill", 2, &Monkey::Kill, true},
    };
    const int total =
        std::transform_reduce(std::begin(HABITS), std::end(HABITS), 0, std::plus(), std::mem_fn(&Habit::weight));
    while (true) {
        int draw = chance.Next(total);
        const Habit& habit =
            *std::ranges::find_if(HABITS, [&draw](const Habit& candidate) { return (draw -= candidate.weight) < 0; });
        if (isResponsive || !habit.unsticks) {
            return habit;
        }
    }
}

void Monkey::ReleaseHeldFaults() {
    for (const char* fault : HOLDING_FAULTS) {
        trail.push_back(fmt::format("  {} works, after the wait", fault));
        driver.SetFailing(fault, false);
    }
    hasReleasedHeldFaults = true;
}

void Monkey::Fail(const std::string& problem) const {
    driver.aroundFrame = {};
    const auto latest = std::span(trail).last(std::min(trail.size(), TRAIL_LENGTH));
    throw DriverError(fmt::format("{}\nThe last actions:\n  {}\nOn screen: {}", problem, fmt::join(latest, "\n  "),
                                  fmt::join(Sight().Texts(), " | ")));
}

Vec2 Monkey::AnyPoint() {
    const double across = chance.NextDouble();
    return Screen::Size() * Vec2(across, chance.NextDouble());
}

TimeSpan Monkey::AnyAbsence() {
    // From a second to about twelve days, each order of magnitude as likely as the next.
    return TimeSpan::FromSeconds(std::pow(10, 6 * chance.NextDouble()));
}

void Monkey::TapButton() {
    if (guidedPoint && chance.Next(2) == 0) {
        trail.back() += " where the hand points";
        driver.TapAt(*guidedPoint);
        return;
    }
    const auto buttons = PlayersButtons();
    // In a level most taps go to the field, or no level would ever be played.
    if (buttons.empty() || ((FieldTakesTaps() || BoardTakesTaps()) && chance.Next(6) > 0)) {
        TapAnywhere();
        return;
    }
    const Ref<Node> button = buttons[chance.Next(static_cast<int>(buttons.size()))];
    trail.back() += " " + button->Path();
    driver.TapAt(*Sight::TapPointOf(*button));
}

void Monkey::TapAnywhere() {
    driver.TapAt(AnyPoint());
}

void Monkey::TapTwice() {
    TapButton();
    driver.TapAt(Input::Position());
}

void Monkey::HoldAnywhere() {
    driver.TapAt(AnyPoint(), 0.5f);
}

void Monkey::DragAnywhere() {
    const Vec2 from = AnyPoint();
    driver.Drag(from, AnyPoint());
}

void Monkey::PressBack() {
    driver.Back();
}

void Monkey::Idle() {
    driver.WaitSeconds(static_cast<float>(chance.Next(1, 7)));
}

void Monkey::EndLevel() {
    // Random taps seldom win, and what follows a level needs shaking too.
    if (FieldTakesTaps() && !UiEvents::Raycast(Screen::Size() / 2.0f)) {
        chance.Next(3) > 0 ? driver.WinLevel(chance.Next(2) == 0) : driver.LoseLevel();
    }
}

void Monkey::Minimise() {
    driver.Minimise(AnyAbsence());
}

void Monkey::Restart() {
    driver.Restart(AnyAbsence());
}

void Monkey::Kill() {
    driver.KillAndRestart(AnyAbsence());
}

void Monkey::JumpClock() {
    driver.JumpClock(chance.Next(4) > 0 ? AnyAbsence() : -AnyAbsence());
}

void Monkey::SwitchOutage() {
    std::vector<std::string> services = Fault::Names();
    std::erase_if(services, [](const std::string& name) {
        return std::ranges::find(FINAL_FAULTS, name) != std::end(FINAL_FAULTS);
    });
    services.insert(services.end(), {"network", "server", "tracking", "geolocation"});
    const std::string& service = services[chance.Next(static_cast<int>(services.size()))];
    const bool isFailing = chance.Next(3) == 0;
    trail.push_back(fmt::format("  {} {}", service, isFailing ? "fails" : "works"));
    driver.SetFailing(service, isFailing);
}
