/*
 * Keeps one record of lives true across play, time away and restarts. `Awake` loads it, `Start`
 * runs it down by the time since it was stored, and from then on the clock feeds seconds to
 * `SyncTimers`. Grants pass through one of the two Announce coroutines and losses through
 * `DecreaseLifeCount`; these record the change, upload the record and redraw the counters by
 * signals. Refilled lives are granted through GameEconomy instead of being added in place.
 * `VerifyLifeData` can later redo the run-down by the server's seconds.
 */
#include "game/economy/lives/life_system.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/platform/preferences.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/currency_change_controller.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/lives/life_data.h"
#include "game/economy/unplayed_continue.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level/loop/game_manager.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_data_service.h"
#include "game/server/services/user_life_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"
#include "game/startup/time_controller.h"

using Gifts::ConsumableItem;
using enum Gifts::ConsumableItemAmountType;

REGISTER_TYPE(LifeSystem);

namespace {

const Preferences::TextRule livesRule(PlayerprefKeys::lifeData, QZPlayerPrefs::ReadsAsRecord<LifeData>);

constexpr auto LIFE = Gifts::ConsumableItemType::Life;
/// After the inventory's, and before the server time is given up.
constexpr int PAUSE_PRIORITY = -1;
constexpr int LIVES_THAT_NEED_NO_AD = 2;
constexpr int LIVES_WORTH_A_SAVE = 2;
constexpr int DAYS_WITHOUT_A_GIFT_DATE = 5;
constexpr float LEFT_REPORT_DELAY = 5;

void RecordChange(Gifts::ConsumableItemAmountType amountType, int change, CurrencyChangeSource source) {
    CurrencyChangeController::Instance()->UpdateCurrencyChangeData(LIFE, amountType, change, source);
}

} // namespace

void LifeSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("lifeTimers", lifeTimers);
    fields.Required("dailyFreeExtraLives", dailyFreeExtraLives);
}

void LifeSystem::Awake() {
    Singleton::Awake();
    // A second copy of the singleton must stop here, or it would load the record and charge for
    // the left level again.
    if (!IsInstance()) {
        return;
    }
    SetLifeDataToSavedLifeData(true);
    // Kept apart because every save overwrites `saveDate`, and `Start` needs the date that the
    // record was loaded with.
    loadedSaveDate = lifeData.saveDate;
    if (QZPlayerPrefs::GetBool(PlayerprefKeys::inGameState)) {
        ChargeForLeftLevel();
    }
    if (QZPlayerPrefs::GetBool(PlayerprefKeys::userLifesFinished)) {
        // Cleared before the delayed report, so that one exhausted session is not reported again
        // at the next start.
        QZPlayerPrefs::SetBool(PlayerprefKeys::userLifesFinished, false);
        Tween::DelayedCall(this, LEFT_REPORT_DELAY, &EventLogger::LogUserLeftDueToLives).Unscaled();
    }
}

void LifeSystem::Start() {
    // The record counts down from when it was stored, which a kill after a return leaves later than the last
    // session's mark.
    const auto clock = TimeController::Instance();
    // A span below zero must not reach `SyncTimers`, where subtracting it would lengthen the
    // unlimited time.
    if (const float secondsAway = clock->ElapsedTimeSince(loadedSaveDate, Clock::UtcNow()); secondsAway > 0) {
        SyncTimers(secondsAway);
    }
    clock->RegisterListener(this, &LifeSystem::SyncTimers);
    clock->RegisterOnApplicationPauseAction(this, &LifeSystem::OnApplicationPauseAction, PAUSE_PRIORITY);
}

Task LifeSystem::ChargeForLeftLevel() {
    // Set before the first wait, so that `GameLeftOnLastSession` need not wait for the logger.
    gameLeftOnLastSession = true;
    co_await WaitUntil([] { return bool(EventLogger::Instance()); }, Lifetime());
    // The first levels follow one another before the menu has ever shown the lives: a game closed in one of them
    // costs none, so that a new player never meets the menu with fewer lives than it was given.
    if (QZPlayerPrefs::GetInt(PlayerprefKeys::lastSubmittedLevel) >= Constants::STARTER_LEVELS) {
        GameEconomy::Instance()->CollectItem(ConsumableItem::Counted(LIFE, -1), CurrencyChangeSource::LevelQuit);
    }
    if (QZPlayerPrefs::GetEnum<GameMode>(PlayerprefKeys::lastPlayedGameMode) == GameMode::Classic) {
        WinStreakSystem::Instance()->ResetWinStreak();
    }
    // The level that a continue bought is lost with the game.
    UnplayedContinue::GiveBack();
    // Comes after the give-back, because `SetInGameState` also forgets the unplayed continue and
    // would leave nothing to return.
    SetInGameState(false);
    SaveLifeData();

    co_await WaitUntil([] { return UserRankingSystem::Instance() && LevelManager::Instance(); }, Lifetime());
    UserRankingSystem::Instance()->IncreaseLevelTryCount(false);
    Gameplay::GameplayHistory::Lose(0);
}

