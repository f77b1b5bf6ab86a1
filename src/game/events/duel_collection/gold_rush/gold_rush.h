#pragma once

#include "game/economy/gifts/gift.h"
#include "game/events/duel_collection/gold_rush/gold_rush_offer_panels.h"
#include "game/events/framework/lifecycle/stage_track_offer_event.h"
#include "game/foundation/extensions/country_tiers.h"
#include "game/shop/products/in_app_product.h"
#include "game/shop/purchases/purchase_source.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

namespace GoldRushEvent {

/// A number of won levels and the gold that they reach.
struct GoldRushStageInfo : StageInfo {
    void Describe(Fields& fields);

    /// Only its first item, a gold amount, counts.
    std::shared_ptr<Gifts::Gift> gift;
    /// Set once the stage's gold has been granted.
    bool isCollected = false;
};

using Stages = Collection<GoldRushStageInfo>;

/// A range of what the player has spent; a `max` of -1 has no upper bound. Both bounds are inclusive.
struct PurchaseLimit {
    void Describe(Fields& fields);
    bool Contains(float amount) const;

    int min = 0;
    int max = -1;
};

struct InAppProductItem {
    void Describe(Fields& fields);

    std::shared_ptr<::InAppProduct> inAppProduct;
    PurchaseLimit purchaseCondition;
};

/// The products of one tier of countries, in the order in which they are tried.
struct InAppProducts {
    void Describe(Fields& fields);

    Tier tier = Tier::Tier1;
    std::vector<InAppProductItem> productList;
};

/// Picks the one upgrade that a run offers, by the player's tier and recent spending.
struct InAppProductCatalog {
    void Describe(Fields& fields);

    /// The entry of the player's tier; a player of unknown country counts as the lowest tier.
    const InAppProducts* GetTargetProducts() const;
    const InAppProducts* GetTargetProducts(std::optional<Tier> playerTier) const;
    /// Null for an empty catalog, a missing tier, or a list too short for the fallback.
    std::shared_ptr<::InAppProduct> GetInAppProduct(float purchaseAmount) const;
    std::shared_ptr<::InAppProduct> GetInAppProduct(float purchaseAmount, std::optional<Tier> playerTier) const;

    std::vector<InAppProducts> catalog;
};

} // namespace GoldRushEvent

/// The run's progress, its own copy of the stages and the product it offers.
struct GoldRushData : StageBasedData {
    void Describe(Fields& fields);

    std::shared_ptr<GoldRushEvent::Stages> stages;
    bool isPurchased = false;
    std::shared_ptr<::InAppProduct> inAppProduct;
    bool panelSeenAfterPurchase = false;
};

class GoldRushUIController;

/// Every won level climbs a track of stages, each holding gold. The gold stays locked until the player buys the run's
/// upgrade; from then on all gold reached, before or after, can be claimed. Bought in a lost level, the upgrade also
/// continues it with 5 moves.
class GoldRush : public StageTrackOfferEvent<GoldRushEvent::GoldRushStageInfo, GoldRushData> {
public:
    static constexpr int EXTRA_MOVES = 5;
    static constexpr int OFFER_MIN_GOLD = 1000;
    static constexpr int DAYS_TO_CHECK_FOR_COEFFICIENT_AMOUNT = 28;

    void Describe(Fields& fields) override;

    void PrepareForInitialize() override;
    void Initialize(const InGameEventData& record) override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    bool CanScoreBeIncreased() const override;
    void CompleteEvent() override;
    void DisableEvent(bool saveEventDataToCloud) override;
    Task LogEventCompleteWithDelay(float completeRatio) override;
    bool IsReadyToInteract() const override;
    bool IsReadyToShow() override;
    bool HasActivationTutorial() const override { return false; }
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    const GoldRushData& RushData() const { return data; }
    int CurrentStageIndex() const { return data.currentStage; }
    bool IsPurchased() const { return data.isPurchased; }
    const std::shared_ptr<::InAppProduct>& InAppProduct() const { return data.inAppProduct; }
    bool PanelSeenAfterPurchase() const { return data.panelSeenAfterPurchase; }
    void SetPanelSeenAfterPurchase(bool seen) { data.panelSeenAfterPurchase = seen; }

    /// The gold of every reached stage not yet granted, merged; null when there is none. Before the purchase it is
    /// what buying would unlock.
    std::shared_ptr<Gifts::Gift> GetClaimableMergedGiftAfterPurchase() const;
    int ClaimableGiftCount() const;
    bool IsReadyToClaimReward() const { return ClaimableGiftCount() > 0; }
    int GetMaxAmountOfEarnableCoins() const;
    bool UnlockedNewStage();

    std::shared_ptr<::InAppProduct> TargetInAppProduct() const;
    bool IsPurchasable() const;
    InAppProductList GetInAppProducts() const override;

    /// Grants the claimable gold and marks the reached stages collected.
    void ClaimAll();
    void SetReachedStagesAsCollected();
    void CheckIfGoldRushGivesExtraMoves();
    void DisplayPurchaseSuccessPanel(PurchaseSource purchaseSource, std::shared_ptr<Gifts::Gift> purchasedGift);

    bool CanOfferBeShownInLevel() const;
    bool CanStorePanelBeShown() const { return IsPurchasable(); }
    bool CanEndGamePanelBeShown() const { return IsPurchasable() && CanOfferBeShownInLevel(); }
    Ref<GoldRushOfferPanel> StorePanel();
    Ref<GoldRushOfferPanel> EndGamePanel();
    void SetStorePanelState(bool isActive);
    void SetEndGamePanelState(bool isActive);
    void DisableOfferPanels();

    Ref<InGameEvents::GoldRushUIController> GoldRushUIController() const;
    Ref<Panel> GoldRushFullScreenPanel() const;

private:
    /// The stages that count as reached, from the first.
    int ReachedStageCount() const;
    void CacheEventScore() override;
    void OnPurchaseComplete(const std::string& packageID, bool isSucceeded) override;
    Task InitializePanels();
    void ResetData() override;

    GoldRushEvent::InAppProductCatalog inAppProductCatalog;
    Ref<GoldRushOfferPanel> storePanel;
    Ref<GoldRushOfferPanel> endGamePanel;
    Prefab endGamePanelTemplate;
    Prefab storePanelTemplate;
};

} // namespace InGameEvents
