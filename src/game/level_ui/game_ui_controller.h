#pragma once

#include "engine/assets/prefab.h"
#include "engine/core/named_enum.h"
#include "game/ui/messages/alignable_message_panel.h"

class APICallMask;
class Canvas;
class CanvasGroup;
class ConnectionMask;
class ContinuePanel;
class DialogBox;
class ErrorPanel;
class ExtraBoosterPanel;
class ExtraLifePanel;
class ForceUpdatePanel;
class GameplayPin;
class GiftDetailsPanel;
class GiftPackageUI;
class GoldIndicator;
class GuideFullScreenPanel;
class GuidePanel;
class LevelData;
class LevelDetailsPanel;
class MainBottomBar;
class MainTopBar;
class MenuController;
class OutOfMovesBar;
class PowerTopBar;
class PowerUp;
class PreLevelAdvicePanel;
class RewardedAdExtraMovePanel;
class RewardedAdGiftPanel;
class SettingsPanel;
class SuccessPanel;
class TutorialPanel;
class WinAnimation;
class WinStreakBar;
class ZudOrivPurchaseCanvas;
class ZudOrivPurchasePanel;
enum class BoosterType;
enum class DownloadOperationResult;
namespace Gifts {
class Gift;
}
namespace Gifts::UI {
class GiftChestUI;
} // namespace Gifts::UI
namespace InGameEvents::LevelSteps {
struct PanelAfterLevel;
}

/// Everything that is drawn over the play field, and the end of a level. It is the prefab level_ui/hud on the
/// persistent rig, so the menu borrows its main canvas and its panels. Reach it as `GameManager::gameUIController`.
class GameUIController : public Component {
public:
    NAMED_MEMBER_ENUM(WinAnimationStep, Started, ZubAnimation, CreateBoosterCombos, PopAllActiveBoosters,
                      PopAllActiveUnits, TurningGold, HalfSecondsDelay, Finished);
    using Position = AlignableMessagePanel::Position;
    static constexpr float MASK_FADE_SECONDS = 0.15f;

    void Describe(Fields& fields) override;

    void SetLevelIdentities(const LevelData& data);
    /// Also stops the command queue. Without `resetAllCanvases` only the main canvas is switched on.
    void Reset(bool resetAllCanvases);
    void SetMenuController(Ref<MenuController> controller) { menuController = std::move(controller); }

    /// Shows the moves that are left and, unless an animation is counting them, warns of the last five.
    void UpdateMoves(bool callFromAnimation);
    /// Only shows the number.
    void UpdateMoves(int movesLeft);
    void SetActiveMovesNotification(bool isActive);

    void DisplayLevelGoldReward(int count, bool withAnimation);
    /// Jumps to the level's whole reward, if the counter has not got there.
    void CheckDisplayingLevelGoldReward();
    /// Flies the coins of a booster that the win sequence has popped.
    void PlayBoosterPopRewardAnimation(BoosterType type, Vec2 position);

    /// The dark sheet that keeps touches from the level. Hiding it forgets its tap action.
    void SetActiveInputDisabler(bool isActive, float duration = MASK_FADE_SECONDS);
    void SetInputDisablerEvent(Action action);
    bool IsInputDisablerActive() const;
    /// Just behind the panel in front, whose sorting order this is.
    void BringInputDisablerToFrontier(int frontSortingOrder);
    void BringInputDisablerToDefaultPosition();
    /// The menu's mask in the menu, and else the input disabler, which has an opacity of its own.
    void OpenMask(float alpha);
    void CloseMask();
    void SetActiveTutorialMask(bool isActive);
    bool IsTutorialMaskActive() const;

    /// The hint below the continue offer, by which the player can look at the board.
    void SetActiveGamePlayShadow(bool isActive);
    void OnTapToSeeBoard();
    void OnTapToReturn();
    void SetActivePopUpCanvas(bool isActive);
    void SetActiveGamePlayShadowGradients(bool isActive);

    void SetActiveGamePlayCanvases(bool isActive);
    void SetActiveGoldIndicator(bool isActive);
    /// Over the store.
    void BringMainCanvasToFrontier();
    void BringMainCanvasToDefaultSortingOrder();
    int GetSortingOrderOfGamePlayCanvas() const;
    std::string GetSortingLayerName() const;

    void DisplayMainTopBar(bool display);
    void DisplayMainBottomBar(bool display);
    void DisplayWinStreakBar(bool display, int initialCount = 0, int targetCount = 0);
    void DisplayPowerTopBar(bool display, const Ref<PowerUp>& power);
    void AlignFooter(Vec2 position);
    void SetActiveFooter(bool isActive);
    void SetActiveBackgroundLayers(bool isActive);
    void SetActiveTemplateParticles(bool isActive);
    void AlignTemplateParticles(Vec2 position);

    void ShowGiftDetailsPanel(const AnyNode& targetTransform, std::shared_ptr<Gifts::Gift> gift, Position position,
                              const AnyNode& referencePanel = nullptr, const std::string& description = "");
    void ShowGiftDetailsPanel(const Ref<GiftPackageUI>& giftPackage, Position position,
                              const AnyNode& referencePanel = nullptr, const std::string& description = "");
    void ShowGiftDetailsPanel(const Ref<Gifts::UI::GiftChestUI>& giftChest, Position position,
                              const AnyNode& referencePanel = nullptr, const std::string& description = "");
    void ShowGiftDetailsPanelWithOnlyDescription(const AnyNode& targetTransform, const std::string& giftDescription,
                                                 Position position, const AnyNode& referencePanel = nullptr);
    void ResetGiftDetailsPanel();
    bool IsGiftDetailsPanelActive() const;

