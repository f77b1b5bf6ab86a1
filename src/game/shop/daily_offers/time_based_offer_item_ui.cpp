/*
 * Runs the store tiles that hand out a timed item for gold, for nothing or for a watched video.
 * SetOffer attaches an offer and subscribes to its timer. Each change of timer state runs
 * CheckState, which asks the store for the next offer once the current one has expired, and
 * otherwise redraws through the virtual SetUI. A tap goes to the subclass's OnClickButton, which
 * verifies the time, grants the item and passes that time to StoreController::SetNextOffer. The
 * lock is not stored but worked out from the saved level at each call, so a redraw is needed for a
 * change to show.
 */
#include "game/shop/daily_offers/time_based_offer_item_ui.h"

#include "engine/assets/phrases.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/presentation/gift_system.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/analytics/report_records.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/store/store_sections.h"
#include "game/startup/time_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/notifications/notification_object.h"

#include <cstdint>

// The shared base has pure virtual methods and cannot be created, so only its concrete tiles are
// registered.
REGISTER_TYPE(PurchasableByCoinOfferItemUI);
REGISTER_TYPE(FreeCoinOfferItemUI);
REGISTER_TYPE(RewardedAdOfferItemUI);

using Ads::BaseAdManager;
using Ads::RewardedAdType;

namespace {

constexpr int FLYING_TEMPLATE = 6;
constexpr float FLY_UP = 1;
constexpr float FLY_UP_SECONDS = 0.5f;

void WarnCheckConnection() {
    WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
}

/// The amount of an item, empty for a single one, by the class of the item; other classes keep the text.
void SetAmountText(Text& text, const Gifts::IGiftItem& item, bool withMultiplier, bool evenForOne) {
    // The amount only decides whether a text appears; the text itself comes from AmountString().
    // An amount of 1 clears the label unless evenForOne is set, while 2 is shown either way.
    int amount = 0;
    if (const auto* consumable = item.As<Gifts::ConsumableItem>()) {
        amount = withMultiplier ? consumable->Amount() : consumable->amount;
    } else if (const auto* token = item.As<Gifts::InGameEventItem>()) {
        amount = token->amount;
    } else {
        return;
    }
    text.SetText(evenForOne || amount >= 2 ? item.AmountString() : "");
}

// An item of another class leaves the icon's present sprite in place.
void SetIcon(Image& icon, const Gifts::IGiftItem& item) {
    if (item.As<Gifts::ConsumableItem>() || item.As<Gifts::InGameEventItem>()) {
        icon.SetSprite(item.GetIconSprite(false, false));
    }
}

} // namespace

// These references may be left unset, so each use of them in this class tests for null first.
// References that subclasses use without a test are declared with fields.Required instead.
void TimeBasedOfferItemUI::Describe(Fields& fields) {
    fields("timeBasedOfferItemInfo", timeBasedOfferItemInfo);
    fields("purchaseButton", purchaseButton);
    fields("purchaseButtonContent", purchaseButtonContent);
    fields("timeIndicator", timeIndicator);
    fields("timerText", timerText);
    fields("lockCover", lockCover);
    fields("lockText", lockText);
    fields("notificationObject", notificationObject);
    fields("notificationTypeToPush", notificationTypeToPush);
}

// The level being played is the last submitted one plus one. With a required level of 45, a stored
// 43 gives 44 and stays locked, while 44 gives 45 and unlocks. A new profile counts as level 1, so
// a requirement of 0 does not lock it.
bool TimeBasedOfferItemUI::IsLocked() const {
    // A damaged profile may hold any number: count in a wider type.
    return std::int64_t{QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel, 0)} + 1 < RequiredLevel();
}

