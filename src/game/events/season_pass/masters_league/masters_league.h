#pragma once

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/economy/gifts/gift.h"
#include "game/events/races/racers/racer_rank.h"
#include "game/events/season_pass/masters_league/masters_league_data.h"

#include <optional>

namespace InGameEvents {

class ZudOriv;

/// The pass's closing race: once the last stage is done, the player races 19 bots with the keys won until the pass
/// ends, and the final place picks a reward of the pass's list. It lives in the pass data, and runs on server time.
class MastersLeague : public RacerSystem::BotRace {
public:
    static constexpr int MAX_NUMBER_OF_RACERS = 20;
    static constexpr int BOT_COUNT = MAX_NUMBER_OF_RACERS - 1;
    static constexpr int PLAYER_SORTING_SCORE = 20;
    static constexpr int SECONDS_NEEDED_TO_START = 7200;

    MastersLeague();
    void Describe(Fields& fields);
    void SetOwner(ZudOriv* pass) { zudOriv = pass; }

    /// `Passive` without league data.
    MastersLeagueState State() const;
    void SetState(MastersLeagueState value);
    int Score() const;
    const std::string& RacersGroupID() const;
    const std::vector<std::shared_ptr<ZudOrivEvent::Racer>>& Racers() const;
    bool HasData() const;
    /// Need league data.
    DateTime LastKnownServerTime() const { return Data().lastKnownDateTime; }
    void SetLastKnownServerTime(DateTime value) { Data().lastKnownDateTime = value; }
    DateTime StartTime() const { return Data().startDateTime; }

    /// The first call makes the league's data and waits for its tutorial; later ones try to start the race.
    void ActivateMasterLeague();
    void Initialize();
    /// The keys of a won level, while the race runs.
    void IncreasePlayerScore(int value);
    /// 0-based; 0 before the race starts.
    int GetPlayerRank() const;
    /// The reward of that place, or of the player's; none beyond the list.
    std::shared_ptr<Gifts::Gift> GetGift(std::optional<int> index = {}) const;
    bool IsReadyToClaimRaceRewards() const { return GetGift() != nullptr; }
    const std::vector<std::shared_ptr<Gifts::Gift>>& Rewards() const;
    std::shared_ptr<Gifts::Gift> GreatReward() const;
    static int GetFakeRacerScore(int level);
    /// Sorts the racers in place; the flag says whether their order changed.
    std::pair<bool, std::vector<std::shared_ptr<ZudOrivEvent::Racer>>> GetRacers();
    void SetRemainingTimeForOtherRacers(int seconds);
    void OnTimeServiceSyncModeChanged(int passedSeconds);
    /// The pass's time has run out: the place is kept and the pass completes.
    Task FinishRace();

    std::vector<Entry> RacerEntries() const override;

    std::vector<std::string> RankDataFaults() const override;
    void RefreshRacerScores(const Entry& racer) override;
    int PreviousRankOfCurrentPlayer() const override { return -1; }

    Signal<MastersLeagueState> OnMastersLeagueStateChanged;

private:
    MastersLeagueData& Data() const;
    void Start();
    void PrepareRacers();
    bool CanStart() const;

    ZudOriv* zudOriv = nullptr;
    RacerSystem::CountedRankGroupCollections rankGroupsCollections;
};

} // namespace InGameEvents
