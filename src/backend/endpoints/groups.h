#pragma once

#include "backend/endpoints/call.h"

/// The endpoints, a file to each group.
namespace backend {

Endpoints AccountEndpoints();
Endpoints UserEndpoints();
Endpoints ProgressEndpoints();
Endpoints CurrencyEndpoints();
Endpoints AvatarEndpoints();
Endpoints GameDataEndpoints();
Endpoints TeamEndpoints();
Endpoints MessageEndpoints();
Endpoints LifeEndpoints();
Endpoints SeasonPassEndpoints();
Endpoints TeamJourneyEndpoints();
Endpoints LeaderboardEndpoints();
Endpoints UnusedEndpoints();

/// Tracking, geolocation and the social network.
Endpoints OutsideServiceEndpoints();
constexpr const char* TRACKING_PATH = "/track";
constexpr const char* GEOLOCATION_PATH = "/json";
constexpr const char* SOCIAL_PATH = "/me";

} // namespace backend
