/*
 * Runs a timed duel in which bubbles popped by bombs earn points against a simulated opponent,
 * whose score advances with the time that passes. A duel goes from ReadyToStart through Searching
 * and Active to Finished, and ResetDuel takes it back for another round. Two countdowns run side
 * by side, remaningSeconds for the event and remainingDuelTime for the duel, while
 * lastKnownServerTime marks the moment up to which the opponent has been advanced.
 * SetRemainingTime moves all three on each timer step, and OnTimeServiceSyncModeChanged recomputes
 * the duel's share once the server clock is back. Initialize and GetEventData carry the state
 * between the object and its stored record.
 */
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"

#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/platform/device.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel_panel.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel_ui_controller.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/unit_identity.h"
#include "game/level_ui/server_time.h"
#include "game/menu/menu_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/server/transport/local_data.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"
#include "game/startup/time_controller.h"
#include "game/ui/messages/warning_message_text.h"
#include "game/ui/names/nickname_parser.h"

REGISTER_TYPE(InGameEvents::ZorphDuel);

namespace InGameEvents {

using namespace ZorphDuelEvent;
using Events::ZorphDuel::ZorphDuelRemoteData;

namespace {

constexpr int SEARCH_SHORTEST_MS = 2000;
constexpr int SEARCH_LONGEST_MS = 3999;
constexpr int AFTER_SEARCH_MS = 333;
constexpr int LONGEST_SEED = 9999;
constexpr int TUTORIAL_SPARE_MINUTES = 10;
constexpr int REMINDER_AFTER_SECONDS = 3600;
constexpr int FAKE_PASS_PERCENT = 10;
// Both leads are compared with >=, so a lead of 200 points changes nothing and 201 does.
constexpr int SPEED_UP_LEAD = 201;
constexpr int SPEED_UP_SHORTEST_COUNTDOWN = 21;
constexpr int SLOW_DOWN_LEAD = 201;
/// Of ten draws from 0 to 9, those up to this one slow the opponent down.
constexpr int SLOW_DOWN_HIGHEST_DRAW = 6;
/// Points can be credited only while more than this is left, of the duel and of the event.
constexpr int LEAST_SECONDS_TO_SCORE = 2;

// GetOpponentRank walks this list by index, so the order from hardest to easiest is part of its
// logic: one step down the list is an easier opponent.
constexpr std::array RANKS{DuelRacerRank::VeryHard, DuelRacerRank::Hard, DuelRacerRank::Medium, DuelRacerRank::Easy,
                           DuelRacerRank::VeryEasy};

DateTime ServerNow() {
    return TimeController::Instance()->CurrentTime();
}

bool IsSynced() {
    return ZubZorphServices::TimeService().IsSynced();
}

std::string RankName(DuelRacerRank rank) {
    return EnumName(rank);
}

} // namespace

namespace Events::ZorphDuel {

// Parse gives this reward when the server's settings name none.
std::shared_ptr<Gifts::Gift> ZorphDuelRemoteData::DefaultReward() {
    using Gifts::ConsumableItem;
    using Gifts::ConsumableItemType;
    return Gifts::Gift::Of({ConsumableItem::Counted(ConsumableItemType::Gold, 100),
                            ConsumableItem::Counted(ConsumableItemType::Shuffle, 1),
                            ConsumableItem::Timed(ConsumableItemType::Bomb, 600)});
}

// Empty text gives the defaults of the type. A duration of 0 or -5 is replaced by the default
// duration, and the cap comes after that, so it holds for both sources.
ZorphDuelRemoteData ZorphDuelRemoteData::Parse(const std::string& json) {
    if (json.empty()) {
        return {};
    }
    ZorphDuelRemoteData settings = Json::Read<ZorphDuelRemoteData>(json);
    if (settings.duelDuration <= 0) {
        settings.duelDuration = ZorphDuelRemoteData().duelDuration;
    }
    settings.duelDuration = std::min(settings.duelDuration, LONGEST_DUEL_SECONDS);
    if (!settings.reward) {
        settings.reward = DefaultReward();
    }
    return settings;
}

void ZorphDuelRemoteData::Describe(Fields& fields) {
    fields("duelDuration", duelDuration);
    fields("reward", reward);
}

} // namespace Events::ZorphDuel

// These names are the keys of the stored record, so renaming one cuts off the values already saved
// under it. A new field also needs a line in Initialize and in GetEventData to survive a restart.
void ZorphDuel::ZorphDuelData::Describe(Fields& fields) {
    fields("duelState", duelState);
    fields("jsonStartDateTime", jsonStartDateTime);
    fields("jsonLastKnownDateTime", jsonLastKnownDateTime);
    fields("remainingDuelTime", remainingDuelTime);
    fields("currentPlayer", currentPlayer);
    fields("opponent", opponent);
    fields("shuffleSeed", shuffleSeed);
    fields("previousDuelResults", previousDuelResults);
    fields("previousOpponentRank", previousOpponentRank);
    fields("zorphDuelRemoteData", zorphDuelRemoteData);
}

ZorphDuel::ZorphDuel() {
    // Placeholder times, a year back, until a record is loaded or a duel starts. Both are equal,
    // so no time lies between them for the opponent to make up.
    startServerTime = Clock::Now().AddYears(-1);
    lastKnownServerTime = startServerTime;
    currentPlayer.SetCurrentPlayer(true);
}

void ZorphDuel::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields("requiredLevelIndexToIntroduce", requiredLevelIndexToIntroduce);
    fields.Required("collectIndicatorIcon", collectIndicatorIcon);
    fields.Required("tokenIcon", tokenIcon);
    fields("enterCost", enterCost);
    fields.Required("barPrefab", barPrefab);
    fields.Required("labelsPrefab", labelsPrefab);
}

