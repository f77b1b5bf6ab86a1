/*
 * Binds each setting to its JSON key, so a key renamed here no longer matches remote configuration
 * that still sends the old one.
 */
#include "game/services/tracking/event_tracking_settings.h"

void EventTrackingSettings::Describe(Fields& fields) {
    fields("version", version);
    fields("endPointUrl", endPointUrl);
    fields("token", token);
    fields("webRequestTimeOut", webRequestTimeOut);
    fields("maxNumberOfLogsToStore", maxNumberOfLogsToStore);
    fields("maxNumberOfCacheFiles", maxNumberOfCacheFiles);
    fields("excludedEvents", excludedEvents);
}

REGISTER_TYPE(EventTrackingSettings);
