/*
 * Keeps a bank of coins that fills as levels are won and is emptied when the player buys it.
 * CacheEventScore hands a win's coins to InGameEventSystem, IncreaseEventScore adds coins to
 * piggyBankData, and a matching purchase runs OnPurchaseComplete, CollectPurchasedCoins and
 * ResetEvent in that order. Limits, multiplier and product come from a template picked by tier,
 * then by purchase total, then by banks bought in the run. The first two picks are made once and
 * kept; the third is repeated on each call, so raising purchaseCount changes the limits at once.
 * Initialize loads piggyBankData and GetEventData saves it.
 */
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"

#include "engine/core/frame_loop.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/lives/life_system.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank_gameplay_animation_bar.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank_screens.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(InGameEvents::PiggyBank);

namespace InGameEvents {

namespace PiggyBankEvent {

void Template::Describe(Fields& fields) {
    fields.Required("purchaseCountLimit", purchaseCountLimit);
    fields.Required("thresholdCoinAmount", thresholdCoinAmount);
    fields.Required("maximumCoinAmount", maximumCoinAmount);
    fields("coinMultiplier", coinMultiplier);
    fields.Required("inAppProduct", inAppProduct);
    fields("badgeText", badgeText);
}

// The configured text holds a line break as two characters, a backslash and an n, and each such
// pair becomes one real newline. The search resumes one place after the replacement, so A,
// backslash, n, B shrinks from four characters to three and B is looked at next.
std::string Template::BadgeText() const {
    std::string text = badgeText;
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

void PurchaseBasedTemplates::Describe(Fields& fields) {
    fields.Required("totalPurchaseThreshold", totalPurchaseThreshold);
    fields.Required("templates", templates);
}

void TierBasedTemplates::Describe(Fields& fields) {
    fields.Required("tier", tier);
    fields.Required("purchaseBasedTemplates", purchaseBasedTemplates);
}

} // namespace PiggyBankEvent

namespace {

using namespace PiggyBankEvent;

constexpr double SECONDS_PER_DAY = 24 * 60 * 60;

// Without a life system nothing limits play, so the player counts as able to play.
bool CanPlay() {
    const auto& lives = LifeSystem::Instance();
    return !lives || lives->ReadyToPlay();
}

DateTime Now() {
    return TimeController::Instance()->CurrentTime();
}

} // namespace

// These strings are the keys of the saved record, so renaming one cuts off the values that players
// have already stored under it.
void PiggyBank::PiggyBankData::Describe(Fields& fields) {
    fields("coinAmount", coinAmount);
    fields("purchasedCoinAmounts", purchasedCoinAmounts);
    fields("totalPurchaseCoefficientAmount", totalPurchaseCoefficientAmount);
    fields("purchaseCount", purchaseCount);
    fields("lastSeenCoinAmount", lastSeenCoinAmount);
    fields("lastSeenTime", lastSeenTime);
}

// A call made while the player can play leaves the old time standing. Passing null while the
// player cannot play clears it.
void PiggyBank::PiggyBankData::TryToSetLastSeenTime(std::optional<DateTime> time) {
    if (!CanPlay()) {
        lastSeenTime = time;
    }
}

void PiggyBank::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields.Required("tierBasedTemplates", tierBasedTemplates);
    fields.Required("gameplayAnimationBarTemplate", gameplayAnimationBarTemplate);
    fields("coinMultiplier", coinMultiplier);
    fields("testValue", testValue);
}

void PiggyBank::OnEnable() {
    LevelSignals::OnLevelFinished.Subscribe(this, &PiggyBank::CacheEventScore);
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &PiggyBank::OnPurchaseComplete);
    // The clock may be absent here. No pause handler is registered then, and the full-bank
    // notification is not scheduled.
    if (const auto& clock = TimeController::Instance()) {
        pauseAction = clock->RegisterOnApplicationPauseAction(this, &PiggyBank::OnApplicationPauseAction);
    }
}

void PiggyBank::OnDisable() {
    LevelSignals::OnLevelFinished.Unsubscribe(this);
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this);
    if (const auto& clock = TimeController::Instance()) {
        clock->RemoveOnApplicationPauseAction(pauseAction);
    }
}

