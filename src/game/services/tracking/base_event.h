#pragma once

#include "game/services/tracking/parameter.h"

/// The category of a tracked event. Records carry its name, settings its number.
NAMED_ENUM(EventType, Exception, ProgressionEvent, SessionEvent, BusinessEvent, LiveOpsEvent, CurrencyChangeEvent,
           AddressableEvent, AttributionEvent, AvatarEvent, DeviceEvent, EnvironmentEvent, MiniGameEvent,
           NotificationEvent, QuestEvent, ScoreEvent, SocialEvent, SpecialOfferEvent, StartFlowEvent, TeamEvent,
           DailyGiftEvent, OtherEvent);

/// What a caller says about an event, before the meta data is put around it.
struct BaseEvent {
    BaseEvent(EventType eventType, const Parameters& parameters);

    /// A map of the parameters that have a value; null without parameters. Throws std::invalid_argument for a key that
    /// is given twice.
    static Value CreateDataObject(const Parameters& parameters);

    EventType eventType;
    Value dataObject;
};
