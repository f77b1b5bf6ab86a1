#include "game/events/framework/in_game_event_type.h"
#include "game/foundation/extensions/calendar.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;
using InGameEvents::InGameEventType;

namespace {

/// What names one run of an event to the tracking service.
Parameters RunOf(const std::string& eventName, DateTime startDate, const Parameters& more = {}) {
    Parameters parameters{{"eventName", eventName}, {"startDate", Extensions::ToUnixTimeSeconds(startDate)}};
    parameters.insert(parameters.end(), more.begin(), more.end());
    return parameters;
}

std::string WithDetail(const std::string& id, const std::string& detail) {
    return detail.empty() ? id : Id(id, detail);
}

/// The season pass's template, or the first-run introduction when there is none.
std::string TemplateOf(const std::optional<std::string>& templateID) {
    return templateID.value_or("Intro");
}

void ReportEnvironment(const std::string& name, const std::string& trackedName, const std::string& templateID,
                       const std::string& environmentID) {
    Product(name, {{"TemplateID", templateID}, {"EnvironmentID", environmentID}});
    Track(EventType::EnvironmentEvent, trackedName, {{"templateID", templateID}, {"environmentID", environmentID}});
    Design(Id(name, templateID, environmentID));
    History(name, templateID, environmentID);
}

} // namespace

void EventLogger::LogInGameEventClick(const std::string& eventName, const std::string& startDateStr,
                                      DateTime startDate) {
    if (IsMuted()) {
        return;
    }
    Product("InGameEventClick", {{"InGameEventName", eventName}});
    Track(EventType::LiveOpsEvent, "Click", RunOf(eventName, startDate));
    Design(Id("InGameEventClick", eventName, startDateStr));
}

void EventLogger::LogInGameEventStart(const std::string& eventName, const std::string& startDateStr, DateTime startDate,
                                      const std::optional<std::string>& startSource) {
    if (IsMuted()) {
        return;
    }
    Product("InGameEventStart", {{"InGameEventName", eventName}});
    Track(EventType::LiveOpsEvent, "Start", RunOf(eventName, startDate, {{"startSource", startSource}}));
    Design(WithDetail(Id("InGameEventStart", eventName, startDateStr), startSource.value_or("")));
    History("InGameEventStart", eventName);
}

void EventLogger::LogInGameEventStart(InGameEventType eventType) {
    if (!IsMuted()) {
        Product(fmt::format("{}Started", EnumName(eventType)));
    }
}

void EventLogger::LogInGameEventPlay(InGameEventType eventType, const std::string& startDateStr, DateTime startDate) {
    if (IsMuted()) {
        return;
    }
    const std::string name = EnumName(eventType);
    Product("InGameEventPlay", {{"EventName", name}});
    Track(EventType::LiveOpsEvent, "Play", RunOf(name, startDate));
    Design(Id("InGameEventPlay", name, startDateStr));
}

void EventLogger::LogInGameEventComplete(InGameEventType eventType, const std::string& startDateStr, DateTime startDate,
                                         const std::string& details, float completeRatio,
                                         const Parameters& customParameters) {
    if (IsMuted()) {
        return;
    }
    const std::string name = EnumName(eventType);
    const std::string run = WithDetail(Id(name, startDateStr), details);
    const std::string ratio = fmt::format("{}", completeRatio);
    Product("InGameEventComplete",
            {{"InGameEventName", name}, {"Details", details}, {"InGameEventCompleteRatio", ratio}});
    Track(EventType::LiveOpsEvent, "Complete", RunOf(name, startDate, customParameters));
    Design(Id("InGameEventComplete", run), completeRatio);
    History("InGameEventCompleted", run, ratio);
}

void EventLogger::LogPiggyBankPopUpImpression(const std::string& eventName) {
    if (IsMuted()) {
        return;
    }
    Product("PiggyBank_Popup_Impression");
    Track(EventType::LiveOpsEvent, "PopUpImpression", {{"eventName", eventName}});
    Design("PiggyBank_Popup_Impression");
}

void EventLogger::LogIntroductionPanelImpression(InGameEventType eventType) {
    if (IsMuted()) {
        return;
    }
    const std::string name = EnumName(eventType);
    Product("IntroductionPanelImpression", {{"eventName", name}});
    Track(EventType::LiveOpsEvent, "IntroductionPanelImpression", {{"eventName", name}});
    Design(Id("IntroductionPanelImpression", name));
}

void EventLogger::LogInGameEventFail(InGameEventType eventType, const std::string& startDateStr, DateTime startDate,
                                     const std::string& details, const Parameters& customParameters) {
    if (IsMuted()) {
        return;
    }
    const std::string name = EnumName(eventType);
    const std::string run = WithDetail(Id(name, startDateStr), details);
    Product("InGameEventFail", {{"InGameEventName", name}, {"Details", details}});
    Track(EventType::LiveOpsEvent, "Fail", RunOf(name, startDate, customParameters));
    Design(Id("InGameEventFail", run));
    History("InGameEventFail", run);
}

