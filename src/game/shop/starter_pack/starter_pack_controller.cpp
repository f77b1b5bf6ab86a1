/*
 * Runs the starter pack from activation to its end, on one stored record that is read or made on
 * first use. ActivateStarterPack begins the countdown of a new pack, while Start resumes an
 * unfinished one once purchases are ready; both go through StartTimer, which hooks up the
 * purchase, pause and clock callbacks. The clock then drives SetRemainingTimes, which lowers the
 * stored seconds and updates the registered texts. Running out and a successful purchase both end
 * in DisableStarterPack, which stores zero seconds left. Nothing here clears isActivated once it
 * is set, so an ended pack can't start again.
 */
#include "game/shop/starter_pack/starter_pack_controller.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/notifications/notification_system.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/purchases/in_app_purchase_data.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/starter_pack/starter_pack_data.h"
#include "game/shop/store/store_controller.h"
#include "game/startup/time_controller.h"

const Preferences::TextRule starterPackRule(PlayerprefKeys::starterPackDatas,
                                            QZPlayerPrefs::ReadsAsRecord<::StarterPackData>);

REGISTER_TYPE(StarterPackController);

namespace {

constexpr int SECONDS_PER_HOUR = 3600;
/// Less than this left, and no reminder is worth scheduling.
constexpr int LEAST_SECONDS_FOR_REMINDER = 2 * SECONDS_PER_HOUR;

using Notifications::NotificationType;

/// The store's tile shows while the pack runs.
void RefreshStore() {
    if (const Ref<StoreController>& store = StoreController::Instance()) {
        store->RefreshAllStoreItems();
    }
}

// Null when the game, its menu controller or the menu's UI is absent, so callers test the result
// before they use it.
Ref<MenuUIController> LoadedMenu() {
    const Ref<GameManager>& game = GameManager::Instance();
    return game && game->menuController ? game->menuController->menuUIController : nullptr;
}

bool ArePurchasesReady() {
    const auto& purchases = InAppPurchaseController::Instance();
    return purchases && purchases->isInitialized;
}

} // namespace

void StarterPackController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("starterPackProduct", starterPackProduct);
}

::StarterPackData& StarterPackController::StarterPackData() {
    if (!starterPackData) {
        // Inside the class the plain name StarterPackData means this method, so the leading :: is
        // needed to name the struct.
        starterPackData = QZPlayerPrefs::GetRecord<::StarterPackData>(PlayerprefKeys::starterPackDatas);
        if (starterPackData) {
            // Kept apart because Save overwrites saveDate, and StartTimer still needs the loaded
            // date after the wait for purchases.
            loadedSaveDate = starterPackData->saveDate;
        } else {
            // Assigned before Save, which calls StarterPackData itself and would otherwise come
            // back here without end.
            starterPackData = ::StarterPackData::New();
            Save();
        }
    }
    return *starterPackData;
}

void StarterPackController::Save() {
    StarterPackData().saveDate = Clock::UtcNow();
    QZPlayerPrefs::SetRecord(PlayerprefKeys::starterPackDatas, StarterPackData(), JsonMode::Plain);
}

// Tells whether a pack that was never activated may begin now. Both level limits are inside the
// range, so 47 and 198 pass while 46 and 199 fail. Until the special offer system is initialized
// the answer is no, as a running offer blocks the pack and can't be ruled out yet.
bool StarterPackController::CanBeStarted() {
    if (StarterPackData().isActivated) {
        return false;
    }
    const int level = UserDataController::Instance()->lastSubmittedLevel;
    const InAppPurchaseData history = InAppPurchaseData::Load();
    const auto& offers = SpecialOfferSystem::Instance();
    return level >= FIRST_LEVEL && level <= LAST_LEVEL && history.GetTotalPurchaseCoefficientAmount(0) < MOST_SPENT &&
           offers && offers->IsInitialized() && !offers->AnyActiveSpecialOffers() &&
           !history.Contains(starterPackProduct->name) && StarterPackData().remainingSeconds > 0;
}

bool StarterPackController::ReadyToStart() {
    return ArePurchasesReady() && CanBeStarted();
}

// An ended pack keeps isActivated, so the seconds tell a running pack from one that is over.
bool StarterPackController::IsStarterPackAlreadyActivated() {
    return StarterPackData().isActivated && StarterPackData().remainingSeconds > 0;
}

