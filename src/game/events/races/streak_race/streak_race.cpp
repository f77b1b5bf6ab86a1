/*
 * Runs a ladder race in which wins in a row raise the multiplier on the player's points and a
 * failed level drops it back. A won level comes in through IncreaseEventScore, which adds the
 * points and lengthens the streak; a failure comes in through the try count signal, which resets
 * the streak and saves. Streak and fail count live in the event's record, written by GetEventData
 * and read back by Initialize. Bots keep streaks of their own, decided by chance from the level's
 * difficulty.
 */
#include "game/events/races/streak_race/streak_race.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "game/events/framework/event_record_rule.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/streak_race/streak_race_screens.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level_ui/bars/gameplay_pin.h"
#include "game/menu/flow/menu_commands.h"

REGISTER_TYPE(InGameEvents::StreakRace);

namespace InGameEvents {

using namespace RacerSystem;
using Notifications::NotificationType;

namespace {

/// Bots from this index on start with no points half of the time.
constexpr int FIRST_BOT_THAT_MAY_START_EMPTY = 10;
/// A level of target difficulty up to this keeps a bot's streak; above it the odds fall as it grows to this limit.
constexpr float SURE_DIFFICULTY = 1;
constexpr float HIGHEST_DIFFICULTY = 6;

BotRules StreakRaceRules() {
    return {.levelPoints = [](BotRacer& bot) {
        // The cast is unchecked, so each bot given to these rules must be a
        // StreakRaceEvent::Racer.
        auto& racer = static_cast<StreakRaceEvent::Racer&>(bot);
        const float difficulty = LadderRace::TargetDifficultyOf(bot.levelIndex);
        // At difficulty 3 the roll between 0 and 6 exceeds it about half of the time, so the
        // streak survives about every second level.
        const bool keepsTheStreak =
            difficulty <= SURE_DIFFICULTY || difficulty < Random::Range(0.0f, HIGHEST_DIFFICULTY);
        // The streak changes before the points are worked out: a bot going from 1 to 2 scores with
        // the multiplier for 2. A broken streak still earns points, at the multiplier for 0.
        racer.streakCount = keepsTheStreak ? std::min(racer.streakCount + 1, StreakRace::MAX_STREAK) : 0;
        return StreakRace::GetFakeRacerScore(bot.levelIndex, racer.streakCount);
    }};
}

} // namespace

namespace StreakRaceEvent {

void Racer::Describe(Fields& fields) {
    DescribeUpToScore(fields);
    fields("streakCount", streakCount);
    fields("userAvatarId", avatarId);
    fields("sessionScore", sessionScore);
}

} // namespace StreakRaceEvent

StreakRaceData StreakRaceData::New() {
    StreakRaceData data;
    data.lastKnownDateTime = Clock::UtcNow().AddYears(-1);
    return data;
}

void StreakRaceData::Describe(Fields& fields) {
    DescribeHead(fields, "streakRaceState");
    fields("racers", racers);
    fields("streakCount", streakCount);
    fields("failCount", failCount);
    fields("remoteInfo", remoteInfo);
}

StreakRace::StreakRace()
    : LadderRaceOf(StreakRaceRules(), {.lastDay = NotificationType::StreakRaceLast1Day,
                                       .lastHour = NotificationType::StreakRaceLast1Hour,
                                       .finished = NotificationType::StreakRaceFinished}) {}

void StreakRace::Describe(Fields& fields) {
    LadderRace::Describe(fields);
    fields.Required("fallbackRemoteInfo", fallbackRemoteInfo);
    fields.Required("continuePanelCustomFieldPrefab", continuePanelCustomFieldPrefab);
}

void StreakRace::OnEnable() {
    LadderRace::OnEnable();
    // The signal is heard while the race is enabled; Initialize makes up for a failure missed in
    // between.
    Signals::ZubZorph::Signal::OnLevelTryCountChanged.Subscribe(this, &StreakRace::OnLevelTryCountChanged);
}

void StreakRace::OnDisable() {
    LadderRace::OnDisable();
    Signals::ZubZorph::Signal::OnLevelTryCountChanged.Unsubscribe(this);
}

const EventRecordRule recordRule(InGameEventType::StreakRace, QZPlayerPrefs::ReadsAsRecord<StreakRaceData>);

void StreakRace::Initialize(const InGameEventData& record) {
    InGameEvent::Initialize(record);
    try {
        data = Json::Read<StreakRaceData>(record.eventSpecificData);
    } catch (const JsonError& error) {
        // An unreadable record is logged and loading goes on, so the event still comes up.
        Log::Error("The streak race's record cannot be read: {}", error.what());
    }
    // A failure of the present level that the race did not hear, as when the game was closed during the level,
    // still breaks the streak.
    const std::optional<Gameplay::GameplayInfo> last = Gameplay::GameplayHistory::GetLastGameplayInfo();
    // The streak must be above 0 here, so loading again after the same failure does not raise the
    // fail count twice.
    if (data.streakCount > 0 && last && last->levelIndex == UserDataController::Instance()->levelIndex + 1 &&
        last->tryCount.value_or(0) > 0) {
        ResetStreakCount();
    }
}

InGameEventData StreakRace::GetEventData() const {
    InGameEventData record = InGameEvent::GetEventData();
    record.eventSpecificData = Json::Write(data, InGameEventSystem::JSON_MODE);
    return record;
}

int StreakRace::GetFinalScore(int) const {
    // The argument is ignored; the score comes from the present streak and the level's own reward
    // multiplier.
    return CurrentMultiplier() * LevelManager::Instance()->RewardMultiplier();
}

int StreakRace::GetFakeRacerScore(int level, int streakCount) {
    // The clamp keeps any streak, even a negative one, inside the multiplier table.
    return MULTIPLIERS[std::clamp(streakCount, 0, MAX_STREAK)] *
           LevelManager::Instance()->GetRewardMultiplierByLevel(ClampedLevel(level));
}

void StreakRace::IncreaseEventScore(int value) {
    if (!CanScoreBeIncreased()) {
        return;
    }
    if (StreakRaceState() == StreakRace::RaceState::ReadyToStart) {
        // Before the race starts there is no score to add to, so the points wait here until
        // CountFirstScore passes them in again.
        firstScore = value;
        return;
    }
    AddToPlayerScore(value);
    // The streak grows after the points are added, and therefore counts towards the next level.
    IncreaseStreakCount();
}

void StreakRace::IncreaseStreakCount() {
    data.streakCount = std::min(data.streakCount + 1, MAX_STREAK);
}

void StreakRace::ResetStreakCount() {
    // A failure at streak 0 counts once: from streak 0 and no fails it gives one fail, and further
    // failures change nothing until a win. That first count matters because HasGameplayPin needs a
    // fail to tell a lost streak from a fresh race.
    if (StreakRaceState() != StreakRace::RaceState::Active || (data.streakCount == 0 && data.failCount > 0)) {
        return;
    }
    ++data.failCount;
    data.streakCount = 0;
}

void StreakRace::OnLevelTryCountChanged(int tryCount) {
    if (tryCount > 0) {
        ResetStreakCount();
        // Stored with the loss, or a game killed now would keep the streak.
        InGameEventSystem::Instance()->SaveEventDatas();
    }
}

bool StreakRace::IsReadyToShowCustomFieldInContinuePanel() const {
    // The field needs a streak of at least 3.
    return eventState != InGameEventState::Passive && data.streakCount > 2;
}

int StreakRace::StartScore(int index, int level) {
    if (index >= FIRST_BOT_THAT_MAY_START_EMPTY && Random::Range(0, 2) == 1) {
        return 0;
    }
    return GetFakeRacerScore(level, 0);
}

void StreakRace::CountFirstScore() {
    // The race is running already, so the won level that started it counts with the streak going from 0 to 1.
    IncreaseEventScore(firstScore);
}

void StreakRace::OnDisabled() {
    // Both are cleared together, since a fail count left over with streak 0 would hide the pin.
    data.failCount = 0;
    data.streakCount = 0;
}

void StreakRace::InitiateTheRace() {
    // The command may run later, so it holds a reference and checks that the race still exists
    // before starting it.
    const Ref<StreakRace> race = this;
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([race] { return race ? race->StartRace() : Task(); }, "StreakRaceStart"), true,
        true);
}

