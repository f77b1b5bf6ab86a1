/*
 * Runs a chain of gift steps from activation through purchases and claims to its end. One optional
 * record holds the chain, the step index and the purchases, and reads through PayAndProceedData()
 * create it from the fallback chain when it is missing. Activation and restore both fetch a
 * template first, and the event can be displayed once that template is kept in templ. Purchase
 * signals append to the record, claims on the page move the step index, and DisableEvent folds the
 * purchases into a count that lets the next run skip paid steps.
 */
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "game/event_face/date_info.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_screens.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/startup/assets/addressable_assets_manager.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(InGameEvents::PayAndProceed);

namespace InGameEvents {

namespace PayAndProceedEvent {

void PurchasedProductData::Describe(Fields& fields) {
    fields("stepIndex", stepIndex);
    fields("productID", productID);
}

// These names are the keys of the saved record, so a renamed field no longer finds its value in
// records written earlier.
void PayAndProceedData::Describe(Fields& fields) {
    fields("templateID", templateID);
    fields("skippedStepCount", skippedStepCount);
    fields("stepIndex", stepIndex);
    fields("purchases", purchases);
    fields("giftCollection", giftCollection);
    fields("previousPurchaseCount", previousPurchaseCount);
}

} // namespace PayAndProceedEvent

namespace {

using namespace PayAndProceedEvent;

constexpr int CATALOG_TIME_OUT_SECONDS = 60;
constexpr char CATALOG_ID[] = "TemplateCatalog";
constexpr int COMPLETION_REPORT_DELAY_MS = 2000;
constexpr double SECONDS_PER_DAY = 24 * 60 * 60;

/// A separate copy, as the record's chain is changed by the run.
std::shared_ptr<PayAndProceedGiftCollection> CopyOf(const PayAndProceedGiftCollection& chain) {
    // Writing to JSON and reading back gives new step objects, so steps skipped in the copy stay
    // in the source chain.
    return PayAndProceedGiftCollection::Read(Json::Write(chain));
}

// Falls back to the device's UTC clock while the time service is absent or not synced, so a
// restore can decide at once whether the run still has time left.
DateTime NowForRestore() {
    const auto& services = ZubZorphServices::Instance();
    const bool isSynced = services && ZubZorphServices::TimeService().IsSynced();
    return isSynced ? TimeController::Instance()->CurrentTime() : Clock::UtcNow();
}

} // namespace

void PayAndProceed::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields.Required("fallbackGiftCollection", fallbackGiftCollection);
    fields.Required("starterGiftCollection", starterGiftCollection);
    fields.Required("templateCatalogReference", templateCatalogReference);
    fields.Required("fallbackTemplate", fallbackTemplate);
}

void PayAndProceed::OnEnable() {
    CommonSignals::OnProcessPurchaseValidated.Subscribe(this, &PayAndProceed::OnPurchaseValidated);
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &PayAndProceed::OnPurchaseCompleted);
    if (const auto& clock = TimeController::Instance()) {
        // The handle is kept because OnDisable needs it to remove this same registration.
        pauseAction = clock->RegisterOnApplicationPauseAction(this, &PayAndProceed::OnApplicationPauseAction);
    }
}

void PayAndProceed::OnDisable() {
    CommonSignals::OnProcessPurchaseValidated.Unsubscribe(this);
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    if (const auto& clock = TimeController::Instance()) {
        clock->RemoveOnApplicationPauseAction(pauseAction);
    }
}

// A record without a chain is replaced whole, so its counts and purchases start again from zero.
// Even a plain read such as StepCount() can create the record, and GetEventData saves it from then
// on.
PayAndProceedData& PayAndProceed::PayAndProceedData() {
    if (!payAndProceedData || !payAndProceedData->giftCollection) {
        payAndProceedData = PayAndProceedEvent::PayAndProceedData{.giftCollection = CopyOf(*fallbackGiftCollection)};
    }
    return *payAndProceedData;
}

// Both parts must match, since a product may be sold by more than one step: a purchase of "a" at
// step 2 does not open step 4, even if that sells "a" too.
bool PayAndProceed::IsPurchased(int stepIndex, const std::string& productID) {
    return std::ranges::any_of(PayAndProceedData().purchases, [&](const PurchasedProductData& purchase) {
        return purchase.stepIndex == stepIndex && purchase.productID == productID;
    });
}

