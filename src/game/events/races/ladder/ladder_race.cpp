/*
 * Runs one ladder race from activation to claim, moving its record from Passive through
 * ReadyToStart and Active to Finished, and back to Passive when the event is disabled.
 * ActivateRace fills the list with bots and the player; from then on SetRemainingTime and the time
 * service's sync callback move the bots up to server time, while AddToPlayerScore raises the
 * player's entry. Both sides of the race share the record reached through Record(), whose
 * lastKnownDateTime marks how far the bots have been simulated. The concrete race supplies the
 * racer list, the start scores, the sort and the rule for the window's end through virtual
 * methods.
 */
#include "game/events/races/ladder/ladder_race.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/ladder/ladder_race_ui_controller.h"
#include "game/events/races/racers/window_text.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/bars/gameplay_pin.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/server_time.h"
#include "game/server/transport/local_data.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"
#include "game/startup/time_controller.h"

namespace InGameEvents {

using namespace RacerSystem;

namespace {

// Bots take sorting scores 0 to 18 in PrepareRacers, so 20 gives the player a starting value that
// no bot shares.
constexpr int PLAYER_SORTING_SCORE = 20;
constexpr int SHUFFLE_SEED_LIMIT = 10000;
constexpr int LEVELS_AROUND_THE_PLAYER = 10;
constexpr int LONG_SESSION = 100;

DateTime ServerNow() {
    return TimeController::Instance()->CurrentTime();
}

} // namespace

// The race's state is stored under a name of its own. The gifts and the racers are not listed
// here, so the caller has to describe them itself.
void LadderRaceRecord::DescribeHead(Fields& fields, const char* stateName) {
    fields(stateName, state);
    fields("startDateTime", startDateTime);
    fields("lastKnownDateTime", lastKnownDateTime);
    fields("score", score);
    fields("shuffleSeed", shuffleSeed);
    fields("racersGroupID", racersGroupID);
}

LadderRace::LadderRace(BotRules rules, Notices notices) : TokenRace(std::move(rules)), notices(notices) {
    // The parameter hides the member of the same name and has already been moved from, so this->
    // is needed to reach the base's copy.
    this->rules.levelSeconds = &LadderRace::BotLevelSeconds;
    this->rules.verifyServerTime = [] { ZubZorphServices::TimeService().VerifyServerTime(); };
}

void LadderRace::Describe(Fields& fields) {
    TokenRace::Describe(fields);
    fields.Required("rankGroupsCollections", rankGroupsCollections);
    fields.Required("pinPrefab", pinPrefab);
    fields("goldenNameCounter", goldenNameCounter);
    fields("testValue", testValue);
}

int LadderRace::LevelCompleteDuration(RacerRank rank, LevelRank levelRank) {
    return RacerSystem::LevelCompleteDuration(rank, levelRank);
}

bool LadderRace::IsRacerNeedsToSleep(int score, RacerRank rank, int sessionScore) {
    return score > 0 && SessionEndsInSleep(rank, sessionScore);
}

// Choosing a sleep also clears the session count, so each call can change the bot; call it once
// per countdown, not merely to look at the duration.
int LadderRace::BotLevelSeconds(BotRacer& bot, int level) {
    if (IsRacerNeedsToSleep(bot.score, bot.rank, bot.sessionScore)) {
        bot.sessionScore = 0;
        return SLEEP_SECONDS;
    }
    return LevelCompleteDuration(bot.rank, LevelManager::Instance()->GetLevelRank(level, true));
}

// With a table of 50 difficulties, level 60 becomes 49 and level -3 becomes 0. For an empty table
// lastLevel is -1, and the inner max keeps the clamp's bounds in order, giving 0.
int LadderRace::ClampedLevel(int level) {
    const int lastLevel = static_cast<int>(Gameplay::GameplayHistory::TargetDifficulties().size()) - 1;
    return std::clamp(level, 0, std::max(0, lastLevel));
}

// An empty table has no entry even at the clamped index 0, so it is answered with 1 before any
// indexing.
float LadderRace::TargetDifficultyOf(int level) {
    const std::vector<float>& difficulties = Gameplay::GameplayHistory::TargetDifficulties();
    return difficulties.empty() ? 1 : difficulties[ClampedLevel(level)];
}

void LadderRace::OnEnable() {
    TokenRace::OnEnable();
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &LadderRace::OnApplicationPauseAction, 0);
}

void LadderRace::OnDisable() {
    TokenRace::OnDisable();
    // The controller may already be gone when the race is disabled, hence the check that OnEnable
    // does not make.
    if (TimeController::Instance()) {
        TimeController::Instance()->RemoveOnApplicationPauseAction(this);
    }
}

