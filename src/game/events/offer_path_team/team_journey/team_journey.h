#pragma once

#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/economy/gifts/gift.h"
#include "game/event_face/in_game_event.h"
#include "game/events/offer_path_team/team_journey/team_journey_models.h"
#include "game/foundation/stages/stage_based.h"
#include "game/level_ui/continue/custom_fields.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

class TeamJourneyUIController;

namespace TeamJourneyEvent {

using ScoreRange = ZubZorphAPI::Models::TeamJourney::TeamJourneyScoreRange;

/// A stage of the journey and its chest.
struct TeamJourneyStageInfo : StageInfo {
    void Describe(Fields& fields);

    std::shared_ptr<Gifts::Gift> gift;
};

/// The three chests of a run, what each rank in the team earns at the end, and what every contributor earns.
class Stages : public Collection<TeamJourneyStageInfo> {
public:
    void Describe(Fields& fields) override;
    /// The server's three thresholds become the requirements, so that the cumulative ones are the thresholds.
    void ApplyScoreRange(const ScoreRange& range);

    /// Entry r - 1 is the gift of rank r.
    std::vector<std::shared_ptr<Gifts::Gift>> rankGifts;
    std::shared_ptr<Gifts::Gift> contributionGift;
};

/// The stages for the teams whose score range has this id, or a smaller one.
struct StageItem {
    void Describe(Fields& fields);

    std::shared_ptr<Stages> stages;
    int id = 0;
};

/// Stage lists by ascending id.
struct TeamJourneyStageCollection {
    void Describe(Fields& fields);

    /// The first list whose id reaches the given one; the last one when none does, or when no id is given.
    const std::shared_ptr<Stages>& GetStages(std::optional<int> id) const;

    std::vector<StageItem> StageItems;
};

} // namespace TeamJourneyEvent

/// The run's progress as the device knows it; the server holds the truth of the team's total.
struct TeamJourneyData : StageBasedData {
    void Describe(Fields& fields);

    /// Adds the stage as claimed, and marks the claim for the server; a stage claimed already changes nothing.
    void ClaimGift(int giftIndex);
    /// Appends the claims that the device lacks; nothing is overwritten or removed.
    void SyncCollectedGiftIndexes(const std::vector<int>& claimedGiftIndexes);
    void AddClaimableGifts(std::shared_ptr<Gifts::Gift> gift) { claimableGifts.push_back(std::move(gift)); }
    /// Removes that item's kind from the gift.
    static void ConsumeClaimableGiftItem(Gifts::Gift& gift, const Gifts::IGiftItem& giftItem);
    /// More than one of the end's gifts still holds something.
    bool IsExistClaimableTeamOrRankingRewards() const;
    bool AllGiftsClaimed() const;
    bool IsGiftCollected(int stageIndex) const;

    std::vector<int> collectedGiftIndexes;
    std::int16_t userScore = 0;
    /// What the server last accepted of `userScore`; null before the first post.
    std::optional<std::int16_t> syncedUserScore;
    /// A chest was claimed here and the server has not confirmed it.
    bool syncRequired = false;
    std::shared_ptr<TeamJourneyEvent::Stages> stages;
    /// The server's thresholds for the team, taken once a run.
    std::optional<TeamJourneyEvent::ScoreRange> scoreRange;
    /// At the end: the chests and the rank's gift, then the participation gift.
    std::vector<std::shared_ptr<Gifts::Gift>> claimableGifts;
};

