/*
 * Runs an event in which wins reach stages, each stage holds a gift, and a single purchase lets
 * the player take the gifts of the reached stages. The score and current stage in data decide what
 * can be claimed, whether the offer is worth showing in a level and whether the run stays open
 * after its end. collection and data.stages are set to the same list, because claims are marked
 * through the first and saved through the second. A purchase arrives in OnPurchaseComplete, which
 * settles who grants the gold, saves, and closes the offers. DisableEvent reports the run and then
 * empties it.
 */
#include "game/events/duel_collection/gold_rush/gold_rush.h"

#include "game/events/framework/event_record_rule.h"
#include "game/foundation/storage/stored_record.h"
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/unplayed_continue.h"
#include "game/events/duel_collection/gold_rush/gold_rush_offer_panels.h"
#include "game/events/duel_collection/gold_rush/gold_rush_screens.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/offers/end_game_offers.h"
#include "game/shop/offers/slidable_offers.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/purchases/purchase_success_panel.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_sections.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(InGameEvents::GoldRush);

namespace InGameEvents {

namespace GoldRushEvent {

void GoldRushStageInfo::Describe(Fields& fields) {
    StageInfo::Describe(fields);
    fields("gift", gift);
    fields("isCollected", isCollected);
}

void PurchaseLimit::Describe(Fields& fields) {
    fields("min", min);
    fields("max", max);
}

// Both ends belong to the range, and a max of -1 leaves it open above. With min 5 and max 20, an
// amount of 20 fits and 20.5 doesn't; with min 5 and max -1, 500 fits.
bool PurchaseLimit::Contains(float amount) const {
    return amount >= static_cast<float>(min) && (max == -1 || amount <= static_cast<float>(max));
}

void InAppProductItem::Describe(Fields& fields) {
    fields.Required("inAppProduct", inAppProduct);
    fields("purchaseCondition", purchaseCondition);
}

void InAppProducts::Describe(Fields& fields) {
    fields.Required("tier", tier);
    fields.Required("productList", productList);
}

void InAppProductCatalog::Describe(Fields& fields) {
    fields.Required("catalog", catalog);
}

const InAppProducts* InAppProductCatalog::GetTargetProducts() const {
    return GetTargetProducts(Extensions::GetTier());
}

// A player without a known tier is treated as Tier3. The result is null when the catalog has no
// entry for the tier; otherwise it points into catalog and must not be kept past a change to it.
const InAppProducts* InAppProductCatalog::GetTargetProducts(std::optional<Tier> playerTier) const {
    const Tier tier = playerTier.value_or(Tier::Tier3);
    const auto found = std::ranges::find(catalog, tier, &InAppProducts::tier);
    return found == catalog.end() ? nullptr : &*found;
}

std::shared_ptr<::InAppProduct> InAppProductCatalog::GetInAppProduct(float purchaseAmount) const {
    return GetInAppProduct(purchaseAmount, Extensions::GetTier());
}

// The first product whose range holds the amount wins, so the order of productList decides where
// ranges overlap or share an end: with 0 to 5 listed before 5 to 20, an amount of exactly 5 takes
// the first. Null means that the run has nothing to sell, which GetInAppProducts turns into an
// empty list.
std::shared_ptr<::InAppProduct> InAppProductCatalog::GetInAppProduct(float purchaseAmount,
                                                                     std::optional<Tier> playerTier) const {
    if (catalog.empty()) {
        return nullptr;
    }
    const InAppProducts* products = GetTargetProducts(playerTier);
    if (!products) {
        return nullptr;
    }
    for (const InAppProductItem& item : products->productList) {
        if (item.purchaseCondition.Contains(purchaseAmount)) {
            return item.inAppProduct;
        }
    }
    // The fallback is counted by the tiers, not by the tier's products.
    const size_t fallback = catalog.size() / 2;
    // With 3 tiers in the catalog the fallback index is 1, so a tier with two or more products
    // gives its second and a tier with just one gives null.
    return fallback < products->productList.size() ? products->productList[fallback].inAppProduct : nullptr;
}

} // namespace GoldRushEvent

namespace {

namespace Track = IStageBasedAdditions;
using namespace GoldRushEvent;

constexpr int EMPTIED_GIFT_GOLD = 100;
constexpr int COMPLETION_REPORT_DELAY_MS = 2000;

// Leaves each stage with at least one item. A gift that is missing, or empty once its unavailable
// items are gone, becomes 100 gold; otherwise the stage would count as 0 coins and be passed over
// when the gifts are merged.
std::shared_ptr<Stages> WithoutUnavailableItems(const Stages& stages) {
    auto copy = std::make_shared<Stages>(stages);
    for (GoldRushStageInfo& stage : copy->items) {
        if (stage.gift) {
            stage.gift = Extensions::RemoveUnavailableItems(stage.gift);
        }
        if (!stage.gift || stage.gift->consumableItems.empty()) {
            stage.gift =
                Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, EMPTIED_GIFT_GOLD)});
        }
    }
    return copy;
}

