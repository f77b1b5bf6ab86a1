#pragma once

#include "engine/assets/prefab.h"
#include "game/level_ui/styles/stylized_panel.h"

class LevelDetailsPanelBadgeRewardMultiplierIndicator;

/// Tells what a harder level pays: its gold, the multiplier of event scores, and on request which events those are.
class LevelDetailsPanelBadge : public StylizedPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    /// The pop-up closes at the next touch.
    void SetInfoPanelState(bool isActive);

protected:
    void OnDisable() override { SetInfoPanelState(false); }

private:
    bool IsNormalLevelRewardMultiplierActive() const;
    /// Empty when nothing is multiplied.
    std::string GetMultiplier() const;
    void InitializeRewardUIObjects();
    void CloseInfoPanelAtNextTouch();

    Ref<Text> extraGoldText;
    Ref<CustomButton> infoButton;
    Ref<Text> rewardsText;
    /// Has the nodes `Header` and `Events`; each child of the latter has an `Icon` and a `Multiplier`.
    Prefab infoPanelPrefab;
    Ref<Node> infoPanelParent;
    Ref<LevelDetailsPanelBadgeRewardMultiplierIndicator> rewardMultiplierIndicator;
    Ref<Node> infoPanel;
    bool isInfoPanelActive = false;
};
