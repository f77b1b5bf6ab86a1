/*
 * Reports where an installation came from. The property and error reports shorten their text and
 * send the same cleaned value through `Product`, `Design` and `History`. The remaining reports
 * stop when muted and hand the provider's data uncut to event tracking, some adding a smaller
 * product or history record.
 */
#include "engine/core/strings.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

namespace {

constexpr int MAX_VALUE_LENGTH = 16;

// Removes the unwanted characters first and cuts afterwards, so that they don't use up the 16
// places. With " -.&" unwanted, "summer-sale.north & south" becomes "summersalenorthsouth" and
// then "summersalenorths". The text is taken by value, which leaves the caller's string as it was.
std::string Clean(std::string text, std::string_view unwanted) {
    std::erase_if(text, [unwanted](char character) { return unwanted.find(character) != unwanted.npos; });
    return Strings::Left(text, MAX_VALUE_LENGTH);
}

} // namespace

void EventLogger::LogAttributionProperty(const std::string& propertyName, const std::string& value) {
    // An empty value is sent as the word "Empty", so that it can still be counted.
    const std::string cleaned = value.empty() ? "Empty" : Clean(Strings::Trim(value), " -.&");
    Product("Attribution", {{"PropertyName", propertyName}, {"Value", cleaned}});
    Design(Id("Attribution", propertyName, cleaned));
    History("Attribution", propertyName, cleaned);
}

void EventLogger::LogAttributionError(const std::string& errorMessage) {
    // Only spaces are removed here, so punctuation survives: "Network timed out: 30s" is sent as
    // "Networktimedout:". In the design id and the history, "Error" takes the place of a property
    // name.
    const std::string cleaned = Clean(errorMessage, " ");
    Product("AttributionError", {{"Message", cleaned}});
    Design(Id("Attribution", "Error", cleaned));
    History("Attribution", "Error", cleaned);
}

void EventLogger::LogAdjustAttributionReceived(const std::string& campaignCode, const std::string& fbInstallReferrer,
                                               float receivedTime) {
    if (IsMuted()) {
        return;
    }
    Track(EventType::OtherEvent, "AdjustAttributionReceived",
          {{"campaignCode", campaignCode}, {"fbInstallReferrer", fbInstallReferrer}, {"receivedTime", receivedTime}});
    // The colon belongs to the code: "abc" is written as ":abc", while an empty code adds nothing.
    History("AdjustAttributionReceived", campaignCode.empty() ? "" : ":" + campaignCode, receivedTime);
}

void EventLogger::LogAppsFlyerAttributionReceived(float responseTime, const std::string& conversionData) {
    if (IsMuted()) {
        return;
    }
    // The product report gets the time alone; the full conversion data goes only to event
    // tracking.
    Product("AppsFlyerAttributionReceived", {{"ResponseTime", responseTime}});
    Track(EventType::OtherEvent, "AppsFlyerAttributionReceived",
          {{"responseTime", responseTime}, {"conversionData", conversionData}});
}

void EventLogger::LogAppsFlyerCampaignCodeChanged(const std::string& campaignCode, const std::string& from,
                                                  float responseTime) {
    if (IsMuted()) {
        return;
    }
    Track(EventType::OtherEvent, "AppsFlyerCampaignCodeChanged",
          {{"campaignCode", campaignCode}, {"from", from}, {"appsFlyerResponseTime", responseTime}});
}

void EventLogger::LogAppsFlyerAttributionFailed(float responseTime, const std::string& error) {
    if (IsMuted()) {
        return;
    }
    Product("AppsFlyerAttributionFailed", {{"ResponseTime", responseTime}});
    Track(EventType::OtherEvent, "AppsFlyerAttributionFailed", {{"responseTime", responseTime}, {"error", error}});
}

void EventLogger::LogAppsFlyerDeepLinkReceived(float responseTime, const std::string& deepLinkEventArgs) {
    if (IsMuted()) {
        return;
    }
    Product("AppsFlyerDeepLinkReceived", {{"ResponseTime", responseTime}});
    Track(EventType::OtherEvent, "LogAppsFlyerDeepLinkReceived",
          {{"responseTime", responseTime}, {"deepLinkEventArgs", deepLinkEventArgs}});
}
