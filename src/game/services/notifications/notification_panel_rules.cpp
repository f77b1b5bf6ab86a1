/*
 * Decides from the history of earlier showings whether the permission panel may appear again, and
 * lists the fields of the remote rules and of that history. AllowsShowing checks the run of equal
 * triggers first, then the cool-down.
 */
#include "game/services/notifications/notification_panel_rules.h"

namespace Notifications {

void NotificationSystemRemoteData::Describe(Fields& fields) {
    fields("panelDisplayLevels", panelDisplayLevels);
    fields("requestAuthOnStartUp", requestAuthOnStartUp);
    fields("survivalRoadCompletedPanelActive", survivalRoadCompletedPanelActive);
    fields("outOfLifePanelActive", outOfLifePanelActive);
    fields("streakPathFinishedPanelActive", streakPathFinishedPanelActive);
    fields("specificEventTriggeredPanelsMinLevel", specificEventTriggeredPanelsMinLevel);
    fields("repeatedPanelLimit", repeatedPanelLimit);
    fields("shownCountToCoolDown", shownCountToCoolDown);
    fields("coolDownHours", coolDownHours);
    fields("panelClosedWithTextArea", panelClosedWithTextArea);
}

void NotificationPopupDisplayProperty::Describe(Fields& fields) {
    fields("askedLevel", askedLevel);
    fields("askedDateTime", askedDateTime);
    fields("askedTriggerType", askedTriggerType);
}

void NotificationPopupDisplayPropertiesData::Describe(Fields& fields) {
    fields("properties", properties);
}

bool NotificationPopupDisplayPropertiesData::AllowsShowing(NotificationPanelTriggerType trigger,
                                                           const NotificationSystemRemoteData& rules, DateTime now) {
    // Measures the run of this trigger at the end of the list. With a limit of 2, a history of
    // Level, OutOfLife, OutOfLife refuses OutOfLife, while Level has a run of 0 and goes on.
    const auto lastOther = std::find_if(properties.rbegin(), properties.rend(),
                                        [trigger](const auto& showing) { return showing.askedTriggerType != trigger; });
    if (lastOther - properties.rbegin() >= rules.repeatedPanelLimit) {
        return false;
    }
    // The empty check protects back() when the remote count is 0 or less. With 5 showings and 168
    // hours, a sixth waits a week from the latest one.
    if (!properties.empty() && std::ssize(properties) >= rules.shownCountToCoolDown) {
        if (properties.back().askedDateTime.AddHours(rules.coolDownHours) > now) {
            return false;
        }
        // This clears the list in memory; SaveDisplayData stores it with the next showing.
        properties.clear();
    }
    return true;
}

} // namespace Notifications
