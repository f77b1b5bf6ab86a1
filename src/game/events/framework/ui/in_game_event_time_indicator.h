#pragma once

#include "game/event_face/in_game_event.h"
#include "game/ui/widgets/time_indicator.h"

namespace InGameEvents {

/// A label that follows an event's countdown: the prefab events/timer.
class InGameEventTimeIndicator : public TimeIndicator {
public:
    void Describe(Fields& fields) override;

    /// At 0 it goes on listening while the event is active or announced.
    void SetTimer(int seconds) override;

protected:
    void OnEnable() override;
    void OnDisable() override { RemoveListener(); }
    void RegisterListener() override;
    void RemoveListener() override;
    std::string GetTimerText(int seconds) override;

    InGameEventType inGameEventType{};
    Ref<InGameEvent> inGameEvent;
};

/// The same for the time that is left of an event's score multiplier.
class InGameEventMultiplierTimeIndicator : public InGameEventTimeIndicator {
protected:
    void RegisterListener() override;
    void RemoveListener() override;

private:
    Ref<Interfaces::IEventScoreTimeBasedMultiplier> TimeBasedMultipliedEvent() const;
};

} // namespace InGameEvents