Task StreakRace::StartRace() {
    const bool isFirstRun = eventIndex == 0;
    ActivateRace();
    const Ref<StreakRaceUIController> controller = GetStreakRaceUIController();
    // Activation may leave the race in another state, or there may be no controller; then no page
    // is shown.
    if (!controller || StreakRaceState() != StreakRace::RaceState::Active) {
        co_return;
    }
    MenuCommands::ShowNext(controller->StreakRaceFullScreenPanel());
    if (isFirstRun) {
        MenuCommands::ShowNext(controller->StreakRaceInfoPanel());
    }
}

Ref<StreakRaceUIController> StreakRace::GetStreakRaceUIController() const {
    return uiController.As<StreakRaceUIController>();
}

Ref<Panel> StreakRace::StreakRaceFullScreenPanel() {
    const Ref<StreakRaceUIController> controller = GetStreakRaceUIController();
    return controller ? Ref<Panel>(controller->StreakRaceFullScreenPanel()) : nullptr;
}

bool StreakRace::HasGameplayPin() const {
    // A lost streak hides the pin until the next win.
    return CanScoreBeIncreased() && !(data.streakCount == 0 && data.failCount > 0);
}

void StreakRace::ShowPin(const Ref<GameplayPin>& holder) {
    if (!pin) {
        // The pin is created once and reused; later calls show it again with the present
        // multiplier.
        pin = Instantiate<StreakRacePin>(pinPrefab, holder);
    }
    pin->node->SetActive(true);
    pin->Initialize(CurrentMultiplier());
}

} // namespace InGameEvents
