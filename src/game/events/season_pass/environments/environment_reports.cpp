/*
 * Reports the start and completion of a scenery page and the building of its items, each to four
 * receivers in turn. Start and completion share one helper because they carry the same two values;
 * a built item adds its builder and two counts and makes its calls itself. Nothing is sent while
 * the logger is muted.
 */
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;

namespace {

/// The season pass's template, or the first-run introduction when there is none.
std::string TemplateOf(const std::optional<std::string>& templateID) {
    return templateID.value_or("Intro");
}

// The full name goes to three of the receivers; the tracked one gets a short name, since its event
// type already tells that it concerns an environment. Its keys also begin in lower case.
void ReportEnvironment(const std::string& name, const std::string& trackedName, const std::string& templateID,
                       const std::string& environmentID) {
    Product(name, {{"TemplateID", templateID}, {"EnvironmentID", environmentID}});
    Track(EventType::EnvironmentEvent, trackedName, {{"templateID", templateID}, {"environmentID", environmentID}});
    Design(Id(name, templateID, environmentID));
    History(name, templateID, environmentID);
}

} // namespace

void EventLogger::LogEnvironmentStarted(const std::optional<std::string>& templateID,
                                        const std::string& environmentID) {
    if (!IsMuted()) {
        ReportEnvironment("EnvironmentStarted", "Started", TemplateOf(templateID), environmentID);
    }
}

void EventLogger::LogEnvironmentComplete(const std::optional<std::string>& templateID,
                                         const std::string& environmentID) {
    if (!IsMuted()) {
        ReportEnvironment("EnvironmentCompleted", "Completed", TemplateOf(templateID), environmentID);
    }
}

// The active count already includes the items now being built, because the environment system adds
// them before it reports.
void EventLogger::LogEnvironmentItemBuilt(const std::optional<std::string>& templateID,
                                          const std::string& environmentID, const ReportedEnum& builderType,
                                          int activeItemCount, int buildingItemCount) {
    if (IsMuted()) {
        return;
    }
    const std::string templateName = TemplateOf(templateID);
    const std::string& builder = builderType.name;
    Product("EnvironmentItemBuilt", {{"TemplateID", templateName},
                                     {"EnvironmentID", environmentID},
                                     {"BuilderType", builder},
                                     {"ActiveItemCount", std::int64_t{activeItemCount}},
                                     {"buildingItemCount", std::int64_t{buildingItemCount}}});
    Track(EventType::EnvironmentEvent, "ItemBuilt",
          {{"templateID", templateName},
           {"environmentID", environmentID},
           {"builderType", builder},
           {"activeItemCount", activeItemCount},
           {"BuildingItemCount", buildingItemCount}});
    // The active count is part of the identifier and the building count is the value: a build of 2
    // items that brings the page to 5 has an identifier made with 5 and the value 2.
    Design(Id("EnvironmentItemBuilt", templateName, environmentID, builder, activeItemCount),
           static_cast<float>(buildingItemCount));
    History("EnvironmentItemBuilt", templateName, environmentID, builder, activeItemCount, buildingItemCount);
}