void LifeSystem::SetInGameState(bool isActive) {
    QZPlayerPrefs::SetBool(PlayerprefKeys::inGameState, isActive);
    UnplayedContinue::Forget();
    // The mode is written only on entering a level, so the next start can still read which mode
    // was left and decide about the win streak.
    if (isActive) {
        QZPlayerPrefs::SetEnum(PlayerprefKeys::lastPlayedGameMode, GameManager::Instance()->gameMode);
    }
}

bool LifeSystem::ReadyToLoadRewardedAdVideo() const {
    // True at 0 or 1 lives, so an ad can be loaded while the player still has a last life to play.
    return !IsInfinityTimerActive() && lifeData.lifeCount < LIVES_THAT_NEED_NO_AD;
}

int LifeSystem::GetSecondsForLifeNotification() const {
    if (IsInfinityTimerActive()) {
        return 0;
    }
    // The running timer covers the next life, and the loop adds one full refill for each further
    // one. With 3 lives of 5 that is `classicTimer` plus the refill at 4.
    int seconds = Numbers::ToInt(lifeData.classicTimer);
    for (int count = lifeData.lifeCount + 1; count < lifeData.MaxLifeCount(); ++count) {
        seconds = Numbers::SaturatingAdd(seconds, Numbers::ToInt(LifeTimerAt(count)));
    }
    return seconds;
}

int LifeSystem::GetLastInfinityTimeGiftDate() const {
    const auto date = DateTime::TryParse(QZPlayerPrefs::GetString(PlayerprefKeys::lastLifeGiftDate));
    // A missing or unreadable date counts as a gift five days ago. Otherwise part days are
    // dropped, so 36 hours give 1.
    return date ? (Clock::Now() - *date).Days() : DAYS_WITHOUT_A_GIFT_DATE;
}

void LifeSystem::IncreaseLifeCount(int value, CurrencyChangeSource source) {
    lifeData.lifeCount += std::clamp(value, 0, IncreasableLifeCount());
    AnnounceNewLives(value, value, source);
}

void LifeSystem::SetLifeCount(int value, CurrencyChangeSource source) {
    // The clamped value is stored first, and the difference from the old count is what gets
    // recorded: setting 5 over 2 reports 3.
    const int before = std::exchange(lifeData.lifeCount, std::clamp(value, 0, lifeData.MaxLifeCount()));
    AnnounceNewLives(value, lifeData.lifeCount - before, source);
}

Task LifeSystem::AnnounceNewLives(int value, int change, CurrencyChangeSource source) {
    // The timer must fit the new count before the record is saved or uploaded, or the two would be
    // stored out of step.
    SetLifeTimerValue();
    RecordChange(CountBased, change, source);
    OnLifeCountIncreased();
    if (value >= LIVES_WORTH_A_SAVE) {
        SaveLifeData();
    }
    UploadAndCheckRequests();
    // The texts wait for the flying lives, so the counter rises as they land and not before.
    co_await CurrencyObjectController::Instance()->WaitUntilLanded(LIFE, CountBased);
    RefreshTexts();
}

void LifeSystem::DecreaseLifeCount(int value, CurrencyChangeSource source) {
    if (IsInfinityTimerActive()) {
        return;
    }
    lifeData.lifeCount = std::max(0, lifeData.lifeCount - value);
    // Losing a life from a full count starts the refill here; it has to happen before the save
    // below, so that the record holds both.
    SetLifeTimerValue();
    // Stored at once: a spent life must stay spent when the game is killed before it pauses.
    SaveLifeData();
    RefreshTexts();
    RecordChange(CountBased, -value, source);
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserLifeService().GetUserLife();
    }
    UploadAndCheckRequests();
}

