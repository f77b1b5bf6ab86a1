#pragma once

#include "game/level_ui/continue/custom_fields.h"

namespace InGameEvents {
class InGameEvent;
enum class InGameEventType;
} // namespace InGameEvents

/// A warning of a live event on the continue panel. Each event's own derives from it in the event's folder; its
/// prefab names the event.
class InGameEventCustomField : public ContinuePanelCustomField {
public:
    void Describe(Fields& fields) override;

    /// Looked up on first use, and kept; empty while there is no such event.
    const Ref<InGameEvents::InGameEvent>& InGameEvent();

private:
    InGameEvents::InGameEventType inGameEventType{};
    Ref<InGameEvents::InGameEvent> inGameEvent;
};