void ZorphDuel::OnEnable() {
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &ZorphDuel::OnApplicationPauseAction);
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::TimeService().OnSyncModeChanged.Subscribe(this, &ZorphDuel::OnTimeServiceSyncModeChanged);
    }
}

// Either singleton may already be gone when this runs, so each is checked before its subscription
// is removed.
void ZorphDuel::OnDisable() {
    if (TimeController::Instance()) {
        TimeController::Instance()->RemoveOnApplicationPauseAction(this);
    }
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::TimeService().OnSyncModeChanged.Unsubscribe(this);
    }
    UnsubscribeFromLevel();
}

// PrepareRacers gives every opponent an avatar of at least 1, so an avatar of 0 in a duel past
// ReadyToStart marks a record of the older form.
bool ZorphDuel::ContainsDeprecatedData() const {
    return eventState != InGameEventState::Passive && duelState != DuelState::ReadyToStart && opponent.avatar == 0;
}

bool ZorphDuel::IsReadyToInteract() const {
    return duelState == DuelState::Active || duelState == DuelState::Finished;
}

// With 600 seconds of the duel and 5000 of the event left, an active duel shows 600; in the other
// states the event's 5000 are shown.
int ZorphDuel::TimerSeconds() const {
    return duelState == DuelState::Active ? remainingDuelTime : remaningSeconds;
}

// Checks a record of this event against the same type that Initialize reads.
const EventRecordRule recordRule(InGameEventType::ZorphDuel, QZPlayerPrefs::ReadsAsRecord<ZorphDuel::ZorphDuelData>);

void ZorphDuel::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    // A record that cannot be read gives default data, so the event comes up with a duel that is
    // not running instead of failing.
    ZorphDuelData data = Json::TryRead<ZorphDuelData>(record.eventSpecificData).value_or(ZorphDuelData());
    // A search never outlives the game.
    SetDuelState(data.duelState == DuelState::Searching ? DuelState::ReadyToStart : data.duelState, true);
    startServerTime = data.GetStartTime();
    lastKnownServerTime = data.GetLastKnownTime();
    remainingDuelTime = data.remainingDuelTime;
    // Copying a racer also copies its flag for the current player, so the flag is set again after
    // each copy, by role and not by what the record says.
    currentPlayer = data.currentPlayer;
    currentPlayer.SetCurrentPlayer(true);
    opponent = data.opponent;
    opponent.SetCurrentPlayer(false);
    shuffleSeed = data.shuffleSeed;
    previousDuelResults = data.previousDuelResults;
    previousOpponentRank = data.previousOpponentRank;
    zorphDuelRemoteData = data.zorphDuelRemoteData;
}

