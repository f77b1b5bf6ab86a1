#pragma once

#include "game/events/races/ladder/ladder_race.h"
#include "game/level_ui/continue/custom_fields.h"

#include <array>

namespace InGameEvents {

class StreakRacePin;
class StreakRaceUIController;

using StreakRaceRacerRank = RacerSystem::RacerRank;
using StreakRaceRacerRankGroup = RacerSystem::CountedRankGroup;
using StreakRaceRacerRankGroupCollection = RacerSystem::CountedRankGroupCollection;
using StreakRaceRacerRankGroupCollections = RacerSystem::CountedRankGroupCollections;
/// The gift of each place, the first place's first, stored under "items"; places beyond the list get nothing.
using StreakRaceRemoteInfo = LadderRaceRemoteInfo;

namespace StreakRaceEvent {

/// An entry of the streak race, stored under these names. A bot keeps a simulated streak of its own.
struct Racer : RacerSystem::BotRacer {
    void Describe(Fields& fields) override;

    int streakCount = 0;
};

} // namespace StreakRaceEvent

/// What the streak race keeps between sessions.
struct StreakRaceData : LadderRaceRecordOf<StreakRaceEvent::Racer> {
    /// A record that nothing was read into.
    static StreakRaceData New();
    void Describe(Fields& fields);

    /// The player's wins in a row, 0 to 4.
    int streakCount = 0;
    /// Streak breaks since the race began; a failure without a streak counts only the first time.
    int failCount = 0;
};

/// A race against nineteen bots over the event's window, in which each won level scores the level's reward
/// multiplier times the multiplier of the player's present win streak. A failed try breaks the streak.
class StreakRace : public LadderRaceOf<StreakRaceData>, public IDisplayInCustomField {
public:
    using RaceState = LadderRaceState;

    static constexpr std::array<int, 5> MULTIPLIERS{1, 2, 4, 6, 10};
    static constexpr int MAX_STREAK = static_cast<int>(MULTIPLIERS.size()) - 1;

    StreakRace();
    void Describe(Fields& fields) override;

    void Initialize(const InGameEventData& record) override;
    InGameEventData GetEventData() const override;
    void IncreaseEventScore(int value) override;
    int GetFinalScore(int value) const override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    bool HasGameplayPin() const override;
    bool IsReadyToShowCustomFieldInContinuePanel() const override;

    RaceState StreakRaceState() const { return LadderRace::RaceState(); }
    int CurrentMultiplier() const { return MULTIPLIERS[std::min(data.streakCount, MAX_STREAK)]; }
    int StreakCount() const { return data.streakCount; }
    int FailCount() const { return data.failCount; }
    static int GetFakeRacerScore(int level, int streakCount);
    void IncreaseStreakCount();
    void ResetStreakCount();

    /// Queues the start of the race: it begins, and its page follows; on the first run its information comes first.
    void InitiateTheRace();
    /// The end of the window: a running race is finished and waits for its claim; one never begun ends at once.
    void FinishStreakRace() { FinishRace(); }
    Ref<StreakRaceUIController> GetStreakRaceUIController() const;
    Ref<Panel> StreakRaceFullScreenPanel();

protected:
    void OnEnable() override;
    void OnDisable() override;
    int StartScore(int index, int level) override;
    void CountFirstScore() override;
    void OnDisabled() override;
    void OnWindowEnded() override { FinishStreakRace(); }
    void ShowPin(const Ref<GameplayPin>& holder) override;

private:
    void OnLevelTryCountChanged(int tryCount);
    Task StartRace();

    Ref<StreakRacePin> pin;
};

} // namespace InGameEvents