// Each entry counts as one purchase in the completion report and towards the next run's skipped
// steps, so this is to be called once per purchase.
void PayAndProceed::AddPurchasedProduct(int stepIndex, const std::string& productID) {
    PayAndProceedData().purchases.push_back({stepIndex, productID});
}

// Gives fewer than count steps near the end and none once the chain is completed. With step index
// 7, 9 steps and a count of 4, it returns steps 7 and 8.
std::vector<std::shared_ptr<PayAndProceed::Step>> PayAndProceed::TryToGetGiftCollectionItems(int count) {
    std::vector<std::shared_ptr<Step>> steps;
    for (int index = StepIndex(); index < StepCount() && std::ssize(steps) < count; ++index) {
        steps.push_back(GiftCollection().items[index]);
    }
    return steps;
}

// Null for an index outside the chain, which is how the row of containers learns that no further
// step is left to show.
std::shared_ptr<PayAndProceed::Step> PayAndProceed::TryToGetGiftCollectionItem(int index) {
    return index >= 0 && index < StepCount() ? GiftCollection().items[index] : nullptr;
}

// The index may move one past the last step, which is the completed state. With 5 steps, index 4
// becomes 5 and the answer is true; the next call changes nothing and returns false.
bool PayAndProceed::TryToIncreaseStepIndex() {
    if (StepIndex() >= StepCount()) {
        return false;
    }
    ++PayAndProceedData().stepIndex;
    return true;
}

// Packs four counts into one number: purchases in the lowest two digits, claimed free steps in the
// next two, skipped steps above them and the chain length in the hundredths. Step index 5 with 2
// purchases, 1 skipped step and 8 steps gives 300 + 10000 + 2 + 0.08 = 10302.08. The digits stay
// apart while purchases, free steps and chain length are each below 100.
float PayAndProceed::GetCompleteLog() {
    const auto& record = PayAndProceedData();
    const int purchases = static_cast<int>(record.purchases.size());
    const int whole = (record.stepIndex - purchases) * 100 + record.skippedStepCount * 10000 + purchases;
    return static_cast<float>(whole) + static_cast<float>(StepCount()) / 100;
}

Ref<PayAndProceedUIController> PayAndProceed::PayAndProceedUIController() const {
    return uiController.As<InGameEvents::PayAndProceedUIController>();
}

Ref<Panel> PayAndProceed::PayAndProceedFullScreenPanel() const {
    const auto controller = PayAndProceedUIController();
    return controller ? Ref<Panel>(controller->PayAndProceedFullScreenPanel()) : nullptr;
}

// Null until a template with an asset bundle is kept, so callers must be ready to pass on or
// handle a missing asset.
const StylizedAsset* PayAndProceed::GetAsset(const StylizedComponent& component) const {
    const auto* bundle = templ ? templ->StylizedAssetBundle() : nullptr;
    return bundle ? bundle->GetAsset(component) : nullptr;
}

// Asks a catalog that is already in memory and starts no download, so the answer is false until
// GetTemplateCatalogAsync has succeeded once.
bool PayAndProceed::AreAllAddressableAssetsDownloaded(const DateInfo& window) const {
    if (!templateCatalog) {
        return false;
    }
    const auto chain = window.eventSpecificData.empty() ? nullptr : Chain::Read(window.eventSpecificData);
    return templateCatalog->IsDownloaded(chain ? chain->templateID : "");
}

// The field is set before the signal, so a listener that reads it sees the new status.
void PayAndProceed::SetDownloadOperationStatus(Status status) {
    downloadOperationStatus = status;
    OnDownloadOperationStatusChanged(status);
}

const EventRecordRule recordRule(InGameEventType::PayAndProceed,
                                 QZPlayerPrefs::ReadsAsRecord<PayAndProceedEvent::PayAndProceedData>);

