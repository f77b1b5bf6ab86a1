/*
 * Runs a race between the player and four simulated bots towards a number of won levels, with its
 * stored state held in `data`, which goes to and from the event's record. Time enters through
 * SetRemainingTime or a server time sync; both turn elapsed seconds into slices that AdvanceRacer
 * spends on the bots' countdowns. Levels of the player and of the bots meet in
 * IncreaseCompletedLevelsCount, which refreshes the order, ends the race once the rewarded places
 * are taken and signals the screens. A race goes from ReadyToStart through Active to Finished, and
 * ResetRace has to run before ActivateRace can begin another.
 */
#include "game/events/races/speed_race/speed_race.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/speed_race/speed_race_screens.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/level_ui/server_time.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/notifications/notification_system.h"
#include "game/startup/time_controller.h"

#include <cmath>

REGISTER_TYPE(InGameEvents::SpeedRace);

namespace InGameEvents {

using namespace RacerSystem;
using Notifications::NotificationType;

namespace {

constexpr int BOT_COUNT = SpeedRace::NUMBER_OF_RACERS - 1;
constexpr int SHUFFLE_SEED_LIMIT = 10000;
constexpr int SLICE_SECONDS = 60;
constexpr int VERIFY_AT_SECONDS = 10;
constexpr int FIRST_SLEEP_MIN = 30;
constexpr int FIRST_SLEEP_LIMIT = 120;
constexpr int RUNAWAY_LEAD = 3;
constexpr int CATCH_UP_ABOVE_SECONDS = 20;
constexpr int STAGE_LAST_RESORT_GOAL = 5;

DateTime ServerNow() {
    return TimeController::Instance()->CurrentTime();
}

} // namespace

namespace SpeedRaceEvent {

void Racer::Describe(Fields& fields) {
    fields("index", index);
    fields("isCurrentPlayer", isCurrentPlayer);
    fields("sortingScore", sortingScore);
    fields("nickname", nickname);
    fields("avatarId", avatarId);
    fields("rank", rank);
    fields("hasZudOriv", hasZudOriv);
    fields("remainingSeconds", remainingSeconds);
    fields("isSleeping", isSleeping);
    fields("completedLevels", score);
}

} // namespace SpeedRaceEvent

void SpeedRaceStage::Describe(Fields& fields) {
    fields("levelCountGoal", levelCountGoal);
    fields("rewards", rewards);
    fields("freeLifeGift", freeLifeGift);
}

void SpeedRaceData::Describe(Fields& fields) {
    fields("raceState", raceState);
    fields("startDateTime", startServerTime);
    fields("lastKnownDateTime", lastKnownServerTime);
    fields("defaultFinishDateTime", defaultFinishDateTime);
    fields("currentStageIndex", currentStageIndex);
    fields("shuffleSeed", shuffleSeed);
    fields("racersGroupID", racersGroupID);
    fields("racers", racers);
    fields("fullScreenPanelForceOpen", fullScreenForceOpen);
    fields("completedRaceCount", completedRaceCount);
    // Old and new names fill the same members, so this holds only as long as a name absent from
    // the record leaves its member untouched.
    if (fields.IsReading()) {
        // Records written before the race took its stored names: read once, written back under the names above.
        fields("startServerTime", startServerTime);
        fields("lastKnownServerTime", lastKnownServerTime);
        fields("fullScreenForceOpen", fullScreenForceOpen);
    }
}

SpeedRace::SpeedRace()
    : TokenRace({.levelSeconds = [](BotRacer& bot, int) { return FixedLevelSeconds(bot.rank); },
                 .halveFirstCountdown = false,
                 .seedsSessionScore = false,
                 .verifyServerTime = [] { ZubZorphServices::TimeService().VerifyServerTime(); }}) {}

void SpeedRace::Describe(Fields& fields) {
    TokenRace::Describe(fields);
    fields.Required("stages", stages);
    fields.Required("rankGroupsCollections", rankGroupsCollections);
    fields.Required("barPrefab", barPrefab);
    fields("testValue", testValue);
}

void SpeedRace::OnEnable() {
    TokenRace::OnEnable();
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &SpeedRace::OnApplicationPauseAction, 0);
}

void SpeedRace::OnDisable() {
    TokenRace::OnDisable();
    if (TimeController::Instance()) {
        TimeController::Instance()->RemoveOnApplicationPauseAction(this);
    }
}