// The counterpart of Initialize. The state is written as it is, even Searching, which Initialize
// turns back into ReadyToStart. The two times are added through setters, since the record keeps
// them in a JSON form of their own.
InGameEventData ZorphDuel::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    ZorphDuelData data{.duelState = duelState,
                       .remainingDuelTime = remainingDuelTime,
                       .currentPlayer = currentPlayer,
                       .opponent = opponent,
                       .shuffleSeed = shuffleSeed,
                       .previousDuelResults = previousDuelResults,
                       .previousOpponentRank = previousOpponentRank,
                       .zorphDuelRemoteData = zorphDuelRemoteData};
    data.SetStartTime(startServerTime);
    data.SetLastKnownTime(lastKnownServerTime);
    record.eventSpecificData = Json::Write(data, InGameEventSystem::JSON_MODE);
    return record;
}

void ZorphDuel::CheckUIController() {
    InGameEvent::CheckUIController();
    if (uiController) {
        uiController->InitializeEventButton();
    }
}

// Bombs are listened to only while the event is active. Leaving that state also drops the
// subscriptions of bombs that are still popping, so their bubbles earn nothing more. A change that
// the base class refuses leaves the subscriptions alone.
bool ZorphDuel::ChangeEventState(InGameEventState state) {
    if (!InGameEvent::ChangeEventState(state)) {
        return false;
    }
    if (state == InGameEventState::Active) {
        LevelSignals::OnAnyBoosterPop.Subscribe(this, &ZorphDuel::OnBombPopStart);
    } else {
        LevelSignals::OnAnyBoosterPop.Unsubscribe(this, &ZorphDuel::OnBombPopStart);
        UnsubscribeFromLevel();
    }
    return true;
}

void ZorphDuel::UnsubscribeFromLevel() {
    // openBombCount equals the number of subscribed pairs, so the loop removes one pair per count.
    // With two bombs open it runs twice, and a second call finds 0 and does nothing.
    for (; openBombCount > 0; --openBombCount) {
        LevelSignals::OnAnyUnitPop.Unsubscribe(this, &ZorphDuel::OnBubblePop);
        LevelSignals::OnCollectActionCompleted.Unsubscribe(this, &ZorphDuel::OnBombPopCompleted);
    }
}

void ZorphDuel::OnBombPopStart(Ref<Booster> booster) {
    const Ref<GameManager> game = GameManager::Instance();
    if (!game || !game->IsGameStatusMatch(GameStatus::Playing) || duelState != DuelState::Active || !booster ||
        booster->GetUnitIdentity().boosterType != BoosterType::Bomb) {
        return;
    }
    // Taken before the bomb's bubbles pop: the place where the indicator will appear, and the
    // count from which OnBombPopCompleted measures the growth.
    animationReferencePosition = booster->node->Position();
    cachedScoreForAnimation = InGameEventSystem::Instance()->GetCachedInGameEventItemCount(this);
    // Each bomb adds a pair, so that a bubble that pops while two bombs pop counts twice.
    LevelSignals::OnAnyUnitPop.Subscribe(this, &ZorphDuel::OnBubblePop);
    LevelSignals::OnCollectActionCompleted.Subscribe(this, &ZorphDuel::OnBombPopCompleted);
    ++openBombCount;
}

void ZorphDuel::OnBubblePop(const UnitIdentity& identity) {
    if (identity.type == UnitType::Bubble && eventState == InGameEventState::Active) {
        // The point goes into the event system's cache of pending items; currentPlayer.score does
        // not change here but in IncreaseEventScore.
        InGameEventSystem::Instance()->CacheInGameEventItem(this, 1, true, 1);
    }
}

void ZorphDuel::OnBombPopCompleted() {
    if (openBombCount > 0) {
        LevelSignals::OnAnyUnitPop.Unsubscribe(this, &ZorphDuel::OnBubblePop);
        LevelSignals::OnCollectActionCompleted.Unsubscribe(this, &ZorphDuel::OnBombPopCompleted);
        --openBombCount;
    }
    const int pending = InGameEventSystem::Instance()->GetCachedInGameEventItemCount(this);
    // The exchange returns the old count and stores the new one in a single step. With 4 cached
    // before and 9 pending now, the indicator shows 5 and the next comparison starts from 9, so
    // the same points are not shown twice.
    const int growth = pending - std::exchange(cachedScoreForAnimation, pending);
    if (growth > 0 && UnitsController::Instance()) {
        UnitsController::Instance()->PlayCollectIndicator(collectIndicatorIcon, growth, animationReferencePosition, 1);
    }
}