void LifeSystem::AddInfinityTime(int seconds, CurrencyChangeSource source) {
    if (CurrencyObjectController::Instance()->CheckGiftItemIsMuted(LIFE, TimeBased)) {
        // A muted gift adds to both sums, so the shown time stays put during the flight: 0 plus
        // 1800 with 1800 waiting still shows 0, and 1800 once the waiting sum is reset.
        lifeData.waitingGiftSeconds = Numbers::SaturatingAdd(lifeData.waitingGiftSeconds, seconds);
    }
    lifeData.infinityTimer += static_cast<float>(seconds);
    AnnounceInfinityTime(seconds, source);
}

void LifeSystem::SetInfinityTime(int seconds, CurrencyChangeSource source) {
    const float before = std::exchange(lifeData.infinityTimer, static_cast<float>(seconds));
    AnnounceInfinityTime(Numbers::RoundToInt(lifeData.infinityTimer - before), source);
}

Task LifeSystem::AnnounceInfinityTime(int change, CurrencyChangeSource source) {
    QZPlayerPrefs::SetString(PlayerprefKeys::lastLifeGiftDate, Clock::Now().ToString());
    SaveLifeData();
    Upload();
    RecordChange(TimeBased, change, source);
    RefreshTexts();
    OnLifeCountIncreased();
    co_await CurrencyObjectController::Instance()->WaitUntilLanded(LIFE, TimeBased);
    ResetWaitingLifeGift();
}

void LifeSystem::ResetWaitingLifeGift() {
    lifeData.waitingGiftSeconds = 0;
    RefreshTexts();
}

void LifeSystem::SetMaxLifeCount(int value, CurrencyChangeSource source) {
    const bool isRaised = lifeData.MaxLifeCount() < value;
    lifeData.maxLifeCount = value;
    // The new maximum is already in place, so `IncreasableLifeCount` measures the room up to it.
    // `MaxLifeCount` never falls below the default, so a smaller value does not shrink the room
    // further.
    if (isRaised && !lifeData.IsFull()) {
        GameEconomy::Instance()->CollectItem(ConsumableItem::Counted(LIFE, IncreasableLifeCount()), source);
    } else if (lifeData.IsFull()) {
        lifeData.classicTimer = 0;
    }
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserLifeService().CheckLifeRequestState();
    }
}

void LifeSystem::SyncTimers(float seconds) {
    if (lifeData.infinityTimer > 0) {
        lifeData.infinityTimer = std::max(0.0f, lifeData.infinityTimer - seconds);
        // Exact, since the clamp above yields 0 itself. The outer test then fails on later ticks,
        // so the end of unlimited time is uploaded once.
        if (lifeData.infinityTimer == 0) {
            SetLifeCountText();
            Upload();
        }
    }
    const Refill refill = GetSyncClassicTimer(seconds);
    // Written before the lives are granted, because `IncreaseLifeCount` leads to
    // `SetLifeTimerValue`, which keeps a running timer if it is short enough.
    lifeData.classicTimer = refill.classicTimer;
    if (const int gained = refill.lifeCount - lifeData.lifeCount; gained > 0) {
        GameEconomy::Instance()->CollectItem(ConsumableItem::Counted(LIFE, gained), CurrencyChangeSource::AutoRefresh);
    }
    SetTimerText();
}

LifeSystem::Refill LifeSystem::GetSyncClassicTimer(float seconds) const {
    const int maximum = lifeData.MaxLifeCount();
    Refill refill{lifeData.lifeCount, lifeData.classicTimer};
    // A negative timer never enters the loop, which keeps a stopped refill stopped. With 4 lives
    // of 5, 100 seconds on the timer and 250 passed, one step of 100 fills the lives, the timer
    // becomes 0 and the other 150 are dropped.
    while (refill.classicTimer >= 0 && seconds > 0 && refill.lifeCount < maximum) {
        const float step = std::min(refill.classicTimer, seconds);
        refill.classicTimer -= step;
        seconds -= step;
        if (refill.classicTimer <= 0) {
            ++refill.lifeCount;
            refill.classicTimer = refill.lifeCount < maximum ? LifeTimerAt(0) : 0;
        }
    }
    return refill;
}