// Goes through Json so that the gifts are made anew as well. Copying the struct would copy only
// the shared pointers, and the run and the fallback would then hold the same gifts. Null stays
// null.
std::shared_ptr<Stages> CopyOf(const std::shared_ptr<Stages>& stages) {
    return stages ? Json::Read<std::shared_ptr<Stages>>(Json::Write(*stages)) : nullptr;
}

// Counts the front item alone, so a gift of 100 gold followed by other items gives 100. A missing
// or empty gift gives 0, which spares the callers a check.
int FirstItemAmount(const std::shared_ptr<Gifts::Gift>& gift) {
    return gift && !gift->consumableItems.empty() ? gift->consumableItems.front()->Amount() : 0;
}

Ref<GameUIController> Hud() {
    const auto& game = GameManager::Instance();
    return game ? game->gameUIController : nullptr;
}

/// The server's time once it has come, and the device's until then: before its first answer the time service counts
/// in coarse steps, which would end or prolong the day after a run at a start by up to half an hour.
DateTime Now() {
    const auto& clock = TimeController::Instance();
    return clock && ZubZorphServices::TimeService().IsSynced() ? clock->CurrentTime() : Clock::UtcNow();
}

} // namespace

void GoldRushData::Describe(Fields& fields) {
    StageBasedData::Describe(fields);
    // Saved with their isCollected marks, so a reloaded run still knows which gifts have been
    // taken.
    fields("stages", stages);
    fields("isPurchased", isPurchased);
    fields("inAppProduct", inAppProduct);
    fields("panelSeenAfterPurchase", panelSeenAfterPurchase);
}

void GoldRush::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields.Required("fallbackCollection", fallbackCollection);
    fields.Required("inAppProductCatalog", inAppProductCatalog);
    fields.Required("tokenIcon", tokenIcon);
    fields.Required("endGamePanelTemplate", endGamePanelTemplate);
    fields.Required("storePanelTemplate", storePanelTemplate);
    fields("testValue", testValue);
}

// Starts an empty run on a fresh copy of the fallback stages, with a product chosen by the
// player's spending at this moment. collection must end up on the same list as data.stages:
// SetReachedStagesAsCollected marks collection, while the record is written from data.
void GoldRush::ResetData() {
    data = {};
    data.stages = CopyOf(fallbackCollection);
    data.inAppProduct = TargetInAppProduct();
    collection = data.stages;
}

void GoldRush::PrepareForInitialize() {
    collection = CopyOf(fallbackCollection);
    ResetData();
}

const EventRecordRule recordRule(InGameEventType::GoldRush, QZPlayerPrefs::ReadsAsRecord<GoldRushData>);

// The record is restored before the clamp, which works on the restored progress. A passive event
// neither fetches products nor starts waiting to show its store panel.
void GoldRush::Initialize(const InGameEventData& record) {
    RestoreRunOrReset(record);
    // The stages may have changed under the record.
    Track::ClampRestoredProgress(*this);
    if (eventState != InGameEventState::Passive) {
        TryToFetchInAppProducts();
        InitializePanels();
    }
}