// Both countdowns must allow it: with exactly 2 seconds left points still count, with 1 they do
// not.
bool ZorphDuel::CanScoreBeIncreased() const {
    return duelState == DuelState::Active && remainingDuelTime >= LEAST_SECONDS_TO_SCORE &&
           remaningSeconds >= LEAST_SECONDS_TO_SCORE && InGameEvent::CanScoreBeIncreased();
}

// Points that arrive after the duel is over, or in its last moment, are dropped without notice.
// The speed-up test comes after the increase because it looks at the player's new lead.
void ZorphDuel::IncreaseEventScore(int value) {
    if (!CanScoreBeIncreased()) {
        return;
    }
    currentPlayer.IncreaseScore(value, true);
    TryToSpeedUpOpponent();
}

InGameEventActivationInfo ZorphDuel::IsReadyToActivateTutorial() {
    InGameEventSystem& events = *InGameEventSystem::Instance();
    const bool covered = events.IsRemoteDataAvailableForInGameEvent(eventType);
    // Besides being the event's first activation, this needs either server settings for the event
    // or both a synced clock and a token. Otherwise an empty answer is returned.
    if (!IsItFirstActivationOfEvent() || !(covered || (IsSynced() && LocalData::Token().has_value()))) {
        return {};
    }
    InGameEventActivationInfo info = events.IsInGameEventReadyToActivation(eventType);
    // Only an activation from the calendar is held to the time left in its window; one from
    // another source keeps the readiness that the event system reported.
    if (info.activationSource == InGameEventActivationSource::InGameEventCalendar) {
        info.isReady = info.isReady && IsRemainingTimeLongEnoughToActivateTutorial(info.finishDate);
    }
    return info;
}

// The comparison is strict: a window with exactly the required minutes plus the spare ten is too
// short.
bool ZorphDuel::IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const {
    return (finishDate - ServerNow()).TotalMinutes() > REQUIRED_MINUTES_TO_START + TUTORIAL_SPARE_MINUTES;
}

void ZorphDuel::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                              bool checkUIController) {
    // The event ends half an hour before its window, so that no duel runs past the window.
    InGameEventActivationInfo info = activationInfo;
    // The change is made on a copy, and before the base class runs, so that the base class already
    // works with the earlier end.
    info.finishDate = info.finishDate.AddMinutes(-RequiredRemainingTimeInMinutesToStart());
    InGameEvent::ActivateEvent(currentDate, info, checkUIController);
    // A new run forgets the racers, the results and the last rank, so its first opponent is chosen
    // by the player's level and not by earlier duels.
    currentPlayer = Racer();
    currentPlayer.SetCurrentPlayer(true);
    opponent = Racer();
    previousDuelResults.clear();
    previousOpponentRank.reset();
    SetDuelState(DuelState::ReadyToStart, false);
    // The run takes its own copy of the settings, and it is this copy that GetEventData stores
    // with the record.
    zorphDuelRemoteData = latestRemoteData;
}

void ZorphDuel::SetDuelState(DuelState state, bool invokeListeners) {
    duelState = state;
    if (invokeListeners) {
        RaiseUpdate(DuelUpdatedInfoType::DuelState);
    }
}

// Clears the duel but keeps previousDuelResults and previousOpponentRank, from which
// GetOpponentRank chooses the next opponent.
void ZorphDuel::ResetDuel(bool invokeListeners) {
    SetDuelState(DuelState::ReadyToStart, invokeListeners);
    remainingDuelTime = 0;
    currentPlayer.Reset();
    opponent.Reset();
}

// Opens the way for another duel in the same event. Without the save, the stored record would
// still hold the duel that has just been left.
void ZorphDuel::StartOver() {
    ResetDuel(true);
    InGameEventSystem::Instance()->SaveEventDatasAtFrameEnd();
}

