#pragma once

#include "engine/core/date_time.h"
#include "engine/render/sprite.h"
#include "game/events/framework/in_game_event_type.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

NAMED_ENUM(InGameEventState, Passive, Active, Completed);

/// An event whose items show an indicator where they are collected in a level.
class IDisplayInCollectIndicator {
public:
    virtual ~IDisplayInCollectIndicator() = default;
    virtual Sprite CollectIndicatorIcon() const = 0;
};

// NOT BUILT YET
/// The base of every live event.
class InGameEvent : public Object {
public:
    InGameEventType EventType() const { return {}; }
    bool IsReadyToShow() { return false; }
    bool IsReadyToInteract() { return false; }
    void InteractWithInGameEvent() {}
    /// Whether the player collects tokens for it.
    bool IsCollectable() const { return false; }
    bool CanBeCollectedAsGift() const { return false; }
    /// How analytics name it while it runs.
    std::string ActiveEventStr() const { return EnumName(EventType()); }
    Sprite TokenIcon() const { return {}; }
    Ref<Node> GetEventButtonOrigin() { return nullptr; }
    Task SetEventButtonProgression(bool withAnimation) { return {}; }
    void SetClaimImageVisible(bool isVisible) {}
    bool IsEventScoreLevelBasedMultiplierActive() const { return false; }

    int requiredLevelIndex = std::numeric_limits<int>::max();
    InGameEventState eventState = InGameEventState::Passive;
    int eventIndex = 0;
    bool isReadyToActivation = false;

    DateTime startDateTime;
    DateTime finishDateTime;
};

} // namespace InGameEvents
