#pragma once

#include "game/services/tracking/base_event.h"

/// How events reach the tracking service. Remote configuration may replace the live settings with JSON of this shape.
class EventTrackingSettings : public Object {
public:
    void Describe(Fields& fields) override;

    /// The version of the events' format.
    std::string version;
    /// Empty for the deployment's own, in the settings file.
    std::string endPointUrl;
    /// Only a remote override has one; it is never in an asset and never logged.
    std::string token;
    /// In seconds.
    int webRequestTimeOut = 25;
    int maxNumberOfLogsToStore = 10;
    int maxNumberOfCacheFiles = 200;
    /// Without a list, nothing at all is tracked.
    std::optional<std::vector<EventType>> excludedEvents;
};
