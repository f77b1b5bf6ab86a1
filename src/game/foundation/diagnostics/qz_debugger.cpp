/*
 * Decides from a settings asset whether a line may be logged, and wraps text in rich-text tags.
 * The header's Write asks for permission first and decorates only the lines that pass.
 */
#include "game/foundation/diagnostics/qz_debugger.h"

#include "engine/assets/assets.h"
#include "engine/core/fields.h"

REGISTER_TYPE(QZDebuggerSettings);

void QZDebuggerSettings::Describe(Fields& fields) {
    fields("permissions", permissions);
    fields("priority", priority);
}

namespace QZDebugger {

namespace {

/// The settings have no row for a desktop, which logs as a phone does.
constexpr Platform PLATFORM = Platform::Android;

int ToByte(float channel) {
    // Rounding matters as the cast alone would cut down: 0.5 gives 127.5 and so 128.
    return static_cast<int>(std::lround(Clamp01(channel) * 255));
}

} // namespace

bool CheckLogPermission(LogType type, int priority) {
    const auto settings = Assets::Load<QZDebuggerSettings>("QZDebuggerSettings");
    // Errors and warnings skip the priority test, so only their flag can hold them back.
    if (type == LogType::Info && priority < settings->priority) {
        return false;
    }
    // The flags lie flat, three to a platform: a warning (2) on Android (1) reads index 1 * 3 + 2
    // = 5.
    return settings
        ->permissions[static_cast<int>(PLATFORM) * static_cast<int>(LogType::Count) + static_cast<int>(type)];
}

std::string Decorate(std::string text, const Style& style) {
    if (style.size != DEFAULT_SIZE) {
        text = fmt::format("<size={}>{}</size>", style.size, text);
    }
    if (style.format != TextFormat::Classic) {
        text = fmt::format("<{0}>{1}</{0}>", style.format == TextFormat::Bold ? 'b' : 'i', text);
    }
    if (const auto color = style.color) {
        text = fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", ToByte(color->r), ToByte(color->g),
                           ToByte(color->b), text);
    }
    return text;
}

} // namespace QZDebugger
