/*
 * Binds the menu's interface to its scene fields, starts it, and fades, masks or highlights its
 * parts for the features that play over it. Start lays out the tabs first and then updates the
 * buttons that depend on the player's progress. The canvas group fades share one helper that ends
 * a group's running fade before the next begins, so the last call wins. Visibility and touch are
 * separate states: some methods change both, others just one, so a caller must pick the one that
 * covers what it needs.
 */
#include "game/menu/ui/menu_ui_controller.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/daily/quests/quest_system.h"
#include "game/daily/win_streaks/win_streak_button.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/gold/gold_indicator.h"
#include "game/economy/lives/life_indicator.h"
#include "game/event_face/season.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/currency_target_position_mapper.h"
#include "game/menu/ui/menu_buttons.h"
#include "game/menu/ui/play_buttons.h"
#include "game/menu/widgets/notification_animation.h"
#include "game/menu/widgets/starter_pack_button.h"
#include "game/social/avatars/avatar_indicator.h"
#include "game/ui/controls/game_ui_event_system.h"

REGISTER_TYPE(MenuUIController);

namespace {

constexpr float GROUP_FADE_SECONDS = 0.25f;
// Slightly above zero, so a faded group is invisible to the eye but a test for an alpha of exactly
// 0 does not match it.
constexpr float FADED_ALPHA = 0.001f;
constexpr float MASK_IN_SECONDS = 0.15f;
constexpr float MASK_OUT_SECONDS = 0.075f;
constexpr float HIGHLIGHT_IN_SECONDS = 0.5f;
constexpr float HIGHLIGHT_OUT_SECONDS = 0.2f;

// Ends the group's running fade first, because two tweens on one alpha would pull against each
// other. The tween is returned so that a caller can add a start value or a completion step.
Tween FadeGroup(const Ref<CanvasGroup>& group, bool isActive) {
    Tween::KillTarget(group);
    return Tween::Fade(group, isActive ? 1 : FADED_ALPHA, GROUP_FADE_SECONDS);
}

} // namespace

void MenuUIController::MenuTab::Describe(Fields& fields) {
    fields("type", type);
    fields.Required("menuButton", menuButton);
    // Not marked as required, unlike the button. For the Store tab, AlignMenuTabs puts the store's
    // own panel in this place when it can get it.
    fields("menuPanel", menuPanel);
}

void MenuUIController::Describe(Fields& fields) {
    fields.Required("menuController", menuController);
    fields.Required("currencyTargetPositionMapper", currencyTargetPositionMapper);
    fields.Required("mask", mask);
    fields.Required("panelsTransform", panelsTransform);
    fields.Required("eventPanelsTransform", eventPanelsTransform);
    fields.Required("eventButtonsParent", eventButtonsParent);
    fields.Required("leftSideButtonsParent", leftSideButtonsParent);
    fields.Required("rightSideButtonsParent", rightSideButtonsParent);
    fields.Required("specialOfferButtonParent", specialOfferButtonParent);
    fields.Required("trifoldOfferButtonParent", trifoldOfferButtonParent);
    fields.Required("lifeIndicator", lifeIndicator);
    fields.Required("goldIndicator", goldIndicator);
    fields("avatarIndicator", avatarIndicator);
    fields.Required("goldIndicatorStoreButton", goldIndicatorStoreButton);
    fields("canvasGroups", canvasGroups);
    fields.Required("mainCanvasGroup", mainCanvasGroup);
    fields.Required("menuButtonsCanvasGroup", menuButtonsCanvasGroup);
    fields.Required("indicatorCanvasGroup", indicatorCanvasGroup);
    fields.Required("buildAnimationMaskCanvasGroup", buildAnimationMaskCanvasGroup);
    fields("panelTemplates", panelTemplates);
    fields("screenWidth", screenWidth);
    fields.Required("menuPanelsScrollRect", menuPanelsScrollRect);
    fields.Required("menuPanelsContent", menuPanelsContent);
    fields.Required("selectedMenuButtonBackgroundImage", selectedMenuButtonBackgroundImage);
    fields.Required("navigationButtons", navigationButtons);
    fields.Required("playButtonArea", playButtonArea);
    fields.Required("starterPackButton", starterPackButton);
    // Start tests questsButton before using it, while goldenWinStreakButton is passed on to the
    // golden streak as it is.
    fields("questsButton", questsButton);
    fields("goldenWinStreakButton", goldenWinStreakButton);
    fields.Required("settingsButtonNotification", settingsButtonNotification);
    fields.Required("menuTabs", menuTabs);
    fields.Operation("OnScrollFinished", [this] { OnScrollFinished(); });
    fields.Operation("MaskClick", [this] { MaskClick(); });
    fields.Operation("ShowSettingsFullscreenPanel", [this] { ShowSettingsFullscreenPanel(); });
    fields.Operation("ShowStarterPackPanel", [this] { ShowStarterPackPanel(); });
    fields.Operation("OpenUserInfoPanel", [this] { OpenUserInfoPanel(); });
}

// When there is no golden streak, its button is left just as the scene set it up.
void MenuUIController::Awake() {
    if (const auto goldenStreak = WinStreakSystem::Instance()->GoldenStreak()) {
        goldenStreak->SetMenuButton(goldenWinStreakButton);
    }
}

