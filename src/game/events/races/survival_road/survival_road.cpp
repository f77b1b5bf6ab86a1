/*
 * Runs the survival road race inside its event window. Activating the event makes a race ready,
 * ActivateRace starts it, each won level moves the player one step and thins out the field, and a
 * lost level or the end of the time fails it. FinishRace then settles the outcome: finished,
 * waiting for a new race, or over. SetRemainingTime drives the clocks and turns a finished wait
 * back into a race that is ready. All progress lives in one data record that is saved with the
 * event, while the panels are built on first use.
 */
#include "game/events/races/survival_road/survival_road.h"

#include "engine/core/clock.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/lives/life_system.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/racers/bot_race.h"
#include "game/events/races/racers/window_text.h"
#include "game/events/races/survival_road/survival_road_full_screen_panel.h"
#include "game/events/races/survival_road/survival_road_info_panels.h"
#include "game/events/races/survival_road/survival_road_panels.h"
#include "game/events/races/survival_road/survival_road_reward_panel.h"
#include "game/events/races/survival_road/survival_road_ui_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/server_time.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(InGameEvents::SurvivalRoad);

namespace InGameEvents {

namespace {

constexpr int MINUTES_BEYOND_THE_RACE_FOR_A_TUTORIAL = 10;
constexpr int COMPLETION_REPORT_DELAY_MS = 2000;
constexpr int GOLD_STEP = 10;

// Goes up to the next ten and leaves exact tens alone: 41 gives 41 - 1 + 10 = 50, and 40 stays 40.
int RoundUpToTen(int value) {
    return value % GOLD_STEP == 0 ? value : value - value % GOLD_STEP + GOLD_STEP;
}

} // namespace

namespace SurvivalRoadEvent {

void Racer::Describe(Fields& fields) {
    fields("isCurrentPlayer", isCurrentPlayer);
    fields("avatarId", avatarId);
}

} // namespace SurvivalRoadEvent

void StepInfo::Describe(Fields& fields) {
    fields("stepIndex", stepIndex);
    fields("minRatio", minRatio);
    fields("maxRatio", maxRatio);
    fields("shownAvatarCount", shownAvatarCount);
}

void SurvivalRoadRemoteInfo::Describe(Fields& fields) {
    ClassicGiftCollection::Describe(fields);
    fields("Steps", Steps);
    fields("TotalRacerCount", TotalRacerCount);
}

SurvivalRoadData SurvivalRoadData::New(int totalRacerCount) {
    SurvivalRoadData data;
    // A date a year back stands in until a race starts or the clock is synced, when the server's
    // time replaces it.
    data.lastKnownDateTime = Clock::Now().AddYears(-1);
    data.remainingRacerCount = totalRacerCount;
    return data;
}

void SurvivalRoadData::Describe(Fields& fields) {
    // These names are the keys of the stored record, so a renamed field no longer finds what was
    // saved under the old name.
    fields("raceState", raceState);
    fields("startDateTime", startDateTime);
    fields("lastKnownDateTime", lastKnownDateTime);
    fields("defaultFinishDateTime", defaultFinishDateTime);
    fields("remainingTimeForNewRace", remainingTimeForNewRace);
    fields("currentStepIndex", currentStepIndex);
    fields("racers", racers);
    fields("cachedStepIndex", cachedStepIndex);
    fields("cachedRacerCount", cachedRacerCount);
    fields("remoteInfo", remoteInfo);
    fields("remainingRacerCount", remainingRacerCount);
    fields("tutorialSeen", tutorialSeen);
    fields("tryCount", tryCount);
}

void SurvivalRoad::Describe(Fields& fields) {
    InGameEvent::Describe(fields);
    fields.Required("fallbackSurvivalRoadRemoteInfo", fallbackSurvivalRoadRemoteInfo);
    fields.Required("tokenIcon", tokenIcon);
    fields.Required("fullScreenPanelPrefab", fullScreenPanelPrefab);
    fields.Required("rewardPanelPrefab", rewardPanelPrefab);
    fields.Required("continuePanelCustomFieldPrefab", continuePanelCustomFieldPrefab);
    fields("testValue", testValue);
}

DateTime SurvivalRoad::ServerNow() {
    return TimeController::Instance()->CurrentTime();
}

void SurvivalRoad::OnEnable() {
    Signals::ZubZorph::Signal::OnLevelStarted.Subscribe(this, &SurvivalRoad::CacheEventScore);
    Signals::ZubZorph::Signal::OnLevelTryCountChanged.Subscribe(this, &SurvivalRoad::OnLevelTryCountChanged);
    syncModeSubscription =
        ZubZorphServices::TimeService().OnSyncModeChanged.Subscribe(this, &SurvivalRoad::OnTimeServiceSyncModeChanged);
}

void SurvivalRoad::OnDisable() {
    Signals::ZubZorph::Signal::OnLevelStarted.Unsubscribe(this);
    Signals::ZubZorph::Signal::OnLevelTryCountChanged.Unsubscribe(this);
    // The time service is left by the subscription kept in OnEnable, while the signals above are
    // left by their owner.
    ZubZorphServices::TimeService().OnSyncModeChanged.Unsubscribe(syncModeSubscription);
}

// During the wait the timer counts down to the next race; otherwise it shows what is left of the
// event.
int SurvivalRoad::TimerSeconds() const {
    return data.raceState == SurvivalRoadRaceState::WaitingForNewRace ? data.remainingTimeForNewRace : remaningSeconds;
}

const EventRecordRule recordRule(InGameEventType::SurvivalRoad, QZPlayerPrefs::ReadsAsRecord<SurvivalRoadData>);

// Starts from a fresh record and replaces it with the stored one if there is one. A record that
// cannot be read is logged, and the event goes on with fresh data instead of failing.
void SurvivalRoad::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    data = SurvivalRoadData::New(fallbackSurvivalRoadRemoteInfo->TotalRacerCount);
    if (!record.eventSpecificData.empty()) {
        try {
            data = Json::Read<SurvivalRoadData>(record.eventSpecificData);
        } catch (const JsonError& error) {
            Log::Error("The survival road's record cannot be read: {}", error.what());
            data = SurvivalRoadData::New(fallbackSurvivalRoadRemoteInfo->TotalRacerCount);
        }
    }
    const Ref<LifeSystem> lives = LifeSystem::Instance();
    // A game left inside a level is a lost level; when no new race fits, its try count ends the run instead.
    if (data.raceState == SurvivalRoadRaceState::Active && lives && lives->GameLeftOnLastSession() &&
        IsRemainingTimeLongEnoughToActivateNewRace()) {
        // Goes straight to the wait and not through FinishRace, so the try count does not rise and
        // no racers are eliminated here.
        WaitForNewRace();
    }
}