// An active node is not enough to count as seen: the store panel must be active too, and the store
// must be either open by itself or the menu's selected tab. TryToFixExpiry relies on this, since a
// wrong yes would start an offer's last day unseen.
bool TimeBasedOfferItemUI::IsRendering() const {
    const Ref<StoreController>& store = StoreController::Instance();
    if (!node->IsActiveInHierarchy() || !store || !store->storePanel || !store->storePanel->IsActiveInHierarchy()) {
        return false;
    }
    // As the menu's tab, the page stays in place beside the others while another tab shows.
    const Ref<GameManager>& game = GameManager::Instance();
    const Ref<MenuController> menu = game ? game->menuController : nullptr;
    return store->isStoreOpen || (menu && menu->menuUIController->activeTabType == MenuTabType::Store);
}

bool TimeBasedOfferItemUI::TryToVerifySystemTime(std::optional<DateTime>& now) const {
    if (!timeBasedOfferItemInfo) {
        // Clears the caller's value, so that a time from an earlier check cannot be taken for a
        // verified one.
        now.reset();
        return false;
    }
    return timeBasedOfferItemInfo->TryToVerifySystemTime(now);
}

void TimeBasedOfferItemUI::SetActive(bool isActive) {
    node->SetActive(isActive);
}

void TimeBasedOfferItemUI::SetTimerActive(bool isActive) {
    if (timeIndicator) {
        timeIndicator->SetActive(isActive);
    }
}

// Changes whether the button reacts and whether its content shows, but not whether its node is
// active; that belongs to SetLocked. The two states can therefore be set independently.
void TimeBasedOfferItemUI::SetPurchaseButtonActive(bool isActive) {
    if (purchaseButton) {
        purchaseButton->SetInteractable(isActive);
    }
    if (purchaseButtonContent) {
        purchaseButtonContent->SetActive(isActive);
    }
}

// Also serves to set the same offer again. The info must not be null, because its timer events are
// subscribed to without a test.
void TimeBasedOfferItemUI::SetOffer(std::shared_ptr<TimeBasedOfferItemInfo> info) {
    if (timeBasedOfferItemInfo) {
        timeBasedOfferItemInfo->OnTimerStateChanged.Unsubscribe(this);
        timeBasedOfferItemInfo->OnRemainingSecondsChanged.Unsubscribe(this);
        // Setting the same offer again must keep its timer running; only an offer that is being
        // replaced loses it.
        if (timeBasedOfferItemInfo != info) {
            timeBasedOfferItemInfo->RemoveActiveTimer();
        }
    }
    // The move empties the parameter, so everything below has to go through the member. The
    // comparison with the old offer has to come before this.
    timeBasedOfferItemInfo = std::move(info);
    if (purchaseButton) {
        purchaseButton->SetOnClick(this, [this] { OnClickButton(); });
    }
    CheckState();
    WriteTimerText();
    // Dropping any earlier subscription first keeps a single listener however often offers are
    // set. An unlocked tile has no need to hear of finished levels.
    LevelSignals::OnLevelFinished.Unsubscribe(this);
    if (IsLocked()) {
        LevelSignals::OnLevelFinished.Subscribe(this, [this](bool succeeded) { OnLevelFinished(succeeded); });
    }
    timeBasedOfferItemInfo->OnTimerStateChanged.Subscribe(this, [this] { CheckState(); });
    timeBasedOfferItemInfo->OnRemainingSecondsChanged.Subscribe(this, [this] { WriteTimerText(); });
}

void TimeBasedOfferItemUI::WriteTimerText() {
    if (timerText && timeBasedOfferItemInfo) {
        timerText->SetText(Extensions::GetTimeBasedStr(timeBasedOfferItemInfo->RemainingSeconds, true, false));
    }
}

void TimeBasedOfferItemUI::CheckState() {
    if (!timeBasedOfferItemInfo) {
        return;
    }
    std::optional<DateTime> now;
    // Without a verified time an expired offer is not replaced; the code falls through and draws
    // it as it stands. On replacement it returns at once, as the rest would work on an offer
    // already handed over.
    if (timeBasedOfferItemInfo->IsExpired() && TryToVerifySystemTime(now)) {
        // The next offer is claimable at once: its day began at the last local midnight.
        StoreController::Instance()->SetNextOffer(this, now->AddDays(-1));
        return;
    }
    SetUI();
    if (IsRendering()) {
        TryToFixExpiry();
    }
}