// Throws when no entry fits, so the configuration has to cover every player. The result is stored,
// and later calls return before looking at the tier or the total.
const PurchaseBasedTemplates& PiggyBank::PurchaseBasedTemplates() {
    if (purchaseBasedTemplates) {
        return *purchaseBasedTemplates;
    }
    if (tierBasedTemplates.empty()) {
        throw std::logic_error("The piggy bank has no templates.");
    }
    // An unknown tier counts as Tier3, and a tier without an entry of its own takes the last
    // entry, which therefore doubles as the default.
    const Tier tier = Extensions::GetTier().value_or(Tier::Tier3);
    const auto byTier = std::ranges::find(tierBasedTemplates, tier, &TierBasedTemplates::tier);
    const TierBasedTemplates& entry = byTier != tierBasedTemplates.end() ? *byTier : tierBasedTemplates.back();
    // ActivateEvent normally sets the total. Filling a null one here also changes the answer of
    // ContainsDeprecatedData for an active run, so that check depends on whether the templates
    // have been used yet.
    if (!piggyBankData.totalPurchaseCoefficientAmount) {
        piggyBankData.totalPurchaseCoefficientAmount =
            InAppPurchaseController::InAppPurchaseData().GetTotalPurchaseCoefficientAmount(0);
    }
    const float total = *piggyBankData.totalPurchaseCoefficientAmount;
    // The first threshold at or below the total wins, so the list must run from the highest down.
    // With thresholds 50, 10 and 0, a total of 12 skips 50 and takes 10; in rising order 0 would
    // win at once.
    const auto reached = std::ranges::find_if(entry.purchaseBasedTemplates, [total](const auto& candidate) {
        return candidate.totalPurchaseThreshold <= total;
    });
    if (reached == entry.purchaseBasedTemplates.end()) {
        throw std::logic_error("No piggy bank templates for that purchase total.");
    }
    purchaseBasedTemplates = *reached;
    return *purchaseBasedTemplates;
}

// Despite its name, purchaseCountLimit is the lowest count at which a template applies. With
// limits 2, 1 and 0, a count of 1 takes the second template and a count of 3 still takes the
// first. The reference points into the stored entry, which is not replaced once chosen.
const Template& PiggyBank::ActiveTemplate() {
    const auto& templates = PurchaseBasedTemplates().templates;
    const int count = piggyBankData.purchaseCount;
    const auto reached = std::ranges::find_if(
        templates, [count](const Template& candidate) { return candidate.purchaseCountLimit <= count; });
    if (reached == templates.end()) {
        throw std::logic_error("No piggy bank template for that purchase count.");
    }
    return *reached;
}

int PiggyBank::CoinMultiplier() {
    // A template multiplier of 1.5 with a remote one of 3 gives 4.5, which rounds to 4.
    const float product = ActiveTemplate().coinMultiplier * static_cast<float>(coinMultiplier);
    return Numbers::RoundToInt(product);
}

// Trims the reward to the room left. With 950 coins in a bank of 1000, a reward of 120 yields 50,
// and a full bank yields 0. The template must not change between this and the crediting, or the
// room is measured against another maximum.
int PiggyBank::EarnedCoinAmount() {
    const int earned = LevelManager::Instance()->CachedLevelReward() * CoinMultiplier();
    const int maximum = MaximumCoinAmount();
    return CoinAmount() + earned > maximum ? maximum - CoinAmount() : earned;
}

// Both bounds belong to the higher state. With a threshold of 500 and a maximum of 1000, 499 is
// BelowThreshold, 500 is AboveThreshold and 1000 is Full.
PiggyBank::PiggyBankState PiggyBank::ProgressState() {
    if (CoinAmount() < ThresholdCoinAmount()) {
        return PiggyBankState::BelowThreshold;
    }
    return CoinAmount() < MaximumCoinAmount() ? PiggyBankState::AboveThreshold : PiggyBankState::Full;
}

bool PiggyBank::IsReadyToBuy() {
    return CoinAmount() >= ThresholdCoinAmount();
}

bool PiggyBank::IsReadyToIncreaseScore() {
    return eventState == InGameEventState::Active && !isReadyToActivation && CoinAmount() < MaximumCoinAmount();
}

int PiggyBank::LastEarnedCoinAmount() const {
    return InGameEventSystem::Instance()->GetLastCollectedItemCount(InGameEventType::PiggyBank);
}

bool PiggyBank::IsReadyToShowGameplayBar() const {
    return eventState == InGameEventState::Active && !isReadyToActivation && LastEarnedCoinAmount() > 0;
}

