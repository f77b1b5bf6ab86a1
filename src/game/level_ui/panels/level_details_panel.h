#pragma once

#include "engine/assets/prefab.h"
#include "game/level_ui/styles/stylized_panel.h"

class BoosterTutorial;
class InventoryItemUI;
class LayoutElement;
class LevelDetailsPanelBadge;
class PreLevelRewardedAdButton;
class WinStreakIndicator;

/// The step before a level, where boosters are picked. In the menu it shows the goals and plays; after a lost or left
/// level it offers to retry.
class LevelDetailsPanel : public StylizedPanel {
public:
    static constexpr char REMOTE_KEY[] = "LevelsToShowLevelDetailsPanel";

    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void RemoveAllListeners() override;

    /// Whether the menu opens the panel by itself after the level that was just won.
    bool IsReadyToShow();
    bool IsBoosterTutorialActive() const;
    /// Where races and duels put their bars.
    Ref<Node> GetBottomLayout() const;
    void CheckRewardedAdButtonState();
    /// Toggles a slot, or offers to fill an empty one.
    void SelectBooster(int itemIndex);

protected:
    void OnDisable() override;

private:
    void InitializeFromMenu(const Ref<MenuController>& menuController);
    void InitializeFromGameplay();
    /// False when no event has one to show.
    bool ShowEventBar();
    void CheckFields();
    void SetActiveObjectiveField(bool isActive);
    void SetActiveWinStreakField(bool isActive);
    void CheckLevelRankField();
    void InitializeBoosterField();
    void SetLevelIndex();
    void CheckBadge();
    void SelectAdvisedBoosters();
    bool IsRewardedAdDue() const;

    Ref<Node> mainPanel;
    Ref<Node> contentPanelShineEffect;
    Ref<PreLevelRewardedAdButton> rewardedAdButton;
    Ref<BoosterTutorial> boosterTutorial;
    Ref<Node> objectiveField;
    Ref<Node> levelRankField;
    Ref<Node> failField;
    Ref<Node> fieldSeparator;
    /// The line rocket, the cross rocket and the bomb.
    std::vector<Ref<InventoryItemUI>> inventoryItemUIObjects;
    Ref<Text> levelText;
    Ref<Text> levelRankText;
    /// Over the booster tiles: what to do with them, or, while they are locked, the level at which they open.
    Ref<Text> boosterHeadingText;
    Ref<Text> playButtonText;
    Ref<LayoutElement> bottomBarLayoutElement;
    std::optional<std::vector<int>> targetLevelIndexes;
    Ref<Node> playButtonLayoutGroup;
    Prefab badgePrefab;
    Ref<LevelDetailsPanelBadge> badge;
    Ref<Node> winStreakField;
    Ref<CustomButton> winStreakInfoButton;
    Ref<WinStreakIndicator> winStreakIndicator;
    bool isWinStreakBarActive = false;
};