// The stored index is clamped because the list of stages may have changed since the record was
// written: index 7 with five stages gives the last, index 4. An empty list has to return first, as
// the clamp's upper bound would be -1, below its lower one. The fallback is static since a
// reference to it leaves the function.
const SpeedRaceStage& SpeedRace::Stage() const {
    static const SpeedRaceStage none{.levelCountGoal = STAGE_LAST_RESORT_GOAL};
    if (stages.empty()) {
        return none;
    }
    return stages[std::clamp(data.currentStageIndex, 0, StageCount() - 1)];
}

bool SpeedRace::IsReadyToInteract() const {
    return eventState == InGameEventState::Active ||
           (eventState == InGameEventState::Completed && data.raceState != RaceState::ReadyToStart);
}

const EventRecordRule recordRule(InGameEventType::SpeedRace, QZPlayerPrefs::ReadsAsRecord<SpeedRaceData>);

// Restores the race from its record. When reading throws, the assignment does not happen and
// `data` keeps what it held, so an unreadable record costs the progress but not the event.
void SpeedRace::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    try {
        data = Json::Read<SpeedRaceData>(record.eventSpecificData);
    } catch (const JsonError& error) {
        Log::Error("The speed race's record cannot be read: {}", error.what());
    }
    UpdateCachedRacerRankInfo(GetPlayerRank());
    // A lost race whose result has been seen starts over on the same stage.
    if (data.raceState == RaceState::Finished && !IsReadyToClaimRaceReward() && !data.fullScreenForceOpen) {
        ResetRace();
    }
}

InGameEventData SpeedRace::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(data, InGameEventSystem::JSON_MODE);
    return record;
}

void SpeedRace::SetUIController(Ref<InGameEventUIController> controller) {
    if (IsConnectionAvailable()) {
        GetRacers();
    }
    InGameEvent::SetUIController(controller);
}

void SpeedRace::CheckUIController() {
    InGameEvent::CheckUIController();
    if (const Ref<SpeedRaceUIController> controller = GetSpeedRaceUIController()) {
        controller->InitializeEventButton();
    }
}

bool SpeedRace::IsConnectionAvailable() const {
    return IsServerTimeKnown();
}

// Levels count during a running race with more than a second left, and no longer once the player
// stands at the goal, so later wins cannot alter the result.
bool SpeedRace::CanScoreBeIncreased() const {
    const std::shared_ptr<Racer> player = std::static_pointer_cast<Racer>(CurrentPlayer());
    return data.raceState == RaceState::Active && remaningSeconds > 1 && player &&
           !player->IsRacerCompletedStage(LevelCountGoal()) && InGameEvent::CanScoreBeIncreased();
}

void SpeedRace::CacheEventScore() {
    if (CanScoreBeIncreased()) {
        InGameEventSystem::Instance()->CacheInGameEventItem(this, 1, true, 1);
    }
}

// Counts won levels for the player, then gives the bots a chance to close up. The conditions are
// asked again here because a level may have been cached while the race ran and be counted after it
// ended.
void SpeedRace::IncreaseEventScore(int value) {
    if (!CanScoreBeIncreased()) {
        return;
    }
    const std::shared_ptr<Racer> player = std::static_pointer_cast<Racer>(CurrentPlayer());
    // The old score is kept before it changes: while it is set, the controller's UpdateRank leaves
    // the event button alone, and SetEventButtonProgression clears it when the move is shown.
    cachedPlayerScore = CachedScore{player->score, player->sortingScore};
    IncreaseCompletedLevelsCount(*player, value);
    CatchUpWithRunawayPlayer();
    if (player->IsRacerCompletedStage(LevelCountGoal()) && PlaceOf(*player) == 0) {
        CommonSignals::OnInGameEventEngaged(eventType, InGameEventEngagementType::Win);
    }
}

void SpeedRace::AddTestScore() {
    IncreaseEventScore(testValue);
    if (const Ref<SpeedRaceUIController> controller = GetSpeedRaceUIController()) {
        controller->SetEventButtonProgression(true);
    }
}

