#pragma once

#include "engine/core/per_run.h"
#include "game/event_face/in_game_event.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_templates.h"
#include "game/level_ui/styles/stylized_component.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

class PayAndProceedUIController;

namespace PayAndProceedEvent {

NAMED_ENUM(DownloadOperationStatus, None, Downloading, Success, Fail);

/// A step that was bought in this run.
struct PurchasedProductData {
    void Describe(Fields& fields);

    int stepIndex = 0;
    std::string productID;
};

/// The progress of a run.
struct PayAndProceedData {
    void Describe(Fields& fields);

    std::string templateID;
    /// Steps taken off the front of the chain for what earlier runs sold.
    int skippedStepCount = 0;
    /// The step count once every step is claimed.
    int stepIndex = 0;
    std::vector<PurchasedProductData> purchases;
    std::shared_ptr<PayAndProceedGiftCollection> giftCollection;
    /// Purchases of earlier runs.
    int previousPurchaseCount = 0;
};

} // namespace PayAndProceedEvent

/// A chain of gift steps taken in order: a free step is claimed with a tap, a paid one is bought and then claimed.
/// A player who bought steps in earlier runs starts past the first paid ones. Each run has a downloaded look.
class PayAndProceed : public InGameEvent,
                      public Interfaces::IAddressableAssetHolder,
                      public Interfaces::IInAppProductHolder {
public:
    using Status = PayAndProceedEvent::DownloadOperationStatus;
    using Step = PayAndProceedEvent::PayAndProceedGiftCollectionItem;
    using Chain = PayAndProceedEvent::PayAndProceedGiftCollection;
    using TemplateAnswer = PayAndProceedEvent::TemplateCatalog::Answer;

    static constexpr int ASYNC_OPERATION_MAX_TRY_COUNT = 3;
    static constexpr int RETRY_MILLISECONDS = 5000;

    void Describe(Fields& fields) override;

    bool HasActivationTutorial() const override { return false; }
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void Initialize(const InGameEventData& record) override;
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    void SetRemainingTime(float seconds) override;
    InGameEventData GetEventData() const override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    bool ActivationDependsOnDownload() const override { return false; }
    bool AreDownloadableAssetsReadyToDisplay() const override { return templ && templ->isInitialized; }
    bool AreAllAddressableAssetsDownloaded(const DateInfo& window) const override;

    Task FetchInAppProducts() override;
    /// The products of the paid steps, in chain order.
    InAppProductList GetInAppProducts() const override;
    bool DidInAppsInitialized() const override;

    /// Made from the fallback chain when there is none.
    PayAndProceedEvent::PayAndProceedData& PayAndProceedData();
    const Chain& GiftCollection() { return *PayAndProceedData().giftCollection; }
    int StepIndex() { return PayAndProceedData().stepIndex; }
    int StepCount() { return GiftCollection().ItemCount(); }
    int GetAvailableStepCount() { return StepCount() - StepIndex(); }
    bool IsCompleted() { return StepIndex() >= StepCount(); }
    bool IsPurchased(int stepIndex, const std::string& productID);
    void AddPurchasedProduct(int stepIndex, const std::string& productID);
    /// From the current step on.
    std::vector<std::shared_ptr<Step>> TryToGetGiftCollectionItems(int count);
    std::shared_ptr<Step> TryToGetGiftCollectionItem(int index);
    bool IsNextGiftCollectionItemAvailable(int index) { return index < StepCount(); }
    bool TryToIncreaseStepIndex();
    /// The value by which the completion report tells runs apart.
    float GetCompleteLog();

    Ref<PayAndProceedUIController> PayAndProceedUIController() const;
    /// The chain's page, or null outside the menu.
    Ref<Panel> PayAndProceedFullScreenPanel() const;
    const PayAndProceedEvent::Template* CurrentTemplate() const { return templ.get(); }
    const StylizedAsset* GetAsset(const StylizedComponent& component) const;

    TaskOf<TemplateAnswer> TryToGetTemplate(std::string targetTemplateID);
    TaskOf<DownloadOperationResult> GetTemplateCatalogAsync();
    void ReleaseAddressableAssets();

    Status downloadOperationStatus = Status::None;
    Signal<Status> OnDownloadOperationStatusChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDownloadOperationStatus(Status status);
    Task Activate(DateTime currentDate, InGameEventActivationInfo activationInfo, bool checkUIController);
    void SetPayAndProceedDataOnActivate(std::shared_ptr<Chain> giftCollection);
    Task GetCurrentTemplateOnInitialize(std::string targetTemplateID);
    /// The step of the running chain that the product pays for, else that of the fallback chain.
    std::shared_ptr<Step> FindStepOfProduct(const std::string& productName);
    void OnPurchaseValidated(const std::string& packageID);
    void OnPurchaseCompleted(const std::string& id, bool isSucceeded);
    void OnApplicationPauseAction(bool pause);

    std::shared_ptr<Chain> fallbackGiftCollection;
    std::shared_ptr<Chain> starterGiftCollection;
    std::optional<PayAndProceedEvent::PayAndProceedData> payAndProceedData;
    std::shared_ptr<PayAndProceedEvent::TemplateCatalog> templateCatalog;
    std::shared_ptr<PayAndProceedEvent::Template> templ;
    std::string templateCatalogReference;
    /// The built-in look.
    std::shared_ptr<PayAndProceedEvent::Template> fallbackTemplate;
    bool areNotificationsScheduled = false;
    Subscription pauseAction{};

    /// Shared by every restore of one run of the game.
    static inline PerRun<int> asyncOperationTryCount;
};

} // namespace InGameEvents