// Does nothing for an offer already seen, locked or still counting down, so the expiry is not
// pushed back at each look. The time is verified last, and thus only when the date is really about
// to be set. This matters because the method runs repeatedly while the tile is enabled.
void TimeBasedOfferItemUI::TryToFixExpiry() {
    std::optional<DateTime> now;
    if (!timeBasedOfferItemInfo || timeBasedOfferItemInfo->IsSeen() || IsLocked() || IsTimerActive() ||
        !TryToVerifySystemTime(now)) {
        return;
    }
    timeBasedOfferItemInfo->SetExpireDate(*now);
    Log::Error("{}>> Expire Date: {}", node->Name(), timeBasedOfferItemInfo->expireDate->ToIsoString());
}

void TimeBasedOfferItemUI::SetUI() {
    SetLocked(IsLocked());
}

void TimeBasedOfferItemUI::SetLocked(bool isLocked) {
    if (lockCover) {
        lockCover->SetActive(isLocked);
    }
    if (purchaseButton) {
        // Hides the whole button node under the cover, whatever SetPurchaseButtonActive has chosen
        // for it.
        purchaseButton->node->SetActive(!isLocked);
    }
    if (isLocked && lockText) {
        // The phrase holds a * where the level goes: for a required level of 45, the * becomes 45.
        lockText->SetText(Strings::Replace(Phrases::Get("ReachLevel"), "*", std::to_string(RequiredLevel())));
    }
}

// A lost level, or a win that still leaves the tile locked, keeps the subscription alive. The win
// that unlocks it ends the subscription and redraws the tile.
void TimeBasedOfferItemUI::OnLevelFinished(bool succeeded) {
    if (succeeded && !IsLocked()) {
        LevelSignals::OnLevelFinished.Unsubscribe(this);
        CheckState();
    }
}

void TimeBasedOfferItemUI::OnEnable() {
    // The store's list switches tiles off while they are far from view; the first sight of a claimable offer starts
    // its last day.
    if (const Ref<TimeController>& time = TimeController::Instance(); time && !sightCheck) {
        sightCheck = time->RegisterListener(this, [this](float) {
            if (IsRendering()) {
                TryToFixExpiry();
            }
        });
    }
    // Looks once right away too, rather than waiting for the listener's first call.
    if (IsRendering()) {
        TryToFixExpiry();
    }
}

void TimeBasedOfferItemUI::OnDisable() {
    if (const Ref<TimeController>& time = TimeController::Instance(); time && sightCheck) {
        time->RemoveListener(*sightCheck);
    }
    // Cleared even when the time controller is already gone; otherwise the next OnEnable would
    // take the old handle for a live listener and register none.
    sightCheck.reset();
}

void TimeBasedOfferItemUI::OnDestroy() {
    Badges::RemoveFromNotificationCenter(this);
    if (timeBasedOfferItemInfo) {
        timeBasedOfferItemInfo->OnTimerStateChanged.Unsubscribe(this);
        timeBasedOfferItemInfo->OnRemainingSecondsChanged.Unsubscribe(this);
    }
}

void TimeBasedOfferItemUI::SetNotificationObjectState(bool isActive) {
    // Callers repeat the same state on many redraws. Stopping here keeps the store tab's
    // notification from becoming unseen again each time; only a badge that newly lights up does
    // that.
    if (!notificationObject || notificationObject->IsActive() == isActive) {
        return;
    }
    notificationObject->SetState(isActive, NotificationTemplateType::Warning);
    if (isActive && StoreController::Instance()) {
        StoreController::Instance()->isStoreTabNotificationSeen = false;
    }
}

