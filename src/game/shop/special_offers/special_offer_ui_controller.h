#pragma once

#include "game/shop/special_offers/special_offer_info.h"

class SpecialOffer;
class SpecialOfferButton;
class SpecialOfferPanel;
class Text;

/// Makes the views of one offer on first use (menu button, menu panel, continue-panel card, store card), keeps their
/// timers going, and takes them all down when the offer ends. Views die with their scenes and are made again.
class SpecialOfferUIController : public Object {
public:
    /// Makes the controller and hands it to the offer.
    static void Create(const std::shared_ptr<SpecialOffer>& offer);

    virtual Ref<SpecialOfferButton> MenuButton();
    virtual Ref<SpecialOfferPanel> MenuPanel();
    virtual Ref<SpecialOfferPanel> EndGamePanel();
    virtual Ref<SpecialOfferPanel> StorePanel();
    bool HasMenuPanel() const { return bool(menuPanel); }
    /// Null until the store panel has been made.
    const Ref<SpecialOfferPanel>& ExistingStorePanel() const { return storePanel; }

    void SetTimerTexts();
    /// "Finished" below one second.
    static std::string GetTimerText(int seconds);
    void RegisterTimerTexts(const std::vector<Ref<Text>>& texts);
    void RemoveTimerTexts(const std::vector<Ref<Text>>& texts);

    void SetMenuButtonState(bool isActive);
    void SetEndGamePanelState(bool isActive, bool autoDestroy);
    void SetStorePanelState(bool isActive);

    /// Null once the offer is gone.
    std::shared_ptr<::SpecialOffer> SpecialOffer() const { return offer.lock(); }

protected:
    explicit SpecialOfferUIController(const std::shared_ptr<::SpecialOffer>& offer);
    void Connect();
    void OnOfferStateChanged(SpecialOfferState state);
    void DisableUIItems();
    /// Gives the new panel its offer and prepares it.
    void Prepare(const Ref<SpecialOfferPanel>& panel);

    std::weak_ptr<::SpecialOffer> offer;
    Ref<SpecialOfferButton> menuButton;
    Ref<SpecialOfferPanel> menuPanel;
    Ref<SpecialOfferPanel> endGamePanel;
    Ref<SpecialOfferPanel> storePanel;
    std::vector<Ref<Text>> timers;
    bool disableTimers = false;
};
