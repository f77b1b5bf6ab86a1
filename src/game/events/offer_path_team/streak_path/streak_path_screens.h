#pragma once

#include "game/economy/gifts/gift.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/framework/ui/stage_track_ui_controller.h"

#include <optional>

class Animator;
class CustomButton;
class GiftArea;
class Image;
class ScrollView;
class Text;
class UserAvatarImage;

namespace Menu::UI {
class InfoPanel;
}

namespace InGameEvents {

class StreakPath;

namespace StreakPathEvent {

struct StreakPathStageInfo;

/// One stage on the path: its bar, the score that completes it, its gift and claim button.
class ItemUI : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const StreakPathStageInfo& stageInfo, int index, int totalRequiredScore, int stageCount,
                    float completeRatio, bool isBarActive, bool barWaitingForAnimation);
    void SetBarFillerImage(bool isActive);
    /// Shows the claim button once the bar is full.
    Task DoValue(float value, float duration);
    void InitializeClaimButton(Action action);
    Task CollectGiftAsUnpacked(Action callback);
    float FillAmount() const;

    int StepIndex = 0;
    const StreakPathStageInfo* StageInfo = nullptr;

private:
    void SetClaimState(bool collectable, bool collected);
    /// Shows a piece of the bar for each point of the stage, making the ones missing from the first.
    void SetPieces(int requiredScore);
    Task ShowClaimButton();

    Ref<Node> platformTop;
    Ref<Text> totalRequiredScoreText;
    /// Its fill uncovers the pieces of the bar that lie inside it.
    Ref<Image> filledImage;
    Ref<Node> foregroundPieceLayout;
    std::vector<Ref<Image>> foregroundPieces;
    Ref<Node> backgroundPieceLayout;
    std::vector<Ref<Image>> backgroundPieces;
    Ref<Node> startPoint;
    Sprite activeBarFiller;
    Sprite passiveBarFiller;
    Ref<Node> rewardsParent;
    Ref<GiftArea> giftArea;
    Ref<UserAvatarImage> avatar;
    Ref<CustomButton> claimButton;
    Ref<Node> claimedIcon;
};

/// The path: a column of stage rows, with the player's marker climbing to where the score stands.
class StreakPathFullScreenPanel : public InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override;
    void ResetPanel() override {}

    bool IsAllGiftClaimed() const;
    /// The row that shows a stage, or null.
    Ref<ItemUI> RowOf(int stage) const;

    /// A move of the column by its local position; the flag is set while the opening brings it to the marker.
    Signal<Vec2, bool> OnScrollAnchorPosChanged;
    /// A move of the column in the world, as when it springs back to a border.
    Signal<Vec2, bool> OnScrollWorldPosChanged;

protected:
    void Awake() override;
    void Update() override;

private:
    StreakPath& Path() const;
    float RowHeight() const;
    void FitStick();
    void FillRows(int shownStage, int shownScore);
    Vec2 MarkerAt(int stage, float ratio) const;
    Task AlignToCurrentStage();
    void SetTexts();
    void OnStateChanged(InGameEventState state);
    void OnClickActionButton();
    Task Claim(Ref<ItemUI> row);
    void RecordClaim(const StreakPathStageInfo& stage);
    void ClaimTheRest();
    /// Asks for notifications once the whole path is done, where the player may be asked.
    void OfferNotifications();
    void InitializeRow(const Ref<ItemUI>& row, int stage, int shownStage, int shownScore, bool waitsForAnimation);
    /// Moves the column by its local position and recycles rows towards the stages that come into view.
    void MoveColumn(Vec2 delta, bool isFirstAlignment);
    void RecycleTowardsHigherStages();
    void RecycleTowardsLowerStages();
    /// How far stage 0's row has been pulled above the bottom border, or the last stage's below the upper one.
    float BottomOvershoot() const;
    float TopOvershoot() const;
    void HideSnapButtons();
    Task AlignToPlayer();

    Ref<MenuController> menuController;
    Ref<CustomButton> infoButton;
    Ref<Text> descriptionText;
    Ref<Text> actionButtonText;
    Ref<UserAvatarImage> userAvatar;
    Ref<Animator> playerAnimator;
    Ref<Node> playerRT;
    /// Top row first.
    std::vector<Ref<ItemUI>> itemUIs;
    Ref<Node> itemsContent;
    /// The pole behind the rows, which spans the whole path and moves with them.
    Ref<Node> stick;
    Vec2 stickRestPosition{0};
    float stickLaidOutHeight = 0;
    Ref<CustomButton> snapButtonUp;
    Ref<CustomButton> snapButtonBottom;
    Ref<Node> scrollArea;
    Ref<ScrollView> scrollRect;
    Ref<Node> scrollingContent;
    Ref<Node> bottomScrollBorder;
    Ref<Node> upperScrollBorder;
    Vec2 cachedScrollingContentPos{0};
    bool scrolling = false;
    Vec2 itemsPosAlignedToPlayer{0};
    bool giftClaimed = false;
    bool alignedToCurrentStage = false;
    /// Seconds of the marker's travel along one stage.
    float defaultAnimationDurationPerStage = 0.6f;
    /// How far the rows stand above a whole number of rows from the bottom border when they fit under the upper
    /// one; found at the first opening.
    std::optional<float> upperBorderYOffset;
};

} // namespace StreakPathEvent

class StreakPathUIController : public StageTrackUIController {
public:
    void Describe(Fields& fields) override;

    /// Made on first use.
    Ref<StreakPathEvent::StreakPathFullScreenPanel> StreakPathFullScreenPanel();
    Ref<Menu::UI::InfoPanel> InfoPanel();

    void ShowPanel() override;
    void ShowFullScreenPanel() override { ShowPanel(); }

protected:
    void OnEnable() override;
    int ClaimableGiftCount() const override;

private:
    StreakPath& Path() const;

    Prefab streakPathInfoPanelPrefab;
    Ref<StreakPathEvent::StreakPathFullScreenPanel> pathPanel;
    Ref<Menu::UI::InfoPanel> infoPanel;
};

} // namespace InGameEvents