// The copy starts at the position of the given node, then rises by FLY_UP and fades within half a
// second. The tile's own icon is not moved.
void TimeBasedOfferItemUI::FlyUp(const std::shared_ptr<Gifts::IGiftItem>& item, const Ref<Node>& from,
                                 Ref<Node> parent) {
    const Ref<CurrencyObject> copy = CurrencyObjectController::Instance()->GetCurrencyObject(
        FLYING_TEMPLATE, item, {.parent = parent, .rectSize = 250});
    copy->node->SetPosition(from->Position());
    GiftSystem::Instance()->MoveUpCurrencyObjectAndFadeOut(copy, FLY_UP, FLY_UP_SECONDS);
}

void PurchasableByCoinOfferItemUI::Describe(Fields& fields) {
    TimeBasedOfferItemUI::Describe(fields);
    fields.Required("offerIcon", offerIcon);
    fields.Required("offerAmountText", offerAmountText);
    fields.Required("costText", costText);
    fields("costIcon", costIcon);
}

PurchasableByCoinOfferItemInfo* PurchasableByCoinOfferItemUI::Offer() const {
    // Yields null both when there is no offer and when the offer is of another kind, so callers
    // must test the result. The pointer is not owning and is good only while the tile holds that
    // offer.
    return dynamic_cast<PurchasableByCoinOfferItemInfo*>(timeBasedOfferItemInfo.get());
}

void PurchasableByCoinOfferItemUI::SetOffer(std::shared_ptr<TimeBasedOfferItemInfo> info) {
    TimeBasedOfferItemUI::SetOffer(std::move(info));
    // The base method reaches SetUI through CheckState, but not when the offer has expired. This
    // call draws the tile in that case as well.
    SetUI();
}

void PurchasableByCoinOfferItemUI::SetUI() {
    SetOfferUI();
    SetTimerActive(IsTimerActive());
    SetPurchaseButtonActive(!IsTimerActive());
    Badges::PushNotification(this);
    // Comes after SetOfferUI has filled in the amount, and settles whether the amount and the
    // button are visible at all.
    SetLocked(IsLocked());
}

void PurchasableByCoinOfferItemUI::SetOfferUI() {
    if (const PurchasableByCoinOfferItemInfo* offer = Offer()) {
        if (const auto item = offer->OfferedItem()) {
            SetIcon(*offerIcon, *item);
            SetAmountText(*offerAmountText, *item, true, false);
        }
    }
    SetCostText();
}

void PurchasableByCoinOfferItemUI::SetCostText() {
    // A missing offer counts as cost 0, which reads as free and hides the coin icon. A cost of 50
    // shows "50" with the icon.
    const int cost = Offer() ? Offer()->cost : 0;
    costText->SetText(cost < 1 ? Phrases::Get("Free") : std::to_string(cost));
    if (costIcon) {
        costIcon->SetActive(cost > 0);
    }
}

void PurchasableByCoinOfferItemUI::SetLocked(bool isLocked) {
    if (isLocked) {
        offerAmountText->node->SetActive(false);
    } else {
        offerAmountText->node->SetActive(true);
    }
    TimeBasedOfferItemUI::SetLocked(isLocked);
}

// The order matters: the time is verified before any gold is taken, and the gold is taken before
// the item is granted. If the gold does not suffice, the player is led to the gold section and the
// offer stays as it was.
void PurchasableByCoinOfferItemUI::OnClickButton() {
    std::optional<DateTime> now;
    PurchasableByCoinOfferItemInfo* offer = Offer();
    if (!offer || !TryToVerifySystemTime(now)) {
        WarnCheckConnection();
        return;
    }
    // Held in a local variable, because the item is still needed for the grant and the flying copy
    // after the payment.
    const auto item = offer->OfferedItem();
    if (!CurrencySystem::Instance()->TryToSpendGold(offer->cost, CurrencyChangeSource::PurchasableByCoinOfferItemUI)) {
        const Ref<StoreController>& store = StoreController::Instance();
        store->FocusOnSection(store->GetSection<HardCurrencySection>(), true);
        return;
    }
    QZPlayerPrefs::Increase(PlayerprefKeys::amountOfGoldSpent, offer->cost);
    if (item) {
        GameEconomy::Instance()->CollectItem(item, CurrencyChangeSource::PurchasableByCoinOfferItemUI, true, false);
        FlyUp(item, offerIcon->node, nullptr);
    }
    EventLogger::LogPurchaseWithCoin("TimeBasedOffer");
    // Comes after the last use of the offer pointer, since the store may replace the offer here.
    // The verified time is passed unchanged, while CheckState passes a day earlier to make the
    // next offer claimable at once.
    StoreController::Instance()->SetNextOffer(this, *now);
    EventLogger::LogClickedTimeBasedOffer("PurchasableByCoinOffer");
}

