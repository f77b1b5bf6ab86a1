#pragma once

#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"

class CustomButton;
class Image;

namespace InGameEvents {

class WateryLevels;

namespace WateryLevelsEvent {

/// The gift mark of one level, on its island or on the bar.
class WateryLevelGift : public Component {
public:
    void Describe(Fields& fields) override;

    void Collect(bool withAnimation);
    /// As a level not won yet shows it.
    void Reset();

private:
    Ref<Image> giftIcon;
    Ref<Image> collectIcon;
    bool onProgressBar = false;
};

/// The run's five levels as islands along a strip, with a bar over them; after a win the bar fills and the strip slides
/// on to the next island.
class WateryLevelsPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void OnClickPreviousButton();
    void OnClickNextButton();
    void CollectEventGift();
    /// Presents the gift of the level just won; a watery level has none, so it only calls back.
    void CollectGiftWithAnimation(Action callback);
    int CachedIslandIndex() const { return cachedIslandIndex; }

protected:
    void Awake() override { FindEvent<WateryLevels>(); }

private:
    WateryLevels& Levels() const;
    void SetProgression();
    Task AnimateProgress();
    void CheckArrows();
    void SetButtonsInteractable(bool isInteractable);
    float IslandPosition(int index) const;
    void ScrollAreaAnimation(int index);

    Ref<Image> currentLevelFilledImage;
    Ref<Node> islandsContent;
    Ref<CustomButton> previousButton;
    Ref<CustomButton> nextButton;
    std::vector<Ref<WateryLevelGift>> giftsOnIslands;
    std::vector<Ref<WateryLevelGift>> giftsOnProgressBar;
    int cachedIslandIndex = 0;
    bool isGiftCollected = true;
};

} // namespace WateryLevelsEvent

class WateryLevelsUIController : public InGameEventUIController {
public:
    void Describe(Fields& fields) override;

    /// Made on first use.
    Ref<WateryLevelsEvent::WateryLevelsPanel> WateryLevelsPanel();
    void ShowPanel() override;
    /// The button shows no progress.
    void InitializeEventButton() override {}

protected:
    void OnEnable() override;

private:
    Prefab wateryLevelsPanelPrefab;
    Ref<WateryLevelsEvent::WateryLevelsPanel> wateryLevelsPanel;
};

} // namespace InGameEvents