void LadderRace::SetUIController(Ref<InGameEventUIController> controller) {
    // The standings are put in order before the controller is attached, but only when the server
    // time is known.
    if (IsConnectionAvailable()) {
        SortRacers();
    }
    InGameEvent::SetUIController(controller);
}

bool LadderRace::IsConnectionAvailable() const {
    return IsServerTimeKnown();
}

bool LadderRace::IsReadyToMakeScore() const {
    const LadderRaceState state = Record().state;
    return eventState == InGameEventState::Active &&
           (state == LadderRaceState::ReadyToStart || state == LadderRaceState::Active);
}

// A win needs at least two seconds left on the window: with 2 it still counts, with 1 it does not.
bool LadderRace::CanScoreBeIncreased() const {
    return IsReadyToMakeScore() && remaningSeconds >= 2;
}

void LadderRace::CacheEventScore() {
    if (!(CachesWithoutTimeCheck() ? IsReadyToMakeScore() : CanScoreBeIncreased())) {
        return;
    }
    // The points of a level are fixed as it starts: a streak or a try count that changes on the way does not move them.
    if (const int amount = GetFinalScore(1); amount > 0) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, amount, true,
                                                            InventorySystem::Instance()->GetRewardMultiplier());
    }
}

// Without an entry for the player in the list, nothing is scored and the record stays as it was.
// The old score is cached before the raise, because afterwards the entry no longer holds it.
void LadderRace::AddToPlayerScore(int value) {
    const Entry player = CurrentPlayer();
    if (!player) {
        return;
    }
    cachedPlayerScore = CachedScore{player->score, player->sortingScore};
    Record().score += value;
    IncreaseScore(*player, value, true);
}

void LadderRace::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                               bool checkUIController) {
    ActivateKeepingTheRaceTime(currentDate, activationInfo, checkUIController);
    // The fallback gifts are dereferenced here, so they must be set before the event is activated.
    Record().remoteInfo = ReadWindowText(activationInfo.specificData, *fallbackRemoteInfo, ReportedName());
    // Taken by reference, so the filtered gift replaces the one in the record that GetGift later
    // hands out.
    for (std::shared_ptr<Gifts::Gift>& gift : Record().remoteInfo->items) {
        gift = ::Extensions::RemoveUnavailableItems(gift);
    }
    // A first run waits for its entry panel, which the tutorial opens.
    if (eventState == InGameEventState::Active && eventIndex > 0 && Record().state == LadderRaceState::Passive) {
        Record().state = LadderRaceState::ReadyToStart;
        OnReadyToStart();
    }
}

bool LadderRace::TryToShowGameplayPin() {
    const Ref<GameplayPin> holder = GameManager::Instance()->gameUIController->gameplayPin;
    if (!HasGameplayPin() || !holder) {
        return false;
    }
    ShowPin(holder);
    return true;
}

// Holds only between the won level that sets a first score and the start of the race: ActivateRace
// leaves ReadyToStart, and PrepareRacers puts firstScore back to 0.
bool LadderRace::IsReadyToShow() {
    return IsConnectionAvailable() && !IsReadyToActivateTutorial().isReady &&
           Record().state == LadderRaceState::ReadyToStart && firstScore > 0;
}