void FreeCoinOfferItemUI::HandleNotification() {
    if (notificationObject) {
        SetNotificationObjectState(!IsTimerActive() && !IsLocked());
    }
}

// Leaves the icon as it was set up, and shows the amount even for a single item, unlike the tile
// that costs gold.
void FreeCoinOfferItemUI::SetOfferUI() {
    if (const PurchasableByCoinOfferItemInfo* offer = Offer()) {
        if (const auto item = offer->OfferedItem()) {
            SetAmountText(*offerAmountText, *item, true, true);
        }
    }
    SetCostText();
}

// No gold is involved, so a verified time is the one condition for the claim.
void FreeCoinOfferItemUI::OnClickButton() {
    std::optional<DateTime> now;
    PurchasableByCoinOfferItemInfo* offer = Offer();
    if (!offer || !TryToVerifySystemTime(now)) {
        WarnCheckConnection();
        return;
    }
    if (const auto item = offer->OfferedItem()) {
        GameEconomy::Instance()->CollectItem(item, CurrencyChangeSource::FreeCoinOfferItemUI, true, false);
        FlyUp(item, offerIcon->node, nullptr);
    }
    StoreController::Instance()->SetNextOffer(this, *now);
    EventLogger::LogClickedTimeBasedOffer("FreeCoinOffer");
}

void RewardedAdOfferItemUI::Describe(Fields& fields) {
    TimeBasedOfferItemUI::Describe(fields);
    fields("rewardedAdButton", rewardedAdButton);
    fields.Required("offerIcon", offerIcon);
    fields.Required("offerAmountText", offerAmountText);
}

RewardedAdOfferItemInfo* RewardedAdOfferItemUI::Offer() const {
    return dynamic_cast<RewardedAdOfferItemInfo*>(timeBasedOfferItemInfo.get());
}

bool RewardedAdOfferItemUI::IsRewardedAdReady() {
    const Ref<BaseAdManager>& ads = BaseAdManager::Instance();
    return ads && ads->CanShowRewardedAd();
}

// While ads are missing, not initialized or inactive, the fixed minimum applies. Otherwise the
// remote level can raise it but not lower it: a remote 60 gives 60, a remote 30 still gives 45.
int RewardedAdOfferItemUI::RequiredLevel() const {
    const Ref<BaseAdManager>& ads = BaseAdManager::Instance();
    if (!ads || !ads->isInitialized || !ads->IsAdsActive()) {
        return MIN_REQUIRED_LEVEL;
    }
    return std::max(MIN_REQUIRED_LEVEL, ads->RemoteArgs().rewardedAdFirstLevel);
}

bool RewardedAdOfferItemUI::IsReadyToCollect() const {
    return TimeBasedOfferItemUI::IsReadyToCollect() && IsRewardedAdReady();
}

void RewardedAdOfferItemUI::HandleNotification() {
    if (notificationObject) {
        // The badge needs a video that can be shown as well, so that it does not call the player
        // to a tile that would only answer with a warning.
        SetNotificationObjectState(!IsTimerActive() && !IsLocked() && IsRewardedAdReady());
    }
}

