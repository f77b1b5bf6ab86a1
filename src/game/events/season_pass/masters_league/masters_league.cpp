/*
 * Races the player against bots whose scores grow with passed time instead of real play. The race
 * lives in the pass data reached through `zudOriv`, so State, Score and Racers fall back to
 * neutral values while that data is absent. ActivateMasterLeague leads to Start, which replaces
 * the data, draws the field and sorts it. From then on won levels raise the player's score, time
 * updates move the bots, and FinishRace settles the place. BotRace takes the bots' pace from the
 * rules built here, which lead back to the sleep and level timing.
 */
#include "game/events/season_pass/masters_league/masters_league.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/racers/racer_rank.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/time_controller.h"

namespace InGameEvents {

using namespace RacerSystem;

namespace {

constexpr int SHUFFLE_SEED_LIMIT = 10000;
constexpr int LEVEL_SPREAD = 10;
/// Bots past this index may start with nothing.
constexpr int LAST_BOT_WITH_A_LEVEL = 11;
constexpr int LONG_SESSION_SCORE = 100;
constexpr int REPORT_DELAY_MS = 2000;

// The getters return these by reference when there is no league data, so they must outlive the
// call; a local empty value would dangle.
const std::vector<std::shared_ptr<ZudOrivEvent::Racer>> NO_RACERS;
const std::vector<std::shared_ptr<Gifts::Gift>> NO_REWARDS;
const std::string NO_GROUP;

LevelRank RankOfLevel(int level) {
    return LevelManager::Instance() ? LevelManager::Instance()->GetLevelRank(level, true) : LevelRank::Normal;
}

// Asking for `levelSeconds` is not a mere lookup: when the bot falls asleep, it raises
// `sessionCount` and clears `sessionScore`.
BotRules LeagueRules() {
    return {.levelSeconds =
                [](BotRacer& bot, int level) {
                    // The downcast holds because the league's list stores only ZudOrivEvent::Racer
                    // entries.
                    return ZudOrivEvent::ResetRemainingSecondsForNewScore(static_cast<ZudOrivEvent::Racer&>(bot),
                                                                          RankOfLevel(level));
                },
            .levelPoints = [](const BotRacer& bot) { return MastersLeague::GetFakeRacerScore(bot.levelIndex); },
            .verifyServerTime = [] { ZubZorphServices::TimeService().VerifyServerTime(); }};
}

DateTime ServerNow() {
    return TimeController::Instance()->CurrentTime();
}

} // namespace

namespace ZudOrivEvent {

void Racer::Describe(Fields& fields) {
    DescribeUpToScore(fields);
    // The stored key differs from the member's name; changing the key would leave saved avatars
    // unread.
    fields("userAvatarId", avatarId);
    fields("sessionCount", sessionCount);
    fields("sessionScore", sessionScore);
}

namespace RacerScoreVariables {

float GetRacerRankMultiplier(MastersLeagueRacerRank racerRank) {
    return RacerSystem::RankFactor(racerRank);
}

float GetLevelRankMultiplier(LevelRank levelRank) {
    return RacerSystem::LevelFactor(levelRank);
}

int GetLevelCompleteDuration(MastersLeagueRacerRank racerRank, LevelRank levelRank) {
    return RacerSystem::LevelCompleteDuration(racerRank, levelRank);
}

// A bot without points never sleeps, so one that starts at zero heads straight for its first
// level.
bool IsRacerNeedsToSleep(int score, MastersLeagueRacerRank racerRank, int sessionScore) {
    return score > 0 && RacerSystem::SessionEndsInSleep(racerRank, sessionScore);
}

int GetSleepDuration(int index) {
    constexpr int count = static_cast<int>(std::size(sleepDurations));
    return sleepDurations[std::clamp(index, 0, count - 1)];
}

} // namespace RacerScoreVariables

// Reads the rank and session fields, so a new bot must have them set before this call.
int ResetRemainingSecondsForNewScore(Racer& racer, LevelRank levelRank) {
    using namespace RacerScoreVariables;
    if (IsRacerNeedsToSleep(racer.score, racer.rank, racer.sessionScore)) {
        // Uses the count before it is raised. Sleeps 0 to 2 last 28800 seconds, 3 to 5 last 32400,
        // 6 to 8 last 36000, and count 9 gives 9 / 3 % 3 = 0, back to the shortest.
        const int seconds = GetSleepDuration(racer.sessionCount / sessionCountThreshold % sessionCountThreshold);
        ++racer.sessionCount;
        racer.sessionScore = 0;
        return seconds;
    }
    return GetLevelCompleteDuration(racer.rank, levelRank);
}

} // namespace ZudOrivEvent

void MastersLeagueData::Describe(Fields& fields) {
    fields("state", state);
    fields("score", score);
    fields("shuffleSeed", shuffleSeed);
    fields("racersGroupID", racersGroupID);
    fields("racers", racers);
    fields("lastKnownDateTime", lastKnownDateTime);
    fields("startDateTime", startDateTime);
}

MastersLeague::MastersLeague() : BotRace(LeagueRules()) {}

void MastersLeague::Describe(Fields& fields) {
    fields.Required("rankGroupsCollections", rankGroupsCollections);
    fields("racerZudOrivChance", goldenNameCounter);
}

// Does no check: callers need HasData() to be true first. The reference goes stale once Start puts
// a new data object in its place.
MastersLeagueData& MastersLeague::Data() const {
    return *zudOriv->ZudOrivData().mastersLeagueData;
}

bool MastersLeague::HasData() const {
    return zudOriv && zudOriv->ZudOrivData().mastersLeagueData != nullptr;
}

MastersLeagueState MastersLeague::State() const {
    return HasData() ? Data().state : MastersLeagueState::Passive;
}

// Listeners hear only real changes, so setting the same state twice signals once. The owner must
// be set, as missing data is created through it.
void MastersLeague::SetState(MastersLeagueState value) {
    if (!HasData()) {
        zudOriv->ZudOrivData().mastersLeagueData = std::make_shared<MastersLeagueData>();
    }
    if (std::exchange(Data().state, value) != value) {
        OnMastersLeagueStateChanged(value);
    }
}

int MastersLeague::Score() const {
    return HasData() ? Data().score : 0;
}

const std::string& MastersLeague::RacersGroupID() const {
    return HasData() ? Data().racersGroupID : NO_GROUP;
}

const std::vector<std::shared_ptr<ZudOrivEvent::Racer>>& MastersLeague::Racers() const {
    return HasData() ? Data().racers : NO_RACERS;
}

void MastersLeague::Initialize() {
    cachedPlayerScore.reset();
    if (HasData()) {
        Log::Info("ZUDORIV: league {} known up to {}", EnumName(Data().state), Data().lastKnownDateTime.ToString());
    }
}

void MastersLeague::ActivateMasterLeague() {
    if (!zudOriv || zudOriv->eventState != InGameEventState::Active) {
        return;
    }
    if (!HasData()) {
        // New data begins as Passive, so the step to ReadyForTutorial counts as a change and is
        // signalled.
        zudOriv->ZudOrivData().mastersLeagueData = std::make_shared<MastersLeagueData>();
        SetState(MastersLeagueState::ReadyForTutorial);
        return;
    }
    Start();
}

bool MastersLeague::CanStart() const {
    return Device::IsNetworkReachable() && ZubZorphServices::TimeService().IsSynced() &&
           zudOriv->IsRemainingTimeLongEnoughToStartMastersLeague();
}

void MastersLeague::Start() {
    // Every attempt starts from fresh data, so a failed one leaves nothing behind; the screens hear of it each time.
    zudOriv->ZudOrivData().mastersLeagueData = std::make_shared<MastersLeagueData>();
    SetState(MastersLeagueState::ReadyToStart);
    // Stopping here leaves the league in ReadyToStart without racers, and a later activation tries
    // again.
    if (!CanStart()) {
        return;
    }
    SetState(MastersLeagueState::Active);
    MastersLeagueData& data = Data();
    data.startDateTime = ZubZorphServices::TimeService().SystemTime();
    if (data.shuffleSeed == 0) {
        data.shuffleSeed = Random::Range(1, SHUFFLE_SEED_LIMIT);
    }
    data.score = 0;
    // Both times begin equal, so no time counts as passed when the race opens.
    data.lastKnownDateTime = data.startDateTime;
    cachedPlayerScore.reset();
    PrepareRacers();
    // Sorts the new field once and drops the flag, so the next call reports only changes made
    // after the start.
    GetRacers();
    if (const Ref<ZudOrivUIController> controller = zudOriv->ZudOrivUIController()) {
        controller->SetNotificationObjectState(false, 0);
    }
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
    // The cast drops the part hour: 49.8 hours left is logged as 49. The group ID is known only
    // after PrepareRacers.
    EventLogger::LogMastersLeagueStarted(static_cast<int>((zudOriv->finishDateTime - data.startDateTime).TotalHours()),
                                         data.racersGroupID);
}

// Builds the bots first and the player's entry last. Within a bot the order matters, because the
// first wait depends on the level, score and session score set before it.
void MastersLeague::PrepareRacers() {
    MastersLeagueData& data = Data();
    data.racers.clear();
    const UserDataController& user = *UserDataController::Instance();
    const BotField field = DrawBotField(rankGroupsCollections, BOT_COUNT, "league");
    data.racersGroupID = field.groupID;
    const int player = user.levelIndex;
    for (int index = 0; index < BOT_COUNT; ++index) {
        auto bot = std::make_shared<ZudOrivEvent::Racer>();
        bot->sortingScore = index;
        // The golden-name counter runs on from one league to the next while the game runs.
        DressBot(*bot, field, index);
        // Keeps bots near the player without passing the last level: a player at 100 of 105 levels
        // draws between 90 and 104. A low player can give a negative level, which
        // GetFakeRacerScore clamps to 0.
        bot->levelIndex = Random::Range(player - LEVEL_SPREAD, std::min(player + LEVEL_SPREAD, user.levelCount - 1));
        // Bots 0 to 11 skip the draw and always get the points of a level; only 12 to 18 can start
        // at zero.
        const bool startsWithALevel = index <= LAST_BOT_WITH_A_LEVEL || Random::Range(0, 2) != 1;
        bot->score = startsWithALevel ? GetFakeRacerScore(bot->levelIndex) : 0;
        // Makes some of the easiest bots look as if they were deep in a session, so their first
        // wait may already be a sleep.
        if (bot->rank == RacerRank::VeryEasy && Random::Range(0, 2) == 0) {
            bot->sessionScore = LONG_SESSION_SCORE;
        }
        // Half the wait puts each bot midway through its level or sleep. A first sleep of 28800
        // seconds becomes 14400.
        bot->remainingSeconds = static_cast<int>(
            static_cast<float>(ZudOrivEvent::ResetRemainingSecondsForNewScore(*bot, RankOfLevel(bot->levelIndex))) *
            0.5f);
        data.racers.push_back(bot);
    }
    auto self = std::make_shared<ZudOrivEvent::Racer>();
    self->isCurrentPlayer = true;
    // Lies above the bots' sorting scores, which run from 0 to 18, so the player's value is
    // unique.
    self->sortingScore = PLAYER_SORTING_SCORE;
    self->nickname = LocalData::NickName();
    self->levelIndex = player;
    data.racers.push_back(self);
}

// Does nothing while the list has no player entry, as before the start. The total is kept both in
// the league data and on the entry, so both must be raised together.
void MastersLeague::IncreasePlayerScore(int value) {
    const Entry player = CurrentPlayer();
    if (!player) {
        return;
    }
    // Must come before IncreaseScore, since it keeps the standing from before the gain.
    cachedPlayerScore = CachedScore{player->score, player->sortingScore};
    Data().score += value;
    IncreaseScore(*player, value, true);
}

// The returned vector is a copy, but its pointers share the stored racers: reordering it is
// harmless to the league, while editing a racer changes league data.
std::pair<bool, std::vector<std::shared_ptr<ZudOrivEvent::Racer>>> MastersLeague::GetRacers() {
    if (!HasData()) {
        return {false, {}};
    }
    const bool changed = SortRacers(Data().racers);
    return {changed, Data().racers};
}

int MastersLeague::GetPlayerRank() const {
    const MastersLeagueState state = State();
    if (state != MastersLeagueState::Active && state != MastersLeagueState::Finished) {
        return 0;
    }
    // A negative place, with no player found, also reads as 0, so 0 alone does not prove a lead.
    return std::max(0, PlayerPlace());
}

const std::vector<std::shared_ptr<Gifts::Gift>>& MastersLeague::Rewards() const {
    return zudOriv ? zudOriv->ZudOrivData().stages->mastersLeagueRewards : NO_REWARDS;
}

std::shared_ptr<Gifts::Gift> MastersLeague::GreatReward() const {
    return Rewards().empty() ? nullptr : Rewards().front();
}

// Places are 0-based: with three rewards, places 0 to 2 pay out and place 3 gives null.
std::shared_ptr<Gifts::Gift> MastersLeague::GetGift(std::optional<int> index) const {
    const int place = index.value_or(GetPlayerRank());
    const auto& rewards = Rewards();
    return place >= 0 && place < static_cast<int>(rewards.size()) ? rewards[place] : nullptr;
}

int MastersLeague::GetFakeRacerScore(int level) {
    const int lastLevel = static_cast<int>(Gameplay::GameplayHistory::TargetDifficulties().size()) - 1;
    // The inner max guards an empty difficulty list, where `lastLevel` is -1 and std::clamp would
    // get an upper bound below its lower one.
    return LevelManager::Instance()->GetRewardMultiplierByLevel(std::clamp(level, 0, std::max(0, lastLevel)));
}

std::vector<BotRace::Entry> MastersLeague::RacerEntries() const {
    const auto& racers = Racers();
    return {racers.begin(), racers.end()};
}

std::vector<std::string> MastersLeague::RankDataFaults() const {
    return rankGroupsCollections.Faults(BOT_COUNT);
}

// A changed order rebuilds the whole list, as rows have moved; otherwise only this racer's row is
// refreshed, and only while the section shows. Without a controller or synced time, nothing is
// sorted here either.
void MastersLeague::RefreshRacerScores(const Entry& racer) {
    const Ref<ZudOrivUIController> controller = zudOriv ? zudOriv->ZudOrivUIController() : nullptr;
    if (!controller || !Device::IsNetworkReachable() || !ZubZorphServices::TimeService().IsSynced()) {
        return;
    }
    if (GetRacers().first) {
        controller->SetUIObjects(false);
    } else if (controller->IsMastersLeagueSectionVisible()) {
        controller->RefreshRacerItemUI(racer);
    }
}

// Unlike OnTimeServiceSyncModeChanged, it neither checks the state nor updates
// `lastKnownDateTime`; both are left to the caller.
void MastersLeague::SetRemainingTimeForOtherRacers(int seconds) {
    AdvanceBots(seconds);
}

void MastersLeague::OnTimeServiceSyncModeChanged(int passedSeconds) {
    if (State() != MastersLeagueState::Active) {
        return;
    }
    Data().lastKnownDateTime = ServerNow();
    AdvanceBots(passedSeconds);
}

// Needs league data. The report's values are copied before the state changes, and after the wait
// only these copies are used, so the log does not depend on what CompleteEvent does to the data.
// The place becomes 1-based here: rank 0 is logged as 1.
Task MastersLeague::FinishRace() {
    const int place = GetPlayerRank() + 1;
    const int score = Score();
    const std::string groupID = RacersGroupID();
    const int hours = static_cast<int>((zudOriv->finishDateTime - Data().startDateTime).TotalHours());
    SetState(MastersLeagueState::Finished);
    zudOriv->CompleteEvent();
    co_await Delay(REPORT_DELAY_MS);
    EventLogger::LogMastersLeagueCompleted(hours, place, static_cast<float>(score), groupID);
}

} // namespace InGameEvents