InGameEventData SurvivalRoad::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(data, InGameEventSystem::JSON_MODE);
    return record;
}

// Only ever turns the button on. An active event whose race is waiting is left out, so the button
// is not brought up for it here.
void SurvivalRoad::CheckUIController() {
    if (!uiController) {
        return;
    }
    const bool shows =
        eventState == InGameEventState::Completed ||
        (eventState == InGameEventState::Active && data.raceState != SurvivalRoadRaceState::WaitingForNewRace) ||
        (eventState == InGameEventState::Passive && IsReadyToIntroduce());
    if (shows) {
        uiController->SetEventButtonState(true);
        uiController->InitializeEventButton();
    }
}

// A win counts only with at least two seconds left and a step still to take. The cast is needed
// because StepCount may fill in the saved remote info on first use.
bool SurvivalRoad::CanScoreBeIncreased() const {
    return data.raceState == SurvivalRoadRaceState::Active && remaningSeconds >= 2 &&
           InGameEvent::CanScoreBeIncreased() && data.currentStepIndex < const_cast<SurvivalRoad*>(this)->StepCount();
}

// Caches one point with the event system as a level starts, but only while a race is running.
void SurvivalRoad::CacheEventScore() {
    if (eventState == InGameEventState::Active && data.raceState == SurvivalRoadRaceState::Active) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, 1, true, 1);
    }
}

