/*
 * Creates the level's panels when they are first asked for and hands requests to the error and
 * gift details panels. The accessors go through Make, which fills an OnDemand slot from its prefab
 * once and then gives back the same node, so asking for a panel can create it but does not show
 * it. ShowErrorPanel queues its panel as a command, while the gift details overloads pass straight
 * on to one shared panel.
 */
#include "game/level_ui/game_ui_controller.h"

#include "game/economy/inventory/extra_booster_panel.h"
#include "game/economy/lives/extra_life_panel.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/economy/presentation/gift_details_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/api_call_mask.h"
#include "game/level_ui/continue/continue_panel.h"
#include "game/level_ui/continue/rewarded_ad_extra_move_panel.h"
#include "game/level_ui/guides/guide_panels.h"
#include "game/level_ui/panels/tutorial_panel.h"
#include "game/services/ads/rewarded_ad_gift_panel.h"
#include "game/startup/panels/error_panel.h"
#include "game/startup/panels/force_update_panel.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/ui/messages/dialog_box.h"
#include "game/ui/widgets/gift_package_ui.h"

// The state counts only when the node is made. Later calls return the existing node as it is,
// shown or hidden, and ignore both state and parent.
Ref<Node> GameUIController::Make(OnDemand& slot, const AnyNode& parent, MadeAs state) {
    if (!slot.instance) {
        // Hiding happens inside Instantiate, before the caller gets the node, so callers do not
        // receive a new panel that still has to be switched off.
        slot.instance = Instantiate(slot.prefab, parent, [state](Node& made) {
            if (state == MadeAs::Hidden) {
                made.SetActive(false);
            }
        });
    }
    return slot.instance;
}

// The prefab in the slot must carry a Kind component, because the slot itself knows only a node
// and cannot check the type.
template <class Kind>
Ref<Kind> GameUIController::PanelOf(OnDemand& slot) {
    return Make(slot, mainCanvas, MadeAs::Hidden)->Get<Kind>();
}

Ref<RewardedAdGiftPanel> GameUIController::RewardedAdGiftPanel() {
    // Inside this class the bare name means the method, so the leading colons are needed to reach
    // the panel type. The accessors below do the same.
    return PanelOf<::RewardedAdGiftPanel>(rewardedAdGiftPanel);
}

Ref<RewardedAdExtraMovePanel> GameUIController::RewardedAdExtraMovePanel() {
    return PanelOf<::RewardedAdExtraMovePanel>(rewardedAdExtraMovePanel);
}

Ref<GuidePanel> GameUIController::GuidePanel() {
    return PanelOf<::GuidePanel>(guidePanel);
}

Ref<GuideFullScreenPanel> GameUIController::GuideFullScreenPanel() {
    return PanelOf<::GuideFullScreenPanel>(guideFullScreenPanel);
}

Ref<ExtraLifePanel> GameUIController::ExtraLifePanel() {
    return PanelOf<::ExtraLifePanel>(extraLifePanel);
}

Ref<ExtraBoosterPanel> GameUIController::ExtraBoosterPanel() {
    return PanelOf<::ExtraBoosterPanel>(extraBoosterPanel);
}

Ref<ErrorPanel> GameUIController::ErrorPanel() {
    return PanelOf<::ErrorPanel>(errorPanel);
}

Ref<APICallMask> GameUIController::ApiCallMask() {
    return PanelOf<APICallMask>(apiCallMask);
}

Ref<TutorialPanel> GameUIController::TutorialPanel() {
    // Has to be read before PanelOf, which fills the slot and would make the panel look old.
    const bool isNew = !tutorialPanel.instance;
    const Ref<::TutorialPanel> panel = PanelOf<::TutorialPanel>(tutorialPanel);
    if (const Ref<StarterTutorial::TutorialManager> tutorials = GameManager::Instance()->tutorialManager;
        tutorials && isNew) {
        // The arrow belongs to the panel, so the tutorial manager can receive it only once the
        // panel exists. It is handed over in the call that creates the panel and not again.
        tutorials->targetArrow = panel->arrowRect;
    }
    return panel;
}

Ref<ForceUpdatePanel> GameUIController::ForceUpdatePanel() {
    // Parented to the game manager rather than the main canvas, so fading or re-sorting that
    // canvas does not act on it through the hierarchy.
    return Make(forceUpdatePanel, GameManager::Instance(), MadeAs::Hidden)->Get<::ForceUpdatePanel>();
}

Ref<DialogBox> GameUIController::DialogBox() {
    // Left in whatever active state the prefab has, unlike the panels that start hidden.
    return Make(dialogBox, mainCanvas, MadeAs::Is)->Get<::DialogBox>();
}

Ref<Node> GameUIController::ContinuePanelOffersParentTransform() const {
    return continuePanel->OffersParent();
}

void GameUIController::ShowErrorPanel(DownloadOperationResult errorResult, bool prepend) {
    const Ref<::ErrorPanel> panel = ErrorPanel();
    // Captures by value, because the command may call it after this function has returned. Since
    // all errors share one panel, filling it from the command lets two queued errors each set
    // their own result instead of the second overwriting the first.
    const auto explain = [panel, errorResult] {
        panel->Initialize(errorResult);
        return Task();
    };
    // With prepend set, the error goes ahead of the commands already waiting; otherwise it takes
    // its place at the end.
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(panel, explain), true, prepend);
}

// For a gift without a widget of its own: the caller names the target node, and no item type is
// filtered out.
void GameUIController::ShowGiftDetailsPanel(const AnyNode& targetTransform, std::shared_ptr<Gifts::Gift> gift,
                                            Position position, const AnyNode& referencePanel,
                                            const std::string& description) {
    giftDetailsPanel->Show(targetTransform, gift, Gifts::ItemTypeFilter::Everything, description, position,
                           referencePanel);
}

// The widget supplies the target, the gift and the filter, so the details follow the same
// visibility filter as the package.
void GameUIController::ShowGiftDetailsPanel(const Ref<GiftPackageUI>& giftPackage, Position position,
                                            const AnyNode& referencePanel, const std::string& description) {
    giftDetailsPanel->Show(giftPackage->ClickableArea(), giftPackage->Gift(), giftPackage->VisibilityFilter(),
                           description, position, referencePanel);
}

// Same route for a chest, with the chest's own clickable area and filter.
void GameUIController::ShowGiftDetailsPanel(const Ref<Gifts::UI::GiftChestUI>& giftChest, Position position,
                                            const AnyNode& referencePanel, const std::string& description) {
    giftDetailsPanel->Show(giftChest->ClickableArea(), giftChest->Gift(), giftChest->VisibilityFilter(), description,
                           position, referencePanel);
}

void GameUIController::ShowGiftDetailsPanelWithOnlyDescription(const AnyNode& targetTransform,
                                                               const std::string& giftDescription, Position position,
                                                               const AnyNode& referencePanel) {
    // A null gift together with the None filter leaves the description as the only content.
    giftDetailsPanel->Show(targetTransform, nullptr, Gifts::ItemTypeFilter::None, giftDescription, position,
                           referencePanel);
}

void GameUIController::ResetGiftDetailsPanel() {
    giftDetailsPanel->ResetPanel(false, true);
}

bool GameUIController::IsGiftDetailsPanelActive() const {
    return giftDetailsPanel->IsPanelActive();
}