void PayAndProceed::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    // Empty text leaves no record here; the first read through PayAndProceedData() then makes one
    // from the fallback chain.
    payAndProceedData = record.eventSpecificData.empty()
                            ? std::nullopt
                            : Json::TryRead<PayAndProceedEvent::PayAndProceedData>(record.eventSpecificData);
    if (payAndProceedData && payAndProceedData->giftCollection) {
        payAndProceedData->giftCollection = CopyOf(*payAndProceedData->giftCollection);
    }
    // A run that is not active needs neither products nor a template yet; Activate fetches both
    // when it starts.
    if (eventState != InGameEventState::Active) {
        return;
    }
    FetchInAppProducts();
    // A run whose finish has passed gets no template, although its products are still asked for.
    if (NowForRestore() < finishDateTime) {
        GetCurrentTemplateOnInitialize(GiftCollection().templateID);
    }
}

InGameEventData PayAndProceed::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    // Reads the optional directly instead of through PayAndProceedData(), so saving an event
    // without a record does not create one.
    if (payAndProceedData) {
        record.eventSpecificData = Json::Write(*payAndProceedData, InGameEventSystem::JSON_MODE);
    }
    return record;
}

InGameEventActivationInfo PayAndProceed::IsReadyToActivateTutorial() {
    if (!IsItFirstActivationOfEvent() || !AreDownloadableAssetsReadyToDisplay()) {
        return {};
    }
    // Asks again for products that are not there yet. The request runs on its own, and the answer
    // below does not wait for it.
    if (!DidInAppsInitialized()) {
        FetchInAppProducts();
    }
    return InGameEventSystem::Instance()->IsInGameEventReadyToActivation(InGameEventType::PayAndProceed);
}

// Offers the page when its look is loaded, the menu button is showing and the day's first session
// is over. It calls IsReadyToActivateTutorial, so this check can also start a product request.
bool PayAndProceed::IsReadyToShow() {
    const auto controller = PayAndProceedUIController();
    const auto& clock = TimeController::Instance();
    return AreDownloadableAssetsReadyToDisplay() && !IsReadyToActivateTutorial().isReady && controller &&
           controller->IsEventButtonShown() && (isReadyToActivation || eventState == InGameEventState::Completed) &&
           clock && clock->isItFirstSessionOfTheDay == false;
}

void PayAndProceed::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                                  bool checkUIController) {
    // The run starts once its look is in; until then it stays Passive and is not asked again.
    if (downloadOperationStatus != Status::Downloading) {
        // The task is not awaited, so the event can still be Passive when this returns.
        Activate(currentDate, activationInfo, checkUIController);
    }
}

// The arguments are taken by value because the coroutine goes on after the caller's references may
// have ended.
Task PayAndProceed::Activate(DateTime currentDate, InGameEventActivationInfo activationInfo, bool checkUIController) {
    // The first run takes the starter chain whatever it was handed. Later runs take the chain they
    // were given, or the fallback chain if there is none.
    if (eventIndex == 0) {
        activationInfo.specificData = Json::Write(*starterGiftCollection);
    } else if (activationInfo.specificData.empty()) {
        activationInfo.specificData = Json::Write(*fallbackGiftCollection);
    }
    const auto chain = Chain::Read(activationInfo.specificData);
    // Leaves before any download begins, so the status is untouched and the event can be activated
    // again later.
    if (!chain) {
        co_return;
    }
    const auto [loaded, result] = co_await TryToGetTemplate(chain->templateID);
    // The state is checked again because the event may have left Passive while the template was
    // loading; going on would start it a second time.
    if (!loaded || result != DownloadOperationResult::Success || eventState != InGameEventState::Passive) {
        co_return;
    }
    // Kept before the base class activates, so that anything asking during activation finds the
    // look ready to display.
    templ = loaded;
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
    SetPayAndProceedDataOnActivate(chain);
    // Comes after the record has been replaced, as the product list is read from the record's
    // chain.
    FetchInAppProducts();
    InGameEventSystem::Instance()->SaveEventDatas();
}

