/*
 * Keeps the lives a player has received in lifeData.userLifeInfos and moves them from waiting
 * (Active) to Used until they are removed. TryToAddUserLifeInfos takes new entries in; the two
 * consume methods mark entries Used and let GrantReceivedLives turn them into real lives.
 * ConsumeUserLivesOnBackend then reports the used entries, which leave the list once that call
 * succeeds. The rest decides when the daily timed gift and the free lives of fixed UTC hours are
 * due.
 */
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "game/economy/game_economy.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/user_data_service.h"
#include "game/server/services/user_life_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/time_controller.h"

using Gifts::ConsumableItem;
using Gifts::ConsumableItemType;
using namespace ZubZorphAPI::Models;

namespace {

// Inclusive: a player whose last submitted level is 99 can still get the gift, at 100 no longer.
constexpr int LAST_LEVEL_WITH_DAILY_GIFT = 99;
constexpr int DAYS_WITH_DAILY_GIFT = 7;
constexpr int SILENT_GIFT_SECONDS = 1000;
constexpr int FIRST_LEVEL_WITH_FREE_LIVES = 20;

bool IsWaiting(const UserLifeInfo& info) {
    return info.status == LifeStatus::Active;
}

// Looks at the id alone, whatever the status. A life that is Used but not yet reported therefore
// still counts as held, and is not added a second time when it arrives again.
bool HasLifeWithId(const LifeSystem::UserLifeInfos& infos, int userLifeId) {
    return std::ranges::find(infos, userLifeId, &UserLifeInfo::userLifeId) != infos.end();
}

} // namespace

int LifeSystem::ConsumableUserLifeCount() const {
    return static_cast<int>(std::ranges::count_if(lifeData.userLifeInfos, IsWaiting));
}

// With validateLives, infos is taken as the full list: waiting team lives that it lacks are
// dropped first. Pass false for a partial list, or those team lives are lost. Free lives skip the
// id check and are appended as they come.
void LifeSystem::TryToAddUserLifeInfos(const UserLifeInfos& infos, bool validateLives) {
    UserLifeInfos& held = lifeData.userLifeInfos;
    const auto isWithdrawn = [&](const UserLifeInfo& info) {
        return IsWaiting(info) && info.lifeSource == LifeSource::Team && !HasLifeWithId(infos, info.userLifeId);
    };
    const bool isAnyWithdrawn = validateLives && std::erase_if(held, isWithdrawn) > 0;

    // Counted after the withdrawal, so the logged change covers the added lives and not the
    // dropped ones.
    const int waitingBefore = ConsumableUserLifeCount();
    const std::size_t heldBefore = held.size();
    for (const UserLifeInfo& info : infos) {
        if (info.lifeSource == LifeSource::FreeLife || !HasLifeWithId(held, info.userLifeId)) {
            held.push_back(info);
        }
    }
    const bool isAnyAdded = held.size() > heldBefore;
    const int waiting = ConsumableUserLifeCount();
    if (isAnyAdded || isAnyWithdrawn) {
        OnUserLifeInfoCountChanged(waiting);
    }
    if (isAnyAdded) {
        UploadAndCheckRequests();
        EventLogger::LogInventoryLifeChanges(waiting - waitingBefore, waiting);
    }
}

bool LifeSystem::ConsumeUserLifeInfo(int userLifeId) {
    const auto found = std::ranges::find_if(
        lifeData.userLifeInfos, [&](const auto& info) { return IsWaiting(info) && info.userLifeId == userLifeId; });
    if (!IsIncreasable() || found == lifeData.userLifeInfos.end()) {
        return false;
    }
    found->status = LifeStatus::Used;
    found->lifeSpendDate = Clock::UtcNow();
    GrantReceivedLives(1, CurrencyChangeSource::UserLifeInventory);
    return true;
}

// Marks as many waiting lives as there is room for: with 5 waiting and room for 2, the first two
// become Used. The room stays the same during the loop because the lives are granted after it. The
// result tells whether any life was waiting, not whether one was used.
bool LifeSystem::ConsumeUserLifeInfos(CurrencyChangeSource source) {
    const bool isAnyWaiting = ConsumableUserLifeCount() > 0;
    int used = 0;
    for (UserLifeInfo& info : lifeData.userLifeInfos) {
        if (IsWaiting(info) && used < IncreasableLifeCount()) {
            info.status = LifeStatus::Used;
            ++used;
        }
    }
    GrantReceivedLives(used, source);
    return isAnyWaiting;
}

// Callers mark the entries Used before this, so the count that is logged and announced is already
// the new one. With a count of 0 nothing is granted, but listeners are still told and the data is
// still saved.
void LifeSystem::GrantReceivedLives(int count, CurrencyChangeSource source) {
    if (count > 0) {
        GameEconomy::Instance()->CollectItem(ConsumableItem::Counted(ConsumableItemType::Life, count), source);
        EventLogger::LogInventoryLifeChanges(-count, ConsumableUserLifeCount());
    }
    OnUserLifeInfoCountChanged(ConsumableUserLifeCount());
    SaveLifeData();
}

TaskOf<bool> LifeSystem::ConsumeUserLivesOnBackend() {
    // Copies, because lifeData can change while the call is awaited. After a failure the entries
    // stay Used, and the next call sends them again.
    UserLifeInfos used;
    std::vector<ConsumeUserLifeRequest> requests;
    for (const UserLifeInfo& info : lifeData.userLifeInfos) {
        if (info.status == LifeStatus::Used) {
            used.push_back(info);
            requests.push_back({.userLifeId = info.userLifeId, .lifeSpendTime = info.lifeSpendDate});
        }
    }
    if (used.empty()) {
        co_return true;
    }
    const ConsumeUserLifeResult result = co_await ZubZorphServices::UserLifeService().ConsumeUserLife(requests);
    // The system may be gone after the wait, so this is tested before any member is touched.
    if (!result.Success() || !IsAlive()) {
        co_return false;
    }
    RemoveUsedUserLifeInfos(used);
    co_return true;
}