// Returns true once a duel is running. Input is switched off for the whole search, so each way out
// has to switch it on again before it returns.
TaskOf<bool> ZorphDuel::TryToActivateZorphDuel() {
    CommonSignals::SetInputState(false);
    SetDuelState(DuelState::Searching, true);
    // The upper bound of the range is exclusive, hence the + 1: the wait is 2000 to 3999 ms.
    co_await Delay(Random::Range(SEARCH_SHORTEST_MS, SEARCH_LONGEST_MS + 1), Lifetime());
    if (!IsSynced()) {
        co_await ZubZorphServices::TimeService().GetSystemTime();
    }
    // Both conditions are tested after the waits, because the event's timer goes on during them
    // and may end the event meanwhile.
    if (!IsSynced() || eventState != InGameEventState::Active) {
        // Time ran out during the search, or the clock could not be read: no duel, and nothing to pay.
        const bool ended = eventState != InGameEventState::Active;
        ResetDuel(true);
        CommonSignals::SetInputState(true);
        if (!ended) {
            WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
        }
        co_return false;
    }
    EventLogger::LogInGameEventStart(EnumName(eventType), StartDateString(), startDateTime, DuelActivationSource);
    EventLogger::LogInGameEventStart(eventType);
    // 0 means that no seed has been drawn yet, so the draw starts at 1. ResetDuel and
    // ActivateEvent leave the seed alone, and it is stored, so later duels keep it.
    if (shuffleSeed == 0) {
        shuffleSeed = Random::Range(1, LONGEST_SEED + 1);
    }
    const DateTime now = ServerNow();
    const DateTime end = now.AddSeconds(DuelDuration());
    // A duel that starts late pushes the event's end back so that it can run in full. With 600
    // seconds of the event left and a duel of 1800, the end moves 1200 seconds later and
    // remaningSeconds becomes 1800. Without this, SetRemainingTime would cut the duel to the
    // event's remaining time.
    if (end > finishDateTime) {
        finishDateTime = end;
        remaningSeconds = std::max(0, static_cast<int>((end - now).TotalSeconds()));
    }
    // Both times start at the same moment: the opponent has been advanced by nothing so far.
    startServerTime = now;
    lastKnownServerTime = now;
    SetDuelState(DuelState::Active, true);
    remainingDuelTime = DuelDuration();
    PrepareRacers();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    // The change to Active was announced before the racers existed, so names and scores are
    // announced separately, now that PrepareRacers has filled them in.
    RaiseUpdate(DuelUpdatedInfoType::RacerInfo);
    RaiseUpdate(DuelUpdatedInfoType::Score);
    co_await Delay(AFTER_SEARCH_MS, Lifetime());
    CommonSignals::SetInputState(true);
    co_return true;
}

// Despite its name, this takes the seconds that have passed since the last step and subtracts them
// from what remains.
void ZorphDuel::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    int whole = static_cast<int>(seconds);
    remaningSeconds = std::max(0, remaningSeconds - whole);
    const bool synced = IsSynced();
    if (duelState == DuelState::Active) {
        if (synced) {
            float passed = seconds;
            // A step of one second is the regular tick and is used as given. Any other step, such
            // as the one after a long absence, is replaced by the server time passed since
            // lastKnownServerTime. That mark may move only afterwards, since the measurement needs
            // its old value.
            if (std::abs(seconds - 1) > std::numeric_limits<float>::epsilon()) {
                passed = static_cast<float>(GetLimitedPassedSeconds());
            }
            lastKnownServerTime = ServerNow();
            // The opponent is advanced before the end of the duel is tested, so points earned in
            // the last step still count towards the result. Without a synced clock the opponent
            // stands still while the countdown goes on.
            SetRemainingTimeForOpponent(static_cast<int>(passed));
            whole = static_cast<int>(passed);
        }
        const int left = remainingDuelTime - whole;
        if (left >= 0) {
            // The duel cannot outlast the event: with 50 seconds of the duel and 40 of the event
            // left, 40 are kept.
            remainingDuelTime = std::min(left, remaningSeconds);
        } else {
            remainingDuelTime = 0;
        }
        if (remainingDuelTime <= 0) {
            // A result is decided only on a synced clock. Otherwise the server time is requested,
            // and OnTimeServiceSyncModeChanged can finish the duel when it arrives.
            if (synced) {
                FinishZorphDuel();
            } else {
                AskForServerTimeToEnd();
            }
        }
    }
    if (remaningSeconds < 1 && synced) {
        CompleteEvent();
    }
    // Comes last, because the steps above may have ended the duel, and TimerSeconds then switches
    // to the event's countdown.
    OnTimerSecondsChanged(TimerSeconds());
}

