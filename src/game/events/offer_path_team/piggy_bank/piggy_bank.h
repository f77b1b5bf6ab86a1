#pragma once

#include "engine/assets/prefab.h"
#include "engine/core/signal.h"
#include "game/event_face/in_game_event.h"
#include "game/foundation/extensions/country_tiers.h"
#include "game/shop/products/in_app_product.h"
#include "game/ui/panels/panel.h"

namespace GameUI {
class PiggyBankGameplayAnimationBar;
}

namespace InGameEvents {

class PiggyBankUIController;

namespace PiggyBankEvent {

/// What the bank holds and sells for a number of banks bought in the run.
struct Template {
    void Describe(Fields& fields);

    /// The text of the full bank's badge, with its line breaks.
    std::string BadgeText() const;

    int purchaseCountLimit = 0;
    int thresholdCoinAmount = 0;
    int maximumCoinAmount = 0;
    float coinMultiplier = 1;
    std::shared_ptr<::InAppProduct> inAppProduct;
    std::string badgeText;
};

/// The templates of players who have spent at least so much, in units of the cheapest product's price.
struct PurchaseBasedTemplates {
    void Describe(Fields& fields);

    float totalPurchaseThreshold = 0;
    /// From the highest limit down, ending at 0.
    std::vector<Template> templates;
};

struct TierBasedTemplates {
    void Describe(Fields& fields);

    Tier tier = Tier::Tier3;
    /// From the highest threshold down, ending at 0.
    std::vector<PurchaseBasedTemplates> purchaseBasedTemplates;
};

} // namespace PiggyBankEvent

/// Won classic levels drop coins into a bank, which the player can buy once it holds enough: up to three banks a run.
class PiggyBank : public InGameEvent, public Interfaces::IInAppProductHolder, public Interfaces::IDebuggable {
public:
    NAMED_MEMBER_ENUM(PiggyBankState, BelowThreshold, AboveThreshold, Full);

    /// The saved state of a run. It is written with its nulls and zeros.
    struct PiggyBankData {
        void Describe(Fields& fields);

        /// Stored only while the player cannot play.
        void TryToSetLastSeenTime(std::optional<DateTime> time);

        int coinAmount = 0;
        /// Every bank bought, in order. It is never cleared.
        std::vector<int> purchasedCoinAmounts;
        /// The player's purchase total, taken when the run starts; null outside a run.
        std::optional<float> totalPurchaseCoefficientAmount;
        int purchaseCount = 0;
        int lastSeenCoinAmount = 0;
        /// When the bank was last offered to a player out of lives.
        std::optional<DateTime> lastSeenTime;
    };

    static constexpr int MAX_PURCHASE_COUNT = 3;
    static constexpr double HOURS_BETWEEN_OFFERS = 3;

    void Describe(Fields& fields) override;

    bool ContainsDeprecatedData() const override;
    bool IsReadyToInteract() const override;
    void Initialize(const InGameEventData& record) override;
    InGameEventData GetEventData() const override;
    void IncreaseEventScore(int value) override;
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    void SetRemainingTime(float seconds) override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void CompleteEvent() override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    void AddTestScore() override;

    Task FetchInAppProducts() override;
    /// The products of every template of the player's entry.
    InAppProductList GetInAppProducts() const override;
    bool DidInAppsInitialized() const override;

    /// The template for the number of banks bought in this run.
    const PiggyBankEvent::Template& ActiveTemplate();
    int ThresholdCoinAmount() { return ActiveTemplate().thresholdCoinAmount; }
    int MaximumCoinAmount() { return ActiveTemplate().maximumCoinAmount; }
    /// The template's multiplier times the remote one, rounded half to even.
    int CoinMultiplier();
    void SetCoinMultiplier(int value) { coinMultiplier = value; }
    /// What the level being finished adds, up to the maximum.
    int EarnedCoinAmount();
    int CoinAmount() const { return piggyBankData.coinAmount; }
    int PurchaseCount() const { return piggyBankData.purchaseCount; }
    int LastSeenCoinAmount() const { return piggyBankData.lastSeenCoinAmount; }
    void SetLastSeenCoinAmount() { piggyBankData.lastSeenCoinAmount = piggyBankData.coinAmount; }
    const PiggyBankData& Data() const { return piggyBankData; }

    PiggyBankState ProgressState();
    bool IsReadyToBuy();
    bool IsReadyToIncreaseScore();
    /// The coins that the last won level put into the bank.
    int LastEarnedCoinAmount() const;
    /// Whether the win shows its bar: the level put coins into a running bank, also the coins that filled it.
    bool IsReadyToShowGameplayBar() const;
    /// The catalog's product of the active template's name; null when the catalog lacks it.
    std::shared_ptr<::InAppProduct> InAppProduct();
    Ref<PiggyBankUIController> PiggyBankUIController() const;
    /// The bank's pop-up, or null outside the menu.
    Ref<Panel> PiggyBankPanel() const;
    /// Made hidden under the level's interface on first use.
    Ref<GameUI::PiggyBankGameplayAnimationBar> GameplayAnimationBar();
    void TryToSetLastSeenTime(std::optional<DateTime> time) { piggyBankData.TryToSetLastSeenTime(time); }
    float GetEventCompleteRatio();

    bool isActivatedFromRemoteData = true;
    int coinMultiplier = 3;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const PiggyBankEvent::PurchaseBasedTemplates& PurchaseBasedTemplates();
    void CacheEventScore(bool isGameSucceeded);
    void OnPurchaseComplete(const std::string& packageID, bool isSucceeded);
    void CollectPurchasedCoins(bool isPiggyBankPanelActiveInHierarchy);
    void ResetEvent();
    void OnApplicationPauseAction(bool pause);

    std::vector<PiggyBankEvent::TierBasedTemplates> tierBasedTemplates;
    /// Chosen at first use, for the life of the event.
    std::optional<PiggyBankEvent::PurchaseBasedTemplates> purchaseBasedTemplates;
    PiggyBankData piggyBankData;
    bool areNotificationsScheduled = false;
    Prefab gameplayAnimationBarTemplate;
    Ref<GameUI::PiggyBankGameplayAnimationBar> gameplayAnimationBar;
    Subscription pauseAction;
};

} // namespace InGameEvents