// The amount is ignored: one win is one step, whatever the level was worth.
void SurvivalRoad::IncreaseEventScore(int) {
    if (!CanScoreBeIncreased()) {
        return;
    }
    // The step and the count from before the win are kept, so the road can show the move from the
    // old state to the new one. IsReadyToShow compares the two steps.
    data.cachedStepIndex = data.currentStepIndex;
    data.cachedRacerCount = data.remainingRacerCount;
    // The share belongs to the step being entered, so this must come before the index is raised.
    // With 80 racers left and a ratio of 0.25, 20 drop out and 60 remain.
    data.remainingRacerCount -= GetTotalEliminatedRacerCount(data.remainingRacerCount, data.currentStepIndex + 1);
    data.currentStepIndex = std::min(data.currentStepIndex + 1, StepCount());
    // The index has already been raised, so the earlier step lies one below it. If 20 avatars were
    // shown and now 14 are, six bots leave the list. The player's own record is never removed, and
    // the loop stops early when the bots run out.
    const int leaving = GetShownAvatarCount(data.currentStepIndex - 1) - GetShownAvatarCount(data.currentStepIndex);
    for (int removed = 0; removed < leaving; ++removed) {
        const auto bot = std::ranges::find_if(data.racers, [](const auto& racer) { return !racer.isCurrentPlayer; });
        if (bot == data.racers.end()) {
            break;
        }
        data.racers.erase(bot);
    }
    if (data.currentStepIndex == StepCount()) {
        FinishRace();
    }
}

// Looks the step up by its stored index and not by its position in the list. An unknown step
// eliminates nobody.
int SurvivalRoad::GetTotalEliminatedRacerCount(int totalRacerCount, int stepIndex) {
    const std::vector<StepInfo>& steps = SavedRemoteInfo()->Steps;
    const auto step =
        std::ranges::find_if(steps, [stepIndex](const StepInfo& info) { return info.stepIndex == stepIndex; });
    if (step == steps.end()) {
        return 0;
    }
    return EliminatedBy(Random::Range(step->minRatio, step->maxRatio), totalRacerCount);
}

// Fractions are dropped: a ratio of 0.25 of 99 racers is 24.75 and eliminates 24.
int SurvivalRoad::EliminatedBy(float ratio, int totalRacerCount) {
    return static_cast<int>(ratio * static_cast<float>(totalRacerCount));
}

// A count above 0 during a race means a failed try, which ends the race at once. A count going
// back to 0 is ignored.
void SurvivalRoad::OnLevelTryCountChanged(int tryCount) {
    if (tryCount > 0 && data.raceState == SurvivalRoadRaceState::Active) {
        OnRaceFailed(true);
        // Stored with the loss, or a game killed now would keep the racer on the road.
        InGameEventSystem::Instance()->SaveEventDatas();
    }
}

// The flag tells a lost level from a race that ran out of time; IsReadyToShowAfterLevel reads it.
// The step index stays, so only the number of racers changes.
void SurvivalRoad::OnRaceFailed(bool userFailed) {
    HasUserFailedInThisSession = userFailed;
    data.cachedRacerCount = data.remainingRacerCount;
    data.remainingRacerCount -= GetTotalEliminatedRacerCount(data.remainingRacerCount, data.currentStepIndex + 1);
    FinishRace();
}

// Acts only on an active race, so a second call for the same race neither counts another try nor
// completes the event again. The state changes before the event completes, so whatever reacts to
// the completion already sees the outcome.
void SurvivalRoad::FinishRace() {
    if (data.raceState != SurvivalRoadRaceState::Active) {
        return;
    }
    ++data.tryCount;
    if (data.currentStepIndex == StepCount()) {
        ChangeRaceState(SurvivalRoadRaceState::Finished);
        CompleteEvent();
        CommonSignals::OnInGameEventEngaged(eventType, InGameEventEngagementType::Win);
    } else if (IsRemainingTimeLongEnoughToActivateNewRace()) {
        // A failed race gets another chance only if the window has room for it; otherwise the
        // event ends below.
        WaitForNewRace();
    } else {
        ChangeRaceState(SurvivalRoadRaceState::Passive);
        CompleteEvent();
    }
}

