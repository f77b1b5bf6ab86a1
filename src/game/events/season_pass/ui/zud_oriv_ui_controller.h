#pragma once

#include "game/events/framework/ui/in_game_event_ui_controller.h"

class Panel;
class ZudOrivMenuBar;

/// Ties the season pass to its bar on the home page.
class ZudOrivUIController : public InGameEvents::InGameEventUIController {
public:
    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void SetEventButtonState(bool isActive) override;

    Ref<ZudOrivMenuBar> MenuBar() const;
    /// The pass's screens; empty until they are part of the menu.
    Ref<Panel> ZudOrivFullScreenPanel() const { return nullptr; }
    Ref<Panel> ZudOrivCompletePanel() const { return nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
};