// The stages come from the activation's own data, or from the fallback if that yields none. They
// are settled and data is rebuilt around them before the base class activates the event, so that
// it starts from the new run and not from the last run's score, purchase or stages.
void GoldRush::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                             bool checkUIController) {
    Track::InitializeCollection<Stages>(*this, activationInfo.specificData);
    if (!collection || collection->items.empty()) {
        collection = CopyOf(fallbackCollection);
    }
    collection = WithoutUnavailableItems(*collection);
    data = {};
    data.stages = collection;
    data.inAppProduct = TargetInAppProduct();
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
    TryToFetchInAppProducts();
    InitializePanels();
}

// Also true for a completed run with room left in its score, unlike CacheEventScore, which takes
// points only while the event is Active.
bool GoldRush::CanScoreBeIncreased() const {
    return eventState != InGameEventState::Passive && data.eventScore < Track::MaxScore(*this);
}

// Caches one point per call and nothing once the score is full: at 29 of 30 one is left and gets
// cached, at 30 of 30 the method returns early.
void GoldRush::CacheEventScore() {
    const int left = Track::MaxScore(*this) - data.eventScore;
    if (eventState != InGameEventState::Active || left <= 0) {
        return;
    }
    InGameEventSystem::Instance()->CacheInGameEventItem(this, std::min(1, left), true, 1);
}

// currentStage is an index, so it equals the number of stages before it, which are the reached
// ones. The last stage counts only at the full score: with 5 stages and currentStage 4 the result
// is 4 below the maximum and 5 at it.
int GoldRush::ReachedStageCount() const {
    if (StageCount() == 0) {
        return 0;
    }
    return data.eventScore >= Track::MaxScore(*this) ? StageCount() : data.currentStage;
}

// Adds up the first item of each reached stage that is still uncollected. When nothing is owed the
// result is null and not an empty gift, and IsReadyToInteract and ClaimAll rely on that. It takes
// no account of isPurchased, because the offer is weighed by this gift before it is bought.
std::shared_ptr<Gifts::Gift> GoldRush::GetClaimableMergedGiftAfterPurchase() const {
    std::shared_ptr<Gifts::Gift> merged;
    const int reached = ReachedStageCount();
    for (int index = 0; index < reached; ++index) {
        const GoldRushStageInfo& stage = StageAt(index);
        if (stage.isCollected || !stage.gift || stage.gift->consumableItems.empty()) {
            continue;
        }
        if (!merged) {
            merged = Gifts::Gift::Of({});
        }
        merged->AddGiftItems({stage.gift->consumableItems.front()});
    }
    return merged;
}

// Zero until the purchase, since nothing can be taken before it. Afterwards, 3 reached stages with
// one collected give 2.
int GoldRush::ClaimableGiftCount() const {
    if (!data.isPurchased) {
        return 0;
    }
    const int reached = ReachedStageCount();
    int count = 0;
    for (int index = 0; index < reached; ++index) {
        count += StageAt(index).isCollected ? 0 : 1;
    }
    return count;
}

// Counts every stage, reached or not and collected or not, so the result stays the same as the run
// goes on. Stages of 100, 200 and 300 give 600.
int GoldRush::GetMaxAmountOfEarnableCoins() const {
    int total = 0;
    for (int index = 0; index < StageCount(); ++index) {
        total += FirstItemAmount(StageAt(index).gift);
    }
    return total;
}

// Compares the progress with what the player was last shown. A new currentStage is caught by its
// index; finishing the last stage is caught by the score, as ReachedStageCount counts that stage
// by the score as well.
bool GoldRush::UnlockedNewStage() {
    if (data.currentStage <= 0) {
        return false;
    }
    if (Track::LastShowedStageIndex(*this) < data.currentStage) {
        return true;
    }
    return data.eventScore == Track::MaxScore(*this) && Track::LastShownScore(*this) < data.eventScore;
}