// Starts the wait and returns the extra time that the race had borrowed. If the finish was moved
// 15 minutes past the default and 2000 seconds remain, 900 go back and 1100 are left. The default
// finish then applies again.
void SurvivalRoad::WaitForNewRace() {
    ChangeRaceState(SurvivalRoadRaceState::WaitingForNewRace);
    data.remainingTimeForNewRace = BUFFER_DURATION_FOR_NEW_RACE;
    if (data.defaultFinishDateTime) {
        const int borrowed = Numbers::RoundToInt((finishDateTime - *data.defaultFinishDateTime).TotalSeconds());
        remaningSeconds = std::max(0, remaningSeconds - borrowed);
        finishDateTime = *data.defaultFinishDateTime;
    }
}

bool SurvivalRoad::IsRemainingTimeLongEnoughToActivateNewRace() const {
    // With the finish at its default nothing is borrowed, and the remaining time only has to
    // exceed the wait. Otherwise the time kept for the race is still included in it and has to be
    // covered as well, since WaitForNewRace takes it away.
    if (data.defaultFinishDateTime && *data.defaultFinishDateTime == finishDateTime) {
        return remaningSeconds > BUFFER_DURATION_FOR_NEW_RACE;
    }
    return remaningSeconds > MINUTES_KEPT_FOR_THE_RACE * 60 + BUFFER_DURATION_FOR_NEW_RACE;
}

// The tutorial needs ten minutes more than the time kept for a race, so that a player who has just
// been taught can still play.
bool SurvivalRoad::IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const {
    return (finishDate - ServerNow()).TotalMinutes() >
           MINUTES_KEPT_FOR_THE_RACE + MINUTES_BEYOND_THE_RACE_FOR_A_TUTORIAL;
}

// Despite the name, the argument is the time that has passed since the last call, and it is
// subtracted from the clocks.
void SurvivalRoad::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    const bool isSynced = ZubZorphServices::TimeService().IsSynced();
    if (data.raceState == SurvivalRoadRaceState::Active && isSynced) {
        // A tick far from one second, as after a pause, is not taken at its word: the passed time
        // is measured again from the last known server time.
        if (!RacerSystem::BotRace::IsAboutOneSecond(seconds)) {
            seconds = static_cast<float>(GetLimitedPassedSeconds());
        }
        // Moved on with each synced tick of a running race, so the next gap is measured from here
        // and no time is subtracted twice.
        data.lastKnownDateTime = ServerNow();
    }
    if (data.raceState == SurvivalRoadRaceState::WaitingForNewRace) {
        if (data.remainingTimeForNewRace > 0) {
            // Reaching 0 does not end the wait in the same call; the next tick finds nothing left
            // and makes the race ready.
            data.remainingTimeForNewRace = std::max(0, data.remainingTimeForNewRace - static_cast<int>(seconds));
        } else {
            // The button comes back with the next menu.
            ResetRace();
            ChangeRaceState(SurvivalRoadRaceState::ReadyToStart);
        }
    }
    // The event's own clock runs on during the wait, so waiting uses up the window.
    remaningSeconds = std::max(0, remaningSeconds - static_cast<int>(seconds));
    if (remaningSeconds < 1) {
        // Without a synced clock the event is not ended on local time; the server's time is asked
        // for first.
        if (!isSynced) {
            AskForServerTimeToEnd();
        } else if (data.raceState == SurvivalRoadRaceState::Active) {
            // No time is left for another race here, so FinishRace completes the event. The player
            // is not marked as having failed.
            OnRaceFailed(false);
        } else if (data.raceState != SurvivalRoadRaceState::Finished) {
            CompleteEvent();
        }
    }
    OnTimerSecondsChanged(TimerSeconds());
}

// Time after the finish does not count: with the last known time at 11:58, the finish at 12:00 and
// now 12:30, the result is 120 seconds.
int SurvivalRoad::GetLimitedPassedSeconds() const {
    const DateTime now = ServerNow();
    const DateTime end = now <= finishDateTime ? now : finishDateTime;
    return static_cast<int>((end - data.lastKnownDateTime).TotalSeconds());
}

