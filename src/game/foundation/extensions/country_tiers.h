#pragma once

#include <optional>
#include <string_view>

#include "engine/core/named_enum.h"

/// The group of countries by which offers and events choose prices and variants.
NAMED_ENUM(Tier, Tier1 = 1, Tier2 = 2, Tier3 = 4);

namespace Extensions {

/// The tier of a two-letter, upper-case code; nothing for an empty one.
std::optional<Tier> GetTier(std::string_view countryCode);
/// The player's; nothing until the country is known.
std::optional<Tier> GetTier();
bool CheckIfUserFromTier1Country();
bool CheckIfUserFromTier3Country();

} // namespace Extensions
