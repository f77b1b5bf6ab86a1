/*
 * Collects log lines from four signals, and optionally from the engine's log, into a capped list
 * that a text view shows. The static log methods only raise a signal, so callers need no console
 * object. Every source ends in HandleLog, which stores the line and marks the view as stale;
 * LateUpdate then rebuilds the text at most once a frame.
 */
#include "game/foundation/diagnostics/scene_console.h"

#include "engine/core/clock.h"
#include "engine/core/fields.h"
#include "engine/core/strings.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/text/text.h"
#include "game/foundation/signals.h"

REGISTER_TYPE(QZ::SceneConsole);

namespace QZ {

namespace {

#ifdef DEVELOPMENT_BUILD
constexpr bool IS_DEVELOPMENT_BUILD = true;
#else
constexpr bool IS_DEVELOPMENT_BUILD = false;
#endif

constexpr char32_t LAST_ASCII = 0x7f;

struct Channel {
    Signal<std::string>& signal;
    const char* pattern;
};

const Channel CHANNELS[] = {
    {CommonSignals::OnLog, "{0}"},
    {CommonSignals::OnLogError, "<color=red>{0}</color>"},
    {CommonSignals::OnLogSuccess, "<color=#1FFF00>{0}</color>"},
    {CommonSignals::OnLogWarning, "<color=yellow>{0}</color>"},
};

std::string ToAscii(std::string_view text) {
    std::u32string characters = Strings::ToCodePoints(text);
    // Working on code points rather than bytes turns each character beyond ASCII into a single
    // question mark, however many bytes it took.
    std::ranges::replace_if(characters, [](char32_t character) { return character > LAST_ASCII; }, U'?');
    return Strings::FromCodePoints(characters);
}

} // namespace

void SceneConsole::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields("maxLogCount", maxLogCount);
    fields("applicationDebugger", applicationDebugger);
    fields.Required("view", view);
    fields.Required("viewText", viewText);
    fields.Operation("ToggleView", [this] { view->SetActive(!view->IsActiveSelf()); });
    fields.Operation("Clear", [this] { Clear(); });
    fields.Operation("Copy", [this] { Device::SetClipboard(ViewText()); });
    fields.Operation("Export", [this] { Export(); });
}

void SceneConsole::Log(const std::string& log) {
    CommonSignals::OnLog(log);
}

void SceneConsole::LogError(const std::string& log) {
    CommonSignals::OnLogError(log);
}

void SceneConsole::LogSuccess(const std::string& log) {
    CommonSignals::OnLogSuccess(log);
}

void SceneConsole::LogWarning(const std::string& log) {
    CommonSignals::OnLogWarning(log);
}

void SceneConsole::Awake() {
    if (!IS_DEVELOPMENT_BUILD || Config::Get("development.console") != "shown") {
        // Returning here skips the singleton's own Awake, so a console that is not wanted is never
        // set up as the instance.
        DestroyImmediate(node);
        return;
    }
    Singleton::Awake();
    // Only the accepted instance listens to the engine's log; a duplicate would handle the same
    // lines again.
    if (IsInstance() && applicationDebugger) {
        ::Log::Listen(this, [this](LogLevel, const std::string& line) { HandleLog(line); });
    }
}

void SceneConsole::OnEnable() {
    for (const Channel& channel : CHANNELS) {
        // The lambda may hold the channel by reference because CHANNELS lives as long as the
        // program. The pattern adds the colour before the line is stored, so copied and exported
        // text contains the tags too.
        channel.signal.Subscribe(
            this, [this, &channel](const std::string& log) { HandleLog(Strings::Format(channel.pattern, log)); });
    }
}

void SceneConsole::OnDisable() {
    for (const Channel& channel : CHANNELS) {
        channel.signal.Unsubscribe(this);
    }
}

void SceneConsole::HandleLog(const std::string& log) {
    // The engine's log stays connected while the console is disabled, so lines are turned away
    // here.
    if (log.empty() || !IsActiveAndEnabled()) {
        return;
    }
    logs.push_front(fmt::format("({}) {}", Clock::Now().ToString(), log));
    // Each call adds one line, so removing one from the back, the oldest, is enough to hold the
    // limit.
    if (std::ssize(logs) > maxLogCount) {
        logs.pop_back();
    }
    isViewStale = true;
}

std::string SceneConsole::ViewText() const {
    std::string text;
    for (const std::string& line : logs) {
        text += ">> " + line + "\n";
    }
    return text;
}

void SceneConsole::LateUpdate() {
    // The order of the tests matters: the flag is cleared only while the view is active, so lines
    // that arrive while it is hidden are drawn once it is shown.
    if (view->IsActiveSelf() && std::exchange(isViewStale, false)) {
        viewText->SetText(ViewText());
    }
}

void SceneConsole::Clear() {
    logs.clear();
    isViewStale = true;
}

void SceneConsole::Export() const {
    // The time in the name goes down to the second, so two exports within one second get the same
    // name.
    const std::string name = fmt::format("logs_{}.txt", Clock::Now().ToString("yyyyMMddHHmmss"));
    Files::TryWrite(Paths::Data() / name, ToAscii(ViewText()));
}

} // namespace QZ