bool StarterPackController::IsStarterPackPurchasable() const {
    // Comes first because it also makes sure that the purchase controller exists before the next
    // line dereferences it.
    if (!ArePurchasesReady()) {
        return false;
    }
    const auto product = InAppPurchaseController::Instance()->GetInAppProduct(starterPackProduct->name);
    return product && product->IsPurchasable();
}

bool StarterPackController::IsStarterPackActive() {
    return IsStarterPackAlreadyActivated() && IsStarterPackPurchasable();
}

// Covers only a pack that is already running; one that has yet to begin is the case of
// ReadyToStart.
bool StarterPackController::ReadyToShow() {
    return IsStarterPackActive() && !HasStarterPackShownToday();
}

bool StarterPackController::HasStarterPackShownToday() {
    return Clock::Now().Day() == StarterPackData().lastShowedDay;
}

void StarterPackController::SetStarterPackShowedInfo() {
    StarterPackData().lastShowedDay = Clock::Now().Day();
    if (const Ref<MenuUIController> menu = LoadedMenu()) {
        menu->DeactivateNotificationIconInStarterPack();
    }
}

void StarterPackController::ActivateStarterPack() {
    StarterPackData().isActivated = true;
    // The pack begins now, so there is no time away to take off.
    StartTimer(false);
    const DateTime now = Clock::Now();
    StarterPackData().SetStartTime(now);
    // 259200 seconds from now. The reminder is timed from this date, while the countdown itself
    // runs on remainingSeconds.
    StarterPackData().SetFinishTime(now.AddSeconds(::StarterPackData::DURATION_SECONDS));
    Save();
    RefreshStore();
}

void StarterPackController::AddUpdatingTimerTextToList(Ref<Text> text) {
    // The pop-up and the store tile register their text again whenever they are set up, so a text
    // already in the list isn't added twice.
    if (std::ranges::find(timerTexts, text) == timerTexts.end()) {
        timerTexts.push_back(text);
    }
    // Set at once, so that the text doesn't stay blank or stale until the next clock call.
    text->SetText(TimerText(StarterPackData().remainingSeconds));
}

std::string StarterPackController::TimerText(int seconds) {
    return seconds < 1 ? Phrases::Get("InGameEvents/Finished") : Extensions::GetTimeBasedStr(seconds, true, false);
}

void StarterPackController::Start() {
    if (!IsInstance()) {
        return;
    }
    // The purchase history has the last word: a bought pack isn't resumed even if its record still
    // has seconds left.
    const bool isWorthWaitingFor = !InAppPurchaseData::Load().Contains(starterPackProduct->name) &&
                                   StarterPackData().isActivated && StarterPackData().remainingSeconds > 0;
    if (isWorthWaitingFor) {
        WaitForPurchasesThenStart();
    }
}

Task StarterPackController::WaitForPurchasesThenStart() {
    // The wait counts as time away too, because StartTimer takes the current time only after it.
    co_await WaitUntil(ArePurchasesReady, Lifetime());
    StartTimer(true);
}

void StarterPackController::StartTimer(bool checkElapsedTime) {
    // Unsubscribing first keeps a repeated call from leaving two subscriptions, which would handle
    // one purchase twice.
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this, &StarterPackController::OnPurchaseCompleted);
    CommonSignals::OnProcessPurchaseComplete.Subscribe(this, &StarterPackController::OnPurchaseCompleted);
    if (timerStarted) {
        return;
    }
    timerStarted = true;
    if (const Ref<MenuUIController> menu = LoadedMenu()) {
        menu->CheckStarterPackButton();
    }
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &StarterPackController::OnApplicationPauseAction,
                                                                 0);
    const auto clock = TimeController::Instance();
    // Registered before the time away is taken off. If that ends the pack, DisableStarterPack
    // removes this listener again; in the opposite order an ended pack would be left with a
    // listener.
    clock->RegisterListener(this, &StarterPackController::SetRemainingTimes);
    // The stored seconds count down from when they were stored, which an activation and a kill leave later than the
    // last session's mark.
    if (checkElapsedTime) {
        // With 7200 seconds stored and 10000 away, the pack ends here at 0; with 1000 away it goes
        // on with 6200. A result of zero or less takes nothing off.
        if (const float secondsAway = clock->ElapsedTimeSince(loadedSaveDate, Clock::UtcNow()); secondsAway > 0) {
            SetRemainingTimes(secondsAway);
        }
    }
}