void SurvivalRoad::OnTimeServiceSyncModeChanged(SyncMode mode) {
    if (mode == SyncMode::Success && data.raceState == SurvivalRoadRaceState::Active) {
        // Later gaps are measured from the moment of the sync and not from a time taken before it.
        data.lastKnownDateTime = ServerNow();
    }
}

// Opens the window for a new run and settles which remote data the run will use until its end.
void SurvivalRoad::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                                 bool checkUIController) {
    InGameEventActivationInfo kept = activationInfo;
    // The event is given an earlier finish, so that a race started late still has time: a window
    // ending at 12:15 shows 12:00. ActivateRace lends these minutes to a running race.
    kept.finishDate = kept.finishDate - TimeSpan::FromMinutes(MINUTES_KEPT_FOR_THE_RACE);
    InGameEvent::ActivateEvent(currentDate, kept, checkUIController);
    data.remoteInfo =
        RacerSystem::ReadWindowText(activationInfo.specificData, *fallbackSurvivalRoadRemoteInfo, ReportedName());
    // A step list of another length than the fallback's is not used at all. The fallback is
    // cloned, so the gift changes below do not reach the shared original.
    if (data.remoteInfo->Steps.size() != fallbackSurvivalRoadRemoteInfo->Steps.size()) {
        data.remoteInfo = std::make_shared<SurvivalRoadRemoteInfo>(Clone(*fallbackSurvivalRoadRemoteInfo));
    }
    for (std::shared_ptr<Gifts::Gift>& gift : data.remoteInfo->items) {
        gift = ::Extensions::RemoveUnavailableItems(gift);
    }
    data.remainingRacerCount = data.remoteInfo->TotalRacerCount;
    ChangeRaceState(SurvivalRoadRaceState::ReadyToStart);
}

// Starts a race only in an active event whose race is ready, so a repeated call cannot restart one
// that is running.
void SurvivalRoad::ActivateRace() {
    if (eventState != InGameEventState::Active || data.raceState != SurvivalRoadRaceState::ReadyToStart) {
        return;
    }
    // Kept from the first race on. Later races add the extra time to this value and not to the
    // current finish, so with a default of 12:00 each race ends at 12:15 and the extension never
    // adds up.
    if (!data.defaultFinishDateTime) {
        data.defaultFinishDateTime = finishDateTime;
    }
    const DateTime now = ServerNow();
    // A running race may use the quarter hour that the window keeps at its end.
    finishDateTime = *data.defaultFinishDateTime + TimeSpan::FromMinutes(MINUTES_KEPT_FOR_THE_RACE);
    remaningSeconds = std::max(0, static_cast<int>((finishDateTime - now).TotalSeconds()));
    data.lastKnownDateTime = now;
    data.startDateTime = now;
    LastKnownServerTimeString = now.ToIsoString();
    // Clears the racer list, so it has to run before the new racers are added.
    ResetRace();
    data.racers.push_back(
        {.isCurrentPlayer = true, .avatarId = QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0)});
    // Starts at 1 because the player already fills the first place, which brings the list to
    // exactly the shown number.
    for (int bot = 1; bot < SHOWN_RACER_COUNT_IN_UI; ++bot) {
        data.racers.push_back({.avatarId = ZubZorphServices::AvatarService().RandomSeenUserAvatarID()});
    }
    ChangeRaceState(SurvivalRoadRaceState::Active);
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

// Puts back only what belongs to a single race. The try count, the default finish and the remote
// info belong to the whole event and stay. The counts start one below the full field and replace
// the total set by ActivateEvent.
void SurvivalRoad::ResetRace() {
    data.remainingRacerCount = NUMBER_OF_RACERS - 1;
    data.cachedRacerCount = NUMBER_OF_RACERS - 1;
    data.cachedStepIndex = 0;
    data.currentStepIndex = 0;
    data.racers.clear();
}

