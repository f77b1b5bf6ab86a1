/*
 * Sends each log line through one function, which filters it, keeps it if it is an exception,
 * prints it to standard error and then passes it to the listeners. Message and origin travel
 * separately up to the listeners, so that each can have them joined or apart. The state is global
 * to the process and is not locked here.
 */
#include "engine/core/log.h"

#include "engine/core/cancellation.h"
#include "engine/core/per_run.h"
#include "engine/core/signal.h"

#include <cstdio>

namespace {

constexpr std::size_t MAX_KEPT_EXCEPTIONS = 100;
// Indexed by the number of the LogLevel, so both must keep the same order.
constexpr const char* LEVEL_NAMES[] = {"info", "warning", "error", "exception"};

PerRun<LogLevel> filter{LogLevel::Info};
bool echoes = true;
bool isNotifying = false;
Signal<LogLevel, const std::string&, const std::string&> written;
std::vector<std::string> exceptions;

/// The whole line names the place first.
std::string Line(std::string_view message, std::string_view origin) {
    return origin.empty() ? std::string(message) : fmt::format("{}: {}", origin, message);
}

void WriteFrom(LogLevel level, std::string_view message, std::string_view origin) {
    if (!Log::Passes(level)) {
        return;
    }
    const std::string line = Line(message, origin);
    // Only the first 100 are kept until the next TakeExceptions; later ones are still printed and
    // heard.
    if (level == LogLevel::Exception && exceptions.size() < MAX_KEPT_EXCEPTIONS) {
        exceptions.push_back(line);
    }
    if (echoes || level == LogLevel::Exception) {
        std::fputs(fmt::format("[{}] {}\n", LEVEL_NAMES[static_cast<int>(level)], line).c_str(), stderr);
    }
    // A listener that logs or throws must not hear itself.
    if (!std::exchange(isNotifying, true)) {
        // A line logged while listeners run is still kept and printed by the nested call, but
        // reaches no listener.
        written(level, std::string(message), std::string(origin));
        isNotifying = false;
    }
}

} // namespace

void Log::SetFilter(LogLevel lowest) {
    filter = lowest;
}

bool Log::Passes(LogLevel level) {
    return level >= *filter;
}

void Log::SetEcho(bool echo) {
    echoes = echo;
}

void Log::Write(LogLevel level, std::string_view text) {
    WriteFrom(level, text, {});
}

void Log::Notice(std::string_view text) {
    std::fputs(fmt::format("{}\n", text).c_str(), stderr);
}

// Adapts the listener to the signal's three arguments: origin "Load" and message "no file" arrive
// as "Load: no file".
void Log::Listen(Object* owner, std::function<void(LogLevel, const std::string&)> listener) {
    written.Subscribe(
        owner, [listener = std::move(listener)](LogLevel level, const std::string& message, const std::string& origin) {
            listener(level, Line(message, origin));
        });
}

void Log::Listen(Object* owner,
                 std::function<void(LogLevel, const std::string& message, const std::string& origin)> listener) {
    written.Subscribe(owner, std::move(listener));
}

void Log::StopListening(const Object* owner) {
    written.Unsubscribe(owner);
}

// Rethrows to find out the type, so the pointer must hold an exception. Cancelled has its own
// empty handler ahead of the general ones, which keeps it out of the log.
void Log::Exception(const std::exception_ptr& exception, std::string_view where) {
    try {
        std::rethrow_exception(exception);
    } catch (const Cancelled&) {
    } catch (const std::exception& error) {
        WriteFrom(LogLevel::Exception, error.what(), where);
    } catch (...) {
        WriteFrom(LogLevel::Exception, "an unknown exception", where);
    }
}

// Must be called inside a catch block, where there is a current exception to fetch.
void Log::CurrentException(const Object* owner) {
    Exception(std::current_exception(), owner ? owner->DebugName() : "A callback");
}

// Leaves the list empty, so the limit on kept exceptions starts afresh.
std::vector<std::string> Log::TakeExceptions() {
    return std::exchange(exceptions, {});
}