void StarterPackController::SetRemainingTimes(float seconds) {
    ::StarterPackData& data = StarterPackData();
    // Stops at 0, so that a step longer than the time left still meets the test for the end below.
    data.remainingSeconds = std::max(0, data.remainingSeconds - static_cast<int>(seconds));
    remainingSecondsString = TimerText(data.remainingSeconds);
    // Empty references go first, as the loop below dereferences each entry.
    std::erase_if(timerTexts, [](const Ref<Text>& text) { return !text; });
    for (const Ref<Text>& text : timerTexts) {
        text->SetText(remainingSecondsString);
    }
    if (data.remainingSeconds == 0) {
        DisableStarterPack();
        if (const Ref<MenuUIController> menu = LoadedMenu()) {
            menu->DeactivateStarterPackPanel();
        }
    }
}

void StarterPackController::DisableStarterPack() {
    // Zero seconds is what marks the pack as over for IsStarterPackAlreadyActivated and
    // CanBeStarted.
    StarterPackData().ResetRemainingSeconds();
    CommonSignals::OnProcessPurchaseComplete.Unsubscribe(this, &StarterPackController::OnPurchaseCompleted);
    if (const auto& notifications = Notifications::NotificationSystem::Instance()) {
        notifications->CancelNotification(NotificationType::StarterPackLast1Hour);
    }
    if (const Ref<TimeController>& time = TimeController::Instance()) {
        time->RemoveListener(this, &StarterPackController::SetRemainingTimes);
    }
    timerStarted = false;
    // An ended pack must stay ended after a quit or a crash, not only after a pause.
    Save();
    RefreshStore();
}

void StarterPackController::OnPurchaseCompleted(const std::string& packageID, bool isSucceeded) {
    const auto product = InAppPurchaseController::Instance()->GetInAppProduct(starterPackProduct->name);
    // The signal reports purchases of other products as well, so the rest runs only for this
    // pack's own ID.
    if (!product || packageID != product->androidID) {
        return;
    }
    const auto& canvas = PurchaseCanvasController::Instance();
    // A failed purchase doesn't end the pack: the countdown and this subscription stay, so a
    // second try is handled too.
    if (!isSucceeded) {
        canvas->OpenPurchaseFailPanel();
        return;
    }
    // The purchase controller has granted the items already; the panel only shows them.
    const auto panel = canvas->PurchaseSuccessPanel();
    const auto gift = Gifts::Gift::Of(product->GetItems(false));
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel,
                                                                         [panel, gift] {
                                                                             panel->Initialize(gift);
                                                                             return Task();
                                                                         }),
                                          true, true);
    // A bought pack ends the same way as one that ran out, with its seconds zeroed and its
    // reminder cancelled.
    DisableStarterPack();
    if (const Ref<MenuUIController> menu = LoadedMenu()) {
        menu->DeactivateStarterPackPanel();
    }
}

void StarterPackController::OnApplicationPauseAction(bool paused) {
    const auto& notifications = Notifications::NotificationSystem::Instance();
    if (paused) {
        // The reminder is set for one hour before the finish. Exactly 7200 seconds left schedules
        // nothing, while 7201 does.
        if (notifications && StarterPackData().isActivated &&
            StarterPackData().remainingSeconds > LEAST_SECONDS_FOR_REMINDER) {
            notifications->TryToScheduleNotification(NotificationType::StarterPackLast1Hour,
                                                     StarterPackData().GetFinishTime().AddHours(-1));
            areNotificationsScheduled = true;
        }
        Save();
    } else if (std::exchange(areNotificationsScheduled, false) && notifications) {
        // The exchange has cleared the flag, so a later resume cancels only what a later pause has
        // scheduled.
        notifications->CancelNotification(NotificationType::StarterPackLast1Hour);
    }
}

void StarterPackController::OnDisable() {
    if (const Ref<TimeController>& time = TimeController::Instance()) {
        time->RemoveOnApplicationPauseAction(this, &StarterPackController::OnApplicationPauseAction);
    }
}

void StarterPackController::OnApplicationQuit() {
    // Without this test, Save would load or create the record during the quit merely to store it
    // again.
    if (starterPackData) {
        Save();
    }
}