// The template supplies just the name to look up. This needs the purchase controller to exist,
// which is what FetchInAppProducts waits for.
std::shared_ptr<::InAppProduct> PiggyBank::InAppProduct() {
    const auto& wanted = ActiveTemplate().inAppProduct;
    return wanted ? InAppPurchaseController::Instance()->GetInAppProduct(wanted->name) : nullptr;
}

Ref<PiggyBankUIController> PiggyBank::PiggyBankUIController() const {
    return uiController.As<InGameEvents::PiggyBankUIController>();
}

Ref<Panel> PiggyBank::PiggyBankPanel() const {
    const auto controller = PiggyBankUIController();
    return controller ? Ref<Panel>(controller->PiggyBankPanel()) : nullptr;
}

Ref<GameUI::PiggyBankGameplayAnimationBar> PiggyBank::GameplayAnimationBar() {
    if (!gameplayAnimationBar) {
        gameplayAnimationBar = Instantiate<GameUI::PiggyBankGameplayAnimationBar>(
            gameplayAnimationBarTemplate, GameManager::Instance()->gameUIController->mainCanvas);
        gameplayAnimationBar->node->SetActive(false);
    }
    return gameplayAnimationBar;
}

float PiggyBank::GetEventCompleteRatio() {
    const int maximum = MaximumCoinAmount();
    // A maximum of 0 gives a ratio of 0 instead of a division by zero; 250 coins of 1000 give
    // 0.25.
    return maximum > 0 ? static_cast<float>(CoinAmount()) / static_cast<float>(maximum) : 0;
}

// ActivateEvent sets the total and DisableEvent clears it, so an active run without one was loaded
// from a record that lacks it.
bool PiggyBank::ContainsDeprecatedData() const {
    return eventState == InGameEventState::Active && !piggyBankData.totalPurchaseCoefficientAmount;
}

// True when the bank has passed a mark the player has not seen yet. With a threshold of 500 and a
// maximum of 1000, going from 400 seen to 600 held counts, 600 to 900 does not, and 600 to 1000
// does. SetLastSeenCoinAmount is what turns it off again.
bool PiggyBank::IsReadyToInteract() const {
    if (eventState == InGameEventState::Passive) {
        return false;
    }
    // The templates are chosen on first use, also from here.
    auto& self = const_cast<PiggyBank&>(*this);
    const int threshold = self.ThresholdCoinAmount();
    if (CoinAmount() < threshold) {
        return false;
    }
    if (LastSeenCoinAmount() < threshold) {
        return true;
    }
    return self.ProgressState() == PiggyBankState::Full && LastSeenCoinAmount() < self.MaximumCoinAmount();
}

const EventRecordRule recordRule(InGameEventType::PiggyBank, QZPlayerPrefs::ReadsAsRecord<PiggyBank::PiggyBankData>);

void PiggyBank::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    // A record without event data starts from the defaults: no coins, no purchases and a null
    // total.
    piggyBankData =
        record.eventSpecificData.empty() ? PiggyBankData() : Json::Read<PiggyBankData>(record.eventSpecificData);
    if (eventState == InGameEventState::Active) {
        FetchInAppProducts();
    }
}

InGameEventData PiggyBank::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(piggyBankData, JsonMode::WriteNulls);
    return record;
}

// The bank itself does not change here; the coins enter it through IncreaseEventScore. Lost levels
// and full banks cache nothing.
void PiggyBank::CacheEventScore(bool isGameSucceeded) {
    if (!isGameSucceeded || eventState != InGameEventState::Active) {
        return;
    }
    if (const int earned = EarnedCoinAmount(); earned > 0) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, earned, true, 1);
    }
}

void PiggyBank::IncreaseEventScore(int value) {
    if (CanScoreBeIncreased()) {
        // The cap is needed here too, since AddTestScore passes an amount that EarnedCoinAmount
        // has not trimmed.
        piggyBankData.coinAmount = std::min(piggyBankData.coinAmount + value, MaximumCoinAmount());
    }
}

InGameEventActivationInfo PiggyBank::IsReadyToActivateTutorial() {
    const auto& shop = InAppPurchaseController::Instance();
    if (!IsItFirstActivationOfEvent() || !shop || !shop->isInitialized || !isActivatedFromRemoteData) {
        return {};
    }
    return InGameEventSystem::Instance()->IsInGameEventReadyToActivation(InGameEventType::PiggyBank);
}

