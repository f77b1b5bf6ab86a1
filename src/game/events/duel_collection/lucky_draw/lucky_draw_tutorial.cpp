/*
 * Guides the player from the play button through the first cards of the table. The steps show a
 * bubble, an arrow or a highlight, then leave behind a wait or a table callback that completes the
 * step through the tutorial manager. Those with animations run as coroutines and block input only
 * for part of their time. Panels and the tutorial itself may be gone after a wait, so the
 * references are tested again before they are used.
 */
#include "game/events/duel_collection/lucky_draw/lucky_draw_tutorial.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_full_screen_panel.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_panels.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_step_indicator.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/scoped_input_off.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(LuckyDrawTutorial);

using namespace InGameEvents;
using namespace InGameEvents::LuckDrawEvent;

namespace {

constexpr int PLAY_BUTTON_DELAY_MS = 500;
constexpr float POP_IN_SECONDS = 1;
constexpr float ARROW_BOB = -20;
constexpr float ARROW_BOB_SECONDS = 0.5f;
constexpr float ARROW_ON_PRIZE_ANGLE = 180;
/// Turned up, the arrow points at the grand prize from under its name: this is the arrow's middle, half its height
/// below its tip.
constexpr Vec2 ARROW_UNDER_PRIZE{0, -2.7f};

// Old tweens are stopped before the scale is zeroed, or one still running could overwrite the new
// growth.
void PopIn(const Ref<Node>& target) {
    target->SetActive(true);
    Tween::KillTarget(target);
    target->SetLocalScale(Vec2(0));
    Tween::Scale(target, 1, POP_IN_SECONDS).SetEase(Ease::OutBack);
}

} // namespace

Ref<LuckyDrawUIController> LuckyDrawTutorial::Controller() const {
    return UIController().As<LuckyDrawUIController>();
}

Ref<LuckyDrawFullScreenPanel> LuckyDrawTutorial::LuckyDrawFullScreenPanel() const {
    const Ref<LuckyDrawUIController> controller = Controller();
    return controller ? controller->LuckyDrawFullScreenPanel() : nullptr;
}

void LuckyDrawTutorial::SetStepActive(int stepIndex) {
    InGameEventTutorial::SetStepActive(stepIndex);
    switch (static_cast<LuckyDrawTutorialStep>(stepIndex)) {
    case LuckyDrawTutorialStep::ClickOnEventPin:
        ClickOnEventPin(true);
        break;
    case LuckyDrawTutorialStep::ClickOnPlayButton:
        // The mask goes off before the coroutine starts, as the step points at the button with a
        // click animation instead.
        tutorialManager->SetActiveMask(false);
        ClickOnPlayButton();
        break;
    case LuckyDrawTutorialStep::SelectCard:
        if (const Ref<LuckyDrawUIController> controller = Controller()) {
            // Gives the entry panel back the cancel button that ClickOnPlayButton switched off.
            controller->LuckyDrawPanel()->SetCancelButtonState(true, true);
        }
        SelectCard();
        break;
    case LuckyDrawTutorialStep::ResetHighlightedObjects:
        ResetHighlightedObjects();
        break;
    case LuckyDrawTutorialStep::HighlightStepIndicator:
        HighlightStepIndicator();
        break;
    case LuckyDrawTutorialStep::ResetHighlightIndicator:
        ResetStepIndicator();
        break;
    }
}

Task LuckyDrawTutorial::ClickOnPlayButton() {
    const Ref<LuckyDrawUIController> controller = Controller();
    if (!controller) {
        // With no controller there is no button to wait for, so the step is completed at once
        // rather than holding up the tutorial.
        tutorialManager->CompleteStep();
        co_return;
    }
    const Ref<Panel> entry = controller->LuckyDrawPanel();
    // The namespace is spelled out because this class has a method of the same name, which hides
    // the type inside its members.
    const Ref<LuckDrawEvent::LuckyDrawFullScreenPanel> table = controller->LuckyDrawFullScreenPanel();
    const Ref<CustomButton> play = entry->ActionButton();
    {
        // Input is off only in this block; it has to be back on before the wait below, which ends
        // through the player's own tap.
        const ScopedInputOff inputOff;
        entry->SetCancelButtonState(false, true);
        co_await Delay(PLAY_BUTTON_DELAY_MS, Lifetime());
        if (!play || !table) {
            co_return;
        }
        tutorialManager->ClickAnimationOnTarget(play->node, false);
    }
    // The play button closes the entry in its own tap, before a trigger beside it would hear of it; the table that
    // it opens ends the step instead.
    const Ref<LuckyDrawTutorial> self = this;
    co_await WaitUntil([self, table] { return !self || !table || table->node->IsActiveInHierarchy(); }, Lifetime());
    // The wait also ends when the tutorial or the table is destroyed, so both are checked again,
    // and the step is completed only if this tutorial is still the active one.
    if (self && table && tutorialManager->IsTutorialActiveNow(self)) {
        tutorialManager->CompleteStep();
    }
}