// AlignMenuTabs may begin a slide to a requested tab, but that slide waits for the next frame and
// so comes after the rest of this method.
void MenuUIController::Start() {
    AlignMenuTabs();
    CheckStarterPackButton();
    CheckSocialFollowStates();
    // The limit is inclusive: with a minimum index of 20, a last submitted level of 20 shows the
    // button and 19 does not. This step can only switch the button on.
    if (const auto& quests = QuestSystem::Instance();
        questsButton && quests &&
        UserDataController::Instance()->lastSubmittedLevel >= quests->lockedButtonMinimumLevelIndex) {
        questsButton->SetActive(true);
    }
    InGameEvents::Season::SetSceneryActive(true);
    CurrencyObjectController::Instance()->SetCurrencyTargetPositionMapper(currencyTargetPositionMapper);
    CurrencyObjectController::Instance()->SetCurrentCamera(menuController->cam);
}

// Raycasts switch at once while the alpha takes a quarter of a second, so a group on its way out
// already ignores touches and one on its way in already takes them. With
// ignoreIndicatorCanvasGroup, both states of the indicator group stay as they are.
void MenuUIController::SetMenuCanvasGroupStates(bool isActive, bool ignoreIndicatorCanvasGroup) {
    for (const Ref<CanvasGroup>& group : canvasGroups) {
        if (!ignoreIndicatorCanvasGroup || group != indicatorCanvasGroup) {
            FadeGroup(group, isActive);
            group->SetBlocksRaycasts(isActive);
        }
    }
    // Set apart from the loop, so the tab buttons follow isActive whether or not their group is in
    // the list.
    menuButtonsCanvasGroup->SetBlocksRaycasts(isActive);
}

// Changes the alpha alone; whether the group takes touches stays as it was.
void MenuUIController::SetMenuButtonsCanvasGroupState(bool isActive) {
    FadeGroup(menuButtonsCanvasGroup, isActive);
}

void MenuUIController::SetMenuButtonsCanvasIgnoreParentGroupsState(bool ignore) {
    menuButtonsCanvasGroup->SetIgnoreParentGroups(ignore);
}

// Switching off leaves no button looking selected but keeps activeTabType, which is how switching
// on again finds the button to select.
void MenuUIController::SetMenuButtonsState(bool isActive) {
    if (isActive) {
        Tween::Fade(selectedMenuButtonBackgroundImage, 1, HIGHLIGHT_IN_SECONDS);
        GetMenuButton(activeTabType)->Select(selectedMenuButtonBackgroundImage->node);
        return;
    }
    Tween::Fade(selectedMenuButtonBackgroundImage, 0, HIGHLIGHT_OUT_SECONDS);
    for (const MenuTab& tab : menuTabs) {
        tab.menuButton->DeSelect();
    }
}

void MenuUIController::SetIndicatorCanvasGroupState(bool isActive) {
    indicatorCanvasGroup->SetBlocksRaycasts(isActive);
    FadeGroup(indicatorCanvasGroup, isActive);
}

// The node has to be active for either fade to be seen, so it is switched on first and, when
// hiding, switched off once the fade is complete. From fixes the start: showing runs from 0 to 1
// and hiding from 1 to 0.001, whatever alpha an interrupted fade had left.
void MenuUIController::SetBuildAnimationMaskCanvasGroupState(bool isActive) {
    const Ref<Node> buildMask = buildAnimationMaskCanvasGroup->node;
    buildMask->SetActive(true);
    FadeGroup(buildAnimationMaskCanvasGroup, isActive).From(isActive ? 0.0f : 1.0f).OnComplete([buildMask, isActive] {
        buildMask->SetActive(isActive);
    });
}

// The mask blocks touches from the moment it is asked for, before it has darkened, and lets them
// through as soon as it is dismissed. The alpha argument counts only when showing. Unscaled time
// keeps the fade running while game time is slowed or stopped.
void MenuUIController::SetMaskState(bool isActive, float alpha) {
    Tween::KillTarget(mask);
    mask->SetRaycastTarget(isActive);
    Tween::Fade(mask, isActive ? alpha : 0, isActive ? MASK_IN_SECONDS : MASK_OUT_SECONDS)
        .SetEase(Ease::Linear)
        .Unscaled();
}

void MenuUIController::OverrideMaskCanvas(bool overrideSorting) {
    mask->node->Get<Canvas>()->SetOverrideSorting(overrideSorting);
}

// A tap on the mask closes the level details alone, and not during the booster tutorial, which a
// stray tap would otherwise cut short. In the other cases the tap has no effect.
void MenuUIController::MaskClick() {
    const Ref<::LevelDetailsPanel> details = LevelDetailsPanel();
    if (details->node->IsActiveSelf() && !details->IsBoosterTutorialActive()) {
        details->Close();
        GameUIEventSystem::SetLastTouchedButton(nullptr);
    }
}

void MenuUIController::HighlightLifeIndicator(bool highlight) {
    lifeIndicator->HighlightIndicator(highlight);
}

// Ending the highlight switches the store button on, even if SetGoldIndicatorStoreButtonState had
// hidden it before.
void MenuUIController::HighlightGoldIndicator(bool highlight) {
    goldIndicator->HighlightIndicator(highlight);
    SetGoldIndicatorStoreButtonState(!highlight);
}

void MenuUIController::SetGoldIndicatorStoreButtonState(bool isActive) {
    goldIndicatorStoreButton->SetActive(isActive);
}

// The area decides which play button is the active one, so the caller need not know the level
// type.
void MenuUIController::InvokePlayButton() {
    playButtonArea->ActivePlayButton()->InvokeOnClick();
}

Ref<PlayButton> MenuUIController::GetPlayButton(LevelIndexType type) const {
    return playButtonArea->GetPlayButton(type);
}

void MenuUIController::CheckPlayButtons() {
    playButtonArea->CheckButtons();
}

void MenuUIController::PlayButtonAnimation(LevelIndexType type, bool isParticleActive) {
    GetPlayButton(type)->PlayAnimation(isParticleActive);
}
