/*
 * Runs the timers of the daily offers and picks the catalog entry that comes next. InitializeTimer
 * or ActivateTimer registers a record for ticks, which count RemainingSeconds down to the offer
 * date and afterwards watch for the expiry that SetExpireDate has stored. A countdown that runs
 * out on ticks holds at 1 second until the server's time is synced. Picks from the lists move
 * rotation indices kept in StoreData, so the rotation continues from one call to the next.
 */
#include "game/shop/daily_offers/time_based_offers.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "game/daily/spin/daily_spin_controller.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/foundation/extensions/collections.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/store/store_data.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(TimeBasedOfferItemInfo);
REGISTER_TYPE(PurchasableByCoinOfferItemInfo);
REGISTER_TYPE(RewardedAdOfferItemInfo);
REGISTER_TYPE(DailySpinItemInfo);
REGISTER_TYPE(TimeBasedOffersCatalog);

namespace {

// Includes the TimeController, which ServerNow dereferences without a test of its own, so a true
// result makes that call valid.
bool IsTimeSynced() {
    return ZubZorphServices::Instance() && ZubZorphServices::TimeService().IsSynced() && TimeController::Instance();
}

DateTime ServerNow() {
    return TimeController::Instance()->CurrentTime().WithKind(DateTimeKind::Utc);
}

/// The local midnight that starts the day of the time, as UTC.
DateTime StartOfLocalDay(DateTime time) {
    // The day is the player's, not the UTC one. At UTC+2, 23:30 UTC on the 4th is 01:30 on the
    // 5th, so the result is 22:00 UTC on the 4th.
    return time.WithKind(DateTimeKind::Utc).ToLocalTime().Date().ToUniversalTime().WithKind(DateTimeKind::Utc);
}

std::shared_ptr<Gifts::IGiftItem> FirstItemOf(const std::shared_ptr<Gifts::Gift>& gift) {
    if (!gift) {
        return nullptr;
    }
    const Gifts::GiftItems items = gift->CurrencyObjectItems();
    return items.empty() ? nullptr : items.front();
}

/// A new record with the entry's stored members and none of its timer.
template <class Info>
std::shared_ptr<Info> CopyOf(const Info& entry) {
    auto copy = std::make_shared<Info>();
    // The JSON round trip carries what Describe lists. A member left out there, such as
    // RemainingSeconds, starts at its default in the copy.
    Json::Populate(Json::Write(entry), *copy);
    return copy;
}

/// Walks the list from the stored index, in an order shuffled anew for each round after the first, to the first
/// entry whose item can be had now and is not of a kind that the other list's current offers give. Every entry
/// tried moves the index on. When none is acceptable it stops after a few rounds with the last one tried.
template <class Info>
std::shared_ptr<Info> PickFrom(const std::vector<std::shared_ptr<Info>>& entries, int& index,
                               const std::vector<StoreData::Info>& others) {
    const int count = static_cast<int>(entries.size());
    if (count == 0) {
        return nullptr;
    }
    std::vector<std::shared_ptr<Info>> order = entries;
    // The index is never wrapped, so it holds both round and position: with 4 entries, 9 means
    // round 2, position 1. Round 0 keeps the catalog order.
    int round = index / count;
    if (round >= 1) {
        Extensions::Shuffle(order, round);
    }
    std::shared_ptr<Info> candidate;
    // With 4 entries this makes at most 8 tries. The list is not empty here, so at least one try
    // runs and candidate is set for the copy below.
    for (int tried = 0; tried < TimeBasedOffersCatalog::MOST_ROUNDS_TRIED * count; ++tried) {
        if (const int now = index / count; now != round) {
            round = now;
            Extensions::Shuffle(order, round);
        }
        candidate = order[index % count];
        ++index;
        const auto item = candidate->OfferedItem();
        const bool isTaken = std::ranges::any_of(others, [&item](const StoreData::Info& other) {
            // An empty slot in the other list gives a null item, which matches nothing and so
            // blocks no entry.
            const auto otherItem = other ? other->OfferedItem() : nullptr;
            return TimeBasedOffersCatalog::IsSameItemType(item.get(), otherItem.get());
        });
        if (item && Extensions::IsAvailable(item) && !isTaken) {
            break;
        }
    }
    return CopyOf(*candidate);
}

} // namespace

void TimeBasedOfferItemInfo::Describe(Fields& fields) {
    fields("zoneID", zoneID);
    fields("offerDate", offerDate);
    fields("expireDate", expireDate);
}

void TimeBasedOfferItemInfo::InitializeTimer(bool checkElapsedTime) {
    // Without an offer date this stays 0, so the timer counts as finished from the start.
    double seconds = 0;
    if (const std::optional<DateTime> date = OfferDate()) {
        seconds = std::max(1.0, (*date - Clock::UtcNow()).TotalSeconds());
    }
    // Measured from the date, the time left already leaves out the time away: the catch-up must not take it off a
    // second time. It still looks at once whether the offer lapsed meanwhile.
    StartTimer(seconds, false);
    const Ref<TimeController>& time = TimeController::Instance();
    if (checkElapsedTime && time && time->ElapsedTimeSinceLastSession() > 0) {
        Tick(0);
    }
}

