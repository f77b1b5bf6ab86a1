#pragma once

#include "backend/model/journeys.h"

/// The simulated players and their teams, as config/backend/population.yaml describes them.
namespace backend {

/// No person's id may start like this.
constexpr std::string_view SIMULATED_ID_PREFIX = "simulated-";

/// Creates them on the first call, and moves their levels to the present. For whatever shows other players.
void Populate(const World& world);

/// Brings the simulated members' points to the present.
void AdvanceJourney(const World& world, const Journey& journey);

} // namespace backend