void LadderRace::ActivateRace() {
    // A repeated call finds the race Active and returns, so the racers are not drawn twice.
    if (eventState != InGameEventState::Active || Record().state != LadderRaceState::ReadyToStart) {
        return;
    }
    EventLogger::LogInGameEventStart(ReportedName(), StartDateString(), startDateTime);
    EventLogger::LogInGameEventStart(eventType);
    // Zero stands for a seed not drawn yet, which is why the draw starts at 1; a seed already in
    // the record is kept.
    if (Record().shuffleSeed == 0) {
        Record().shuffleSeed = Random::Range(1, SHUFFLE_SEED_LIMIT);
    }
    const DateTime now = ServerNow();
    // The end is moved before the remaining seconds are computed from it, so the countdown
    // includes the added minutes.
    finishDateTime = finishDateTime + TimeSpan::FromMinutes(MINUTES_KEPT_FOR_THE_RACE);
    remaningSeconds = std::max(0, static_cast<int>((finishDateTime - now).TotalSeconds()));
    // The bots' clock starts at this moment; with an older time left here, the next tick would
    // credit them with time from before the race.
    Record().lastKnownDateTime = now;
    Record().state = LadderRaceState::Active;
    PrepareRacers();
    SortRacers();
    if (uiController) {
        uiController->SetNotificationObjectState(false);
    }
    // Saved last, so that the stored data already holds the drawn racers and the Active state.
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

void LadderRace::PrepareRacers() {
    ClearRacers();
    const BotField field = DrawBotField(rankGroupsCollections, BOT_COUNT, ReportedName());
    Record().racersGroupID = field.groupID;
    const UserDataController& user = *UserDataController::Instance();
    // A player at level 43 of 1000 gets bots drawn from 33 towards 53; at level 995 the upper
    // bound stops at 999, the last level.
    const int lastStartLevel = std::min(user.levelIndex + LEVELS_AROUND_THE_PLAYER, user.levelCount - 1);
    for (int index = 0; index < BOT_COUNT; ++index) {
        const std::shared_ptr<BotRacer> bot = AppendRacer();
        bot->sortingScore = index;
        // The max keeps the upper bound above the lower one when the player's index is past the
        // level count: at index 120 of 100 levels the bounds are 110 and 111, not 110 and 99.
        bot->levelIndex = Random::Range(user.levelIndex - LEVELS_AROUND_THE_PLAYER,
                                        std::max(user.levelIndex - LEVELS_AROUND_THE_PLAYER + 1, lastStartLevel));
        bot->score = StartScore(index, bot->levelIndex);
        DressBot(*bot, field, index);
        // Score, rank and session score must all be set before the countdown below, which reads
        // them to choose between a level and a sleep. A bot that sleeps starts with 28800 / 2 =
        // 14400 seconds, and its session score is back at 0.
        bot->sessionScore = bot->rank == RacerRank::VeryEasy && Random::Range(0, 2) == 0 ? LONG_SESSION : 0;
        // The first countdown is half a level, or half a sleep for a bot that starts after a long session.
        bot->remainingSeconds = BotLevelSeconds(*bot, bot->levelIndex) / 2;
    }
    const std::shared_ptr<BotRacer> player = AppendRacer();
    player->isCurrentPlayer = true;
    player->sortingScore = PLAYER_SORTING_SCORE;
    player->nickname = LocalData::NickName();
    player->levelIndex = user.levelIndex;
    // Needs the player's entry in the list and firstScore still in place, so it runs after the
    // append and before the reset.
    CountFirstScore();
    firstScore = 0;
    cachedPlayerScore.reset();
}

// A changed order affects more than one row, so the whole view is refreshed; otherwise only this
// racer's row is, and only while the full panel is visible.
void LadderRace::RefreshRacerScores(const Entry& racer) {
    const Ref<LadderRaceUIController> controller = Controller();
    if (!controller || !IsConnectionAvailable()) {
        return;
    }
    if (SortRacers()) {
        controller->SetUIObjects(false);
    } else if (controller->IsFullscreenPanelVisible()) {
        controller->RefreshRacerItemUI(racer);
    }
}

void LadderRace::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    const bool isSynced = ZubZorphServices::TimeService().IsSynced();
    // Fractions are cut off: 1.9 seconds count as 1. For a running race this value is replaced by
    // what TickBots returns.
    int passed = static_cast<int>(seconds);
    if (Record().state == LadderRaceState::Active) {
        // Bots never move beyond the window's end, nor by more than the whole window after a long pause.
        const int wholeWindow = static_cast<int>((finishDateTime - startDateTime).TotalSeconds());
        const DateTime until = std::min(ServerNow(), finishDateTime);
        passed =
            TickBots(seconds, Record().lastKnownDateTime, Record().lastKnownDateTime, wholeWindow, isSynced, until);
    }
    remaningSeconds = std::max(0, remaningSeconds - passed);
    // The window is closed only on a synced clock; otherwise the server time is asked for and the
    // race stays as it is, with the countdown held at 0.
    if (remaningSeconds < 1) {
        if (isSynced) {
            OnWindowEnded();
        } else {
            AskForServerTimeToEnd();
        }
    }
    OnTimerSecondsChanged(TimerSeconds());
}

void LadderRace::OnTimeServiceSyncModeChanged(SyncMode mode) {
    if (mode != SyncMode::Success || Record().state != LadderRaceState::Active) {
        return;
    }
    const DateTime now = ServerNow();
    const int wholeWindow = static_cast<int>((finishDateTime - startDateTime).TotalSeconds());
    // The elapsed time is measured from lastKnownDateTime, so this must come before the line that
    // overwrites it. If the bots stand at 10:00, the window ends at 12:00 and the sync comes at
    // 13:00, they are moved towards 12:00 only.
    const int passed = LimitedPassedSeconds(Record().lastKnownDateTime, Record().lastKnownDateTime, wholeWindow,
                                            std::min(now, finishDateTime));
    Record().lastKnownDateTime = now;
    AdvanceBots(passed);
}

