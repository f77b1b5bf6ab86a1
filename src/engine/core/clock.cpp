/*
 * Tells the time from the system or from a virtual tick count that is moved by hand and by each
 * frame. One atomic holds both the choice and the time, so UtcNow needs no lock. The zone is
 * separate: it is loaded at first use and kept, and is read and replaced without synchronisation.
 */
#include "engine/core/clock.h"

#include <atomic>
#include <chrono>

#include <unicode/timezone.h>

#include "engine/core/frame_loop.h"

namespace Clock {
namespace {

constexpr int64_t NOT_VIRTUAL = -1;

// These outlive a run on purpose: the device's clock does not restart with the game.
std::atomic<int64_t> virtualTicks = NOT_VIRTUAL;
std::unique_ptr<icu::TimeZone> zone;

void AdvanceByFrame() {
    // Widened to double before multiplying, as a float would lose ticks. Advance ignores the call
    // while the system's clock is in use.
    Advance(TimeSpan(std::llround(double{Time::UnscaledDelta()} * TimeSpan::TICKS_PER_SECOND)));
}

const FrameHook advanceHook(Phase::Platform, AdvanceByFrame);

const icu::TimeZone& Zone() {
    if (!zone) {
        zone.reset(icu::TimeZone::createDefault());
    }
    return *zone;
}

} // namespace

DateTime UtcNow() {
    // Loaded once into a local, so that a switch back to the system between test and use cannot
    // turn the mark into a date.
    if (const int64_t ticks = virtualTicks; ticks != NOT_VIRTUAL) {
        return DateTime(ticks, DateTimeKind::Utc);
    }
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpoch().AddTicks(std::chrono::duration_cast<Ticks>(sinceEpoch).count());
}

DateTime Now() {
    return UtcNow().ToLocalTime();
}

TimeSpan UtcOffset() {
    return UtcOffsetAt(UtcNow());
}

TimeSpan UtcOffsetAt(DateTime date) {
    const auto milliseconds = static_cast<UDate>(date.WithKind(DateTimeKind::Utc).ToUnixTimeMilliseconds());
    int32_t standard = 0;
    int32_t daylightSaving = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The flag makes ICU take the milliseconds as local time for any kind but UTC. The two results
    // add up: New York in summer has -5 hours standard and +1 hour daylight saving, which makes
    // -4.
    Zone().getOffset(milliseconds, date.Kind() != DateTimeKind::Utc, standard, daylightSaving, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(fmt::format("Cannot read the time zone: {}", u_errorName(status)));
    }
    // Whole minutes, as ISO text writes them: before 1900, zones were off by odd seconds.
    const int64_t minutes = TimeSpan::FromMilliseconds(standard + daylightSaving).Ticks() / TimeSpan::TICKS_PER_MINUTE;
    // The division drops the seconds toward zero: -4:56:02 becomes -4:56.
    return TimeSpan(minutes * TimeSpan::TICKS_PER_MINUTE);
}

std::string TimeZoneName() {
    icu::UnicodeString id;
    std::string name;
    return Zone().getID(id).toUTF8String(name);
}

void UseVirtual(DateTime utcNow, const std::string& timeZone) {
    // Comes first because it may throw; a bad name then leaves the clock as it was.
    SetTimeZone(timeZone);
    virtualTicks = utcNow.Ticks();
}

void UseSystem() {
    virtualTicks = NOT_VIRTUAL;
    // The system's zone is looked up again at the next use.
    zone.reset();
}

bool IsVirtual() {
    return virtualTicks != NOT_VIRTUAL;
}

void Advance(TimeSpan span) {
    if (IsVirtual()) {
        virtualTicks = (UtcNow() + span).Ticks();
    }
}

void SetTimeZone(const std::string& name) {
    std::unique_ptr<icu::TimeZone> named(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(name)));
    // ICU answers a bad name with its unknown zone rather than with null. The current zone is
    // replaced only after this check.
    if (*named == icu::TimeZone::getUnknown()) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a time zone", name));
    }
    zone = std::move(named);
}

} // namespace Clock
