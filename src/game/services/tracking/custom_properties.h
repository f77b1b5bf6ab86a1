#pragma once

#include "engine/core/value.h"

namespace CustomPropertyKey {

inline constexpr char TEST_ROUTING_VALUE[] = "testRoutingValue";
inline constexpr char SPLIT_TEST_NAME[] = "splitTestName";
inline constexpr char STREAK_BREAKER[] = "streakBreaker";
inline constexpr char NETWORK[] = "network";
inline constexpr char ADGROUP[] = "adgroup";
inline constexpr char CREATIVE[] = "creative";
inline constexpr char FB_INSTALL_REFERRER[] = "fbInstallReferrer";
inline constexpr char AFCAMPAIGN[] = "AFCampaign";
inline constexpr char AFCAMPAIGNCODE[] = "AFCampaignCode";

} // namespace CustomPropertyKey

/// Stored attribution and split-test values, which travel with tracked events.
namespace CustomProperties {

/// Null when absent.
Value GetProperty(std::string_view key);
/// Saves all properties. A null value changes nothing.
void SetProperty(const std::string& key, const Value& value);
/// In memory only, until the next `SetProperty`.
void RemoveProperty(std::string_view key);
bool IsExist(std::string_view key);

} // namespace CustomProperties