/// A week in which the members of a team add up their won levels. The team's total climbs three chests; at the end
/// each contributor gets the gift of its rank in the team and a participation gift.
class TeamJourney : public InGameEvent,
                    public IStageBased<TeamJourneyEvent::TeamJourneyStageInfo>,
                    public Interfaces::IEventScoreLevelBasedMultiplier,
                    public IDisplayInCollectedObjectsField,
                    public Interfaces::ICollectable,
                    public IDisplayInCustomField,
                    public Interfaces::ITeamEvent,
                    public Interfaces::IDebuggable {
public:
    using GetTeamScoreResult = ZubZorphAPI::Models::TeamJourney::GetTeamScoreResult;
    using UpdateUserScoreResult = ZubZorphAPI::Models::TeamJourney::UpdateUserScoreResult;
    using ClaimGiftResult = ZubZorphAPI::Models::TeamJourney::ClaimGiftResult;

    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override { return eventState != InGameEventState::Passive; }
    bool HasActivationTutorial() const override { return false; }
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void Initialize(const InGameEventData& record) override;
    void ResetProperties() override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    void SetRemainingTime(float seconds) override;
    InGameEventData GetEventData() const override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void CompleteEvent() override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override { return isReadyToActivation; }
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    const StageBasedData& Data() const override { return JourneyData(); }
    bool IsEventScoreLevelBasedMultiplierActive() const override { return eventState == InGameEventState::Active; }
    int GetFinalScore(int value) const override;
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return tokenIcon; }
    Sprite TokenIcon() const override { return tokenIcon; }
    bool CanBeCollectedAsGift() const override { return eventIndex >= 1 && CanScoreBeIncreased(); }
    bool IsReadyToShowCustomFieldInContinuePanel() const override;
    bool IsReadyToShowLeaveTeamWarningMessage() const override { return JourneyData().userScore > 0; }
    void OnTeamInfoUpdated(const ZubZorphAPI::Models::TeamDetailInfo& team) override { OnTeamChanged(); }
    void AddTestScore() override;
    void SetTestStage();

    /// The record, made on the default stages when there is none.
    TeamJourneyData& JourneyData() const;
    /// Takes the stage list that suits the score range, with the range's thresholds; without one, the default list.
    void InitializeCollection(const std::optional<TeamJourneyEvent::ScoreRange>& scoreRange);
    const std::shared_ptr<TeamJourneyEvent::Stages>& FallbackCollection() const;
    const TeamJourneyEvent::Stages& JourneyStages() const { return *JourneyData().stages; }

    int CurrentStageIndex() const { return JourneyData().currentStage; }
    void SetCurrentStageIndex(int stage) { JourneyData().currentStage = stage; }
    bool IsEligibleToClaimAnyGifts() const { return JourneyData().userScore > 0; }
    bool IsGiftCollected(int stageIndex) const { return JourneyData().IsGiftCollected(stageIndex); }
    int GetClaimableStageGiftCount() const;
    /// With a contribution: the chests to open, or 1 for the participation gift of a finished run.
    int ClaimableGiftCount() const;
    bool IsReadyToClaimReward() const { return ClaimableGiftCount() > 0; }
    /// The player's position in the last team scores; -1 without them.
    int GetPlayerRank() const;
    static bool UserHasATeam();
    static std::optional<int> TeamID();
    std::shared_ptr<Gifts::Gift> StageGift(int stageIndex) const;
    int GetCumulativeRequiredScore(int stageIndex) const;

    /// Hands over the gifts of the end: the chests and the rank's first, the participation gift after.
    void ClaimAllAvailableGifts();

    /// Posts the contribution. None without a team.
    TaskOf<std::optional<UpdateUserScoreResult>> UpdateUserScore();
    /// Fetches the team's rows. None without a team.
    TaskOf<std::optional<GetTeamScoreResult>> GetTeamScore();
    /// Claims the stage, if one is given, and posts every claim. None without a team.
    TaskOf<std::optional<ClaimGiftResult>> SyncGifts(std::optional<int> giftIndex);
    /// Opens a stage's chest from the tile on screen.
    void ClaimGift(int giftIndex, Ref<Node> chest);

    Ref<TeamJourneyUIController> TeamJourneyUIController() const;
    Ref<Panel> TeamJourneyPanel() const;
    Ref<Panel> TeamJourneyFullScreenPanel() const;

    /// The last team scores; never stored.
    std::optional<GetTeamScoreResult> teamScoreResult;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CacheEventScore();
    Task SubscribeToTeamChanges();
    void OnTeamChanged();
    Task TryToCompleteEvent();
    void CreateClaimableGiftsListOnEventCompleted();
    /// The common handling of the answer that the player is in no team any more.
    void OnRemovedFromTeam();
    void SetJourneyTotal(int total);
    Task CollectEndGift(int giftIndex, std::string title);
    Task OpenStageChest(int giftIndex, Ref<Node> chest);
    void DropRecord();

    mutable std::optional<TeamJourneyData> record;
    TeamJourneyEvent::TeamJourneyStageCollection stageCollectionTemplate;
    Sprite tokenIcon;
    bool waitForFinalScores = false;
    Subscription teamSubscription;
};

} // namespace InGameEvents
