#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

class Object;

enum class LogLevel { Info, Warning, Error, Exception };

/// The platform log. Lines go to standard error and to the listeners. An exception that is logged fails the test or
/// driver run in which it happens; report a failure that the game expects and handles with `Error`.
namespace Log {

/// Lets only lines of this level and above through, for the rest of the run.
void SetFilter(LogLevel lowest);
bool Passes(LogLevel level);
/// Whether lines below `Exception` are printed. Listeners hear them either way.
void SetEcho(bool echo);

void Write(LogLevel level, std::string_view text);
/// Hears every line that passes the filter, for as long as the owner lives or until it stops listening.
void Listen(Object* owner, std::function<void(LogLevel, const std::string&)> listener);
/// The same, with an exception's message apart from where it ended: the name of the task, hook or handler that it
/// ended, which stands for its stack. Other lines come with an empty place.
void Listen(Object* owner,
            std::function<void(LogLevel, const std::string& message, const std::string& origin)> listener);
/// Every listener of the owner stops hearing.
void StopListening(const Object* owner);

template <class... Args>
void Print(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    if (Passes(level)) {
        Write(level, fmt::format(format, std::forward<Args>(args)...));
    }
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Print(LogLevel::Info, format, std::forward<Args>(args)...);
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Print(LogLevel::Warning, format, std::forward<Args>(args)...);
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Print(LogLevel::Error, format, std::forward<Args>(args)...);
}

/// Tells the player of trouble outside the game, such as a full disk. Neither the filter nor the echo holds it back.
void Notice(std::string_view text);

/// Logs an exception with the name of what it ended. A cancellation is silent.
void Exception(const std::exception_ptr& exception, std::string_view where);
/// The same for the exception that is being caught; the owner may be null.
void CurrentException(const Object* owner);

/// The exceptions logged since the last call, across runs.
std::vector<std::string> TakeExceptions();

} // namespace Log

/// Runs a hook, handler or callback. An exception ends only that call, and is logged with the owner's name.
template <class Call>
void Guarded(const Object* owner, Call&& call) {
    try {
        call();
    } catch (...) {
        Log::CurrentException(owner);
    }
}
