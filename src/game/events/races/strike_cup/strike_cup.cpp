/*
 * Scores the strike cup by tries: a win is worth 3, 2 or 1 times the level's reward multiplier,
 * for the player and the bots alike. The player's tries are the level's try count minus an offset
 * kept in the record, which is taken when the cup goes from Passive to ReadyToStart and set to 0
 * at each counted win. A win before the start is held as the first score, and CountFirstScore
 * writes it into the record.
 */
#include "game/events/races/strike_cup/strike_cup.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/strike_cup/strike_cup_screens.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level_ui/bars/gameplay_pin.h"

#include <cmath>

REGISTER_TYPE(InGameEvents::StrikeCup);

namespace InGameEvents {

using namespace RacerSystem;
using Notifications::NotificationType;

namespace {

/// Bots before this index always start with the points of a level of their own; the others half of the time.
constexpr int FIRST_BOT_THAT_MAY_START_EMPTY = 12;

int LevelTryCount() {
    return UserRankingSystem::Instance() ? UserRankingSystem::Instance()->LevelTryCount() : 0;
}

BotRules StrikeCupRules() {
    return {.levelPoints = [](BotRacer& bot) {
        return StrikeCup::GetFakeRacerScore(bot.levelIndex, StrikeCup::SimulatedTries(bot.levelIndex));
    }};
}

} // namespace

namespace StrikeCupEvent {

void Racer::Describe(Fields& fields) {
    DescribeUpToScore(fields);
    fields("avatarId", avatarId);
    fields("sessionScore", sessionScore);
}

} // namespace StrikeCupEvent

StrikeCupData StrikeCupData::New() {
    StrikeCupData data;
    // A time well in the past, so that a new record's last known time lies before the present.
    data.lastKnownDateTime = Clock::UtcNow().AddYears(-1);
    return data;
}

void StrikeCupData::Describe(Fields& fields) {
    DescribeHead(fields, "strikeCupState");
    fields("racers", racers);
    fields("previousRankOfCurrentPlayer", previousRankOfCurrentPlayer);
    fields("tryCountOffset", tryCountOffset);
    fields("remoteInfo", remoteInfo);
}

StrikeCup::StrikeCup()
    : LadderRaceOf(StrikeCupRules(), {.lastDay = NotificationType::StrikeCupLast1Day,
                                      .lastHour = NotificationType::StrikeCupLast1Hour,
                                      .finished = NotificationType::StrikeCupFinished}) {}

void StrikeCup::Describe(Fields& fields) {
    LadderRace::Describe(fields);
    fields.Required("fallbackStrikeCupRemoteInfo", fallbackRemoteInfo);
    fields.Required("lifeGift", lifeGift);
}

const EventRecordRule recordRule(InGameEventType::StrikeCup, QZPlayerPrefs::ReadsAsRecord<StrikeCupData>);

void StrikeCup::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    try {
        // A failed read throws before the assignment, so data keeps what it held and the cup goes
        // on with it.
        data = Json::Read<StrikeCupData>(record.eventSpecificData);
    } catch (const JsonError& error) {
        Log::Error("The strike cup's record cannot be read: {}", error.what());
    }
}

InGameEventData StrikeCup::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(data, JsonMode::WriteNulls);
    return record;
}

int StrikeCup::TryCount() const {
    // A count of 3 with an offset of 2 gives 1. The floor of 0 covers a level whose count is below
    // the offset.
    return std::max(LevelTryCount() - data.tryCountOffset, 0);
}

int StrikeCup::GetFinalScore(int) const {
    // With a reward multiplier of 2, wins after 0, 1 and 2 failed tries give 6, 4 and 2; the floor
    // of 1 keeps later wins at 2.
    return std::max(FIRST_TRY_SCORE - TryCount(), 1) * LevelManager::Instance()->RewardMultiplier();
}

int StrikeCup::GetFakeRacerScore(int level, int tryCount) {
    return std::max(FIRST_TRY_SCORE - tryCount, 1) *
           LevelManager::Instance()->GetRewardMultiplierByLevel(ClampedLevel(level));
}

int StrikeCup::SimulatedTries(int level) {
    // In the default rounding mode nearbyint takes halves to the even number: a difficulty of 2.5
    // gives 2 tries, and 3.5 gives 2 as well.
    return static_cast<int>(std::nearbyint(TargetDifficultyOf(level) - 1));
}

void StrikeCup::IncreaseEventScore(int value) {
    if (!CanScoreBeIncreased()) {
        return;
    }
    if (RaceState() == StrikeCupState::ReadyToStart) {
        firstScore = value;
    } else {
        AddToPlayerScore(value);
    }
    // The game counts the tries of the next level from 0 again.
    data.tryCountOffset = 0;
}

void StrikeCup::SetRaceState(LadderRaceState state) {
    // Checked before the base changes the state, and only from Passive: setting ReadyToStart again
    // must not move the offset and wipe out failures made since.
    if (state == StrikeCupState::ReadyToStart && data.state == StrikeCupState::Passive) {
        OnReadyToStart();
    }
    LadderRace::SetRaceState(state);
}

void StrikeCup::OnReadyToStart() {
    // Failures of the present level from before the cup do not count against it.
    data.tryCountOffset = LevelTryCount();
}

void StrikeCup::OnFinished() {
    data.previousRankOfCurrentPlayer = GetPlayerRank();
}

int StrikeCup::StartScore(int index, int level) {
    if (index >= FIRST_BOT_THAT_MAY_START_EMPTY && Random::Range(0, 2) != 0) {
        return 0;
    }
    // The bot is credited with the level before its own: one at level 50 starts with the points of
    // level 49, and one at level 0 with those of level 0.
    return GetFakeRacerScore(level, SimulatedTries(std::max(level - 1, 0)));
}

void StrikeCup::CountFirstScore() {
    // The won level that started the cup is in its score already, and is not credited again.
    data.score = firstScore;
    // The last racer is taken to be the player, so this must run while that entry stands at the
    // end of the list.
    data.racers.back()->score = firstScore;
}

Ref<StrikeCupUIController> StrikeCup::GetStrikeCupUIController() const {
    return uiController.As<StrikeCupUIController>();
}

Ref<Panel> StrikeCup::StrikeCupFullScreenPanel() {
    const Ref<StrikeCupUIController> controller = GetStrikeCupUIController();
    return controller ? Ref<Panel>(controller->StrikeCupFullScreenPanel()) : nullptr;
}

bool StrikeCup::HasGameplayPin() const {
    // Shown only while a win is still worth 3 or 2 times the multiplier and at least a second is
    // left.
    return IsReadyToMakeScore() && TryCount() <= 1 && remaningSeconds >= 1;
}

void StrikeCup::ShowPin(const Ref<GameplayPin>& holder) {
    if (!pin) {
        pin = Instantiate<StrikeCupPin>(pinPrefab, holder);
    }
    pin->node->SetActive(true);
    pin->Initialize();
}

} // namespace InGameEvents
