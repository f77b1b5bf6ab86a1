/*
 * Sorts a country code into one of three tiers by looking it up in two fixed lists. The overload
 * without a parameter takes the code from the local data, and both yes-or-no checks build on it.
 */
#include "game/foundation/extensions/country_tiers.h"

#include "game/server/transport/local_data.h"

namespace Extensions {
namespace {

constexpr std::string_view TIER_1_COUNTRIES[] = {"AU", "AT", "BE", "BN", "CA", "KY", "DK", "FI", "FR", "DE", "GL",
                                                 "HK", "IS", "IE", "IM", "IL", "LI", "LU", "NL", "NZ", "NO", "QA",
                                                 "SG", "SE", "CH", "AE", "GB", "US", "UK", "IT", "ES", "JP", "KR"};

constexpr std::string_view TIER_3_COUNTRIES[] = {
    "AF", "AL", "DZ", "AO", "AM", "BD", "BZ", "BJ", "BT", "BO", "BF", "BI", "KH", "CM", "CV", "CF", "TD", "CO",
    "CG", "CD", "CI", "DJ", "EC", "EG", "SV", "SZ", "ET", "FJ", "GM", "GH", "GT", "GN", "HT", "HN", "IN", "ID",
    "IQ", "JM", "JO", "KE", "XK", "KG", "LA", "LB", "LR", "LY", "MG", "MW", "ML", "MR", "MD", "MN", "MA", "MZ",
    "MM", "NA", "NP", "NI", "NG", "PK", "PS", "PG", "PY", "PH", "RW", "SN", "SL", "SB", "SO", "SS", "LK", "SD",
    "SR", "SY", "TJ", "TZ", "TL", "TG", "TT", "TN", "UG", "UA", "UZ", "VU", "VE", "VN", "EH", "YE", "ZM", "ZW"};

} // namespace

std::optional<Tier> GetTier(std::string_view countryCode) {
    // An unknown country has no tier at all, so both checks below answer false for it.
    if (countryCode.empty()) {
        return std::nullopt;
    }
    if (std::ranges::count(TIER_1_COUNTRIES, countryCode) > 0) {
        return Tier::Tier1;
    }
    // Tier 2 has no list: it takes each code found in neither. The match is exact, so "us" in
    // small letters lands there although "US" is tier 1.
    return std::ranges::count(TIER_3_COUNTRIES, countryCode) > 0 ? Tier::Tier3 : Tier::Tier2;
}

std::optional<Tier> GetTier() {
    return GetTier(LocalData::CountryCode());
}

bool CheckIfUserFromTier1Country() {
    // An empty result compares unequal to a tier, so it needs no test of its own.
    return GetTier() == Tier::Tier1;
}

bool CheckIfUserFromTier3Country() {
    return GetTier() == Tier::Tier3;
}

} // namespace Extensions
