#pragma once

#include "engine/core/date_time.h"

/// The device's wall clock and time zone. They are the system's until a test or the driver injects its own, which
/// then last across restarts of the game, as a real device's would.
namespace Clock {

/// The only function here that other threads may call.
DateTime UtcNow();
/// The local time.
DateTime Now();
/// Local time minus UTC, at this moment.
TimeSpan UtcOffset();
/// Local time minus UTC by the zone's rules, at a UTC or a local reading. An unspecified one counts as local.
TimeSpan UtcOffsetAt(DateTime date);
/// Such as "Europe/Istanbul".
std::string TimeZoneName();

/// Stops following the system: the clock shows `utcNow` and moves only by Advance.
void UseVirtual(DateTime utcNow, const std::string& timeZone = "UTC");
/// Goes back to the system's clock and zone.
void UseSystem();
bool IsVirtual();
/// Moves a virtual clock, also backward; the frame loop does so by each frame's real time. The system's clock ignores
/// it.
void Advance(TimeSpan span);
/// Takes a name of the time zone database or a fixed offset such as "GMT-10:00"; throws std::invalid_argument for
/// others.
void SetTimeZone(const std::string& name);

} // namespace Clock
