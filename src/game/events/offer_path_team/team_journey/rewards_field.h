#pragma once

#include "engine/scene/component.h"

class CustomSlider;
class Image;

namespace Gifts::UI {
class InteractableGiftChestUI;
}

namespace InGameEvents {
class TeamJourney;
}

namespace InGameEvents::TeamJourneyEvent {

/// Where the bar stands for a stage and the share of it that is done. Each of the N slices of the bar fills from
/// 0.09 to 0.09 + 0.515 / N past its start; the chests sit in the gaps.
float BarPosition(int stageCount, int stageIndex, float ratio);

/// The chest of a stage on the journey's bar: the score that it needs, then its claim button, then the collected mark.
class RewardIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the stage's gift and what can be done with it now. A stage that the bar has still to climb to gets its
    /// claim button from the bar's animation instead.
    void Initialize(Ref<TeamJourney> teamJourney, int stageIndex);
    void SetClaimButtonState(bool isActive, bool isShineEffectActive);
    /// Greyed once the run is over, unless the team reached the stage and the player helped.
    void SetChestMaterial(TeamJourney& teamJourney, int stageIndex);

    bool IsUnlocked() const;
    bool IsCollected() const;

private:
    void ClaimRewards(Ref<TeamJourney> teamJourney, int stageIndex);

    Ref<Gifts::UI::InteractableGiftChestUI> chest;
};

/// The journey's bar with a chest for each stage, which climbs from what was last shown to the team's total.
class RewardsField : public Component {
public:
    void Describe(Fields& fields) override;

    Task Initialize(Ref<TeamJourney> teamJourney, float duration);

private:
    Task InitializeProgressBar(Ref<TeamJourney> teamJourney, float duration);
    Task SetProgress(Ref<TeamJourney> teamJourney, bool withAnimation, float duration);
    /// Chests whose stage the team has completed get their claim buttons as the bar passes them.
    void UnlockPassedChests(TeamJourney& teamJourney);

    /// One for each stage, in stage order.
    std::vector<Ref<RewardIndicator>> rewardIndicators;
    Ref<CustomSlider> progressBar;
    Ref<Image> progressBarBackgroundImage;
    Ref<Image> progressBarFillImage;
    Ref<Image> teamJourneyTokenImage;
};

} // namespace InGameEvents::TeamJourneyEvent
