/*
 * Two listeners with one owner hear the same log calls, one as whole lines and the other as
 * message and origin, and a single StopListening ends both. The lambdas write to a local record,
 * which has to outlive their listening.
 */
#include "engine/core/log.h"

#include "engine/core/object.h"

#include <gmock/gmock.h>

namespace {

struct Heard {
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::string>> parts;
};

/// A listener hears an exception's message apart from where it ended, or the whole line, and stops when asked.
TEST(Log, AListenerHearsWhereAnExceptionEndedUntilItStopsListening) {
    Object owner;
    Heard heard;
    Log::Listen(&owner, [&](LogLevel, const std::string& line) { heard.lines.push_back(line); });
    Log::Listen(&owner, [&](LogLevel, const std::string& message, const std::string& origin) {
        heard.parts.emplace_back(message, origin);
    });

    Log::Exception(std::make_exception_ptr(std::runtime_error("out of range")), "Wheel");
    Log::Warning("slow frame");
    Log::StopListening(&owner);
    Log::Warning("unheard");

    // The whole line puts the origin before the message; a warning has no origin and stays as it
    // is.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Wheel: out of range", "slow frame"}));
    EXPECT_EQ(heard.parts,
              (std::vector<std::pair<std::string, std::string>>{{"out of range", "Wheel"}, {"slow frame", ""}}));
    // Only the exception is in this list; the warnings are not.
    EXPECT_EQ(Log::TakeExceptions(), std::vector<std::string>{"Wheel: out of range"});
}

} // namespace
