#pragma once

#include "game/economy/gifts/gift.h"
#include "game/events/framework/lifecycle/stage_track_event.h"
#include "game/level_ui/continue/custom_fields.h"
#include "game/ui/panels/panel.h"

namespace InGameEvents {

class StreakPathUIController;

namespace StreakPathEvent {

/// A stage of the path and the gift at its end.
struct StreakPathStageInfo : StageInfo {
    void Describe(Fields& fields);

    std::shared_ptr<Gifts::Gift> gift;
    bool isCollected = false;
};

using Stages = Collection<StreakPathStageInfo>;

} // namespace StreakPathEvent

/// The run's progress on the path it runs on, and the avatars that the player has taken from the event in any run.
struct StreakPathData : StageBasedData {
    void Describe(Fields& fields);

    std::shared_ptr<StreakPathEvent::Stages> stages;
    std::optional<std::vector<int>> claimedAvatars;
};

/// Every won classic level climbs the path by one point; a lost or left level drops the player back to the start of
/// the stage being climbed. Gifts of passed stages are claimed on the event's page.
class StreakPath : public StageTrackEvent<StreakPathEvent::StreakPathStageInfo, StreakPathData>,
                   public IDisplayInCustomField {
public:
    void Describe(Fields& fields) override;

    bool IsReadyToInteract() const override { return ClaimableGiftCount() > 0; }
    bool HasActivationTutorial() const override { return false; }
    std::string ActiveEventStr() const override;
    Task LogEventCompleteWithDelay(float completeRatio) override;
    void PrepareForInitialize() override;
    void Initialize(const InGameEventData& record) override;
    bool CanScoreBeIncreased() const override;
    void IncreaseEventScore(int value) override;
    void ActivateEvent(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                       bool checkUIController) override;
    void DisableEvent(bool saveEventDataToCloud) override;
    bool IsReadyToShow() override;
    void OfferToMenu(MenuCheck check, MenuOffers& offers) override;

    bool IsReadyToShowCustomFieldInContinuePanel() const override;
    void AddTestScore() override;

    StreakPathData& PathData() { return data; }
    const StreakPathData& PathData() const { return data; }
    int CurrentStageIndex() const { return data.currentStage; }
    /// Unclaimed gifts of the passed stages; all stages count once the top is reached.
    int ClaimableGiftCount() const;
    bool HasReachedTop() const;
    int PrevStage() const { return prevStage; }
    int PrevScore() const { return prevScore; }
    bool IsReadyToClaimReward() const { return ClaimableGiftCount() > 0; }
    /// The claimable stages' gifts in one.
    std::shared_ptr<Gifts::Gift> GetUnclaimedGift() const;
    /// What the level that starts, or the page that was seen, is compared with.
    void ResetPrevScoreAndStage();
    /// Keeps the avatar from being offered again in later runs.
    void RecordClaimedAvatar(int avatarID);

    Ref<StreakPathUIController> StreakPathUIController() const;
    /// The page, or null outside the menu.
    Ref<Panel> StreakPathFullScreenPanel() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CacheEventScore();
    void OnLevelTryCountChanged(int tryCount);
    void LogFailed();
    /// The number of stages to walk for claimable gifts.
    int ClaimableStageLimit() const;
    void ResetData() override;

    int prevStage = 0;
    int prevScore = 0;
};

} // namespace InGameEvents
