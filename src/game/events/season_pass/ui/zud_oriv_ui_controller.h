#pragma once

#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/races/racers/bot_race.h"

class Panel;
class ProgressionTargetIndicator;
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
    void SetNotificationObjectState(bool isActive, int claimableGiftCount = 0) override;
    /// A full bar shows its claim look while stages are left, and after the last only with gifts to claim.
    bool CanDisplayClaimImageOnEventButton() const;
    /// After a pass screen closes: the dot counts what is left to claim, and the bar shows where the pass stands.
    void SetEventButtonProgressionOnPanelClose();

    Ref<ZudOrivMenuBar> MenuBar() const;
    /// The pass's screen, made hidden on first use.
    Ref<::ZudOrivFullScreenPanel> ZudOrivFullScreenPanel();
    /// Hands out what an ended pass still holds; made hidden on first use.
    Ref<Panel> ZudOrivCompletePanel();
    /// The pass screen of the introductory pass.
    Ref<Panel> ZudOrivLitePanel();
    /// What the pass is; the screen's info button opens it.
    Ref<Panel> ZudOrivInfoPanel();
    /// The bar opens the screen of a calendar pass; a locked one says how to unlock it.
    void ShowFullScreenPanel() override;
    std::string GetButtonMessage() const override;
    /// The stage badge at the bar's left end: keys fly to it, and a message points at it from the right, where it
    /// has room between the bar and the edge of the screen.
    Ref<Node> GetEventButtonOrigin() const override;
    Task AnimateClaimedGift(Ref<Node> row, const InGameEvents::ZudOrivGift& gift);

    // The league's screens.
    Ref<Panel> ZudOrivDetailedOfferPanel();
    Ref<Panel> MastersLeaguePanel();
    Ref<Panel> MastersLeagueCompletePanel();
    Ref<Panel> MastersLeagueInfoPanel();
    /// After the league's order changed: the open page and the bar follow.
    void SetUIObjects(bool withAlignment);
    bool IsMastersLeagueSectionVisible();
    void RefreshRacerItemUI(const std::shared_ptr<InGameEvents::RacerSystem::BotRacer>& racer);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    /// Made hidden among the menu's event panels.
    Ref<Panel> CreateEventPanel(const Prefab& prefab) const;

    Ref<Node> menuBarOriginObject;
    /// The bar's preview of the next stage, which holds the lock of a locked pass.
    Ref<ProgressionTargetIndicator> menuBarTargetIndicator;
    Prefab completePanelPrefab;
    Prefab litePanelPrefab;
    Ref<Panel> litePanel;
    Prefab infoPanelPrefab;
    Ref<Panel> infoPanel;
    Ref<Panel> completePanel;
    Prefab detailedOfferPanelPrefab;
    Ref<Panel> detailedOfferPanel;
    Prefab mastersLeaguePanelPrefab;
    Ref<Panel> mastersLeaguePanel;
    Prefab mastersLeagueInfoPanelPrefab;
    Ref<Panel> mastersLeagueInfoPanel;
    Prefab mastersLeagueCompletePanelPrefab;
    Ref<Panel> mastersLeagueCompletePanel;
};