void PiggyBank::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    // The cast drops the fraction, so 10 seconds less 2.7 leaves 8. The clamped value is stored
    // before CompleteEvent runs, and ResetEvent later reads it to tell that the time is up.
    const int left = remaningSeconds - static_cast<int>(seconds);
    remaningSeconds = std::max(left, 0);
    if (left < 1) {
        CompleteEvent();
    }
    OnTimerSecondsChanged(TimerSeconds());
}

// Starts a run with an empty bank and a purchase count of 0, which brings back the first template.
// The history of bought banks and lastSeenTime carry over from the run before.
void PiggyBank::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                              bool checkUIController) {
    if (!isActivatedFromRemoteData) {
        return;
    }
    InGameEvent::ActivateEvent(currentDate, activationInfo, checkUIController);
    piggyBankData.coinAmount = 0;
    piggyBankData.purchaseCount = 0;
    piggyBankData.lastSeenCoinAmount = 0;
    // Each run takes the total afresh: without it a second run of one session would be ended as stale at the next
    // start. The templates stay those chosen first.
    piggyBankData.totalPurchaseCoefficientAmount =
        InAppPurchaseController::InAppPurchaseData().GetTotalPurchaseCoefficientAmount(0);
    FetchInAppProducts();
}

// With the panel on screen the event is not disabled yet, so its total and state survive under the
// open offer. If the player then buys after the time ran out, ResetEvent does the disabling.
void PiggyBank::CompleteEvent() {
    InGameEvent::CompleteEvent();
    const auto controller = PiggyBankUIController();
    if (!controller || !controller->IsPanelActiveInHierarchy()) {
        DisableEvent(true);
    }
}

void PiggyBank::DisableEvent(bool saveEventDataToCloud) {
    // Cleared before the base call, so a save made from there on writes the total as null.
    piggyBankData.totalPurchaseCoefficientAmount.reset();
    InGameEvent::DisableEvent(saveEventDataToCloud);
    // The coins and the count stay until the next run starts.
    CloseRun(saveEventDataToCloud);
}

// The checks run in order of priority: a pending tutorial suppresses the offer, a pending
// activation forces it, and a passive event has nothing to offer. After those come the unseen full
// or completed bank and, last, the reminder for players who cannot play.
bool PiggyBank::IsReadyToShow() {
    if (IsReadyToActivateTutorial().isReady) {
        return false;
    }
    if (isReadyToActivation) {
        return true;
    }
    if (eventState == InGameEventState::Passive) {
        return false;
    }
    if (IsReadyToInteract() && (CoinAmount() == MaximumCoinAmount() || eventState == InGameEventState::Completed)) {
        return true;
    }
    // The reminder comes back after three hours: a bank seen at 12:00 is held back at 14:30 and
    // offered at 15:00. A null time, as after a purchase, counts as long ago.
    const auto& seen = piggyBankData.lastSeenTime;
    const bool isLongAgo = !seen || (Now() - *seen).TotalHours() >= HOURS_BETWEEN_OFFERS;
    return isLongAgo && !CanPlay() && IsReadyToBuy();
}

void PiggyBank::AddTestScore() {
    IncreaseEventScore(testValue);
    if (const auto controller = PiggyBankUIController()) {
        controller->InitializeEventButton();
        if (const auto button = controller->EventButton()) {
            button->SetIcon(false);
        }
    }
}

// Callers start this without awaiting it, so the state is tested after the wait: the run may have
// ended meanwhile. Lifetime() ends the wait together with the event.
Task PiggyBank::FetchInAppProducts() {
    co_await WaitUntil([] { return bool(InAppPurchaseController::Instance()); }, Lifetime());
    if (eventState != InGameEventState::Passive && InAppProduct()) {
        InAppPurchaseController::Instance()->FetchInAppProducts(GetInAppProducts());
    }
}

InAppProductList PiggyBank::GetInAppProducts() const {
    // The run's entry is chosen on first use, by whichever asks first; asking does not change what it is.
    auto& bank = const_cast<PiggyBank&>(*this);
    InAppProductList products;
    for (const Template& each : bank.PurchaseBasedTemplates().templates) {
        products.push_back(each.inAppProduct);
    }
    return products;
}

// Looks at the active template's product alone, not at the whole list that was requested. A
// product missing from the catalog counts as not ready.
bool PiggyBank::DidInAppsInitialized() const {
    const auto product = const_cast<PiggyBank&>(*this).InAppProduct();
    return product && InAppPurchaseController::Instance()->IsInAppProductFetched(*product);
}