// Changes go through here so that listeners hear of them. Loading a record sets the state directly
// and tells nobody.
void SurvivalRoad::ChangeRaceState(SurvivalRoadRaceState state) {
    data.raceState = state;
    OnRaceStateChanged(state);
}

// Holds for an active event as well as a completed one, but only with the race finished on its
// last step.
bool SurvivalRoad::IsReadyToClaimRaceRewards() const {
    return eventState != InGameEventState::Passive && data.raceState == SurvivalRoadRaceState::Finished &&
           data.currentStepIndex == const_cast<SurvivalRoad*>(this)->StepCount();
}

std::shared_ptr<Gifts::Gift> SurvivalRoad::GetReward() const {
    const int gold = GrandPrizeAmount(const_cast<SurvivalRoad*>(this)->GrandReward());
    return Gifts::Gift::Of(
        {Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, ShareOf(gold, data.remainingRacerCount))});
}

// The share is rounded to a whole number and then up to ten: 10000 gold among 7 gives 1428.57,
// then 1429, then 1430.
int SurvivalRoad::ShareOf(int gold, int othersLeft) {
    // A step whose share is the whole field leaves nobody to share with: the player then takes it all.
    const float share = static_cast<float>(gold) / static_cast<float>(std::max(1, othersLeft));
    return RoundUpToTen(Numbers::RoundToInt(share));
}

// Reads by position in the list. An index outside it gives 0, so callers may ask for the step
// before the first.
int SurvivalRoad::GetShownAvatarCount(int index) {
    const std::vector<StepInfo>& steps = SavedRemoteInfo()->Steps;
    return index >= 0 && index < static_cast<int>(steps.size()) ? steps[index].shownAvatarCount : 0;
}

bool SurvivalRoad::IsConnectionAvailable() const {
    return IsServerTimeKnown();
}

// The first entry is the starting point and takes no win, so nine entries make eight steps.
int SurvivalRoad::StepCount() {
    return static_cast<int>(SavedRemoteInfo()->Steps.size()) - 1;
}

// Null when the remote info has no items.
std::shared_ptr<Gifts::Gift> SurvivalRoad::GrandReward() {
    const std::shared_ptr<SurvivalRoadRemoteInfo> info = SavedRemoteInfo();
    return info->items.empty() ? nullptr : info->items.front();
}

// Filled on first use from a clone of the fallback, then kept in the record. A run under way
// therefore keeps its steps and gifts even if the fallback changes later.
std::shared_ptr<SurvivalRoadRemoteInfo> SurvivalRoad::SavedRemoteInfo() {
    if (!data.remoteInfo) {
        data.remoteInfo = std::make_shared<SurvivalRoadRemoteInfo>(Clone(*fallbackSurvivalRoadRemoteInfo));
    }
    return data.remoteInfo;
}

void SurvivalRoad::CompleteEvent() {
    InGameEvent::CompleteEvent();
    if (uiController) {
        uiController->SetNotificationObjectState(true);
    }
}

// Closes the run. The ratio and the report need the finished race's values, so both come before
// the reset. The try count and the default finish are cleared separately, because ResetRace leaves
// them alone.
void SurvivalRoad::DisableEvent(bool saveEventDataToCloud) {
    const float completeRatio = data.raceState == SurvivalRoadRaceState::Finished
                                    ? static_cast<float>(data.currentStepIndex) / static_cast<float>(StepCount())
                                    : 0;
    LogEventCompleteWithDelay(completeRatio);
    InGameEvent::DisableEvent(saveEventDataToCloud);
    ChangeRaceState(SurvivalRoadRaceState::Passive);
    ResetRace();
    data.tryCount = 0;
    data.defaultFinishDateTime.reset();
    CloseRun(saveEventDataToCloud);
}

// Copies what it reports before the delay, because DisableEvent resets those fields while it
// waits. After the delay it reads no member, so the event object need not exist any more.
Task SurvivalRoad::LogEventCompleteWithDelay(float completeRatio) {
    const std::string startDateText = StartDateString();
    const DateTime startDate = startDateTime;
    const int step = data.currentStepIndex;
    const int tries = data.tryCount;
    const std::string details = fmt::format("{}:{}", step, tries);
    const InGameEventType type = eventType;
    co_await Delay(COMPLETION_REPORT_DELAY_MS);
    EventLogger::LogInGameEventComplete(type, startDateText, startDate, details, completeRatio,
                                        {{"step", step}, {"restartInPeriod", tries}});
}