void PayAndProceed::SetPayAndProceedDataOnActivate(std::shared_ptr<Chain> giftCollection) {
    // Read before the record is replaced below, which would otherwise lose the count from earlier
    // runs.
    const int previous = PayAndProceedData().previousPurchaseCount;
    payAndProceedData = PayAndProceedEvent::PayAndProceedData{.giftCollection = std::move(giftCollection),
                                                              .previousPurchaseCount = previous};
    if (previous < 1) {
        return;
    }
    // The first run and those with an odd index skip at most 2 paid steps, the other runs at most
    // 1. With 5 earlier purchases, run 3 uses 2 and run 4 uses 1.
    const int cap = eventIndex == 0 || eventIndex % 2 == 1 ? 2 : 1;
    const int capped = std::min(previous, cap);
    // The capped value is stored, so the surplus is dropped for good: 5 becomes 2, and a run with
    // one purchase then hands 3 to the next.
    payAndProceedData->previousPurchaseCount = capped;

    // A chain without a paid step past those to skip is taken whole.
    payAndProceedData->skippedStepCount = SkipBoughtSteps(*payAndProceedData->giftCollection, capped);
}

void PayAndProceed::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    // The argument is the time that has passed, not the time left, and its fraction is cut off.
    // With 3 seconds left and 5 passed, left is -2, the stored value becomes 0 and the run ends.
    const int left = remaningSeconds - static_cast<int>(seconds);
    remaningSeconds = std::max(left, 0);
    if (left < 1) {
        const auto controller = PayAndProceedUIController();
        // While the page is open the event is completed but not disabled, so the chain is not
        // taken away under the player; the page's Close disables it afterwards.
        if (!controller || !controller->IsFullScreenPanelVisible()) {
            DisableEvent(true);
        } else {
            CompleteEvent();
        }
    }
    OnTimerSecondsChanged(TimerSeconds());
}

void PayAndProceed::DisableEvent(bool saveEventDataToCloud) {
    if (payAndProceedData && payAndProceedData->giftCollection) {
        // Must come first: the report needs the record and chain as the run left them, before the
        // steps below change or release them.
        LogEventCompleteWithDelay(GetCompleteLog());
    }
    InGameEvent::DisableEvent(saveEventDataToCloud);
    // The next activation reads this sum to decide how many paid steps to skip.
    PayAndProceedData().previousPurchaseCount += static_cast<int>(PayAndProceedData().purchases.size());
    ReleaseAddressableAssets();
    CloseRun(saveEventDataToCloud);
}

// Everything it reports about the run is copied before the delay, because DisableEvent goes on to
// change the record as soon as this first suspends.
Task PayAndProceed::LogEventCompleteWithDelay(float completeRatio) {
    const DateTime startDate = startDateTime;
    const std::string startDateText = StartDateString();
    const auto& record = PayAndProceedData();
    const int purchases = static_cast<int>(record.purchases.size());
    const Parameters details{{"template", record.templateID},
                             {"skippedStepCount", record.skippedStepCount},
                             {"freeStepCount", record.stepIndex - purchases},
                             {"purchaseCount", purchases},
                             {"totalStepCount", StepCount()}};
    const std::string templateID = record.templateID;
    co_await Delay(COMPLETION_REPORT_DELAY_MS);
    EventLogger::LogInGameEventComplete(eventType, startDateText, startDate, templateID, completeRatio, details);
}

Task PayAndProceed::FetchInAppProducts() {
    // An event can be restored before the shop exists. The list is built after the wait, so it
    // belongs to the chain in place by then.
    co_await WaitUntil([] { return bool(InAppPurchaseController::Instance()); }, Lifetime());
    if (InAppProductList products = GetInAppProducts(); !products.empty()) {
        InAppPurchaseController::Instance()->FetchInAppProducts(std::move(products));
    }
}

InAppProductList PayAndProceed::GetInAppProducts() const {
    InAppProductList products;
    // GiftCollection() is not const, as it may have to create the record first.
    auto& self = const_cast<PayAndProceed&>(*this);
    for (const auto& step : self.GiftCollection().items) {
        // A paid step whose product the shop does not offer is left out, so the list can be
        // shorter than the number of paid steps.
        if (const auto product = step->IsPaid() ? step->InAppProduct() : nullptr) {
            products.push_back(product);
        }
    }
    return products;
}

bool PayAndProceed::DidInAppsInitialized() const {
    const auto& shop = InAppPurchaseController::Instance();
    if (!shop) {
        auto& self = const_cast<PayAndProceed&>(*this);
        // Without a shop, a chain counts as ready if it has nothing to sell.
        return std::ranges::none_of(self.GiftCollection().items, [](const auto& step) { return step->IsPaid(); });
    }
    // True for an empty list too, so a chain of free steps never waits for the shop.
    return std::ranges::all_of(GetInAppProducts(),
                               [&shop](const auto& product) { return shop->IsInAppProductFetched(*product); });
}

