#pragma once

#include "game/economy/gifts/gift_items.h"
#include "game/events/framework/ui/stage_track_ui_controller.h"

class Animator;
class Badge;
class CustomSlider;
class Image;
class Text;

namespace Gifts::UI {
class GiftChestUI;
}

namespace InAppProducts {
class ItemUI;
}

namespace InGameEvents {

class OfferHunt;

namespace OfferHuntEvent {

/// The hunt: the bar of bones over the whole track, a chest tile for each stage, and the dog that searches.
class OfferHuntPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override;

    int EarnedChestCount() const;
    int ClaimedChestCount() const;
    bool IsReadyToShowOffer() const;

protected:
    void Awake() override { FindEvent<OfferHunt>(); }

private:
    OfferHunt& Hunt() const;
    void SetClaimedChestCount(int count);
    void InitializeChests();
    void SetUI(bool isReadyToActivation);
    Task InitializeProgressBar();
    void SetUITexts();
    void SetAnimation(bool isReadyToActivation);
    void OnClickActionButton();
    void ClaimChest();
    Task Claim();
    Task ClaimPreviousChest(int stageIndex);

    Ref<MenuController> menuController;
    Ref<Text> descriptionText;
    Ref<Text> actionButtonText;
    Ref<CustomSlider> progressBar;
    std::vector<Ref<Gifts::UI::GiftChestUI>> chests;
    /// The big chest, dressed as the one to claim.
    Ref<Gifts::UI::GiftChestUI> mainChest;
    Ref<Animator> backgroundAnimator;
    Ref<Animator> characterAnimator;
    Ref<Node> character;
    Ref<Node> characterIdlePos;
    Ref<Node> characterSearchPos;
};

/// The one offer of a finished hunt.
class OfferHuntOfferPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    /// The hunt grants the offer; these only show the result.
    void OnPurchaseSucceeded(const Gifts::ConsumableItems& gifts);
    void OnPurchaseFailed();

protected:
    void Awake() override { FindEvent<OfferHunt>(); }

private:
    OfferHunt& Hunt() const;
    void SetGoldArea();
    void SetNonGoldArea();
    void SetBadge();

    Ref<Node> goldArea;
    Ref<Text> goldAmountText;
    Ref<Node> consumableItemsArea;
    Ref<Node> consumableItemGrid;
    Ref<InAppProducts::ItemUI> offerHuntItemUI;
    Ref<Badge> badge;
    bool isShowingItems = false;
};

} // namespace OfferHuntEvent

class OfferHuntUIController : public StageTrackUIController {
public:
    void Describe(Fields& fields) override;

    /// Both are made on first use.
    Ref<OfferHuntEvent::OfferHuntPanel> OfferHuntPanel();
    Ref<OfferHuntEvent::OfferHuntOfferPanel> OfferPanel();
    /// Null until it is first needed.
    Ref<OfferHuntEvent::OfferHuntOfferPanel> ExistingOfferPanel() const { return offerPanel; }

    void ShowPanel() override;
    /// Without an animation the bar shows the bones as they stand, those on their way included.
    Task SetEventButtonProgression(bool withAnimation) override;

protected:
    void OnEnable() override;
    int ClaimableGiftCount() const override;

private:
    OfferHunt& Hunt() const;

    Prefab offerPanelTemplate;
    Ref<OfferHuntEvent::OfferHuntPanel> huntPanel;
    Ref<OfferHuntEvent::OfferHuntOfferPanel> offerPanel;
};

} // namespace InGameEvents