// Catches up once the clock is synced again: first the opponent, for the time since the last known
// moment, then the duel's countdown.
void ZorphDuel::OnTimeServiceSyncModeChanged(SyncMode syncMode) {
    if (syncMode != SyncMode::Success || duelState != DuelState::Active) {
        return;
    }
    const DateTime limit = startServerTime.AddMinutes(OPPONENT_LIMIT_MINUTES);
    const DateTime until = std::min(ServerNow(), limit);
    SetRemainingTimeForOpponent(static_cast<int>((until - lastKnownServerTime).TotalSeconds()));
    lastKnownServerTime = until;
    const int passed = static_cast<int>((ServerNow() - startServerTime).TotalSeconds());
    // Worked out from the start time and not from the old countdown. In a duel of 1800 seconds,
    // 2000 passed are clamped to 1800 and leave 0, which finishes it; a clock reading before the
    // start counts as 0 passed and leaves the full 1800.
    remainingDuelTime = DuelDuration() - std::clamp(passed, 0, DuelDuration());
    if (remainingDuelTime < 1) {
        FinishZorphDuel();
    }
}

// Decides the duel, records it, then shows it. Both callers start this task without waiting for
// it.
Task ZorphDuel::FinishZorphDuel() {
    remainingDuelTime = 0;
    SetDuelState(DuelState::Finished, true);
    const bool isWon = IsReadyToClaimDuelReward();
    // The result and the rank are copied out of the duel because ResetDuel later clears the
    // opponent, and GetOpponentRank needs both for the next one.
    previousDuelResults.push_back(isWon ? DuelResult::Win : DuelResult::Lose);
    previousOpponentRank = opponent.rank;
    // Stored as it is decided: a game killed after this would otherwise find the duel running, and the opponent's
    // next points could turn the result that the player saw.
    InGameEventSystem::Instance()->SaveEventDatasAtFrameEnd();
    if (isWon) {
        CommonSignals::OnInGameEventEngaged(eventType, InGameEventEngagementType::Win);
    }
    // Not awaited, so that its two-second delay does not hold back the display of the result.
    LogEventCompleteWithDelay(static_cast<float>(currentPlayer.score - opponent.score));
    if (const Ref<ZorphDuelUIController> controller = zorphDuelUIController()) {
        co_await controller->OnDuelFinished(isWon);
    }
}

void ZorphDuel::CompleteEvent() {
    // With no duel begun there is no result to show, so the event is closed at once; otherwise the
    // base class completes it.
    if (duelState == DuelState::ReadyToStart) {
        DisableEvent(true);
        return;
    }
    InGameEvent::CompleteEvent();
}

void ZorphDuel::DisableEvent(bool saveEventDataToCloud) {
    // The base class is told not to save. The caller's wish is passed to CloseRun, after the duel
    // has been reset, so that a save made there holds the cleared state.
    InGameEvent::DisableEvent(false);
    if (const Ref<ZorphDuelUIController> controller = zorphDuelUIController()) {
        controller->ClosePanels();
    }
    ResetDuel(true);
    CloseRun(saveEventDataToCloud);
}

Task ZorphDuel::LogEventCompleteWithDelay(float scoreDifference) {
    // Everything taken from the duel and its run is copied before the delay, because a new duel
    // may replace it within those two seconds. The count already includes the duel just finished:
    // a third one, against a Hard opponent, gives the details "Hard:3".
    const int count = static_cast<int>(previousDuelResults.size());
    const std::string rank = RankName(opponent.rank);
    const std::string details = rank + ":" + std::to_string(count);
    const DateTime startDate = startDateTime;
    const std::string startDateText = StartDateString();
    co_await Delay(2000);
    EventLogger::LogInGameEventComplete(
        eventType, startDateText, startDate, details, scoreDifference,
        {{"scoreDiff", scoreDifference}, {"opponentRank", rank}, {"previousDuelsCount", count}});
}