// Decides whether a run that has ended stays open. A bought run does. One not bought needs gold
// left to sell, and then has one day from finishDateTime: a run that ended on Monday at noon is
// open until Tuesday at noon. Before the end the difference is negative, so the limit doesn't
// bite.
bool GoldRush::IsReadyToInteract() const {
    if (data.isPurchased) {
        return true;
    }
    if (!GetClaimableMergedGiftAfterPurchase()) {
        return false;
    }
    return (Now() - finishDateTime).TotalDays() <= 1;
}

bool GoldRush::IsReadyToShow() {
    if (eventState == InGameEventState::Passive) {
        return false;
    }
    if (isReadyToActivation && eventIndex == 0) {
        return true;
    }
    if (UnlockedNewStage()) {
        return true;
    }
    // panelSeenAfterPurchase is part of the saved record, so a purchase whose page hasn't been
    // seen still asks for it after a restart.
    return (data.isPurchased && !data.panelSeenAfterPurchase) ||
           (eventState == InGameEventState::Completed && IsReadyToInteract());
}

// A run with nothing left to take or to sell is disabled at once. Any other stays Completed, so
// that the player can still come back to claim or buy.
void GoldRush::CompleteEvent() {
    InGameEvent::CompleteEvent();
    if (!IsReadyToInteract()) {
        DisableEvent(true);
    }
}

// The report has to be started before ResetData, because it reads the stage, score and purchase of
// the run that is ending. The ratio is cut to whole percents, not rounded: 0.678 is reported as
// 67.
void GoldRush::DisableEvent(bool saveEventDataToCloud) {
    LogEventCompleteWithDelay(static_cast<float>(static_cast<int>(GetEventCompleteRatio() * 100)));
    InGameEvent::DisableEvent(saveEventDataToCloud);
    ResetData();
    if (uiController) {
        uiController->SetNotificationObjectState(false, 0);
    }
    DisableOfferPanels();
    CloseRun(saveEventDataToCloud);
}

// Copies the run's values before the wait, because DisableEvent empties data while the report is
// pending. Anything of the run that is added to the report must be read above the Delay too, or it
// would come from the reset data.
Task GoldRush::LogEventCompleteWithDelay(float completeRatio) {
    const std::string startDateText = StartDateString();
    const DateTime startDate = startDateTime;
    const int stage = data.currentStage;
    const int levels = Track::GetEventScoreForTargetStage(*this);
    const int goal = StageCount() > 0 ? Track::GetRequiredScore(*this, stage) : 0;
    const bool purchased = data.isPurchased;
    const std::string details = fmt::format("{}:{}", stage, completeRatio);
    co_await Delay(COMPLETION_REPORT_DELAY_MS);
    EventLogger::LogInGameEventComplete(eventType, startDateText, startDate, details, completeRatio,
                                        {{"stage", stage},
                                         {"completedLevels", levels},
                                         {"levelCountGoal", goal},
                                         {"purchaseCount", purchased ? 1 : 0}});
}

// Picks by what the player has spent over the recent days that the constant sets. The callers
// store the result in data, so the product stays the same through a run even if the player's
// spending changes.
std::shared_ptr<::InAppProduct> GoldRush::TargetInAppProduct() const {
    const float spent = InAppPurchaseController::InAppPurchaseData().GetTotalPurchaseCoefficientAmount(
        DAYS_TO_CHECK_FOR_COEFFICIENT_AMOUNT);
    return inAppProductCatalog.GetInAppProduct(spent);
}

// Looks the saved product up by name, so the caller gets the store's own entry and not the copy in
// the record. The list holds one product, or none while there is no store or the name isn't found.
InAppProductList GoldRush::GetInAppProducts() const {
    const auto& store = InAppPurchaseController::Instance();
    const auto product = store && data.inAppProduct ? store->GetInAppProduct(data.inAppProduct->name) : nullptr;
    return product ? InAppProductList{product} : InAppProductList{};
}

// False until the store is ready, which lets InitializePanels poll it, and false for the rest of a
// run once it is bought.
bool GoldRush::IsPurchasable() const {
    const auto& store = InAppPurchaseController::Instance();
    if (eventState == InGameEventState::Passive || data.isPurchased || !store || !store->IsInitialized()) {
        return false;
    }
    const InAppProductList products = GetInAppProducts();
    return !products.empty() && products.front()->IsPurchasable() && DidInAppsInitialized();
}

