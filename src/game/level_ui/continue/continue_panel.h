#pragma once

#include "engine/text/text_style.h"
#include "game/level/loop/game_status.h"
#include "game/level_ui/styles/stylized_panel.h"
#include "game/services/ads/rewarded_ad_button_holder.h"
#include "game/shop/store/store_types.h"

#include <deque>

class CollectedObjectsField;
class EndGameOfferField;
class LifeField;
class PanelSpecificOffer;
class RowLayout;
class SlidableOffers;
class SpecialOffer;

/// Sells five more moves after a loss, or asks whether to leave a running level. Either way, giving up first leads
/// through warnings of what would be lost.
class ContinuePanel : public StylizedPanel, public IRewardedAdButtonHolder {
public:
    static constexpr std::size_t CONTENT_QUEUE_MAX_LIMIT = 3;

    /// One face of the panel. The last whose status matches is shown, or else the first.
    struct Template {
        void Describe(Fields& fields);

        GameStatus status{};
        float panelWidth = 0;
        float contentPanelWidth = 0;
        Ref<Node> headerObject;
        /// Its parent is shown with the face.
        Ref<CustomButton> actionButton;
        Ref<CustomButton> cancelButton;
    };

    void Describe(Fields& fields) override;

    /// Always, but it lines up the warnings.
    bool Displayable() override { return TryToFillContentQueue() > 0; }
    Task Open(Action callback = {}) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void RemoveAllListeners() override;

    bool IsExtraMovesCouponAvailable() const;
    void GetExtraMovesWithRewardedAd();
    /// In the world, below the offer cards if there are any.
    Vec2 GetBottomPosition() const;
    /// Where features put their offer cards.
    Ref<Node> OffersParent() const;

protected:
    void OnDisable() override;

private:
    /// Shows a field, or hides it.
    using Content = std::function<void(bool)>;

    int TryToFillContentQueue();
    void TryToAddContentQueue(Content content);
    void TryToAddCustomField(const Ref<Object>& feature);
    void CheckContentQueue();
    void SetActiveEndGameOffersField(bool isActive);
    void SetActiveLifeField(bool isActive);
    void SetActiveCollectedObjectsField(bool isActive);

    void SetTemplate();
    void SetActionButton();
    void TryToActivateWatchRewardedAdButton(bool isGameFinished);
    Task Move(Action callback);

    void OnClickActionButton();
    void OnClickCancelButton();
    void Exit();
    void TryToGetExtraMoves();
    void QueueStore(InAppStore::StoreOpeningSource source);
    Task ShowStore(InAppStore::StoreOpeningSource source);
    void Reopen();

    void DisplayOfferCards(bool isGameFinished);
    void TryToDisplaySpecialOffersField(int& availableIndex);
    void TryToDisplayInGameEventOffersField(bool isGameFinished, int& availableIndex);
    void ShowZudOrivPurchasePanel();

    Ref<Node> panelRect;
    Ref<Node> contentPanelRect;
    Ref<CollectedObjectsField> collectedObjectsField;
    Ref<EndGameOfferField> endGameOffersField;
    Ref<LifeField> lifeField;
    Ref<RowLayout> actionButtonLayout;
    Ref<Node> actionButtonGoldIcon;
    Ref<Text> extraMoveCostText;
    /// The price's look while the purse holds less: a tap then opens the store instead of buying.
    TextStyle shortOfGoldCostStyle;
    /// The price's own look, kept from before the first change.
    std::optional<TextStyle> costStyle;
    Ref<Node> actionButtonExtraMoveCouponIcon;
    /// Its parent is its badge.
    Ref<Text> actionButtonExtraMoveCouponCountText;
    std::vector<Template> templates;

    /// The slider and each of its cards are optional.
    Ref<SlidableOffers> continuePanelOffers;
    Ref<PanelSpecificOffer> extraMoveOfferPanel;
    Ref<Node> zudOrivOfferPanel;
    Ref<CustomButton> zudOrivOfferPanelActionButton;
    Ref<SpecialOffer> currentSpecialOfferOnEndGamePanel;

    std::deque<Content> contentQueue;
    Content lastContent;
    bool isRewardedAdExtraMovePanelFirstOpening = false;
    CancellationSource slideIn;
};