Task LuckyDrawTutorial::SelectCard() {
    const Ref<LuckDrawEvent::LuckyDrawFullScreenPanel> table = LuckyDrawFullScreenPanel();
    if (!table) {
        co_return;
    }
    {
        const ScopedInputOff inputOff;
        const Ref<InGameEventTutorialManager> manager = tutorialManager;
        // The callback holds the manager and not this tutorial, so it does not depend on the
        // tutorial's lifetime.
        table->CardClickCallback = [manager] { manager->CompleteStep(); };
        table->SetStaticCardsCanvasState(true);
        // Awaited inside the block, so input stays off for the second in which the bubble and
        // arrow grow.
        co_await ShowBubbleAndArrow("InGameEvents/LuckyDraw/Tutorial/SelectCard");
    }
    // The table's close button stays offered before the first card. Closed then, the table ends the tutorial: the
    // player has left the draw, and a later entry is a plain one, with no hint and no card that moves the tutorial on.
    const Ref<LuckyDrawTutorial> self = this;
    co_await WaitUntil(
        [self, table] {
            // A picked card moves the step on and ends the wait that way; a hidden table with the
            // step unchanged means that the player closed it.
            return !self || !table || self->step != LuckyDrawTutorialStep::SelectCard ||
                   !table->node->IsActiveInHierarchy();
        },
        Lifetime());
    if (self && table && self->step == LuckyDrawTutorialStep::SelectCard &&
        tutorialManager->IsTutorialActiveNow(self)) {
        table->CardClickCallback = {};
        // Jumps over the steps between, so that ResetStepIndicator clears the highlights and
        // completes the tutorial from its cleanup step. The card callback is dropped first, or a
        // later card would complete a step again.
        step = LuckyDrawTutorialStep::ResetHighlightIndicator;
        ResetStepIndicator();
    }
}

void LuckyDrawTutorial::ResetHighlightedObjects() {
    const Ref<LuckDrawEvent::LuckyDrawFullScreenPanel> table = LuckyDrawFullScreenPanel();
    if (!table) {
        return;
    }
    const Ref<InGameEventTutorialManager> manager = tutorialManager;
    // The next step waits for the gift to be collected, not for another card.
    table->CollectGiftCallback = [manager] { manager->CompleteStep(); };
    table->SetStaticCardsCanvasState(false);
    HideBubbleAndArrow();
}

Task LuckyDrawTutorial::HighlightStepIndicator() {
    const Ref<LuckDrawEvent::LuckyDrawFullScreenPanel> table = LuckyDrawFullScreenPanel();
    if (!table) {
        co_return;
    }
    {
        // Input stays off while the strip runs to its end and back, since that walk changes the
        // indicator's step index until it returns.
        const ScopedInputOff inputOff;
        table->SetCancelButtonState(false, true);
        table->SetStepIndicatorCanvasState(true);
        co_await table->StepIndicator()->MoveToLastStep();
        if (!table) {
            co_return;
        }
        // The cards are highlighted only once the strip has returned, so the two are shown one
        // after the other.
        table->SetStaticCardsCanvasState(true);
    }
    const Ref<InGameEventTutorialManager> manager = tutorialManager;
    table->CardClickCallback = [manager] { manager->CompleteStep(); };
    // The arrow turns up from under the grand prize.
    const Ref<Node> arrow = table->tutorialArrow;
    // Placed before the arrow is shown, because its bobbing is relative to where it stands. The
    // earlier bobbing was already stopped by HideBubbleAndArrow.
    arrow->SetPosition(table->GrandPrizeTransform()->Position() + ARROW_UNDER_PRIZE);
    arrow->SetLocalRotation(ARROW_ON_PRIZE_ANGLE);
    co_await ShowBubbleAndArrow("InGameEvents/LuckyDraw/Tutorial/Complete");
}

void LuckyDrawTutorial::ResetStepIndicator() {
    if (const Ref<LuckDrawEvent::LuckyDrawFullScreenPanel> table = LuckyDrawFullScreenPanel()) {
        table->SetStepIndicatorCanvasState(false);
        table->SetStaticCardsCanvasState(false);
        HideBubbleAndArrow();
    }
    // The step is completed even when there is no table to clean up, and the event data is saved
    // after that.
    tutorialManager->CompleteStep();
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

Task LuckyDrawTutorial::ShowBubbleAndArrow(std::string phraseKey) {
    const Ref<LuckDrawEvent::LuckyDrawFullScreenPanel> table = LuckyDrawFullScreenPanel();
    PopIn(table->tutorialBubble);
    table->tutorialBubbleText->SetText(Phrases::Get(phraseKey));
    const Ref<Node> arrow = table->tutorialArrow;
    PopIn(arrow);
    // The wait matches the growth, 1 second as 1000 ms, so the bobbing starts on a full-sized
    // arrow.
    co_await Delay(static_cast<int>(POP_IN_SECONDS * 1000), Lifetime());
    if (!arrow) {
        co_return;
    }
    // Loops without end until the arrow's tweens are killed, by HideBubbleAndArrow or by the next
    // PopIn.
    Tween::LocalMoveY(arrow, ARROW_BOB, ARROW_BOB_SECONDS)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

void LuckyDrawTutorial::HideBubbleAndArrow() {
    const Ref<LuckDrawEvent::LuckyDrawFullScreenPanel> table = LuckyDrawFullScreenPanel();
    for (const Ref<Node>& shown : {table->tutorialBubble, table->tutorialArrow}) {
        // Hiding alone would not end the arrow's endless bobbing, so the tweens are killed too.
        Tween::KillTarget(shown);
        shown->SetActive(false);
    }
}
