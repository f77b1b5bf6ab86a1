#pragma once

#include "engine/services/analytics.h"
#include "game/foundation/diagnostics/game_activity_history.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/tracking/event_tracking_service.h"

enum class LevelIndexType;

/// What the reports are written with, those of this folder and those that the events keep in their own folders: a
/// short name for each sink, and the formats that they share.
namespace Reporting {

/// The new player's funnel follows this many levels.
inline constexpr int TUTORIAL_LEVEL_COUNT = 4;

/// The parts joined by ":".
template <class... Parts>
std::string Id(const Parts&... parts) {
    const std::string texts[] = {fmt::format("{}", parts)...};
    return fmt::format("{}", fmt::join(texts, ":"));
}

void Product(const std::string& name, const std::vector<ProductAnalytics::Parameter>& parameters = {});
void Track(EventType type, const std::string& name, const Parameters& parameters = {});
void Design(const std::string& id, std::optional<float> value = std::nullopt);
void Progression(GameAnalytics::Progression status, const std::vector<std::string>& path,
                 std::optional<int> score = std::nullopt);
void ErrorEvent(const std::string& message);
template <class... Parts>
void History(const Parts&... parts) {
    GameActivityHistory::Add(parts...);
}

/// An event that is nothing but its name, to product analytics, tracking, game analytics and the history.
void ReportName(EventType type, const std::string& name);
/// The same with one text, which product analytics and tracking know by different keys.
void ReportText(EventType type, const std::string& name, const std::string& productKey, const std::string& trackingKey,
                const std::string& text);
/// The same with the seconds that something took.
void ReportDuration(EventType type, const std::string& name, float duration);
/// A purchase to product analytics, with its currency and revenue after the parameters.
void ReportRevenue(const std::string& name, const PurchasedProduct& product,
                   std::vector<ProductAnalytics::Parameter> parameters = {});

LevelIndexType LevelMode();
/// Of the authored level that is played, from 1.
int LevelNumber();
/// The number of the first authored level that is not won yet.
int NextLevelNumber();
/// The current level: "Level-007", "Repeated-012" or "Bonus-003".
std::string LevelLabel();
/// Any other level: "Level-007".
std::string LevelLabel(int number);
/// "True" or "False".
std::string FlagText(bool flag);

} // namespace Reporting