void RewardedAdOfferItemUI::SetOffer(std::shared_ptr<TimeBasedOfferItemInfo> info) {
    TimeBasedOfferItemUI::SetOffer(std::move(info));
    // Listens for ads only when no video can be shown yet. Unsubscribing first avoids a double
    // subscription when offers follow one another.
    if (!IsRewardedAdReady() && BaseAdManager::Instance()) {
        BaseAdManager::Instance()->onRewardedAdStateChanged.Unsubscribe(this);
        BaseAdManager::Instance()->onRewardedAdStateChanged.Subscribe(this, [this] { OnRewardedAdStateChanged(); });
    }
    SetUI();
}

void RewardedAdOfferItemUI::OnRewardedAdStateChanged() {
    if (BaseAdManager::Instance()->IsRewardedReady()) {
        // Redraws the tile and pushes its notification now that a video has arrived. The
        // subscription then ends, until a later SetOffer finds no video again.
        CheckState();
        BaseAdManager::Instance()->onRewardedAdStateChanged.Unsubscribe(this);
    }
}

void RewardedAdOfferItemUI::SetUI() {
    SetOfferUI();
    SetTimerActive(IsTimerActive());
    // The button stays tappable when no video is ready; OnClickButton answers that case with a
    // message.
    SetPurchaseButtonActive(!IsTimerActive());
    Badges::PushNotification(this);
    SetLocked(IsLocked());
}

void RewardedAdOfferItemUI::SetOfferUI() {
    if (const RewardedAdOfferItemInfo* offer = Offer()) {
        if (const auto item = offer->OfferedItem()) {
            SetIcon(*offerIcon, *item);
            // Judges by the plain amount without the multiplier, the same figure that is logged
            // once the video is done.
            SetAmountText(*offerAmountText, *item, false, false);
        }
    }
}

void RewardedAdOfferItemUI::SetLocked(bool isLocked) {
    offerAmountText->node->SetActive(!isLocked);
    TimeBasedOfferItemUI::SetLocked(isLocked);
}

void RewardedAdOfferItemUI::SetRewardedAdButtonState() {
    // A locked or waiting tile returns before the flag is set, so it does not use up the visit's
    // one report. OnStoreClosed clears the flag for the next visit.
    if (isSetRewardedAdButtonState || IsLocked() || IsTimerActive()) {
        return;
    }
    isSetRewardedAdButtonState = true;
    SetRewardedAdButtonState(node->IsActiveInHierarchy(), RewardedAdType::StoreRewardedAdOffer, false);
}

void RewardedAdOfferItemUI::OnClickButton() {
    std::optional<DateTime> now;
    if (!Offer() || !TryToVerifySystemTime(now)) {
        WarnCheckConnection();
        return;
    }
    if (!IsRewardedAdReady()) {
        WarningMessageText::Warning(Phrases::Get("RewardedAd/NotLoaded"));
        return;
    }
    // Copied by value, because the callback may run after this method has returned. The day of the
    // tap is what counts: a tap at 23:59 with a video ending at 00:01 still passes 23:59 to
    // SetNextOffer.
    const DateTime verified = *now;
    BaseAdManager::Instance()->ShowRewardedVideo(RewardedAdType::StoreRewardedAdOffer, [this, verified] {
        // The offer is looked up again rather than captured, as the tile may hold another one by
        // now. Without an item nothing is granted, yet the next offer is still requested and the
        // ad's date recorded.
        if (const auto item = Offer() ? Offer()->OfferedItem() : nullptr) {
            GameEconomy::Instance()->CollectItem(item, CurrencyChangeSource::RewardedAdOfferItemUI, true, false);
            if (const auto* consumable = item->As<Gifts::ConsumableItem>()) {
                EventLogger::LogRewardedAdCompleted(
                    RewardedAdType::StoreRewardedAdOffer,
                    std::vector{
                        RewardedAdRewardInfo{consumable->giftType, consumable->amountType, consumable->amount}});
            }
            FlyUp(item, offerIcon->node, StoreController::Instance()->node);
        }
        StoreController::Instance()->SetNextOffer(this, verified);
        BaseAdManager::Instance()->AddRewardedAdDate(RewardedAdType::StoreRewardedAdOffer);
        EventLogger::LogClickedTimeBasedOffer("RewardedAdOffer");
    });
}
