#pragma once

#include "game/events/races/ladder/ladder_race.h"

namespace InGameEvents {

class StrikeCupPin;
class StrikeCupUIController;

using StrikeCupState = LadderRaceState;
using StrikeCupRacerRank = RacerSystem::RacerRank;
using StrikeCupRacerRankGroup = RacerSystem::CountedRankGroup;
using StrikeCupRacerRankGroupCollection = RacerSystem::CountedRankGroupCollection;
using StrikeCupRacerRankGroupCollections = RacerSystem::CountedRankGroupCollections;
/// The gift of each place, the first place's first, stored under "items"; places beyond the list get nothing.
using StrikeCupRemoteInfo = LadderRaceRemoteInfo;

namespace StrikeCupEvent {

/// An entry of the strike cup, stored under these names.
struct Racer : RacerSystem::BotRacer {
    void Describe(Fields& fields) override;
};

} // namespace StrikeCupEvent

/// What the strike cup keeps between sessions. Every member is stored, those at 0 or null too.
struct StrikeCupData : LadderRaceRecordOf<StrikeCupEvent::Racer> {
    static StrikeCupData New();
    void Describe(Fields& fields);

    /// The player's 0-based place when the cup finished.
    int previousRankOfCurrentPlayer = 0;
    /// The level's try count when the cup became ready; 0 after each credited win.
    int tryCountOffset = 0;
};

/// A race against nineteen bots over the event's window, in which a won level scores more the fewer tries it took:
/// three times its reward multiplier on the first try, twice on the second, once after that. It begins with a life.
class StrikeCup : public LadderRaceOf<StrikeCupData> {
public:
    static constexpr int FIRST_TRY_SCORE = 3;

    StrikeCup();
    void Describe(Fields& fields) override;

    void Initialize(const InGameEventData& record) override;
    InGameEventData GetEventData() const override;
    void IncreaseEventScore(int value) override;
    int GetFinalScore(int value) const override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;
    bool HasGameplayPin() const override;
    void SetRaceState(LadderRaceState state) override;

    /// Failed tries of the present level since the cup became ready.
    int TryCount() const;
    void SetTryCount(int levelTryCount) { data.tryCountOffset = levelTryCount; }
    int PreviousRankOfCurrentPlayerInCup() const { return data.previousRankOfCurrentPlayer; }
    std::shared_ptr<Gifts::Gift> LifeGift() const { return lifeGift; }
    static int GetFakeRacerScore(int level, int tryCount);
    /// The tries of a simulated win of that level: the easier the level, the fewer.
    static int SimulatedTries(int level);
    /// The life's tap begins the cup.
    void ActivateCup() { ActivateRace(); }
    /// The end of the window: a running cup is finished with the player's place kept; one never begun ends at once.
    void FinishStrikeCup() { FinishRace(); }
    Ref<StrikeCupUIController> GetStrikeCupUIController() const;
    Ref<Panel> StrikeCupFullScreenPanel();

protected:
    int StartScore(int index, int level) override;
    void CountFirstScore() override;
    void OnReadyToStart() override;
    void OnFinished() override;
    void OnWindowEnded() override { FinishStrikeCup(); }
    bool CachesWithoutTimeCheck() const override { return true; }
    void ShowPin(const Ref<GameplayPin>& holder) override;

private:
    std::shared_ptr<Gifts::Gift> lifeGift;
    Ref<StrikeCupPin> pin;
};

} // namespace InGameEvents