void LadderRace::FinishRace() {
    if (Record().state == LadderRaceState::Active) {
        Record().state = LadderRaceState::Finished;
        OnFinished();
        CompleteEvent();
    } else {
        // Made Passive before the event is disabled, so DisableEvent reports a ratio of 0 for a
        // race that never ran.
        Record().state = LadderRaceState::Passive;
        DisableEvent(true);
    }
    if (const Ref<LadderRaceUIController> controller = Controller();
        controller && controller->IsFullscreenPanelVisible()) {
        controller->RefreshPanelStates();
    }
}

// The first call without stored gifts puts a clone of the fallback into the record, so what the
// caller changes in the list is kept with the race. The fallback must be set by then.
std::shared_ptr<LadderRaceRemoteInfo> LadderRace::SavedRemoteInfo() {
    if (!Record().remoteInfo) {
        Record().remoteInfo = std::make_shared<LadderRaceRemoteInfo>(Clone(*fallbackRemoteInfo));
    }
    return Record().remoteInfo;
}

// Gifts in the record win over the fallback, and nothing is created here. With three gifts, places
// 0 to 2 have one, while place 3 or a negative place gives null.
std::shared_ptr<Gifts::Gift> LadderRace::GetGift(std::optional<int> index) const {
    const int place = index.value_or(GetPlayerRank());
    const std::shared_ptr<LadderRaceRemoteInfo> gifts = Record().remoteInfo ? Record().remoteInfo : fallbackRemoteInfo;
    return place >= 0 && gifts && place < gifts->ItemCount() ? gifts->items[place] : nullptr;
}

int LadderRace::GetPlayerRank() const {
    const LadderRaceState state = Record().state;
    if (state == LadderRaceState::Passive || state == LadderRaceState::ReadyToStart) {
        return 0;
    }
    // A negative place from PlayerPlace is reported as 0, the same value as first place.
    return std::max(0, PlayerPlace());
}

Ref<LadderRaceUIController> LadderRace::Controller() const {
    return uiController.As<LadderRaceUIController>();
}

void LadderRace::DisableEvent(bool saveEventDataToCloud) {
    // Read before the state is reset below, since a Passive race always reports rank 0. A player
    // at 0-based rank 2 of a finished race gives 3; an unfinished race gives 0.
    const float completeRatio =
        Record().state == LadderRaceState::Finished ? static_cast<float>(GetPlayerRank() + 1) : 0;
    LogEventCompleteWithDelay(completeRatio);
    InGameEvent::DisableEvent(saveEventDataToCloud);
    Record().state = LadderRaceState::Passive;
    Record().score = 0;
    OnDisabled();
    CloseRun(saveEventDataToCloud);
}

Task LadderRace::LogEventCompleteWithDelay(float completeRatio) {
    // Copied before the wait, so the event is logged with this run's values even if the fields
    // change meanwhile.
    const std::string groupID = Record().racersGroupID;
    const DateTime startDate = startDateTime;
    const std::string startDateText = StartDateString();
    co_await Delay(2000);
    EventLogger::LogInGameEventComplete(eventType, startDateText, startDate, groupID, completeRatio,
                                        {{"racersGroupID", groupID}, {"rank", static_cast<int>(completeRatio)}});
}

// Leaving the game schedules the notices of a running race, and returning cancels them. The flag
// limits the cancelling to notices scheduled by an earlier pause.
void LadderRace::OnApplicationPauseAction(bool paused) {
    const auto notifications = Notifications::NotificationSystem::Instance();
    if (!notifications) {
        return;
    }
    if (!paused) {
        if (areNotificationsScheduled) {
            notifications->CancelNotification(notices.lastHour);
            notifications->CancelNotification(notices.lastDay);
            notifications->CancelNotification(notices.finished);
            areNotificationsScheduled = false;
        }
        return;
    }
    if (Record().state != LadderRaceState::Active) {
        return;
    }
    // A notice is scheduled only while its moment is still ahead: with 5000 seconds left the
    // last-hour and final notices are set, with 90000 all three.
    if (remaningSeconds > 3600) {
        notifications->TryToScheduleNotification(notices.lastHour, finishDateTime - TimeSpan::FromHours(1));
    }
    if (remaningSeconds > 24 * 3600) {
        notifications->TryToScheduleNotification(notices.lastDay, finishDateTime - TimeSpan::FromDays(1));
    }
    notifications->TryToScheduleNotification(notices.finished, finishDateTime);
    areNotificationsScheduled = true;
}

void LadderRace::AddTestScore() {
    cachedPlayerScore.reset();
    if (Record().state == LadderRaceState::Active) {
        AddToPlayerScore(testValue);
        // AddToPlayerScore has just cached the old score again, so it is dropped a second time and
        // no cached score remains after a test raise.
        cachedPlayerScore.reset();
    }
}

} // namespace InGameEvents
