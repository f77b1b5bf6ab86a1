#pragma once

#include "engine/platform/device.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"

/// Races and duels show their progress only while this holds.
inline bool IsServerTimeKnown() {
    return Device::IsNetworkReachable() && ZubZorphServices::TimeService().IsSynced();
}