// Finds the first step that sells the product, whatever its index. The running chain comes first;
// the fallback chain still recognises a purchase that the running one does not sell. The record is
// read directly, so a lookup does not create one.
std::shared_ptr<PayAndProceed::Step> PayAndProceed::FindStepOfProduct(const std::string& productName) {
    const auto sells = [&productName](const std::shared_ptr<Step>& step) {
        return step && step->inAppProduct && step->inAppProduct->name == productName;
    };
    for (const Chain* chain :
         {payAndProceedData ? payAndProceedData->giftCollection.get() : nullptr, fallbackGiftCollection.get()}) {
        if (chain) {
            if (const auto found = std::ranges::find_if(chain->items, sells); found != chain->items.end()) {
                return *found;
            }
        }
    }
    return nullptr;
}

// Records the purchase without granting its items. The tile turns to "Claim", and closing the
// confirmation panel pushed here claims the step.
void PayAndProceed::OnPurchaseValidated(const std::string& packageID) {
    if (eventState == InGameEventState::Passive || !fallbackGiftCollection) {
        return;
    }
    const auto product = InAppPurchaseController::Instance()->GetInAppProductByBundleID(packageID);
    const auto step = product ? FindStepOfProduct(product->name) : nullptr;
    // The signal also reports products that no step sells; those are left to others.
    if (!step) {
        return;
    }
    // Booked on the current step, and before the page is refreshed, because the tiles ask
    // IsPurchased to choose their label.
    AddPurchasedProduct(StepIndex(), step->inAppProduct->name);
    if (const auto controller = PayAndProceedUIController()) {
        CommandManager::PushCommandInSubFlow(Commands::PanelCommand::Create(controller->PayAndProceedPanel()), true,
                                             true);
        if (controller->IsFullScreenPanelExist()) {
            controller->PayAndProceedFullScreenPanel()->CheckActiveGiftContainers();
        }
    }
    Gifts::ConsumableItems items;
    for (const auto& item : step->consumableItems) {
        // Cloned so that the shop's list does not share item objects with the chain.
        items.push_back(Clone(item));
    }
    InAppPurchaseController::Instance()->lastPurchasedItems = items;
    if (const auto listing = InAppPurchaseController::Instance()->GetProduct(packageID)) {
        EventLogger::LogPayAndProceedPurchaseComplete(InAppPurchaseController::Reported(*listing));
    }
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

void PayAndProceed::OnPurchaseCompleted(const std::string& id, bool isSucceeded) {
    // A success is handled when the purchase is validated; here a failure of one of the chain's
    // products opens the failure panel.
    if (eventState == InGameEventState::Passive || !fallbackGiftCollection || isSucceeded) {
        return;
    }
    const auto product = InAppPurchaseController::Instance()->GetInAppProductByBundleID(id);
    if (product && FindStepOfProduct(product->name)) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
    }
}

void PayAndProceed::OnApplicationPauseAction(bool pause) {
    const auto& notifications = Notifications::NotificationSystem::Instance();
    if (!notifications) {
        return;
    }
    // The reminder is scheduled as the application pauses and cancelled when it resumes, so it is
    // pending only while the player is away. It is due 86400 seconds before the finish: a run
    // ending on the 10th at noon gives the 9th at noon.
    if (pause && eventState == InGameEventState::Active) {
        notifications->TryToScheduleNotification(Notifications::NotificationType::PayAndProceedLast1Day,
                                                 finishDateTime.AddSeconds(-SECONDS_PER_DAY));
        areNotificationsScheduled = true;
    } else if (!pause && areNotificationsScheduled) {
        notifications->CancelNotification(Notifications::NotificationType::PayAndProceedLast1Day);
        areNotificationsScheduled = false;
    }
}