// Four reasons to show it: a reward to claim while the server's time is known, a step the road has
// not shown yet, a completed event with nothing to claim, or one ready to be activated. A
// claimable reward without a connection does not count by itself.
bool SurvivalRoad::IsReadyToShow() {
    const bool claimable = IsReadyToClaimRaceRewards();
    return (claimable && IsConnectionAvailable()) ||
           (data.raceState == SurvivalRoadRaceState::Active && data.currentStepIndex > data.cachedStepIndex) ||
           (!claimable && eventState == InGameEventState::Completed) || isReadyToActivation;
}

// After a lost level the road shows only if the race was lost in this session. After a won one it
// shows for a running or finished race, but a reward waiting to be claimed also needs a
// connection.
bool SurvivalRoad::IsReadyToShowAfterLevel(bool isLevelUp) const {
    if (!isLevelUp) {
        return eventState != InGameEventState::Passive && HasUserFailedInThisSession;
    }
    const bool running =
        data.raceState == SurvivalRoadRaceState::Active || data.raceState == SurvivalRoadRaceState::Finished;
    const bool due = (eventState == InGameEventState::Completed && data.raceState == SurvivalRoadRaceState::Finished) ||
                     (eventState == InGameEventState::Active && running);
    return due && (!IsReadyToClaimRaceRewards() || IsConnectionAvailable());
}

bool SurvivalRoad::IsReadyToShowCustomFieldInContinuePanel() const {
    return eventState != InGameEventState::Passive && data.raceState == SurvivalRoadRaceState::Active;
}

Ref<SurvivalRoadUIController> SurvivalRoad::GetSurvivalRoadUIController() const {
    return uiController.As<SurvivalRoadUIController>();
}

Ref<Panel> SurvivalRoad::SurvivalRoadPanel() {
    const Ref<SurvivalRoadUIController> controller = GetSurvivalRoadUIController();
    return controller ? Ref<Panel>(controller->SurvivalRoadPanel()) : nullptr;
}

// The menu's event layer comes first, then the level's main canvas. Between the two scenes there
// may be neither, and the result is null.
Ref<Node> SurvivalRoad::PanelParent() const {
    const Ref<GameManager> game = GameManager::Instance();
    if (game && game->menuController) {
        return game->menuController->menuUIController->eventPanelsTransform;
    }
    return game && game->gameUIController ? game->gameUIController->mainCanvas : nullptr;
}

// Built on the first call and reused after that. Without a parent nothing is built, and a later
// call tries again, so callers must handle null. The page is hidden before it is initialized and
// stays so until it is opened.
Ref<SurvivalRoadFullScreenPanel> SurvivalRoad::SurvivalRoadFullScreenPanel() {
    if (!fullScreenPanel) {
        const Ref<Node> parent = PanelParent();
        if (!parent) {
            return nullptr;
        }
        fullScreenPanel = Instantiate<InGameEvents::SurvivalRoadFullScreenPanel>(fullScreenPanelPrefab, parent);
        fullScreenPanel->node->SetActive(false);
        fullScreenPanel->Initialize();
    }
    return fullScreenPanel;
}

// Follows the same pattern as the page: built once, hidden until used, and null while there is no
// canvas to put it on.
Ref<SurvivalRoadRewardPanel> SurvivalRoad::SurvivalRoadRewardPanel() {
    if (!rewardPanel) {
        const Ref<Node> parent = PanelParent();
        if (!parent) {
            return nullptr;
        }
        rewardPanel = Instantiate<InGameEvents::SurvivalRoadRewardPanel>(rewardPanelPrefab, parent);
        rewardPanel->node->SetActive(false);
        rewardPanel->Initialize();
    }
    return rewardPanel;
}

} // namespace InGameEvents
