#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/foundation/stages/stage_based.h"

class CustomSlider;
class Image;

namespace Gifts {
class Gift;
}

namespace Gifts::UI {
class InteractableGiftChestUI;
}

namespace UI {

/// A bar that fills through the stages of a feature, with a chest at the end of each stage.
class ProgressField : public Component {
public:
    /// How far a stage-based feature has come.
    struct Progress {
        template <class StageBased>
        static Progress Of(StageBased& feature) {
            Progress progress{.score = IStageBasedAdditions::CurrentScore(feature),
                              .stageIndex = IStageBasedAdditions::CurrentStageIndex(feature),
                              .stageRatio = IStageBasedAdditions::GetStageCompleteRatio(feature)};
            for (int stage = 0; stage < IStageBasedAdditions::StageCount(feature); ++stage) {
                progress.requiredScores.push_back(IStageBasedAdditions::GetCumulativeRequiredScore(feature, stage));
            }
            return progress;
        }

        int score = 0;
        int stageIndex = 0;
        /// How much of the current stage is filled.
        float stageRatio = 0;
        /// The score that completes each stage.
        std::vector<int> requiredScores;
    };

    using ChestAction = std::function<void(int stage)>;

    void Describe(Fields& fields) override;

    /// One gift for each stage. Either action may be empty.
    void Initialize(const Progress& progress, const std::vector<std::shared_ptr<Gifts::Gift>>& gifts, Sprite tokenIcon,
                    const std::vector<int>& claimedStages, ChestAction onClickChest, ChestAction onClickClaimButton,
                    bool bounceClaimButtons);
    /// Fills the bar, and lights the chests as it passes them. The feature's progress counts as seen from now on.
    template <class StageBased>
    Task UpdateProgress(StageBased& feature, std::vector<int> claimedStages, float duration) {
        const Progress progress = Progress::Of(feature);
        IStageBasedAdditions::SetLastShownScore(feature, progress.score);
        IStageBasedAdditions::SetLastShowedStageIndex(feature, progress.stageIndex);
        return FillTo(progress, std::move(claimedStages), duration);
    }
    Task FillTo(Progress progress, std::vector<int> claimedStages, float duration);
    /// Marks these stages' chests as claimed.
    void UpdateChestUIs(const std::vector<int>& claimedStages);
    /// The chest at the end of a stage; null for a stage that the bar has no chest for.
    Ref<Node> ChestOf(int stage) const;

private:
    /// Where a stage's filling lies within its equal share of the bar.
    struct ProgressBarUIConstant {
        void Describe(Fields& fields);

        float padding = 0;
        float stageWidthRatio = 1;
    };

    float GetProgressBarValue(const Progress& progress) const;
    void LightReachedChests(const Progress& progress, const std::vector<int>& claimedStages);

    Ref<CustomSlider> progressBar;
    Ref<Image> icon;
    std::vector<Ref<Gifts::UI::InteractableGiftChestUI>> giftChestUIs;
    std::vector<ProgressBarUIConstant> uiConstants;
};

} // namespace UI
