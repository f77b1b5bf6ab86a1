/*
 * Sends one event to several analytics sinks, in the shape that each sink takes, and supplies the
 * level wording that reports put in their ids. The short wrappers forward straight to a sink, and
 * the Report functions call them in a row for the same event. No state is kept between calls:
 * level numbers and labels are read afresh from the player's progress, with a fallback for when it
 * does not exist. Muting is not looked at here; that is left to the callers.
 */
#include "game/services/analytics/reports/reporting.h"

#include "engine/core/strings.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_manager.h"

void Reporting::Product(const std::string& name, const std::vector<ProductAnalytics::Parameter>& parameters) {
    Service<ProductAnalytics>().LogEvent(name, parameters);
}

void Reporting::Track(EventType type, const std::string& name, const Parameters& parameters) {
    EventTrackingService::LogCustomEvent(type, name, parameters);
}

void Reporting::Design(const std::string& id, std::optional<float> value) {
    Service<GameAnalytics>().NewDesignEvent(id, value);
}

void Reporting::Progression(GameAnalytics::Progression status, const std::vector<std::string>& path,
                            std::optional<int> score) {
    Service<GameAnalytics>().NewProgressionEvent(status, path, score);
}

void Reporting::ErrorEvent(const std::string& message) {
    Service<GameAnalytics>().NewErrorEvent(message);
}

void Reporting::ReportName(EventType type, const std::string& name) {
    Product(name);
    Track(type, name);
    Design(name);
    History(name);
}

void Reporting::ReportText(EventType type, const std::string& name, const std::string& productKey,
                           const std::string& trackingKey, const std::string& text) {
    Product(name, {{productKey, text}});
    Track(type, name, {{trackingKey, text}});
    // Design events carry no parameters, so the text becomes part of the id: "Gift" with "Coins"
    // is sent as "Gift:Coins".
    Design(Id(name, text));
    History(name, text);
}

void Reporting::ReportDuration(EventType type, const std::string& name, float duration) {
    Product(name, {{"Duration", duration}});
    Track(type, name, {{"duration", duration}});
    // The seconds travel as the event's value, so the id stays the same for any duration.
    Design(name, duration);
    History(name, duration);
}

// The list is taken by value because two entries are appended to it; the caller's own list does
// not change.
void Reporting::ReportRevenue(const std::string& name, const PurchasedProduct& product,
                              std::vector<ProductAnalytics::Parameter> parameters) {
    parameters.push_back({"CurrencyCode", product.isoCurrencyCode});
    parameters.push_back({"Revenue", product.localizedPrice.ToString()});
    Product(name, parameters);
}

LevelIndexType Reporting::LevelMode() {
    const auto progress = UserDataController::Instance();
    return progress ? progress->GetLevelIndexType() : LevelIndexType::None;
}

int Reporting::LevelNumber() {
    const auto progress = UserDataController::Instance();
    // The index counts from 0, so index 6 is reported as 7. Without progress the answer is 1, the
    // same as for index 0.
    return progress ? progress->levelIndex + 1 : 1;
}

int Reporting::NextLevelNumber() {
    const auto progress = UserDataController::Instance();
    return progress ? progress->lastSubmittedLevel + 1 : 1;
}

std::string Reporting::LevelLabel() {
    // Without either controller the label is built from the plain number, which gives "Level-001"
    // when it is the progress that is absent.
    const bool areLevelsKnown = UserDataController::Instance() && LevelManager::Instance();
    return areLevelsKnown ? Extensions::GetLevelIndexToLog() : LevelLabel(LevelNumber());
}

std::string Reporting::LevelLabel(int number) {
    // Three digits keep the labels in number order when sorted as text, up to level 999.
    constexpr int DIGITS = 3;
    return "Level-" + Strings::PadLeft(std::to_string(number), DIGITS, '0');
}

std::string Reporting::FlagText(bool flag) {
    return flag ? "True" : "False";
}