    void ShowErrorPanel(DownloadOperationResult errorResult, bool prepend);
    /// Opens the settings, or closes them if they are open.
    void ShowSettingsPanel();

    /// Starts the win sequence, or queues the panels of a loss. Once for each end of a level.
    void SetActiveGameOverPanel();
    void SetActiveWinAnimation(bool isActive, const std::optional<std::string>& customText = std::nullopt);
    /// Cancelling it stops the win sequence. Once it is cancelled, the next call gives a fresh one.
    CancellationSource& LevelWinAnimationCancellationToken();

    /// Where the continue panel's offer cards go.
    Ref<Node> ContinuePanelOffersParentTransform() const;

    /// These are made on first use.
    Ref<::RewardedAdGiftPanel> RewardedAdGiftPanel();
    Ref<::RewardedAdExtraMovePanel> RewardedAdExtraMovePanel();
    Ref<::GuidePanel> GuidePanel();
    Ref<::GuideFullScreenPanel> GuideFullScreenPanel();
    Ref<::ExtraLifePanel> ExtraLifePanel();
    Ref<::ExtraBoosterPanel> ExtraBoosterPanel();
    Ref<::TutorialPanel> TutorialPanel();
    Ref<::ErrorPanel> ErrorPanel();
    Ref<::ForceUpdatePanel> ForceUpdatePanel();
    Ref<APICallMask> ApiCallMask();
    Ref<::DialogBox> DialogBox();
    Ref<::ZudOrivPurchaseCanvas> ZudOrivPurchaseCanvas();
    Ref<::ZudOrivPurchasePanel> ZudOrivPurchasePanel();

    /// Cleared by the game manager, for the next end of the level.
    bool isGameOverPanelDisplayed = false;
    Ref<Node> barCanvas;
    Ref<Node> powerCanvas;
    Ref<Node> mainCanvas;
    Ref<Canvas> mainCanvasItself;
    Ref<Canvas> winAnimationCanvas;
    Ref<Node> backgroundLayersTransform;
    /// Empty in a level.
    Ref<MenuController> menuController;
    Ref<ConnectionMask> connectionMask;
    Ref<GoldIndicator> goldIndicator;

    Ref<PowerTopBar> powerTopBar;
    Ref<MainTopBar> mainTopBar;
    Ref<GameplayPin> gameplayPin;
    Ref<MainBottomBar> mainBottomBar;
    Ref<OutOfMovesBar> outOfMovesBar;
    Ref<WinStreakBar> winStreakBar;
    Ref<SuccessPanel> successPanel;
    Ref<ContinuePanel> continuePanel;
    Ref<SettingsPanel> settingsPanel;
    Ref<LevelDetailsPanel> levelDetailsPanel;
    Ref<PreLevelAdvicePanel> preLevelAdvicePanel;

protected:
    void Start() override;

private:
    /// A prefab, and its one copy once somebody has asked for it.
    struct OnDemand {
        Prefab prefab;
        Ref<Node> instance;
    };
    enum class MadeAs { Is, Hidden };

    static Ref<Node> Make(OnDemand& slot, const AnyNode& parent, MadeAs state);
    template <class Kind>
    Ref<Kind> PanelOf(OnDemand& slot);
    void ClearMovesNotification();
    void OnBoosterCoinLanded(int gold);
    /// Of the level that was just won, without what its boosters add.
    static int BaseGoldReward();

    Task LevelWinAnimations(CancellationToken cancellation);
    Task PlayWinSteps(CancellationToken cancellation);
    void CountMovesDown(int movesLeft, CancellationToken cancellation);
    Task ClearBoard(int movesLeft, CancellationToken cancellation);
    Task LeaveStarterLevel();
    void LogLevelAnimationFinished();
    void LogWinAnimationStep() const;
    void CheckPanels();
    /// In the flow of a loss or a pause, when the event has a panel to show by then.
    static Task ShowPanelAfterLevel(const InGameEvents::LevelSteps::PanelAfterLevel& after);

    Ref<Image> inputDisabler;
    Ref<Canvas> inputDisablerCanvas;
    Ref<Image> tutorialMask;
    Ref<Node> templateParticlesParent;
    Ref<WinAnimation> winAnimation;
    Ref<Text> movesNotification;
    Ref<Node> movesNotificationStartPos;
    Ref<Node> movesNotificationEndPos;
    Ref<CanvasGroup> gamePlayShadow;
    Ref<Text> gamePlayShadowText;
    Ref<GiftDetailsPanel> giftDetailsPanel;

    OnDemand rewardedAdGiftPanel;
    OnDemand rewardedAdExtraMovePanel;
    OnDemand guidePanel;
    OnDemand guideFullScreenPanel;
    OnDemand extraLifePanel;
    OnDemand extraBoosterPanel;
    OnDemand tutorialPanel;
    OnDemand errorPanel;
    OnDemand forceUpdatePanel;
    OnDemand apiCallMask;
    OnDemand dialogBox;
    OnDemand zudOrivPurchaseCanvas;
    OnDemand zudOrivPurchasePanel;

    std::optional<int> mainCanvasSortingOrder;
    bool isMoveNotificationDisplayed = false;
    CancellationSource levelWinAnimationCancellationToken;
    double winAnimationStartTime = 0;
    WinAnimationStep currentWinAnimationStep = WinAnimationStep::Started;
    /// The gold of the coins that have landed in this win sequence.
    int cachedBoosterPopGoldRewardCount = 0;
};
