/*
 * Shows a watery levels run as a scrolling row of islands with gifts above a progress bar, and
 * plays the animation for a new win. The UI controller creates the panel once and reuses it. On
 * opening, SetProgression draws the state before a waiting win, and AnimateProgress then moves
 * bar, gifts and islands on to the new state. cachedIslandIndex is the island in view, shared by
 * the arrows and the animation.
 */
#include "game/events/offer_path_team/watery_levels/watery_levels_screens.h"

#include "engine/animation/tween.h"
#include "engine/core/frame_loop.h"
#include "engine/services/haptics.h"
#include "engine/ui/image.h"
#include "game/events/offer_path_team/watery_levels/watery_levels.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(InGameEvents::WateryLevelsUIController);
REGISTER_TYPE(InGameEvents::WateryLevelsEvent::WateryLevelsPanel);
REGISTER_TYPE(InGameEvents::WateryLevelsEvent::WateryLevelGift);

namespace InGameEvents {

namespace {

// Islands are counted from 0, so the last of five is 4.
constexpr int LAST_ISLAND = WateryLevels::LEVEL_COUNT - 1;
constexpr float MARK_SECONDS = 0.25f;
constexpr float MARK_START_SCALE = 2;
constexpr float COLLECTED_ALPHA = 0.5f;
constexpr float BEFORE_FILL_SECONDS = 1.75f;
constexpr float FILL_SECONDS = 1;
constexpr float AFTER_FILL_SECONDS = 2;
constexpr float AFTER_GIFT_SECONDS = 1;
constexpr float AFTER_MARK_SECONDS = 1.5f;
constexpr float SLIDE_SECONDS = 0.1f;
constexpr const char* SLIDE_ID = "WateryLevelScroll";

} // namespace

namespace WateryLevelsEvent {

void WateryLevelGift::Describe(Fields& fields) {
    fields.Required("giftIcon", giftIcon);
    // Optional for gifts on the islands. A gift with onProgressBar set needs it, since Collect
    // then uses it unchecked.
    fields("collectIcon", collectIcon);
    fields("onProgressBar", onProgressBar);
}

// Undoes both outcomes of Collect, the dimmed icon with its mark and the node shrunk to 0, so that
// the marks can be drawn afresh.
void WateryLevelGift::Reset() {
    giftIcon->SetAlpha(1);
    node->SetLocalScale(1);
    if (collectIcon) {
        collectIcon->node->SetActive(false);
    }
}

// A gift on the progress bar stays, dimmed, and gets a mark that shrinks from double size to 1. A
// gift on an island shrinks away to nothing. Without animation the same end states are set at
// once.
void WateryLevelGift::Collect(bool withAnimation) {
    giftIcon->SetAlpha(COLLECTED_ALPHA);
    if (onProgressBar) {
        collectIcon->node->SetActive(true);
        if (withAnimation) {
            collectIcon->node->SetLocalScale(MARK_START_SCALE);
            Tween::Scale(collectIcon->node, 1, MARK_SECONDS).SetEase(Ease::InOutBack);
        } else {
            collectIcon->node->SetLocalScale(1);
        }
    } else if (withAnimation) {
        Tween::Scale(node, 0, MARK_SECONDS).SetEase(Ease::InOutBack);
    } else {
        node->SetLocalScale(0);
    }
}

void WateryLevelsPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("actionButton", actionButton);
    fields.Required("currentLevelFilledImage", currentLevelFilledImage);
    fields.Required("islandsContent", islandsContent);
    fields.Required("previousButton", previousButton);
    fields.Required("nextButton", nextButton);
    fields.Required("giftsOnIslands", giftsOnIslands);
    fields.Required("giftsOnProgressBar", giftsOnProgressBar);
    // The arrows' handlers are offered as named operations, while Initialize binds the action and
    // cancel buttons directly.
    fields.Operation("OnClickPreviousButton", [this] { OnClickPreviousButton(); });
    fields.Operation("OnClickNextButton", [this] { OnClickNextButton(); });
}

WateryLevels& WateryLevelsPanel::Levels() const {
    return *InGameEventSystem::Instance()->GetInGameEvent<WateryLevels>();
}

void WateryLevelsPanel::Initialize(Ref<MenuController> menuController) {
    actionButton->SetOnClick(this, [menuController] { menuController->PlayWateryLevel(); });
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
}

Task WateryLevelsPanel::Open(Action callback) {
    Levels().SetIsReadyToActivation(false);
    // Waits for the base panel to finish opening, so the progress is drawn and a win animated
    // after that.
    co_await InGameEventPanel::Open(std::move(callback));
    SetProgression();
}

void WateryLevelsPanel::SetProgression() {
    WateryLevels& levels = Levels();
    // While a win waits, the panel starts one level back. With two wins and the second waiting,
    // shown is 1: one gift is collected, the bar stands at 1/5 and island 1 is in view. After five
    // shown wins the island is capped at 4.
    const int shown = levels.showEventPanel ? levels.levelIndex - 1 : levels.levelIndex;
    cachedIslandIndex = std::min(shown, LAST_ISLAND);
    for (const auto* marks : {&giftsOnIslands, &giftsOnProgressBar}) {
        for (int i = 0; i < static_cast<int>(marks->size()); ++i) {
            (*marks)[i]->Reset();
            if (i < shown) {
                (*marks)[i]->Collect(false);
            }
        }
    }
    CheckArrows();
    currentLevelFilledImage->SetFillAmount(static_cast<float>(shown) / WateryLevels::LEVEL_COUNT);
    islandsContent->SetAnchoredPosition({IslandPosition(cachedIslandIndex), islandsContent->AnchoredPosition().y});
    if (levels.showEventPanel) {
        // Cleared before the animation starts, so opening the panel again does not replay the same
        // win.
        levels.showEventPanel = false;
        // Not awaited, so the check for a completed run below does not wait for the animation to
        // end.
        AnimateProgress();
    }
    if (levels.eventState == InGameEventState::Completed) {
        actionButton->SetInteractable(false);
        actionButton->DisableBounceTween();
    }
}

// Plays one win in timed steps: fill the bar, record the win as shown, mark its gifts, slide to
// the next island. The buttons stay locked throughout, so that the arrows cannot move the islands
// in between.
Task WateryLevelsPanel::AnimateProgress() {
    WateryLevels& levels = Levels();
    SetButtonsInteractable(false);
    // Handled apart from SetButtonsInteractable, which covers the cancel button and the arrows
    // alone.
    actionButton->SetInteractable(false);
    actionButton->Pause();
    co_await DelaySeconds(BEFORE_FILL_SECONDS, Lifetime());
    Tween::Fill(currentLevelFilledImage, static_cast<float>(levels.levelIndex) / WateryLevels::LEVEL_COUNT,
                FILL_SECONDS);
    co_await DelaySeconds(AFTER_FILL_SECONDS, Lifetime());
    isGiftCollected = false;
    CollectGiftWithAnimation([this] { isGiftCollected = true; });
    // Recorded after the bar has filled. A game closed before this point finds the two counters
    // unequal at the next start and shows the win again.
    levels.IncreaseLastCompletedLevelIndex(1);
    co_await DelaySeconds(AFTER_GIFT_SECONDS, Lifetime());
    // Brings the island just won into view before its gift is collected: with two wins that is
    // island 1.
    islandsContent->SetAnchoredPosition({IslandPosition(levels.levelIndex - 1), islandsContent->AnchoredPosition().y});
    // The callback above is run at once, so the flag is already set when this wait begins.
    co_await WaitUntil([this] { return isGiftCollected; }, Lifetime());
    CollectEventGift();
    co_await DelaySeconds(AFTER_MARK_SECONDS, Lifetime());
    cachedIslandIndex = levels.levelIndex;
    CheckArrows();
    ScrollAreaAnimation(levels.levelIndex);
    co_await WaitUntil([this] { return isGiftCollected; }, Lifetime());
    SetButtonsInteractable(true);
    // After the fifth win no level is left to play, so the panel invokes its own cancel button
    // instead of waking the action button.
    if (levels.levelIndex > LAST_ISLAND) {
        cancelButton->Invoke();
    } else {
        actionButton->SetInteractable(true);
        actionButton->Play();
    }
}

void WateryLevelsPanel::CollectGiftWithAnimation(Action callback) {
    // A won watery level grants nothing of its own; the animation only waits for this.
    callback();
}

void WateryLevelsPanel::CollectEventGift() {
    // The newest win's gift has the index levelIndex - 1. The two gift lists are checked
    // separately, so they may differ in length.
    const int won = Levels().levelIndex - 1;
    if (won < 0) {
        return;
    }
    if (won < static_cast<int>(giftsOnProgressBar.size())) {
        giftsOnProgressBar[won]->Collect(true);
    }
    if (won < static_cast<int>(giftsOnIslands.size())) {
        giftsOnIslands[won]->Collect(true);
    }
}

void WateryLevelsPanel::SetButtonsInteractable(bool isInteractable) {
    for (const Ref<CustomButton>& button : {cancelButton, previousButton, nextButton}) {
        // A panel may lack a cancel button, and a missing button is skipped.
        if (button) {
            button->SetInteractable(isInteractable);
        }
    }
}

void WateryLevelsPanel::CheckArrows() {
    previousButton->node->SetActive(cachedIslandIndex > 0);
    nextButton->node->SetActive(cachedIslandIndex < LAST_ISLAND);
}

void WateryLevelsPanel::OnClickPreviousButton() {
    // Clamped at the first island, as the next arrow is at the last, so the index stays within the
    // row even if a click comes at its end.
    cachedIslandIndex = std::max(0, cachedIslandIndex - 1);
    CheckArrows();
    ScrollAreaAnimation(cachedIslandIndex);
}

void WateryLevelsPanel::OnClickNextButton() {
    cachedIslandIndex = std::min(LAST_ISLAND, cachedIslandIndex + 1);
    CheckArrows();
    ScrollAreaAnimation(cachedIslandIndex);
}

float WateryLevelsPanel::IslandPosition(int index) const {
    // The content moves left to show later islands, hence the minus sign. With content 5000 wide
    // an island takes 1000, and island 2 lies at -2000.
    return -(islandsContent->Size().x / WateryLevels::LEVEL_COUNT) * static_cast<float>(index);
}

void WateryLevelsPanel::ScrollAreaAnimation(int index) {
    // Stops a slide still under way, so that quick taps on the arrows do not leave two tweens
    // pulling the content to different islands.
    Tween::KillId(SLIDE_ID);
    const float target = IslandPosition(index);
    Tween::AnchorPosX(islandsContent, target, SLIDE_SECONDS).SetId(SLIDE_ID).OnComplete(this, [this, target] {
        // Settles the content exactly on the island and keeps its current height.
        islandsContent->SetAnchoredPosition({target, islandsContent->AnchoredPosition().y});
        Service<Haptics>().Impact(HapticImpact::Medium);
    });
}

} // namespace WateryLevelsEvent

void WateryLevelsUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("wateryLevelsPanelPrefab", wateryLevelsPanelPrefab);
}

void WateryLevelsUIController::OnEnable() {
    AttachTo<WateryLevels>();
}

Ref<WateryLevelsEvent::WateryLevelsPanel> WateryLevelsUIController::WateryLevelsPanel() {
    // Created on first use and reused afterwards, which is why SetProgression resets the gift
    // marks on each opening.
    if (!wateryLevelsPanel) {
        const Ref<Node> parent = menuController->menuUIController->eventPanelsTransform;
        wateryLevelsPanel = CreatePanel(wateryLevelsPanelPrefab, parent).As<WateryLevelsEvent::WateryLevelsPanel>();
        wateryLevelsPanel->node->SetLocalScale(1);
    }
    return wateryLevelsPanel;
}

void WateryLevelsUIController::ShowPanel() {
    InGameEventUIController::ShowPanel();
    MenuCommands::ShowNow(WateryLevelsPanel());
}

} // namespace InGameEvents