InGameEventActivationInfo SpeedRace::IsReadyToActivateTutorial() {
    const bool isReachable = InGameEventSystem::Instance()->IsRemoteDataAvailableForInGameEvent(eventType) ||
                             (ZubZorphServices::TimeService().IsSynced() && ZubZorphServices::LoggedOn());
    InGameEventActivationInfo answer =
        isReachable ? InGameEvent::IsReadyToActivateTutorial() : InGameEventActivationInfo{};
    // A window from the calendar must leave the tutorial its time besides the hour kept for a race.
    if (answer.isReady && answer.activationSource == InGameEventActivationSource::InGameEventCalendar &&
        !IsRemainingTimeLongEnoughToActivateTutorial(answer.finishDate)) {
        return {};
    }
    return answer;
}

// The base check is asked about an earlier finish: a window that closes at 18:00 with an hour kept
// for the race is judged as if it closed at 17:00.
bool SpeedRace::IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const {
    return InGameEvent::IsRemainingTimeLongEnoughToActivateTutorial(finishDate -
                                                                    TimeSpan::FromMinutes(MINUTES_KEPT_FOR_THE_RACE));
}

void SpeedRace::ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                              bool checkUIController) {
    ActivateKeepingTheRaceTime(currentDate, activationInfo, checkUIController);
    data.raceState = RaceState::ReadyToStart;
}