// The wait is bound to Lifetime() because its condition holds this. A run that is already bought
// doesn't meet the condition, so its store offer isn't opened here.
Task GoldRush::InitializePanels() {
    co_await WaitUntil(
        [this] {
            const auto& store = InAppPurchaseController::Instance();
            return store && store->IsInitialized() && IsPurchasable();
        },
        Lifetime());
    SetStorePanelState(true);
}

// The gift has to be granted before the stages are marked: it is built from uncollected stages, so
// marking first would leave nothing to grant. A second call finds no gift and grants nothing more.
void GoldRush::ClaimAll() {
    if (const auto gift = GetClaimableMergedGiftAfterPurchase()) {
        GameEconomy::Instance()->CollectItems(gift->consumableItems, CurrencyChangeSource::GoldRush, true, true);
    }
    SetReachedStagesAsCollected();
    // In the same frame as the grant, so that no restart can find the gold both granted and still owed.
    InGameEventSystem::Instance()->SaveEventDatas();
}

// Also marks reached stages without items, which the merged gift skips, so that ClaimableGiftCount
// doesn't go on counting them.
void GoldRush::SetReachedStagesAsCollected() {
    const int reached = ReachedStageCount();
    for (int index = 0; index < reached; ++index) {
        collection->items[index].isCollected = true;
    }
}

// Ignores packages other than this run's product. A failed purchase only opens the fail panel and
// leaves the run unchanged, so the offer can be tried again.
void GoldRush::OnPurchaseComplete(const std::string& packageID, bool isSucceeded) {
    const auto& store = InAppPurchaseController::Instance();
    if (!store || !data.inAppProduct || store->GetInAppProductID(data.inAppProduct->name) != packageID) {
        return;
    }
    if (!isSucceeded) {
        PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
        return;
    }
    // An open offer grants the gold when it hears of the purchase, after this, and the rush's own page lets the
    // player take it stage by stage. A purchase that the store completes with no panel to hear it (one finished after
    // a restart) is granted here, or the gold would never come.
    const auto isListening = [](const Ref<GoldRushOfferPanel>& panel) {
        return panel && panel->node->IsActiveInHierarchy();
    };
    const auto controller = GoldRushUIController();
    const bool pageShown = controller && controller->IsFullScreenPanelVisible();
    // Has to be worked out before DisableOfferPanels, which hides the panels asked about here. A
    // panel that exists but is hidden doesn't count as a listener.
    const bool panelClaims = isListening(endGamePanel) || isListening(storePanel) || pageShown;
    // Set ahead of ClaimAll, whose save must hold the purchase together with the collected marks.
    data.isPurchased = true;
    if (!panelClaims) {
        ClaimAll();
    }
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    DisableOfferPanels();
    CheckIfGoldRushGivesExtraMoves();
}

// Only a purchase made while the level stands failed brings extra moves. If the store is open, the
// moves and the offer are left waiting, so that play doesn't resume behind it; otherwise the level
// goes on at once.
void GoldRush::CheckIfGoldRushGivesExtraMoves() {
    const auto& game = GameManager::Instance();
    if (!game || !game->IsGameStatusMatch(GameStatus::Fail)) {
        return;
    }
    auto offer = EndGameOffers::Instance()->GetOffer(game->CurrentEndGameOfferIndex());
    UnplayedContinue::RecordBought();
    if (const auto& shop = StoreController::Instance(); shop && shop->isStoreOpen) {
        EndGameOffers::Instance()->SetWaitingOffer(EXTRA_MOVES, std::move(offer));
        return;
    }
    game->ContinueGameWithExtraMoves(EXTRA_MOVES, std::move(offer), 1);
}

