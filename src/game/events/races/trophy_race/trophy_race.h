#pragma once

#include "game/economy/gifts/gift_items.h"
#include "game/events/races/racers/token_race.h"
#include "game/foundation/storage/json_date_time.h"

namespace InGameEvents {

class TrophyRaceUIController;
class TrophyRaceBar;

/// An entry of the trophy race, stored under these names. Bots have no avatar; rows show the style's icon.
struct TrophyRacer : RacerSystem::BotRacer {
    void Describe(Fields& fields) override;
};

/// An hour's race for trophies against the bots of the player's bracket: each won level earns its reward multiplier
/// in trophies, and the first places win the race's reward items. Its look comes from the style of its template.
class TrophyRace : public TokenRace,
                   public Interfaces::IEventScoreLevelBasedMultiplier,
                   public Interfaces::IPreLevelBar {
public:
    NAMED_MEMBER_ENUM(TrophyRaceState, ReadyToStart, Active, Finished);
    static constexpr int RACE_DURATION_IN_SECONDS = 3600;

    /// What the trophy race keeps between sessions, read back with the file times of its dates.
    struct TrophyRaceData {
        void Describe(Fields& fields);

        std::string templateID;
        TrophyRaceState trophyRaceState = TrophyRaceState::ReadyToStart;
        JsonDateTime jsonStartDateTime;
        JsonDateTime jsonLastKnownDateTime;
        int remaningRaceTime = 0;
        int score = 0;
        int shuffleSeed = 0;
        std::vector<std::shared_ptr<TrophyRacer>> trophyRacers;
        int previousRankOfCurrentPlayer = 0;
    };

    TrophyRace();
    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override { return trophyRaceState == TrophyRaceState::Finished; }
    int TimerSeconds() const override;
    void PrepareForInitialize() override;
    void Initialize(const InGameEventData& record) override;
    void SetUIController(Ref<InGameEventUIController> controller) override;
    void CheckUIController() override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    bool HasActivationTutorial() const override;
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    /// The race keeps none of the window for itself: a tutorial needs only the event's own time.
    bool IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const override {
        return InGameEvent::IsRemainingTimeLongEnoughToActivateTutorial(finishDate);
    }
    void SetRemainingTime(float seconds) override;
    InGameEventData GetEventData() const override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    void SetTokenIcon(Sprite icon) { tokenIcon = std::move(icon); }
    bool IsEventScoreLevelBasedMultiplierActive() const override { return eventState == InGameEventState::Active; }
    int GetFinalScore(int value) const override;

    /// After the life has flown: the bots are made and the hour begins.
    void ActivateTrophyRace();
    void FinishTrophyRace();
    /// Sorts the list in place; the flag says whether its order changed.
    bool SortRacers();
    bool IsReadyToClaimRaceRewards() const;
    /// The reward of a place; null beyond the list.
    std::shared_ptr<Gifts::ConsumableItem> RewardOf(int place) const;
    int PreviousRankOfCurrentPlayer() const override { return previousRankOfCurrentPlayer; }
    std::vector<Entry> RacerEntries() const override;
    std::vector<std::string> RankDataFaults() const override;
    void RefreshRacerScores(const Entry& racer) override;

    TrophyRaceState RaceState() const { return trophyRaceState; }
    int Score() const { return score; }
    const std::string& TemplateID() const { return templateID; }
    /// The reward of each place, the first place's first.
    Gifts::ConsumableItems& ConsumableItems() { return consumableItems; }
    Ref<TrophyRaceUIController> GetTrophyRaceUIController() const;
    void ShowBar(const AnyNode& parent) override;
    void SetBarState(bool isActive) override;
    bool HasPreLevelBar() override;

    /// "Panel" or "Bar", reported with the start.
    std::string RaceActivationSource;

protected:
    void CacheEventScore() override;
    void OnTimeServiceSyncModeChanged(SyncMode mode) override;

private:
    void PrepareTrophyRacers();
    void CheckRacersValid();

    TrophyRaceState trophyRaceState = TrophyRaceState::ReadyToStart;
    int remainingRaceTime = 0;
    int score = 0;
    int previousRankOfCurrentPlayer = 0;
    int shuffleSeed = 0;
    std::vector<std::shared_ptr<TrophyRacer>> trophyRacers;
    std::vector<RacerSystem::RacerRankData> customRankData;
    int racerCount = 5;
    Gifts::ConsumableItems consumableItems;
    DateTime startServerTime;
    DateTime lastKnownServerTime;
    std::string templateID;
    Ref<TrophyRaceBar> bar;
};

} // namespace InGameEvents