void PiggyBank::OnPurchaseComplete(const std::string& packageID, bool isSucceeded) {
    const auto product = InAppProduct();
    // The signal reports purchases of other products too; those leave through here without
    // touching the input state.
    if (!product || packageID != product->androidID) {
        return;
    }
    const auto controller = PiggyBankUIController();
    // Taken before the payout, because ResetEvent may disable the event and the later steps still
    // need to know whether the panel was open.
    const bool isPanelActive = controller && controller->IsPanelActiveInHierarchy();
    if (!isSucceeded) {
        if (isPanelActive) {
            PurchaseCanvasController::Instance()->OpenPurchaseFailPanel();
        }
        CommonSignals::SetInputState(true);
        return;
    }
    piggyBankData.lastSeenTime.reset();
    // The amount is recorded and logged before CollectPurchasedCoins, which sets the coins to 0.
    // The logged count excludes this purchase, so the first bank of a run reports 0.
    piggyBankData.purchasedCoinAmounts.push_back(CoinAmount());
    if (const auto listing = InAppPurchaseController::Instance()->GetProduct(packageID)) {
        EventLogger::LogPiggyBankPurchaseComplete(InAppPurchaseController::Reported(*listing), PurchaseCount(),
                                                  CoinAmount());
    }
    CollectPurchasedCoins(isPanelActive);
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    CommonSignals::SetInputState(true);
}

// The gift is built from CoinAmount first, since ResetEvent empties the bank. The gold is paid
// whether or not the panel is open; the panel decides just the muting and the success screen.
void PiggyBank::CollectPurchasedCoins(bool isPiggyBankPanelActiveInHierarchy) {
    const auto gold = Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, CoinAmount());
    if (isPiggyBankPanelActiveInHierarchy) {
        CurrencyObjectController::Instance()->MuteConsumableItemType(gold);
    }
    GameEconomy::Instance()->CollectItem(gold, CurrencyChangeSource::PiggyBank, true, true);
    ResetEvent();
    if (isPiggyBankPanelActiveInHierarchy) {
        const auto successPanel = PurchaseCanvasController::Instance()->PurchaseSuccessPanel();
        // The command may run this after the function has returned, so the panel and the gift are
        // captured by value.
        const auto fill = [successPanel, gift = Gifts::Gift::Of({gold})] {
            successPanel->Initialize(gift);
            return Task();
        };
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(successPanel, fill), true, true);
    }
}

// Raising the count moves the bank to its next template, so the limits asked for below are the new
// ones. The third purchase takes the count from 2 to 3 and ends the run.
void PiggyBank::ResetEvent() {
    piggyBankData.coinAmount = 0;
    piggyBankData.lastSeenCoinAmount = 0;
    piggyBankData.lastSeenTime.reset();
    ++piggyBankData.purchaseCount;
    // A bank whose run has ended still pays an order that arrives late, and stays ended.
    const bool isOver = piggyBankData.purchaseCount >= MAX_PURCHASE_COUNT || remaningSeconds <= 0;
    if (isOver && eventState != InGameEventState::Passive) {
        DisableEvent(true);
        return;
    }
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    if (const auto controller = PiggyBankUIController()) {
        controller->SetNotificationObjectState(false, 0);
        if (const auto button = controller->EventButton()) {
            button->SetIcon(true);
            button->CheckBadgeState();
        }
    }
}

void PiggyBank::OnApplicationPauseAction(bool pause) {
    const auto& notifications = Notifications::NotificationSystem::Instance();
    if (!notifications) {
        return;
    }
    if (pause) {
        // The notification is set for one day before the run ends: a run finishing on the 10th at
        // 18:00 gives the 9th at 18:00.
        if (eventState == InGameEventState::Active && ProgressState() == PiggyBankState::Full) {
            notifications->TryToScheduleNotification(Notifications::NotificationType::PiggyBankFull,
                                                     finishDateTime.AddSeconds(-SECONDS_PER_DAY));
            areNotificationsScheduled = true;
        }
    } else if (areNotificationsScheduled) {
        // Back in the game the player sees the bank itself, so the notification is withdrawn. The
        // flag avoids a cancel when nothing was requested.
        notifications->CancelNotification(Notifications::NotificationType::PiggyBankFull);
        areNotificationsScheduled = false;
    }
}

} // namespace InGameEvents