// The continue panel gets its success panel immediately, while a purchase in the store is queued
// in the main command flow. The queued command holds its own copies of the panel and gift
// references, since it may run after this method has returned. Any other source shows nothing.
void GoldRush::DisplayPurchaseSuccessPanel(PurchaseSource purchaseSource, std::shared_ptr<Gifts::Gift> purchasedGift) {
    const auto& canvas = PurchaseCanvasController::Instance();
    if (purchaseSource == PurchaseSource::ContinuePanel) {
        canvas->OpenPurchaseSuccessPanel(std::move(purchasedGift));
    } else if (purchaseSource == PurchaseSource::Store) {
        const Ref<GameUI::PurchaseSuccessPanel> panel = canvas->PurchaseSuccessPanel();
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel,
                                                                             [panel, purchasedGift] {
                                                                                 panel->Initialize(purchasedGift);
                                                                                 return Task();
                                                                             }),
                                              false, true);
    }
}

// With nothing to claim the merged gift is null and counts as 0 gold.
bool GoldRush::CanOfferBeShownInLevel() const {
    return FirstItemAmount(GetClaimableMergedGiftAfterPurchase()) >= OFFER_MIN_GOLD;
}

// Made on first use and then kept. Without a store or its section the result is null and nothing
// is stored, so a later call tries again. The panel is switched off before Initialize and stays
// hidden until SetStorePanelState opens it.
Ref<GoldRushOfferPanel> GoldRush::StorePanel() {
    if (!storePanel) {
        const auto& store = StoreController::Instance();
        const auto section = store ? store->GetSection<SpecialOfferSection>() : nullptr;
        if (!section) {
            return nullptr;
        }
        // Made in the store's own section, which lives as long as the game, in the menu as in a level.
        storePanel = Instantiate<GoldRushOfferPanel>(storePanelTemplate, section->node);
        storePanel->node->SetActive(false);
        storePanel->Initialize(nullptr);
        section->DisplayOffer(storePanel);
    }
    return storePanel;
}

// Only opening can create the panel; closing acts on one that exists. The section is refreshed
// last, so that it sees the panel's new state.
void GoldRush::SetStorePanelState(bool isActive) {
    if (isActive) {
        if (const auto panel = StorePanel()) {
            panel->Open();
        }
    } else if (storePanel) {
        storePanel->node->SetActive(false);
    }
    const auto& store = StoreController::Instance();
    if (const auto section = store ? store->GetSection<SpecialOfferSection>() : nullptr) {
        section->RefreshOffers();
    }
}

// Hangs under the level's own interface, so without a level there is no parent and the result is
// null. Callers have to check for that.
Ref<GoldRushOfferPanel> GoldRush::EndGamePanel() {
    if (!endGamePanel) {
        const auto hud = Hud();
        const Ref<Node> parent = hud ? hud->ContinuePanelOffersParentTransform() : nullptr;
        if (!parent) {
            return nullptr;
        }
        endGamePanel = Instantiate<GoldRushOfferPanel>(endGamePanelTemplate, parent);
        endGamePanel->node->SetActive(false);
        endGamePanel->Initialize(nullptr);
    }
    return endGamePanel;
}

void GoldRush::SetEndGamePanelState(bool isActive) {
    if (isActive) {
        if (const auto panel = EndGamePanel()) {
            panel->Open();
        }
    } else if (endGamePanel) {
        endGamePanel->Close();
        if (const auto hud = Hud()) {
            if (const auto offers = hud->ContinuePanelOffersParentTransform()) {
                if (const auto slider = offers->GetInParent<SlidableOffers>()) {
                    // Comes after Close, so that the slider checks its panels with this one
                    // already closed.
                    slider->CheckPanels(false);
                }
            }
        }
    }
}

// Neither call creates a panel when given false, so this also works when no offer was ever shown.
void GoldRush::DisableOfferPanels() {
    SetEndGamePanelState(false);
    SetStorePanelState(false);
}

Ref<InGameEvents::GoldRushUIController> GoldRush::GoldRushUIController() const {
    return uiController.As<InGameEvents::GoldRushUIController>();
}

Ref<Panel> GoldRush::GoldRushFullScreenPanel() const {
    const auto controller = GoldRushUIController();
    return controller ? Ref<Panel>(controller->GoldRushFullScreenPanel()) : nullptr;
}

} // namespace InGameEvents