void ZorphDuel::OnApplicationPauseAction(bool pause) {
    if (pause) {
        if (duelState == DuelState::Active || duelState == DuelState::Finished) {
            // A running duel is announced at its planned end: started at 12:00 with 1800 seconds,
            // at 12:30. For a finished one the reminder comes an hour after the game was left.
            const DateTime at = remainingDuelTime >= 1 ? startServerTime.AddSeconds(DuelDuration())
                                                       : Clock::UtcNow().AddSeconds(REMINDER_AFTER_SECONDS);
            Notifications::NotificationSystem::Instance()->TryToScheduleNotification(
                Notifications::NotificationType::ZorphDuelFinished, at);
            areNotificationsScheduled = true;
        }
    } else if (areNotificationsScheduled) {
        Notifications::NotificationSystem::Instance()->CancelNotification(
            Notifications::NotificationType::ZorphDuelFinished);
        areNotificationsScheduled = false;
    }
}

bool ZorphDuel::IsReadyToShow() {
    // Nothing is shown before the server time is known, while the tutorial is waiting to start, or
    // before a level has been entered.
    if (!IsServerTimeKnown() || IsReadyToActivateTutorial().isReady || !LevelManager::Instance() ||
        !LevelManager::Instance()->anyLevelEntered) {
        return false;
    }
    // A finished duel stays visible even when the event is not ready for activation, so that the
    // player can still reach the result.
    return isReadyToActivation || duelState == DuelState::Finished;
}

std::string ZorphDuel::GetTimerText(int seconds, bool shortenText) const {
    // The introduction comes first, so an event still to be introduced shows its timer text
    // whatever the duel's state.
    if (IsReadyToIntroduce()) {
        return InGameEvent::GetTimerText(seconds, shortenText);
    }
    if (duelState == DuelState::Finished) {
        return Phrases::Get("Result");
    }
    return InGameEvent::GetTimerText(seconds, shortenText);
}

// Equal scores are settled by the higher sortingScore: at 30 to 30, a player with 0 beats an
// opponent with -1. If both values are equal, the player loses.
bool ZorphDuel::IsReadyToClaimDuelReward() const {
    return currentPlayer.score > opponent.score ||
           (currentPlayer.score == opponent.score && currentPlayer.sortingScore > opponent.sortingScore);
}

void ZorphDuel::PrepareRacers() {
    const std::string nickname = LocalData::NickName();
    const std::vector<std::string> names = NicknameParser::GetNicknames(nickname, 1);
    // An avatar of 0 stands for none found. The second choice is raised to at least 1, which keeps
    // the new duel from matching ContainsDeprecatedData.
    int avatar = ZubZorphServices::AvatarService().RandomSeenUserAvatarID();
    if (avatar == 0) {
        // An opponent without an avatar is what a record of a retired form looks like.
        avatar = std::max(1, ZubZorphServices::AvatarService().RandomAvailableUserAvatarID());
    }
    const RacerRank rank = GetOpponentRank();
    opponent = Racer(false, 0, names.empty() ? "" : names.front(), rank, avatar, 0, TryToGetFakeZudOriv(avatar));
    currentPlayer = Racer(true, 1, nickname, RacerRank::VeryEasy,
                          QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0), 0, false);
}