void LifeSystem::RemoveUsedUserLifeInfos(const UserLifeInfos& reported) {
    // A life that was used while the call was under way stays, to be reported with the next.
    std::erase_if(lifeData.userLifeInfos, [&](const UserLifeInfo& info) {
        return info.status == LifeStatus::Used && HasLifeWithId(reported, info.userLifeId);
    });
    ++usedLifeReports;
    UploadAndCheckRequests();
    OnUserLifeInfoCountChanged(ConsumableUserLifeCount());
}

Task LifeSystem::SyncUserLifeInfos() {
    ZubZorphServices::UserLifeService().GetUserLife();
    return ConsumeUserLivesOnBackend();
}

void LifeSystem::SetLastLifeRequestExpireDate(DateTime date) {
    lifeData.lastLifeRequestExpireDate = date;
    SaveLifeData();
    ZubZorphServices::UserLifeService().OnAnyLifeResultUpdated(std::nullopt);
    UploadAndCheckRequests();
}

// Counts elapsed time, not calendar dates: after a gift at 20:00, the next is due at 20:00 the
// following day, not at midnight. A missing first session or last gift does not block the gift.
bool LifeSystem::CheckDailyLifeGift() const {
    if (UserDataController::Instance()->lastSubmittedLevel > LAST_LEVEL_WITH_DAILY_GIFT || IsInfinityTimerActive()) {
        return false;
    }
    const DateTime now = Clock::Now();
    const auto firstSession = QZPlayerPrefs::GetDateTime(PlayerprefKeys::firstSessionTime);
    if (firstSession && (now.ToUniversalTime() - firstSession->ToUniversalTime()).Days() >= DAYS_WITH_DAILY_GIFT) {
        return false;
    }
    const auto lastGift = QZPlayerPrefs::GetDateTime(PlayerprefKeys::lastDailyLifeGiftTime);
    return !lastGift || (now - *lastGift).Days() >= 1;
}

void LifeSystem::NoteDailyLifeGift() {
    QZPlayerPrefs::SetDateTime(PlayerprefKeys::lastDailyLifeGiftTime, Clock::Now());
    ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                       {ZubZorphAPI::Models::UserDataType::PlayerPrefData});
}

// Does not test whether the gift is due; that is up to the caller, through CheckDailyLifeGift. The
// time is noted before the grant.
void LifeSystem::GetDailyLifeGift() {
    NoteDailyLifeGift();
    GameEconomy::Instance()->CollectItem(ConsumableItem::Timed(ConsumableItemType::Life, SILENT_GIFT_SECONDS),
                                         CurrencyChangeSource::DailyLifePanel);
}

// Makes up for the slots passed since the stored time, as far as the inventory has room. Slots
// that found no room are dropped, since the stored time then moves past now. With slots at 8 and
// 12, a stored time of 8:00, now 13:00 and room for one, the life of 8:00 is given, that of 12:00
// is lost, and 8:00 tomorrow is stored.
void LifeSystem::CheckDailyExtraFreeLives() {
    if (UserDataController::Instance()->lastSubmittedLevel < FIRST_LEVEL_WITH_FREE_LIVES) {
        return;
    }
    const DateTime now = TimeController::Instance()->CurrentTime();
    const int room = lifeData.MaxLifeCountLimitInInventory() - ConsumableUserLifeCount();
    UserLifeInfos freeLives;
    DateTime due = lifeData.nextFreeExtraLifeTime.value_or(NextFreeLifeTime(now));
    // The signed size matters: room is negative when more lives wait than the limit allows, and
    // the loop must then not run.
    while (due <= now && std::ssize(freeLives) < room) {
        freeLives.push_back(SlotAtOrAfter(due).GetUserLifeInfo(due));
        due = NextFreeLifeTime(freeLives.back().sendDate);
    }
    lifeData.nextFreeExtraLifeTime = NextFreeLifeTime(now);
    TryToAddUserLifeInfos(freeLives, false);
}

// Needs dailyFreeExtraLives sorted by utcHour and not empty. With slots at 8, 12 and 20, hour 12
// gives slot 12, hour 13 gives 20, and hour 21 falls back to the last, 20.
const DailyFreeLife& LifeSystem::SlotAtOrAfter(DateTime date) const {
    const auto found = std::ranges::lower_bound(dailyFreeExtraLives, date.Hour(), {}, &DailyFreeLife::utcHour);
    return found == dailyFreeExtraLives.end() ? dailyFreeExtraLives.back() : *found;
}

// Strictly later than the hour of the given date, so that the loop above moves on from the slot it
// has just served. With slots at 8, 12 and 20, both 12:00 and 12:30 lead to 20, and 20:00 leads to
// 8 on the next day.
DateTime LifeSystem::NextFreeLifeTime(DateTime after) const {
    const auto later = std::ranges::upper_bound(dailyFreeExtraLives, after.Hour(), {}, &DailyFreeLife::utcHour);
    return later == dailyFreeExtraLives.end() ? dailyFreeExtraLives.at(0).GetDateTime(after.AddDays(1))
                                              : later->GetDateTime(after);
}
