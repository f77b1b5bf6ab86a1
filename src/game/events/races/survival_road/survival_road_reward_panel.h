#pragma once

#include "game/events/races/survival_road/survival_road.h"
#include "game/ui/panels/info_panel.h"
#include "game/ui/tweens/animation_parameters.h"

class AvatarObject;
class CanvasGroup;
class CurrencyObject;
namespace Utilities::Text {
class CurvedTextAnimator;
}
class GridLayout;
class Text;

namespace InGameEvents {

/// The end of a road passed to its last step: the player's share of the gold is granted as the panel opens, counted
/// up, and shown beside the survivors who share it. A tap lets it rise away.
class SurvivalRoadRewardPanel : public Menu::UI::InfoPanel {
public:
    /// Cells wider than this would not leave the survivors two rows.
    static constexpr int MAX_CELL_SIDE = 200;

    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void ClaimReward();
    /// The side of a cell that lays that many avatars out in two rows.
    int GetCellSize(int itemCount) const;
    static int CellSizeFor(float width, int itemCount);

protected:
    void Start() override;
    void SetUITexts() override;

private:
    SurvivalRoad& Road();
    void InitializeUI();
    void SetReward();
    Task PlayRewardCountUp();
    Task PlayAvatarAnimation();
    Task ClaimRewardAnimation();

    Ref<SurvivalRoad> survivalRoad;
    Ref<Utilities::Text::CurvedTextAnimator> titleTextAnimator;
    Ref<Node> rewardParent;
    Ref<Text> prizeText;
    Ref<GridLayout> layout;
    Ref<Text> sharingRewardText;
    Ref<Node> tapToContinueText;
    std::shared_ptr<Gifts::ConsumableItem> earnedReward;
    Ref<CurrencyObject> rewardObject;
    std::vector<Ref<AvatarObject>> avatars;
    std::shared_ptr<AnimationParameters::AnimationFloat> totalDuration;
    std::shared_ptr<AnimationParameters::AnimationFloat> delayMultiplier;
};

} // namespace InGameEvents