float LifeSystem::LifeTimerAt(int lifeCount) const {
    // Counts past the table's range, possible under a raised maximum, use the entry of the last
    // default count. The table needs an entry for each count below the default maximum, since `at`
    // throws on a missing one.
    return lifeTimers.at(std::clamp(lifeCount, 0, Constants::DEFAULT_MAX_LIFE_COUNT - 1));
}

void LifeSystem::SetLifeTimerValue() {
    const float fullTimer = lifeData.IsFull() ? 0 : LifeTimerAt(lifeData.lifeCount);
    // A running refill keeps its progress when the count changes and is only cut to the new
    // count's full length. At full lives that length is 0, which clears the timer.
    lifeData.classicTimer = lifeData.classicTimer > 0 ? std::min(lifeData.classicTimer, fullTimer) : fullTimer;
}

void LifeSystem::VerifyLifeData(bool isClientTimeSynced, int serverTimeDifference) {
    if (!isClientTimeSynced) {
        lifeData.infinityTimer = 0;
        // Up to one whole maximum is taken: 5 of 5 leaves 0, while 7 held under a maximum of 5
        // leaves 2.
        lifeData.lifeCount = std::max(0, lifeData.lifeCount - lifeData.MaxLifeCount());
        lifeData.classicTimer = LifeTimerAt(0);
        RefreshTexts();
        Upload(true);
    } else if (lifeData.isSimulable) {
        // Starts again from the stored record, so time already run down by the device clock in
        // this run is not counted a second time.
        SetLifeDataToSavedLifeData(false);
        const auto seconds = static_cast<float>(serverTimeDifference);
        const Refill refill = GetSyncClassicTimer(seconds);
        lifeData.infinityTimer = std::max(0.0f, lifeData.infinityTimer - seconds);
        lifeData.lifeCount = refill.lifeCount;
        lifeData.classicTimer = refill.classicTimer;
        RefreshTexts();
        // Saving without the flag clears `isSimulable`, so another call does not run the same
        // absence down again.
        SaveLifeData();
    }
}

void LifeSystem::SaveLifeData(bool setSimulable) {
    lifeData.saveDate = Clock::UtcNow();
    lifeData.isSimulable = setSimulable && ZubZorphServices::Instance() && ZubZorphServices::TimeService().IsSynced();
    QZPlayerPrefs::SetRecord(PlayerprefKeys::lifeData, lifeData, JsonMode::WriteNulls);
}

void LifeSystem::SetLifeDataToSavedLifeData(bool updateUI) {
    // With no stored record the player starts from the defaults, which means full lives and no
    // unlimited time.
    lifeData =
        QZPlayerPrefs::GetRecord<LifeData>(PlayerprefKeys::lifeData).value_or(LifeData{.saveDate = Clock::UtcNow()});
    lifeData.maxLifeCount = lifeData.MaxLifeCount();
    if (updateUI) {
        RefreshTexts();
        OnUserLifeInfoCountChanged(ConsumableUserLifeCount());
    }
}

void LifeSystem::RefreshTexts() {
    SetLifeCountText();
    SetTimerText();
}

void LifeSystem::Upload(bool ignoreServerTime) const {
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserDataService().UpdateUserData(false, ignoreServerTime,
                                                           {ZubZorphAPI::Models::UserDataType::LifeData});
    }
}

void LifeSystem::UploadAndCheckRequests() const {
    Upload();
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserLifeService().CheckLifeRequestState();
    }
}

void LifeSystem::OnApplicationPauseAction(bool pause) {
    if (pause) {
        // Saved ahead of the notification checks, which may return early. This save may mark the
        // record simulable, provided that the server time is synced.
        SaveLifeData(true);
    }
    const auto notifications = Notifications::NotificationSystem::Instance();
    if (!notifications || notifications->GetSystemState() != SystemState::Active) {
        return;
    }
    constexpr auto LIVES_FULL = Notifications::NotificationType::LifeSystemFull;
    constexpr GameStatus OUTSIDE_PLAY = GameStatus::Menu | GameStatus::Success | GameStatus::Leaving;
    if (!pause) {
        // On return the reminder is withdrawn; the next pause schedules it afresh from the timers
        // of that moment.
        notifications->CancelNotification(LIVES_FULL);
    } else if (IsIncreasable() && HasAnyFlag(GameManager::Instance()->gameStatus, OUTSIDE_PLAY)) {
        notifications->TryToScheduleNotification(LIVES_FULL,
                                                 Clock::UtcNow().AddSeconds(GetSecondsForLifeNotification()));
    }
}
