#pragma once

#include "engine/core/date_time.h"
#include "engine/core/fields.h"

namespace Notifications {

NAMED_ENUM(NotificationPanelTriggerType, None, Level, SurvivalRoadCompleted, StreakPathFinished, OutOfLife);

/// The remote key "NotificationSystem": when the player is asked to turn notifications on.
struct NotificationSystemRemoteData {
    void Describe(Fields& fields);

    /// By the number of the next level.
    std::vector<int> panelDisplayLevels{29, 76, 166, 356, 456, 556, 676, 766, 856, 966};
    bool requestAuthOnStartUp = false;
    bool survivalRoadCompletedPanelActive = false;
    bool outOfLifePanelActive = false;
    bool streakPathFinishedPanelActive = false;
    int specificEventTriggeredPanelsMinLevel = 100;
    /// How many showings in a row may have the same trigger.
    int repeatedPanelLimit = 2;
    int shownCountToCoolDown = 5;
    int coolDownHours = 168;
    /// 1 chooses the layout with a line of text in place of the second button.
    int panelClosedWithTextArea = 0;
};

/// One showing of the permission panel.
struct NotificationPopupDisplayProperty {
    void Describe(Fields& fields);

    int askedLevel = 0;
    DateTime askedDateTime;
    NotificationPanelTriggerType askedTriggerType = NotificationPanelTriggerType::None;
};

struct NotificationPopupDisplayPropertiesData {
    void Describe(Fields& fields);
    /// Whether the showings so far leave room for another. It forgets them once their cool-down is over.
    bool AllowsShowing(NotificationPanelTriggerType trigger, const NotificationSystemRemoteData& rules, DateTime now);

    /// Oldest first.
    std::vector<NotificationPopupDisplayProperty> properties;
};

} // namespace Notifications
