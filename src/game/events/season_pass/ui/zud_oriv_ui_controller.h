#pragma once

#include "game/events/framework/ui/in_game_event_ui_controller.h"

class Panel;
class ZudOrivFullScreenPanel;
class ZudOrivMenuBar;

namespace InGameEvents {
class ZudOrivGift;
}

/// Ties the season pass to its bar on the home page.
class ZudOrivUIController : public InGameEvents::InGameEventUIController {
public:
    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void SetEventButtonState(bool isActive) override;

    Ref<ZudOrivMenuBar> MenuBar() const;
    /// The pass's screen, made hidden on first use.
    Ref<::ZudOrivFullScreenPanel> ZudOrivFullScreenPanel();
    /// The complete panel comes with the pass's end-of-season screens; the menu shows none before then.
    Ref<Panel> ZudOrivCompletePanel() const { return nullptr; }
    /// The bar opens the screen of a calendar pass; a locked one says how to unlock it.
    void ShowFullScreenPanel() override;
    std::string GetButtonMessage() const override;
    Task AnimateClaimedGift(Ref<Node> row, const InGameEvents::ZudOrivGift& gift);

protected:
    void Awake() override;
    void OnEnable() override;
};