void TimeBasedOfferItemInfo::ActivateTimer(DateTime newOfferDate) {
    RemoveActiveTimer();
    SetOfferDate(newOfferDate);
    const DateTime now = IsTimeSynced() ? ServerNow() : Clock::UtcNow();
    // Whole seconds only. A date already past gives 0 or less, so the timer is inactive at once,
    // whereas InitializeTimer would hold it at 1.
    StartTimer(std::trunc((newOfferDate - now).TotalSeconds()), false);
}

void TimeBasedOfferItemInfo::StartTimer(double seconds, bool checkElapsedTime) {
    // Detaches first, so that restarting a running timer does not register the same callbacks
    // twice.
    RemoveActiveTimer();
    RemainingSeconds = seconds;
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::TimeService().OnSyncModeChanged.Subscribe(
            this, &TimeBasedOfferItemInfo::OnTimeServiceSyncModeChanged);
    }
    if (const Ref<TimeController>& time = TimeController::Instance()) {
        time->RegisterListener(this, &TimeBasedOfferItemInfo::Tick, checkElapsedTime);
    }
    OnTimerStateChanged();
}

// Only detaches the callbacks. RemainingSeconds keeps its value, so IsTimerActive can still be
// true afterwards.
void TimeBasedOfferItemInfo::RemoveActiveTimer() {
    if (const Ref<TimeController>& time = TimeController::Instance()) {
        time->RemoveListener(this, &TimeBasedOfferItemInfo::Tick);
    }
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::TimeService().OnSyncModeChanged.Unsubscribe(
            this, &TimeBasedOfferItemInfo::OnTimeServiceSyncModeChanged);
    }
}

// With 10 left, 3 elapsed gives 7; with 1.5 left, 1 elapsed gives 0.5, raised to 1. Once nothing
// is left the server decides: a date still 20 seconds away sets the timer back to 20, one passed 5
// seconds ago gives -5 and ends it.
double TimeBasedOfferItemInfo::NextRemainingSeconds(double elapsed) {
    const double left = RemainingSeconds - elapsed;
    if (left > 0) {
        return std::max(left, 1.0);
    }
    // The device's ticks alone never end a timer: only the server's clock can say that the date has passed.
    const std::optional<DateTime> date = OfferDate();
    return IsTimeSynced() && date ? (*date - ServerNow()).TotalSeconds() : 1;
}

// Works in two phases. Above 0 it counts down, and signals when the countdown ends. It then stays
// registered just to notice the expiry. An expired offer is signalled and detached in either
// phase, even if its countdown had not finished.
void TimeBasedOfferItemInfo::Tick(float seconds) {
    if (RemainingSeconds > 0) {
        RemainingSeconds = NextRemainingSeconds(seconds);
        OnRemainingSecondsChanged();
        if (!IsExpired()) {
            if (RemainingSeconds <= 0) {
                OnTimerStateChanged();
            }
            return;
        }
    } else if (!IsExpired()) {
        return;
    }
    OnTimerStateChanged();
    RemoveActiveTimer();
}

void TimeBasedOfferItemInfo::OnTimeServiceSyncModeChanged(SyncMode syncMode) {
    if (syncMode != SyncMode::Success) {
        return;
    }
    if (const std::optional<DateTime> date = OfferDate(); date && RemainingSeconds > 0) {
        // Measures the countdown afresh by the server's clock. A passed date is raised to 1, which
        // Tick(0) leaves alone; a later tick of at least a second then ends the timer and signals
        // it.
        RemainingSeconds = std::max(1.0, std::trunc((*date - ServerNow()).TotalSeconds()));
    }
    // Also serves an offer whose countdown is over: its expiry can be judged now that the time is
    // known.
    Tick(0);
}

// Without an expiry or a synced clock the answer is false, so an offer does not lapse on the
// device's word. The exact moment of expiry already counts as expired.
bool TimeBasedOfferItemInfo::IsExpired() const {
    return expireDate && IsTimeSynced() && (*expireDate - ServerNow()).TotalSeconds() <= 0;
}

bool TimeBasedOfferItemInfo::TryToVerifySystemTime(std::optional<DateTime>& now) {
    if (!OfferDate()) {
        now = Clock::UtcNow();
        return true;
    }
    now = IsTimeSynced() ? std::optional(ServerNow()) : std::nullopt;
    return now.has_value();
}

// Seen at 18:00 local time on the 4th, an offer lapses at the midnight that starts the 5th. If its
// offer date were 10:00 on the 5th, that midnight would come too early, and the expiry becomes
// 10:00 on the 6th.
void TimeBasedOfferItemInfo::SetExpireDate(DateTime seenDate) {
    DateTime expiry = StartOfLocalDay(seenDate).AddDays(1);
    if (const std::optional<DateTime> date = OfferDate(); date && expiry <= *date) {
        expiry = date->AddDays(1);
    }
    expireDate = expiry;
}

