/*
 * Reports the life of an in-game event, from its introduction and start through play and tutorial
 * steps to completion, failure and reward claims. A run is identified by its event name and start
 * date. The tracking service gets that date as Unix seconds through RunOf, while design ids carry
 * the text the caller passes, so both forms must describe the same start. Muted calls send
 * nothing, and no state is kept between calls, so the caller decides the order and how often a
 * stage is reported.
 */
#include "game/event_face/in_game_event_type.h"
#include "game/foundation/extensions/calendar.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;
using InGameEvents::InGameEventType;

namespace {

/// What names one run of an event to the tracking service.
Parameters RunOf(const std::string& eventName, DateTime startDate, const Parameters& more = {}) {
    // The name and start date come first and the extra parameters follow in their given order.
    // Nothing is merged, so a repeated name in the extras would appear twice.
    Parameters parameters{{"eventName", eventName}, {"startDate", Extensions::ToUnixTimeSeconds(startDate)}};
    parameters.insert(parameters.end(), more.begin(), more.end());
    return parameters;
}

// Skips an empty detail, so the id doesn't end in an empty part.
std::string WithDetail(const std::string& id, const std::string& detail) {
    return detail.empty() ? id : Id(id, detail);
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
    // Tracking receives the optional source as it is. The design id below treats a missing source
    // and an empty one alike and leaves both out.
    Track(EventType::LiveOpsEvent, "Start", RunOf(eventName, startDate, {{"startSource", startSource}}));
    Design(WithDetail(Id("InGameEventStart", eventName, startDateStr), startSource.value_or("")));
    History("InGameEventStart", eventName);
}

// Reaches product analytics alone and puts the event type into the report's name instead of a
// parameter. The overload above is the one that identifies a single run.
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
    // Name, start date and any details form one id, which the design report extends with a prefix
    // and the history takes unchanged, so the two can be matched.
    const std::string run = WithDetail(Id(name, startDateStr), details);
    // The ratio goes out unscaled: 0.75 becomes the text "0.75" for product analytics and the
    // history, and stays a number in the design report.
    const std::string ratio = fmt::format("{}", completeRatio);
    Product("InGameEventComplete",
            {{"InGameEventName", name}, {"Details", details}, {"InGameEventCompleteRatio", ratio}});
    Track(EventType::LiveOpsEvent, "Complete", RunOf(name, startDate, customParameters));
    Design(Id("InGameEventComplete", run), completeRatio);
    History("InGameEventCompleted", run, ratio);
}

void EventLogger::LogIntroductionPanelImpression(InGameEventType eventType) {
    if (IsMuted()) {
        return;
    }
    const std::string name = EnumName(eventType);
    Product("IntroductionPanelImpression", {{"eventName", name}});
    // Built without RunOf because the panel is reported for an event type, with no start date to
    // name a run.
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
    // The custom parameters reach only the tracking service; the other sinks get the details text
    // instead.
    Track(EventType::LiveOpsEvent, "Fail", RunOf(name, startDate, customParameters));
    Design(Id("InGameEventFail", run));
    History("InGameEventFail", run);
}

void EventLogger::LogInGameEventRewardClaimed(InGameEventType eventType, DateTime startDate, const std::string& source,
                                              const Parameters& customParameters) {
    if (IsMuted()) {
        return;
    }
    // The source goes ahead of the caller's own parameters, and RunOf then puts the name and date
    // before both.
    Parameters claim{{"claimSource", source}};
    claim.insert(claim.end(), customParameters.begin(), customParameters.end());
    Track(EventType::LiveOpsEvent, "Claim", RunOf(EnumName(eventType), startDate, claim));
}

// Goes to the design report alone. This overload ties the message to one run by its start date;
// the one below leaves the date out and so groups all runs of the event.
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

void EventLogger::LogTutorialStep(const std::string& eventName, const std::string& step) {
    if (IsMuted()) {
        return;
    }
    // For an event named "Race" the product, design and history reports are called "RaceTutorial".
    // Tracking keeps the fixed name "Tutorial" and carries the event name as a parameter.
    const std::string name = eventName + "Tutorial";
    Product(name, {{"Step", step}});
    Track(EventType::LiveOpsEvent, "Tutorial", {{"eventName", eventName}, {"step", step}});
    Design(Id(name, step));
    History(name, step);
}