// Begins a race in an active event. In any other state it returns without a sign, so callers look
// at GetRaceState afterwards to learn whether a race began.
void SpeedRace::ActivateRace(const std::string& activationSource) {
    if (eventState != InGameEventState::Active || data.raceState != RaceState::ReadyToStart) {
        return;
    }
    // Kept once per run, before the finish can move: a second late start must not take the
    // lengthened finish for the window's own.
    if (!data.defaultFinishDateTime) {
        data.defaultFinishDateTime = finishDateTime;
    }
    // A late start gets the full reserve on top. With 20 minutes left and an hour in reserve the
    // finish moves to 80 minutes from now, and the remaining seconds below come out as 4800.
    if (remaningSeconds < MINUTES_KEPT_FOR_THE_RACE * 60) {
        finishDateTime = finishDateTime + TimeSpan::FromMinutes(MINUTES_KEPT_FOR_THE_RACE);
    }
    EventLogger::LogInGameEventStart(ReportedName(), StartDateString(), startDateTime, activationSource);
    EventLogger::LogInGameEventStart(eventType);
    if (data.shuffleSeed == 0) {
        data.shuffleSeed = Random::Range(1, SHUFFLE_SEED_LIMIT);
    }
    const DateTime now = ServerNow();
    remaningSeconds = std::max(0, static_cast<int>((finishDateTime - now).TotalSeconds()));
    data.startServerTime = now;
    data.lastKnownServerTime = now;
    cachedPlayerScore.reset();
    // The racers must exist before the state changes, because listeners to the state signal draw
    // the list at once. The sort after it relies on the Active state, without which the player's
    // place would not be tracked.
    PrepareRacers();
    SetRaceState(RaceState::Active);
    GetRacers();
    if (uiController) {
        uiController->SetNotificationObjectState(false);
    }
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

// Builds a new field of one player and the bots. The player goes in first: the first bot looks at
// the entry before it to learn whether that one sleeps, and the player does not.
void SpeedRace::PrepareRacers() {
    data.racers.clear();
    const BotField field = DrawBotField(rankGroupsCollections, BOT_COUNT, "speed race");
    data.racersGroupID = field.groupID;

    auto player = std::make_shared<Racer>();
    player->isCurrentPlayer = true;
    player->nickname = LocalData::NickName();
    data.racers.push_back(player);
    for (int bot = 0; bot < BOT_COUNT; ++bot) {
        auto racer = std::make_shared<Racer>();
        racer->index = bot + 1;
        racer->sortingScore = -(bot + 1);
        // The counter of golden names runs on from one race to the next.
        DressBot(*racer, field, bot);
        // The first two always set off; the third sleeps one time in three and then takes the fourth with it, which
        // otherwise sleeps one time in two.
        racer->isSleeping = data.racers.back()->isSleeping || (bot >= 2 && Random::Range(bot, BOT_COUNT + 1) == 4);
        // The pace is looked up by rank, so this stands after DressBot. A sleeper's first
        // countdown is 30 to 119 seconds and ends in waking, not in a level.
        racer->remainingSeconds =
            racer->isSleeping ? Random::Range(FIRST_SLEEP_MIN, FIRST_SLEEP_LIMIT) : FixedLevelSeconds(racer->rank);
        data.racers.push_back(racer);
    }
}

// The reference is to the live list, which later sorts reorder and a new race clears; callers that
// let racers advance while walking it take a copy.
const std::vector<std::shared_ptr<SpeedRace::Racer>>& SpeedRace::GetRacers() {
    if (SortRacers(data.racers)) {
        if (const Ref<SpeedRaceUIController> controller = GetSpeedRaceUIController()) {
            controller->UpdateRank();
        }
        UpdateCachedRacerRankInfo(GetPlayerRank());
    }
    return data.racers;
}

void SpeedRace::UpdateCachedRacerRankInfo(int newRank) {
    if (eventState == InGameEventState::Active && data.raceState == RaceState::Active) {
        cachedRacerRankInfo = RacerSystem::TrackPlace(cachedRacerRankInfo, newRank);
    }
}

std::vector<BotRace::Entry> SpeedRace::RacerEntries() const {
    return {data.racers.begin(), data.racers.end()};
}

std::vector<std::string> SpeedRace::RankDataFaults() const {
    return rankGroupsCollections.Faults(BOT_COUNT);
}

// Without a screen or a known server time the order is left as it was last sorted, and
// CatchUpWithRunawayPlayer counts on that old order during a level.
void SpeedRace::RefreshRacerScores(const Entry&) {
    if (uiController && IsConnectionAvailable()) {
        GetRacers();
    }
}

int SpeedRace::GetPlayerRank() const {
    if (data.raceState == RaceState::ReadyToStart || data.racers.empty()) {
        return 0;
    }
    return PlayerPlace();
}

std::shared_ptr<SpeedRace::Racer> SpeedRace::GetRacer(int index) const {
    for (const auto& racer : data.racers) {
        if (racer->index == index) {
            return racer;
        }
    }
    return nullptr;
}

std::shared_ptr<SpeedRace::Racer> SpeedRace::Shared(const Racer& racer) const {
    for (const auto& entry : data.racers) {
        if (entry.get() == &racer) {
            return entry;
        }
    }
    return nullptr;
}

// The race need not be finished: a player at the goal in a rewarded place may claim while bots
// still sail for the other places. With three gifts, places 0 to 2 qualify, and -1, a list without
// the player, does not.
bool SpeedRace::IsReadyToClaimRaceReward() const {
    const Entry player = CurrentPlayer();
    return data.raceState != RaceState::ReadyToStart && player && player->score >= LevelCountGoal() &&
           GetPlayerRank() >= 0 && GetPlayerRank() < Rewards().ItemCount();
}

bool SpeedRace::DidPlayerLoseTheCurrentRace() const {
    return data.raceState == RaceState::Finished && !IsReadyToClaimRaceReward();
}

int SpeedRace::GetNumberOfRacersWhoFinishedTheRace() const {
    return static_cast<int>(std::ranges::count_if(
        data.racers, [goal = LevelCountGoal()](const auto& racer) { return racer->IsRacerCompletedStage(goal); }));
}

bool SpeedRace::AreAllRewardsClaimed() const {
    return GetNumberOfRacersWhoFinishedTheRace() >= Rewards().ItemCount();
}

// The player's wins and the bots' countdowns both end here. With a goal of 5, a score of 4 and a
// value of 3, the count is 1; a sleeping racer spends the whole value on waking.
void SpeedRace::IncreaseCompletedLevelsCount(Racer& racer, int value) {
    if (racer.isSleeping) {
        racer.isSleeping = false;
    } else {
        // A gift worth several levels stops at the goal, or the racer would never count as finished.
        const int counted = std::clamp(value, 0, std::max(0, LevelCountGoal() - racer.score));
        racer.sortingScore = GetSortingScore(racer.score + counted);
        racer.score += counted;
        if (const std::shared_ptr<Racer> entry = Shared(racer)) {
            RefreshRacerScores(entry);
        }
        if (racer.isCurrentPlayer && racer.IsRacerCompletedStage(LevelCountGoal())) {
            data.fullScreenForceOpen = true;
        }
    }
    // The race's end is settled before the signal goes out, so listeners already see the final
    // state.
    CheckActiveRaceStatus(racer);
    if (const std::shared_ptr<Racer> entry = Shared(racer)) {
        OnRacerScoreUpdated(entry);
    }
}

// Spends the seconds level by level, carrying the surplus over. With 30 seconds left, 60 to spend
// and levels of 45, one level is finished, 30 seconds are left over and the next countdown starts
// at 45 - 30 = 15.
void SpeedRace::AdvanceRacer(Racer& racer, int seconds) {
    const int goal = LevelCountGoal();
    if (seconds < 1 || racer.IsRacerCompletedStage(goal)) {
        return;
    }
    racer.remainingSeconds -= seconds;
    while (racer.remainingSeconds < 1) {
        const int leftover = -racer.remainingSeconds;
        IncreaseCompletedLevelsCount(racer, 1);
        // Only the goal stops a racer; a countdown that ran a second over is just a level like any other.
        if (racer.IsRacerCompletedStage(goal) || data.raceState != RaceState::Active) {
            return;
        }
        racer.remainingSeconds = FixedLevelSeconds(racer.rank) - leftover;
    }
    // One-second ticks pass through this value on a countdown that starts above it, so the server
    // time is checked shortly before a bot finishes a level; longer steps may jump over it.
    if (racer.remainingSeconds == VERIFY_AT_SECONDS) {
        ZubZorphServices::TimeService().VerifyServerTime();
    }
}

// Plays a gap in short steps: 150 seconds become 60, 60 and 30. Given the whole gap at once, the
// first bot in the list could fill a rewarded place before a faster one had moved.
void SpeedRace::AdvanceBotsInSlices(int seconds) {
    while (seconds > 0 && data.raceState == RaceState::Active) {
        const int slice = std::min(seconds, SLICE_SECONDS);
        seconds -= slice;
        // The list is sorted while bots finish levels, so a copy is walked.
        const std::vector<std::shared_ptr<Racer>> racers = data.racers;
        for (const auto& racer : racers) {
            if (data.raceState != RaceState::Active) {
                return;
            }
            if (racer->IsBot()) {
                AdvanceRacer(*racer, slice);
            }
        }
    }
}

// Ends the race as soon as the finishers fill the rewarded places, so racers still under way lose;
// with two gifts the second finisher closes it. The -1 leaves a finished racer without a running
// countdown.
void SpeedRace::CheckActiveRaceStatus(Racer& racer) {
    if (data.raceState != RaceState::Active) {
        return;
    }
    if (racer.IsRacerCompletedStage(LevelCountGoal())) {
        racer.remainingSeconds = -1;
    }
    if (GetNumberOfRacersWhoFinishedTheRace() >= Rewards().ItemCount()) {
        FinishRace();
    }
}

void SpeedRace::CatchUpWithRunawayPlayer() {
    // The list as last sorted, where the player keeps the place from before the level until the menu shows the move.
    const std::vector<std::shared_ptr<Racer>> racers = data.racers;
    if (racers.size() < 2 || !racers[0]->isCurrentPlayer || racers[0]->score - racers[1]->score < RUNAWAY_LEAD) {
        return;
    }
    int botsToMove = Random::Range(0, 3);
    for (const auto& racer : racers) {
        if (botsToMove <= 0) {
            return;
        }
        if (racer->IsBot() && !racer->IsRacerCompletedStage(LevelCountGoal()) &&
            racer->remainingSeconds > CATCH_UP_ABOVE_SECONDS) {
            // Half of the countdown is taken off, which brings the bot's next level nearer without
            // granting it: 90 seconds become 45, and 21, the least that qualifies, becomes 11.
            AdvanceRacer(*racer, racer->remainingSeconds / 2);
            --botsToMove;
        }
    }
}

// `seconds` is the time that has passed, not the time left. An ordinary tick moves the bots by one
// second; any other gap is measured on the server clock since lastKnownServerTime. Without a
// synced clock the bots wait and that time is left alone, so the next sync can make up the gap.
void SpeedRace::SetRemainingTime(float seconds) {
    if (eventState != InGameEventState::Active) {
        return;
    }
    const bool isSynced = ZubZorphServices::TimeService().IsSynced();
    if (data.raceState == RaceState::Active && isSynced) {
        const DateTime now = ServerNow();
        const int passed =
            IsAboutOneSecond(seconds) ? 1 : LimitedPassedSeconds(data.lastKnownServerTime, finishDateTime, 0, now);
        data.lastKnownServerTime = now;
        AdvanceBotsInSlices(passed);
    }
    remaningSeconds = std::max(0, remaningSeconds - static_cast<int>(seconds));
    if (remaningSeconds < 1) {
        if (isSynced) {
            FinishRace();
            CompleteEvent();
        } else {
            AskForServerTimeToEnd();
        }
    }
    OnTimerSecondsChanged(TimerSeconds());
}

void SpeedRace::OnTimeServiceSyncModeChanged(SyncMode mode) {
    if (mode != SyncMode::Success || data.raceState != RaceState::Active) {
        return;
    }
    const DateTime now = ServerNow();
    const int passed = LimitedPassedSeconds(data.lastKnownServerTime, finishDateTime, 0, now);
    // Moved on before the bots: AdvanceRacer may ask for the server time again, and a sync
    // answered during that call would otherwise count the same gap twice.
    data.lastKnownServerTime = now;
    AdvanceBotsInSlices(passed);
}

void SpeedRace::FinishRace() {
    data.fullScreenForceOpen = true;
    if (data.raceState == RaceState::Active) {
        SetRaceState(RaceState::Finished);
        CheckUIController();
    }
}

void SpeedRace::SetRaceState(RaceState state) {
    if (data.raceState == state) {
        return;
    }
    data.raceState = state;
    OnRaceStateChanged(state);
    if (state == RaceState::Finished) {
        // The report reads completedRaceCount before its first wait and adds 1 itself, so it must
        // start before the count goes up.
        LogEventCompleteWithDelay(0);
        ++data.completedRaceCount;
    }
}

// Has to run while the race still knows its result, since IsReadyToClaimRaceReward is false in the
// ReadyToStart state. The stages go round: after index 4 of five comes 0.
void SpeedRace::UpdateCurrentStageIndex() {
    if (IsReadyToClaimRaceReward() && StageCount() > 0) {
        data.currentStageIndex = (data.currentStageIndex + 1) % StageCount();
    }
}

// Takes the race back to ReadyToStart. A completed event just drops its racers; an active one also
// moves the stage on after a reward and gives back borrowed time. A repeated call moves neither
// stage nor finish again.
void SpeedRace::ResetRace() {
    if (eventState == InGameEventState::Completed) {
        SetRaceState(RaceState::ReadyToStart);
        data.racers.clear();
        return;
    }
    if (eventState != InGameEventState::Active) {
        return;
    }
    // A race that starts over has no level for the player's boat to sail.
    lastSeenCompletedLevel.reset();
    UpdateCurrentStageIndex();
    SetRaceState(RaceState::ReadyToStart);
    cachedRacerRankInfo.reset();
    cachedPlayerScore.reset();
    if (data.defaultFinishDateTime) {
        // The hour that a late start added is taken back.
        const int added =
            static_cast<int>(std::nearbyint((finishDateTime - *data.defaultFinishDateTime).TotalSeconds()));
        finishDateTime = *data.defaultFinishDateTime;
        // With an hour added and 4000 seconds left, 400 remain; with less than the hour left the
        // result stops at 0.
        remaningSeconds = std::max(remaningSeconds - added, 0);
    }
    CheckUIController();
}

// The base class is told not to save, and CloseRun gets the caller's wish at the end, once the
// fields are cleared. The direct assignments cover a passive event, for which ResetRace returns
// early.
void SpeedRace::DisableEvent(bool saveEventDataToCloud) {
    ResetRace();
    InGameEvent::DisableEvent(false);
    data.raceState = RaceState::ReadyToStart;
    data.currentStageIndex = 0;
    data.defaultFinishDateTime.reset();
    data.completedRaceCount = 0;
    data.fullScreenForceOpen = false;
    data.racers.clear();
    CloseRun(saveEventDataToCloud);
}

// The values are taken before the wait, because the race may be reset during those two seconds.
// The score joins place, levels and race number: first place, 5 levels and race 3 give "10503".
// The clamp turns a missing player's place 0 into 1.
Task SpeedRace::LogEventCompleteWithDelay(float) {
    const int place = GetPlayerRank() + 1;
    const Entry player = CurrentPlayer();
    const int levels = player ? player->score : 0;
    // The score packs the race's number into two digits; the report's own parameter keeps it whole.
    const int raceNumber = data.completedRaceCount + 1;
    const auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    const std::string scoreText =
        std::to_string(std::clamp(place, 1, 9)) + twoDigits(levels) + twoDigits(std::min(raceNumber, 99));
    const std::string details = std::to_string(LevelCountGoal()) + ":" + data.racersGroupID;
    const std::string groupID = data.racersGroupID;
    const int goal = LevelCountGoal();
    const DateTime startDate = startDateTime;
    const std::string startDateText = StartDateString();
    co_await Delay(2000);
    EventLogger::LogInGameEventComplete(eventType, startDateText, startDate, details, std::stof(scoreText),
                                        {{"racersGroupID", groupID},
                                         {"rank", place},
                                         {"completeLevels", levels},
                                         {"completedRaceCount", raceNumber},
                                         {"levelCountGoal", goal}});
}

bool SpeedRace::IsReadyToShow() {
    const bool anyLevelEntered = LevelManager::Instance() && LevelManager::Instance()->anyLevelEntered;
    return IsConnectionAvailable() && !IsReadyToActivateTutorial().isReady && anyLevelEntered &&
           (isReadyToActivation || (data.raceState != RaceState::ReadyToStart && data.fullScreenForceOpen));
}

// Notices are planned as the game goes to the background and cancelled on return, when the player
// can see the race itself. The flag spares a cancel when nothing was planned.
void SpeedRace::OnApplicationPauseAction(bool paused) {
    const auto notifications = Notifications::NotificationSystem::Instance();
    if (!notifications) {
        return;
    }
    if (!paused) {
        if (areNotificationsScheduled) {
            notifications->CancelNotification(NotificationType::SpeedRaceLast1Day);
            notifications->CancelNotification(NotificationType::SpeedRaceFinished);
            areNotificationsScheduled = false;
        }
        return;
    }
    if (eventState != InGameEventState::Active) {
        return;
    }
    // With a day or less left, a day before the finish would no longer lie ahead.
    if (remaningSeconds > 24 * 3600) {
        notifications->TryToScheduleNotification(NotificationType::SpeedRaceLast1Day,
                                                 finishDateTime - TimeSpan::FromDays(1));
        areNotificationsScheduled = true;
    }
    if (data.raceState == RaceState::Active) {
        notifications->TryToScheduleNotification(NotificationType::SpeedRaceFinished, finishDateTime);
        areNotificationsScheduled = true;
    }
}

Ref<SpeedRaceUIController> SpeedRace::GetSpeedRaceUIController() const {
    return uiController.As<SpeedRaceUIController>();
}

Ref<Panel> SpeedRace::SpeedRacePanel() {
    const Ref<SpeedRaceUIController> controller = GetSpeedRaceUIController();
    return controller ? Ref<Panel>(controller->SpeedRacePanel()) : nullptr;
}

Ref<Panel> SpeedRace::SpeedRaceFullScreenPanel() {
    const Ref<SpeedRaceUIController> controller = GetSpeedRaceUIController();
    return controller ? Ref<Panel>(controller->SpeedRaceFullScreenPanel()) : nullptr;
}

void SpeedRace::SetBarState(bool isActive) {
    if (isActive) {
        const Ref<MenuController> menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
        const Ref<MenuUIController> menuUI = menu ? menu->menuUIController : nullptr;
        const Ref<LevelDetailsPanel> details = menuUI ? menuUI->LevelDetailsPanel() : nullptr;
        if (details) {
            ShowBar(details->GetBottomLayout());
        }
    } else if (bar && bar->node->IsActiveSelf()) {
        bar->Move(false);
    }
}

bool SpeedRace::HasPreLevelBar() {
    return eventState == InGameEventState::Active ||
           (eventState == InGameEventState::Completed && IsReadyToClaimRaceReward());
}

// The bar is made once, then hung under whichever layout asks for it, with its scale set to 1
// again after the change of parent.
void SpeedRace::ShowBar(const AnyNode& parent) {
    if (!bar) {
        bar = Instantiate<SpeedRaceBar>(barPrefab, parent);
    }
    bar->node->SetParent(parent, false);
    bar->node->SetLocalScale(Vec2(1));
    bar->Move(true);
}

} // namespace InGameEvents