void EventLogger::LogInGameEventRewardClaimed(InGameEventType eventType, DateTime startDate, const std::string& source,
                                              const Parameters& customParameters) {
    if (IsMuted()) {
        return;
    }
    Parameters claim{{"claimSource", source}};
    claim.insert(claim.end(), customParameters.begin(), customParameters.end());
    Track(EventType::LiveOpsEvent, "Claim", RunOf(EnumName(eventType), startDate, claim));
}

void EventLogger::LogInGameEventCustom(const std::string& eventName, const std::string& startDateStr,
                                       const std::string& message, float value) {
    if (!IsMuted()) {
        Design(Id("InGameEventCustom", eventName, startDateStr, message), value);
    }
}

void EventLogger::LogInGameEventCustom(const std::string& eventName, const std::string& message, float value) {
    if (!IsMuted()) {
        Design(Id("InGameEventCustom", eventName, message), value);
    }
}

void EventLogger::LogInGameEventTutorialCompleted(const std::string& eventName, DateTime startDate) {
    if (!IsMuted()) {
        Track(EventType::LiveOpsEvent, "TutorialCompleted", RunOf(eventName, startDate));
    }
}

void EventLogger::LogLuckyDrawCachedItems(DateTime startDate, int restartInPeriod, bool isCollected, bool withAvatar,
                                          int step) {
    if (!IsMuted()) {
        Track(EventType::LiveOpsEvent, "LuckyDrawCachedItems",
              {{"startDate", Extensions::ToUnixTimeSeconds(startDate)},
               {"restartInPeriod", restartInPeriod},
               {"isCollected", isCollected},
               {"withAvatar", withAvatar},
               {"step", step}});
    }
}

void EventLogger::LogLuckyDrawContinue(DateTime startDate, int restartInPeriod, bool withAvatar, int step, int cost) {
    if (!IsMuted()) {
        Track(EventType::LiveOpsEvent, "LuckyDrawContinue",
              {{"startDate", Extensions::ToUnixTimeSeconds(startDate)},
               {"restartInPeriod", restartInPeriod},
               {"withAvatar", withAvatar},
               {"step", step},
               {"cost", cost}});
    }
}

void EventLogger::LogZudOrivStageClaimed(DateTime startDate, bool isFree, int step) {
    if (!IsMuted()) {
        Track(EventType::LiveOpsEvent, "ZudOrivStageClaimed",
              {{"step", step}, {"isFree", isFree}, {"startDate", Extensions::ToUnixTimeSeconds(startDate)}});
    }
}

void EventLogger::LogMastersLeagueStarted(int durationHours, const std::string& racersGroupID) {
    if (IsMuted()) {
        return;
    }
    const std::string id = Id("MastersLeagueStarted", racersGroupID, durationHours);
    Product("MastersLeagueStarted", {{"Duration", std::to_string(durationHours)}, {"RacersGroupID", racersGroupID}});
    Track(EventType::LiveOpsEvent, "MastersLeagueStarted",
          {{"racersGroupID", racersGroupID}, {"duration", durationHours}});
    Design(id);
    History(id);
}

void EventLogger::LogMastersLeagueCompleted(int durationHours, int rank, float score,
                                            const std::string& racersGroupID) {
    if (IsMuted()) {
        return;
    }
    const std::string id = Id("MastersLeagueCompleted", racersGroupID, durationHours, rank);
    const std::string scoreText = fmt::format("{}", score);
    Product("MastersLeagueCompleted", {{"Duration", std::to_string(durationHours)},
                                       {"Score", scoreText},
                                       {"Rank", std::to_string(rank)},
                                       {"RacersGroupID", racersGroupID}});
    Track(EventType::LiveOpsEvent, "MastersLeagueCompleted",
          {{"racersGroupID", racersGroupID}, {"duration", durationHours}, {"rank", rank}, {"score", score}});
    Design(id, score);
    History(id, scoreText);
}

void EventLogger::LogTeamJourneyDirectsToTheTeamsPage() {
    if (!IsMuted()) {
        ReportName(EventType::LiveOpsEvent, "TeamJourneyDirectsToTheTeamsPage");
    }
}

void EventLogger::LogTutorialStep(const std::string& eventName, const std::string& step) {
    if (IsMuted()) {
        return;
    }
    const std::string name = eventName + "Tutorial";
    Product(name, {{"Step", step}});
    Track(EventType::LiveOpsEvent, "Tutorial", {{"eventName", eventName}, {"step", step}});
    Design(Id(name, step));
    History(name, step);
}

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
    Design(Id("EnvironmentItemBuilt", templateName, environmentID, builder, activeItemCount),
           static_cast<float>(buildingItemCount));
    History("EnvironmentItemBuilt", templateName, environmentID, builder, activeItemCount, buildingItemCount);
}

void EventLogger::LogZudOrivInitializationFailed(const std::string& templateName, const ReportedEnum& reason) {
    if (IsMuted()) {
        return;
    }
    const std::string& reasonName = reason.name;
    Product("ZudOrivInitializationFailed", {{"Reason", reasonName}, {"Asset", templateName}});
    Track(EventType::Exception, "ZudOrivInitializationFailed", {{"template", templateName}, {"reason", reasonName}});
    Design(Id("ZudOrivInitializationFailed", templateName, reasonName));
    History("ZudOrivInitializationFailed", templateName, reasonName);
}
