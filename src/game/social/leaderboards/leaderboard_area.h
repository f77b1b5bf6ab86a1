#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/social/leaderboards/leaderboard_controller.h"

class CanvasGroup;
class CustomButton;
class Image;
class ScrollView;
class Text;

namespace Social::Leaderboards {

class ItemUI;
class LeaderboardArea;
class LeaderboardPanel;

/// The small pop-up beside a team's row, which leads to the team's details. A touch anywhere else closes it.
class LeaderboardItemOptionsPanel : public Component {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive, Ref<ItemUI> row = {});
    void Align(const Ref<Node>& rowTransform);
    void SetButtons();
    void EnableInputDownCheck();
    void DisplayTeamDetailsPanel();

private:
    Ref<ItemUI> itemUI;
    Ref<Node> pinTransform;
    Ref<Node> scrollAreaTransform;
    Ref<CustomButton> viewButton;
    Ref<Text> viewButtonText;
    Sprite panelArrowTop;
    Sprite panelArrowBottom;
};

/// The rows of a ranking that are near the viewport, top to bottom. It moves by itself: the list copies the scroll
/// view's movement onto it, so that a thousand rows need only a screenful of row objects.
class LeaderboardAreaContentSizeFitter : public Component {
public:
    enum class Direction { None, Bottom, Top };

    void Describe(Fields& fields) override;

    Ref<ItemUI> AddObject(const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& item, Direction direction);
    void UpdateObject(const std::shared_ptr<ZubZorphAPI::Models::LeaderboardItem>& item, int index);
    float GetTargetPositionY(const Ref<Node>& row, Direction direction) const;
    void SetHeight();
    float GetItemHeight() const;
    /// Returns the rows that lie wholly above the first bound or below the second, in world units.
    void ResetUnseenContainers(float topPosition, float bottomPosition);
    void Reset();
    /// The first row's top raised by the top margin, and the last row's bottom lowered by the bottom one; (0, 0) while
    /// empty.
    Vec2 GetTopPosition() const;
    Vec2 GetBottomPosition() const;

    Ref<ItemUI> FirstItem() const { return allItems.empty() ? nullptr : allItems.front(); }
    Ref<ItemUI> LastItem() const { return allItems.empty() ? nullptr : allItems.back(); }
    Ref<ItemUI> MiddleItem() const { return allItems.empty() ? nullptr : allItems[allItems.size() / 2]; }
    int Count() const { return static_cast<int>(allItems.size()); }
    /// The tallest content measured since the last reset.
    float Height() const { return height; }
    float Spacing() const { return spacing; }

private:
    static void ReturnToPool(const Ref<ItemUI>& row);

    Ref<LeaderboardArea> leaderboardArea;
    float marginTop = 0;
    float marginBottom = 0;
    float spacing = 0;
    std::vector<Ref<ItemUI>> allItems;
    float height = 0;
};

/// The scrolling list of a ranking. Only the rows near the viewport live; the own row stays in sight: while it is
/// scrolled away a copy of it waits at the list's edge, and a tap on that copy brings the list to it. Two buttons jump
/// to the first or the last row while the list is flung.
class LeaderboardArea : public Component {
public:
    using Direction = LeaderboardAreaContentSizeFitter::Direction;

    /// A drag must move the content this far in a frame, in canvas units, to show the snap buttons.
    static constexpr float SNAP_BUTTONS_MOVE = 10;
    static constexpr float SNAP_BUTTONS_IDLE_SECONDS = 3;

    void Describe(Fields& fields) override;

    void Initialize();
    void Reset();
    bool IsBuilt() const { return isInitialized; }
    void ScrollMoved();
    bool TryToAddNewObjectToBottom();
    bool TryToAddNewObjectToTop();
    void ResetUnseenContainers();
    void SetSnappedItemUI();
    void ResetSnappedItemUI();
    void CheckSnappedItemPosition();
    void SetSnapButtons();
    Task SetSnapButtonsState(bool isActive, bool withAnimation);
    void CheckSnapButtonsState();
    Task SnapTo(Direction direction);
    Task SnapByIndex(int targetIndex);
    void LerpContentSizeFitter(Vec2 target);
    void ShowItemOptionsPanel(const Ref<ItemUI>& row);

    bool HasReachedTop() const;
    bool HasReachedBottom() const;
    float TopSnapPosition();
    float BottomSnapPosition();
    Ref<Node> ListTransform() const { return node; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float ListTop() const;
    float ListBottom() const;
    void MoveContainer(Vec2 anchoredStep);
    /// Shifts the container so that a world height of the given row meets the given world height.
    void ShiftContainer(float from, float to);

    bool isInitialized = false;
    Ref<LeaderboardPanel> leaderboardPanel;
    Ref<LeaderboardAreaContentSizeFitter> contentSizeFitter;
    Ref<Node> scrollRectContentPanel;
    Ref<Node> viewportRectTransform;
    Ref<ScrollView> scrollRect;
    Vec2 cachedContentPanelPosition{0};
    bool isScrollEnabled = true;
    Ref<ItemUI> currentItemUI;
    float scrollRectMaxSpeed = 6000;
    float scrollRectSnapThreshold = 0.0001f;
    float viewportMargin = 2;
    Ref<CanvasGroup> snapButtonsParent;
    Ref<CustomButton> snapToTopButton;
    Ref<CustomButton> snapToBottomButton;
    Ref<Node> snappedItemParent;
    std::optional<float> topSnapPosition;
    std::optional<float> bottomSnapPosition;
    Ref<LeaderboardItemOptionsPanel> itemOptionsPanel;
    float idleDuration = 0;
    Ref<ItemUI> snappedItemUI;
    /// This frame's movement of the scroll view's content, in canvas units.
    Vec2 frameMove{0};
};

} // namespace Social::Leaderboards