// Every return sets the status to Success or Fail. A status left at Downloading would make
// ActivateEvent turn down all later attempts.
TaskOf<PayAndProceed::TemplateAnswer> PayAndProceed::TryToGetTemplate(std::string targetTemplateID) {
    SetDownloadOperationStatus(Status::Downloading);
    // An empty ID stands for the built-in template, which needs no download, so this path finishes
    // without suspending.
    if (targetTemplateID.empty()) {
        fallbackTemplate->isInitialized = true;
        SetDownloadOperationStatus(Status::Success);
        co_return TemplateAnswer(fallbackTemplate, DownloadOperationResult::Success);
    }
    const DownloadOperationResult catalogResult = co_await GetTemplateCatalogAsync();
    if (!templateCatalog) {
        SetDownloadOperationStatus(Status::Fail);
        co_return TemplateAnswer(nullptr, catalogResult);
    }
    TemplateAnswer answer = co_await templateCatalog->GetTemplate(targetTemplateID);
    if (answer.first && answer.second == DownloadOperationResult::Success) {
        answer.first->isInitialized = true;
        SetDownloadOperationStatus(answer.first->StylizedAssetBundle() ? Status::Success : Status::Fail);
    } else {
        SetDownloadOperationStatus(Status::Fail);
    }
    co_return answer;
}

TaskOf<DownloadOperationResult> PayAndProceed::GetTemplateCatalogAsync() {
    // Once loaded, the catalog is kept for the life of the event, and later calls answer without a
    // download.
    if (templateCatalog) {
        co_return DownloadOperationResult::Success;
    }
    const auto [result, catalog] = co_await AddressableAssetsManager::TryToDownloadDependencies<TemplateCatalog>(
        templateCatalogReference, CATALOG_TIME_OUT_SECONDS, "PayAndProceedTemplateCatalog");
    if (result == DownloadOperationResult::Success && catalog) {
        templateCatalog = catalog;
        // Registered under its own ID so that ReleaseAddressableAssets can tell the catalog from a
        // template and leave it cached.
        AddressableAssetsManager::AddAddressableAssetBundleData(
            {.source = AddressableAssetSource::PayAndProceed, .ID = CATALOG_ID, .guid = templateCatalogReference});
    }
    co_return result;
}

// Restores the template of a running event. A failed try is repeated up to 3 times, 5 seconds
// apart, so the template is requested four times before the empty ID brings in the built-in one.
// The count is shared and not reset here, so a later restore gets just the retries that remain.
Task PayAndProceed::GetCurrentTemplateOnInitialize(std::string targetTemplateID) {
    if (eventState != InGameEventState::Active) {
        co_return;
    }
    const auto [loaded, result] = co_await TryToGetTemplate(targetTemplateID);
    if (loaded && result == DownloadOperationResult::Success) {
        templ = loaded;
        // The request told its success before the look was kept here, so a menu that is already up would keep the
        // button hidden for the rest of its visit.
        CheckUIController();
        co_return;
    }
    // The run may have ended during the download, and then there is nothing left to retry for.
    if (eventState != InGameEventState::Active) {
        co_return;
    }
    if (*asyncOperationTryCount < ASYNC_OPERATION_MAX_TRY_COUNT) {
        ++*asyncOperationTryCount;
        co_await Delay(RETRY_MILLISECONDS, Lifetime());
        GetCurrentTemplateOnInitialize(targetTemplateID);
    } else {
        GetCurrentTemplateOnInitialize("");
    }
}

void PayAndProceed::ReleaseAddressableAssets() {
    if (!templ) {
        return;
    }
    // Copied now, since the ID is needed after the cached bundle has been cleared.
    const std::string released = templ->ID;
    // The built-in template did not come from a download, so there is no bundle to clear for it.
    if (templ != fallbackTemplate) {
        for (const AddressableAssetBundleData& bundle :
             AddressableAssetsManager::GetCachedAddressableAssetBundleData(AddressableAssetSource::PayAndProceed)) {
            if (bundle.ID != CATALOG_ID && bundle.ID == released) {
                AddressableAssetsManager::ClearCacheBundle(bundle);
            }
        }
        // The catalog would hand the released template to the next run.
        if (templateCatalog) {
            templateCatalog->Forget(released);
        }
    }
    // From here AreDownloadableAssetsReadyToDisplay() is false, which keeps the event hidden until
    // another template is kept.
    templ = nullptr;
}

} // namespace InGameEvents
