#pragma once

#include "game/economy/gifts/gift.h"
#include "game/events/framework/lifecycle/stage_track_offer_event.h"
#include "game/shop/products/in_app_product.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

class OfferHuntUIController;

namespace OfferHuntEvent {

/// A stage of the track and the chest that it earns.
struct OfferHuntStageInfo : StageInfo {
    void Describe(Fields& fields);

    std::shared_ptr<Gifts::Gift> gift;
};

using Stages = Collection<OfferHuntStageInfo>;

/// What the hunt sells once every chest is open, to players who have spent at least the minimum.
struct OfferInfo {
    void Describe(Fields& fields);

    float minRequiredPurchaseCoefficientAmount = 0;
    std::string ID;
    Gifts::ConsumableItems gifts;
    std::shared_ptr<::InAppProduct> inAppProduct;
};

struct OfferTemplate {
    void Describe(Fields& fields);

    /// The last offer whose minimum the amount reaches, of offers listed by rising minimum; null before the first.
    const OfferInfo* GetAvailableOffer(float purchaseCoefficientAmount) const;

    std::vector<OfferInfo> offers;
};

} // namespace OfferHuntEvent

/// The run's progress, with the track that it runs on.
struct OfferHuntData : StageBasedData {
    void Describe(Fields& fields);

    std::shared_ptr<OfferHuntEvent::Stages> stages;
};

/// Won classic levels earn bones, which fill a track of chests. Once every chest is open the hunt sells one offer,
/// chosen by what the player has spent, and ends.
class OfferHunt : public StageTrackOfferEvent<OfferHuntEvent::OfferHuntStageInfo, OfferHuntData>,
                  public Interfaces::IEventScoreLevelBasedMultiplier,
                  public Interfaces::IActivatedDependingOnEvents {
public:
    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override { return ClaimableGiftCount() > 0; }
    void PrepareForInitialize() override;
    void Initialize(const InGameEventData& record) override;
    bool CanScoreBeIncreased() const override;
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    bool IsEventScoreLevelBasedMultiplierActive() const override { return eventState == InGameEventState::Active; }
    int GetFinalScore(int score) const override;
    std::vector<InGameEventType> EventsToBePassive() const override { return eventsToBePassive; }

    /// The offer's product, as the catalog has it.
    InAppProductList GetInAppProducts() const override;

    const OfferHuntData& HuntData() const { return data; }
    int CurrentStageIndex() const { return data.currentStage; }
    /// Chests earned and not opened yet, which are opened in stage order.
    int ClaimableGiftCount() const;
    bool IsReadyToClaimReward() const { return ClaimableGiftCount() > 0; }
    /// Chosen at first use, for the life of the event; null when no offer suits the player.
    const OfferHuntEvent::OfferInfo* OfferInfo();
    Ref<OfferHuntUIController> OfferHuntUIController() const;
    /// The hunt's pop-up, or null outside the menu.
    Ref<Panel> OfferHuntPanel() const;

private:
    void CacheEventScore() override;
    /// Grants an offer that was paid for, whether or not its panel is still there.
    void OnPurchaseComplete(const std::string& packageID, bool isSucceeded) override;
    void ResetData() override;

    OfferHuntEvent::OfferTemplate offerTemplate;
    std::optional<const OfferHuntEvent::OfferInfo*> offerInfo;
    std::vector<InGameEventType> eventsToBePassive;
};

} // namespace InGameEvents
