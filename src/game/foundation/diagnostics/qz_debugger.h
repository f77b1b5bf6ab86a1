#pragma once

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <array>

/// Which kinds of line the game's logger lets through.
class QZDebuggerSettings : public Object {
public:
    void Describe(Fields& fields) override;

    /// A row for each platform, of info, error and warning.
    std::array<bool, 9> permissions{true, true, true, false, true, true, false, true, true};
    /// The lowest priority that an info line must have.
    int priority = 0;
};

/// The game's logger. It joins its parts with blanks, and formats nothing for a line that would be filtered out.
namespace QZDebugger {

enum class Platform { Editor, Android, iOS, Count };
enum class LogType { Info, Error, Warning, Count };
enum class TextFormat { Classic, Bold, Italic };

inline constexpr int DEFAULT_SIZE = 12;
inline constexpr Color YELLOW{1, 0.92156863f, 0.015686275f};
inline constexpr Color MAGENTA{1, 0, 1};

/// How an info line is decorated with rich-text tags.
struct Style {
    std::optional<Color> color;
    TextFormat format = TextFormat::Classic;
    int size = DEFAULT_SIZE;
    int priority = 0;
};

bool CheckLogPermission(LogType type, int priority);
std::string Decorate(std::string text, const Style& style);

template <class... Parts>
void Write(LogType type, LogLevel level, const Style& style, const Parts&... parts) {
    if (::Log::Passes(level) && CheckLogPermission(type, style.priority)) {
        const std::string texts[] = {fmt::format("{}", parts)...};
        ::Log::Write(level, Decorate(fmt::format("{}", fmt::join(texts, " ")), style));
    }
}

template <class... Parts>
void LogStyled(const Style& style, const Parts&... parts) {
    Write(LogType::Info, LogLevel::Info, style, parts...);
}
template <class... Parts>
void Log(const Parts&... parts) {
    LogStyled({}, parts...);
}
template <class... Parts>
void LogWarning(const Parts&... parts) {
    Write(LogType::Warning, LogLevel::Warning, {}, parts...);
}
template <class... Parts>
void LogError(const Parts&... parts) {
    Write(LogType::Error, LogLevel::Error, {}, parts...);
}

} // namespace QZDebugger
