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
    void Describe(Fields& fields) override;
    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void SetEventButtonState(bool isActive) override;

    Ref<ZudOrivMenuBar> MenuBar() const;
    /// The pass's screen, made hidden on first use.
    Ref<::ZudOrivFullScreenPanel> ZudOrivFullScreenPanel();
    /// Hands out what an ended pass still holds; made hidden on first use.
    Ref<Panel> ZudOrivCompletePanel();
    /// How the pass is played; made hidden on first use.
    Ref<Panel> ZudOrivInfoPanel();
    /// The bar opens the screen of a calendar pass; a locked one says how to unlock it.
    void ShowFullScreenPanel() override;
    std::string GetButtonMessage() const override;
    Task AnimateClaimedGift(Ref<Node> row, const InGameEvents::ZudOrivGift& gift);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Prefab completePanelPrefab;
    Ref<Panel> completePanel;
    Prefab infoPanelPrefab;
    Ref<Panel> infoPanel;
};
