#pragma once

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/event_face/date_info.h"
#include "game/event_face/interfaces.h"
#include "game/services/tracking/parameter.h"
#include "game/shop/purchases/purchase_source.h"
#include "game/shop/special_offers/special_offer_data.h"
#include "game/ui/text/localized_text_data.h"

namespace Gifts {
class Gift;
}
class SpecialOfferUIController;

/// One live special offer: it counts its time down, decides where it may show, sells its product and grants the
/// contents itself, and ends itself. The special-offer system owns it; its UI controller makes and drives its views.
/// A styled offer and the three-tier offer derive from it.
class SpecialOffer : public Object, public InGameEvents::Interfaces::IInAppProductHolder {
public:
    /// The purchase's outside identifier is this and the offer's ID.
    static constexpr const char* OUTSOURCE_PREFIX = "SpecialOffer_";
    /// Panels and new buttons need at least this many seconds left.
    static constexpr int MIN_SECONDS_TO_SHOW = 60;
    /// Buying while a level is lost also continues it with these.
    static constexpr int EXTRA_MOVES = 5;

    /// A new offer from the calendar, for the window that its info's `cachedActivationData` describes. The system
    /// starts it (`ChangeOfferState(Active)`) once it is held.
    explicit SpecialOffer(std::shared_ptr<SpecialOfferInfo> offerInfo);
    /// An offer restored from the stored state, as it was.
    explicit SpecialOffer(SpecialOfferData offerData);

    // What it sells.
    InAppProductList GetInAppProducts() const override;
    /// Waits for the purchase controller, and asks it for the listings.
    Task FetchInAppProducts() override;
    /// Whether the store's listing has arrived.
    bool DidInAppsInitialized() const override;
    /// The store's identifier of the product; empty for one that the catalog lacks.
    std::string StoreProductID() const;

    // Where it may show.
    virtual bool IsAvailable() const;
    virtual bool IsReadyToShowMenuButton();
    virtual bool IsReadyToShowMenuPanel();
    virtual bool IsReadyToShowEndGamePanel();
    virtual bool IsReadyToShowStorePanel();
    bool CheckVisibleArea(VisibleAreas area) const { return Info().HasArea(area); }
    bool IsRemainingTimeLongEnoughToShow() const { return RemainingSeconds() >= MIN_SECONDS_TO_SHOW; }
    /// While now is before its finish.
    bool IsSameOffer(DateTime now) const { return now < FinishDateTime(); }

    // Its texts, for a template that has them.
    virtual const std::vector<LocalizedTextData>* LocalizedTexts() const { return nullptr; }
    /// Null when the offer has no such text.
    const LocalizedTextData* GetLocalizedTextData(std::string_view key) const;
    virtual std::string TemplateID() const { return "default"; }
    /// What the start and end reports name as the product.
    virtual std::string LoggedProductID() const { return Info().ProductID(); }

    /// Makes the UI controller and, once the store is there, listens for purchases and opens the store panel.
    virtual Task Initialize();
    virtual void CreateUIController();
    void SetUIController(std::shared_ptr<SpecialOfferUIController> controller);
    const std::shared_ptr<SpecialOfferUIController>& UIController() const { return uiController; }
    /// Brings the timers and the menu button up to date.
    void CheckUIController();

    /// Asks the store for the product. The answer comes to `OnPurchaseComplete`, even if the offer ends meanwhile.
    void Buy(PurchaseSource source, VisibleAreas area);
    virtual void OnPurchaseComplete(const std::string& packageID, bool succeeded);

    /// Counts down by the seconds passed, and ends the offer at 0.
    void SetRemainingTime(int seconds);
    void CompleteOffer();
    void DisableOffer();
    /// False, with nothing raised, when the state is already that one.
    virtual bool ChangeOfferState(SpecialOfferState state);

    const SpecialOfferData& GetOfferData() const { return offerData; }
    SpecialOfferData& OfferData() { return offerData; }
    SpecialOfferInfo& Info() const { return *offerData.offerInfo; }
    const std::string& ID() const { return Info().ID; }
    SpecialOfferState OfferState() const { return offerData.offerState; }
    void SetOfferState(SpecialOfferState state) { offerData.offerState = state; }
    const Gifts::ConsumableItems& ConsumableItems() const { return Info().consumableItems; }
    int RemainingSeconds() const { return offerData.remainingSeconds; }
    DateTime StartDateTime() const { return offerData.startDateTime; }
    DateTime FinishDateTime() const { return offerData.finishDateTime; }
    VisibleAreas CurrentVisiblePurchaseArea() const { return currentVisiblePurchaseArea; }
    void SetCurrentVisiblePurchaseArea(VisibleAreas area) { currentVisiblePurchaseArea = area; }
    void IncreaseMenuPanelImpressionCount() { ++offerData.menuPanelImpressionCount; }

    Signal<SpecialOfferState> SpecialOfferStateChanged;

protected:
    /// Drops the items that this build cannot grant.
    void ValidateConsumableItems();
    /// The own outside identifier, or an answer for another offer, product or seller.
    bool IsOwnPurchase(const std::string& packageID) const;
    /// Whether the store's answer to a purchase of this window of the offer is recorded.
    bool IsPaidFor() const;
    void ListenForPurchases();
    void StopListeningForPurchases();
    void DisplayPurchaseSuccessPanel(VisibleAreas area, std::shared_ptr<Gifts::Gift> gift);
    void CheckIfSpecialOfferGivesExtraMoves();

    std::shared_ptr<SpecialOfferUIController> uiController;
    SpecialOfferData offerData;
    VisibleAreas currentVisiblePurchaseArea = VisibleAreas::None;

private:
    void Grant();

    /// While the store has a purchase of it to answer. The system holds the offer until then.
    bool isAwaitingPurchase = false;
    bool isListening = false;
};
