#include "engine/core/log.h"

#include "engine/core/cancellation.h"
#include "engine/core/per_run.h"
#include "engine/core/signal.h"

#include <cstdio>

namespace {

constexpr std::size_t MAX_KEPT_EXCEPTIONS = 100;
constexpr const char* LEVEL_NAMES[] = {"info", "warning", "error", "exception"};

PerRun<LogLevel> filter{LogLevel::Info};
bool echoes = true;
bool isNotifying = false;
Signal<LogLevel, const std::string&> written;
std::vector<std::string> exceptions;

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
    if (!Passes(level)) {
        return;
    }
    if (level == LogLevel::Exception && exceptions.size() < MAX_KEPT_EXCEPTIONS) {
        exceptions.emplace_back(text);
    }
    if (echoes || level == LogLevel::Exception) {
        std::fputs(fmt::format("[{}] {}\n", LEVEL_NAMES[static_cast<int>(level)], text).c_str(), stderr);
    }
    // A listener that logs or throws must not hear itself.
    if (!std::exchange(isNotifying, true)) {
        written(level, std::string(text));
        isNotifying = false;
    }
}

void Log::Notice(std::string_view text) {
    std::fputs(fmt::format("{}\n", text).c_str(), stderr);
}

void Log::Listen(Object* owner, std::function<void(LogLevel, const std::string&)> listener) {
    written.Subscribe(owner, std::move(listener));
}

void Log::Exception(const std::exception_ptr& exception, std::string_view where) {
    try {
        std::rethrow_exception(exception);
    } catch (const Cancelled&) {
    } catch (const std::exception& error) {
        Print(LogLevel::Exception, "{}: {}", where, error.what());
    } catch (...) {
        Print(LogLevel::Exception, "{}: an unknown exception", where);
    }
}

void Log::CurrentException(const Object* owner) {
    Exception(std::current_exception(), owner ? owner->DebugName() : "A callback");
}

std::vector<std::string> Log::TakeExceptions() {
    return std::exchange(exceptions, {});
}