ZorphDuel::RacerRank ZorphDuel::GetOpponentRank() const {
    // A rank missing from the list gives the list's size, the same value used when there is no
    // previous opponent, so both cases fall through to the level bracket.
    const auto position = [](RacerRank rank) { return std::ranges::find(RANKS, rank) - RANKS.begin(); };
    std::ptrdiff_t index = previousOpponentRank ? position(*previousOpponentRank) : std::ssize(RANKS);
    if (index == std::ssize(RANKS)) {
        // The level bracket; also for a rank of no known kind.
        const int level = UserDataController::Instance()->lastSubmittedLevel;
        index = std::ssize(RANKS) - 1;
        for (std::ptrdiff_t i = 0; i + 1 < std::ssize(RANKS); ++i) {
            // The rank's numeric value serves as the bracket's upper level, itself excluded. The
            // first of the first four ranks with a value above the level is taken, and VeryEasy if
            // none has one.
            if (static_cast<int>(RANKS[i]) > level) {
                index = i;
                break;
            }
        }
    }
    if (!previousDuelResults.empty()) {
        const bool lost = previousDuelResults.back() == DuelResult::Lose;
        // A loss makes the next opponent easier and a win harder. After Medium, index 2, a loss
        // gives Easy and a win Hard; a win against VeryHard stays at VeryHard.
        index = std::clamp<std::ptrdiff_t>(index + (lost ? 1 : -1), 0, std::ssize(RANKS) - 1);
    }
    return RANKS[index];
}

bool ZorphDuel::TryToGetFakeZudOriv(int avatarId) const {
    const auto pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>();
    // An avatar that belongs to the pass's premium set must come with the pass, or the opponent
    // would wear something it could not own. Other avatars get it in 10 of 100 draws.
    if (pass && std::ranges::count(pass->PremiumAvatars(), avatarId) > 0) {
        return true;
    }
    return Random::Range(0, 100) < FAKE_PASS_PERCENT;
}

// Gives the tie-break key for a racer about to reach this score; whoever gets there later ranks
// lower. If nobody has the score the key is 0. If the opponent already stands on it with key 0,
// the answer is -1, which loses the tie.
int ZorphDuel::GetSortingScore(int score) const {
    int key = 0;
    if (currentPlayer.score == score) {
        key = currentPlayer.sortingScore > 0 ? 0 : currentPlayer.sortingScore - 1;
    }
    if (opponent.score == score) {
        key = opponent.sortingScore > key ? key : opponent.sortingScore - 1;
    }
    return key;
}

void ZorphDuel::SetRemainingTimeForOpponent(int seconds) {
    // Listeners hear of the score only when it has really changed, not on each tick of the
    // countdown.
    const int before = opponent.score;
    opponent.SetRemainingTime(seconds);
    if (opponent.score != before) {
        RefreshRacerScores();
    }
}

int ZorphDuel::GetLimitedPassedSeconds() const {
    // Time beyond OPPONENT_LIMIT_MINUTES after the start is not counted, so a long absence does
    // not advance the opponent without bound.
    const DateTime until = std::min(ServerNow(), startServerTime.AddMinutes(OPPONENT_LIMIT_MINUTES));
    return static_cast<int>((until - lastKnownServerTime).TotalSeconds());
}

void ZorphDuel::RefreshRacerScores() {
    if (IsServerTimeKnown()) {
        RaiseUpdate(DuelUpdatedInfoType::Score);
    }
}

void ZorphDuel::TryToSpeedUpOpponent() {
    // Applies in one of three draws, and only when the opponent's next points are at least 21
    // seconds away. The half is passed on as time gone by: from 21 seconds, 10 are skipped.
    if (currentPlayer.score - opponent.score >= SPEED_UP_LEAD && Random::Range(0, 3) == 0 &&
        opponent.remainingSecondsForNewScore >= SPEED_UP_SHORTEST_COUNTDOWN) {
        opponent.SetRemainingTime(opponent.remainingSecondsForNewScore / 2);
    }
}

void ZorphDuel::TryToSlowDownOpponent() {
    // Seven of ten draws, 0 to 6, double the wait for the opponent's next points, for example from
    // 30 seconds to 60.
    if (opponent.score - currentPlayer.score >= SLOW_DOWN_LEAD && Random::Range(0, 10) <= SLOW_DOWN_HIGHEST_DRAW) {
        opponent.remainingSecondsForNewScore *= 2;
    }
}

// The result is null when there is no controller, so callers test it before use.
Ref<ZorphDuelUIController> ZorphDuel::zorphDuelUIController() const {
    return uiController.As<ZorphDuelUIController>();
}

Ref<Panel> ZorphDuel::ZorphDuelPanel() {
    const Ref<ZorphDuelUIController> controller = zorphDuelUIController();
    if (!controller) {
        return nullptr;
    }
    return controller->ZorphDuelPanel();
}

} // namespace InGameEvents
