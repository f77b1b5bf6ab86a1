/*
 * Reports the use, pinging and purchase of power-ups and the answers given in the booster advice
 * panel. Each method sends one fact straight to a chosen set of sinks, or nothing when muted, and
 * keeps no state. The sinks use different names for the same fact, so a name has to be changed
 * sink by sink.
 */
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

void EventLogger::LogPower(const std::string& type) {
    if (IsMuted()) {
        return;
    }
    Product("PowerUsed", {{"Power", type}});
    Track(EventType::CurrencyChangeEvent, "PowerUsed", {{"power", type}});
    History("PowerUsed", type);
}

void EventLogger::LogPingedPower(const std::string& type) {
    if (IsMuted()) {
        return;
    }
    Product("UsedPinged", {{"PowerUp", type}});
    // Use of a pinged power is tracked under its own name, apart from the "PowerUsed" of LogPower,
    // and neither method calls the other.
    Track(EventType::CurrencyChangeEvent, "PingedPowerUsed", {{"power", type}});
    Design(Id("UsedPingedPowerUp", type));
}

// A ping alone is not sent to the tracking service, unlike use or purchase.
void EventLogger::LogPowerUpPing(const std::string& type) {
    if (IsMuted()) {
        return;
    }
    Product("PowerUpPing", {{"Power", type}});
    Design(Id("PowerUpPing", type));
    History("PowerUpPing", type);
}

void EventLogger::LogPingedPowerPurchase(const std::string& type, bool extraBoosterPanel) {
    if (IsMuted()) {
        return;
    }
    const std::string source = extraBoosterPanel ? "ExtraBoosterPanel" : "Store";
    Product("Pinged", {{"PowerUpPurchase", type}, {"Source", source}});
    Track(EventType::CurrencyChangeEvent, "PingedPowerPurchased", {{"power", type}, {"source", source}});
    Design(Id("PingedPowerUpPurchase", type, "Source", source));
}

void EventLogger::LogUserBehaviourForPreLevelAdvicePanel(bool useClicked) {
    if (IsMuted()) {
        return;
    }
    const std::string behaviour = useClicked ? "Accepted" : "Denied";
    Product("AdvicePanel", {{"Behaviour", behaviour}});
    Track(EventType::CurrencyChangeEvent, "BoosterAdvicePanel", {{"behaviour", behaviour}});
    Design(Id("AdvicePanelBooster", behaviour));
}

void EventLogger::LogPreLevelUsageFromAdvicePanel(bool firstUsage) {
    if (IsMuted()) {
        return;
    }
    // The flag separates the first use from a retry, and all three sinks get the same word.
    const std::string usage = firstUsage ? "First" : "Retry";
    Product("BoosterUsedFromAdvice", {{"Type", usage}});
    Track(EventType::CurrencyChangeEvent, "BoosterUsedFromAdvicePanel", {{"type", usage}});
    Design(Id("BoosterUsedFromAdvice", usage));
}