void PurchasableByCoinOfferItemInfo::Describe(Fields& fields) {
    TimeBasedOfferItemInfo::Describe(fields);
    fields("cost", cost);
    fields("gift", gift);
}

std::shared_ptr<Gifts::IGiftItem> PurchasableByCoinOfferItemInfo::OfferedItem() const {
    return FirstItemOf(gift);
}

void RewardedAdOfferItemInfo::Describe(Fields& fields) {
    TimeBasedOfferItemInfo::Describe(fields);
    fields("gift", gift);
}

std::shared_ptr<Gifts::IGiftItem> RewardedAdOfferItemInfo::OfferedItem() const {
    return FirstItemOf(gift);
}

// This getter can change the record, and the base class's timer code reads the date through it. A
// free spin at 15:00 local time on the 4th moves the date to the midnight that starts the 5th. The
// date only moves forward: a stored one that is equal or later stays, with its expiry. Clearing
// the expiry makes the offer unseen again.
std::optional<DateTime> DailySpinItemInfo::OfferDate() {
    if (!DailySpinController::Instance()) {
        return offerDate;
    }
    const std::optional<DateTime> last = DailySpinController::SpinDatas().LastFreeSpinDate();
    if (!last) {
        return offerDate;
    }
    const DateTime next = StartOfLocalDay(*last).AddDays(1);
    if (offerDate && next <= *offerDate) {
        return offerDate;
    }
    offerDate = next;
    expireDate.reset();
    return next;
}

void TimeBasedOffersCatalog::Describe(Fields& fields) {
    fields("freeCoinOfferItemInfos", freeCoinOfferItemInfos);
    fields("purchasableByCoinOfferItemInfos", purchasableByCoinOfferItemInfos);
    fields("rewardedAdOfferItemInfos", rewardedAdOfferItemInfos);
    fields("dailySpinItemInfo", dailySpinItemInfo);
}

std::shared_ptr<PurchasableByCoinOfferItemInfo> TimeBasedOffersCatalog::GetFreeCoinOffer(StoreData* storeData) {
    if (freeCoinOfferItemInfos.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(freeCoinOfferItemInfos.size());
    // The index is raised before use, so a stored 0 picks entry 1, and with 3 entries a stored 2
    // wraps to entry 0. Without store data the first entry is given and no index moves.
    const int index = storeData ? ++storeData->freeCoinOfferIndex % count : 0;
    return CopyOf(*freeCoinOfferItemInfos[index]);
}

std::shared_ptr<PurchasableByCoinOfferItemInfo>
TimeBasedOffersCatalog::GetPurchasableByCoinOffer(StoreData& storeData) {
    // Passing the other tile's current offers keeps the two from giving the same kind of item
    // while another choice exists. GetRewardedAdOffer does the reverse.
    return PickFrom(purchasableByCoinOfferItemInfos, storeData.purchasableByCoinOfferIndex,
                    storeData.rewardedAdOfferItemInfos);
}

std::shared_ptr<RewardedAdOfferItemInfo> TimeBasedOffersCatalog::GetRewardedAdOffer(StoreData& storeData) {
    return PickFrom(rewardedAdOfferItemInfos, storeData.rewardedAdOfferIndex,
                    storeData.purchasableByCoinOfferItemInfos);
}

std::shared_ptr<DailySpinItemInfo> TimeBasedOffersCatalog::GetDailySpinItemInfo() {
    // Falls back to a blank record, so the result is not null even without a catalog entry.
    return dailySpinItemInfo ? CopyOf(*dailySpinItemInfo) : std::make_shared<DailySpinItemInfo>();
}

// Null when the kind's list is empty, so callers must test the result.
std::shared_ptr<TimeBasedOfferItemInfo> TimeBasedOffersCatalog::GetNextOffer(TimeBasedOfferKind kind,
                                                                             StoreData& storeData) {
    switch (kind) {
    case TimeBasedOfferKind::FreeCoin:
        return GetFreeCoinOffer(&storeData);
    case TimeBasedOfferKind::PurchasableByCoin:
        return GetPurchasableByCoinOffer(storeData);
    case TimeBasedOfferKind::RewardedAd:
        return GetRewardedAdOffer(storeData);
    case TimeBasedOfferKind::DailySpin:
        return GetDailySpinItemInfo();
    }
    return nullptr;
}

// Compares kinds, not amounts: two consumables with equal giftType match whatever their size. The
// typeid test comes first so that item2 is sure to convert to the type found for item1. Null
// items, and classes other than these two, match nothing.
bool TimeBasedOffersCatalog::IsSameItemType(const Gifts::IGiftItem* item1, const Gifts::IGiftItem* item2) {
    if (!item1 || !item2 || typeid(*item1) != typeid(*item2)) {
        return false;
    }
    if (const auto* consumable = item1->As<Gifts::ConsumableItem>()) {
        return consumable->giftType == item2->As<Gifts::ConsumableItem>()->giftType;
    }
    if (const auto* token = item1->As<Gifts::InGameEventItem>()) {
        return token->eventType == item2->As<Gifts::InGameEventItem>()->eventType;
    }
    return false;
}
