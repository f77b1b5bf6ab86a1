#include "game/event_face/in_game_event_tutorial.h"

#include "engine/core/fields.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/widgets/guide_hand_controller.h"

using namespace InGameEvents;

void InGameEventTutorial::Describe(Fields& fields) {
    fields.Required("tutorialManager", tutorialManager);
    fields("eventPinButton", eventPinButton);
}

bool InGameEventTutorial::IsRemainingTimeLongEnoughToActivate() const {
    const Ref<InGameEvent> event = Event();
    return event && (event->IsTimeFree() || event->IsRemainingTimeLongEnoughToActivateTutorial(eventFinishDate));
}

void InGameEventTutorial::CompleteCommand() {
    if (const auto ending = std::exchange(command, nullptr)) {
        ending->Complete();
    }
}

void InGameEventTutorial::SetStepActive(int) {
    tutorialManager->DestroyHighlightComponents();
    tutorialManager->SetActiveMessagePanel(false);
}

Task InGameEventTutorial::ClickOnEventPin(bool flipX) {
    const Ref<Node> button = EventPinButton();
    if (!button) {
        // Without its button there is nothing to point at; the step ends as a tap would end it.
        tutorialManager->CompleteStep();
        co_return;
    }
    // The player may be on another page of the menu, where the button cannot be reached. The dim comes first, so that
    // nothing is tapped while the pages turn.
    const Ref<MenuController> menu = GameManager::Instance()->menuController;
    if (menu && menu->menuUIController->IsOnHiddenPage(button)) {
        const Ref<InGameEventTutorial> self = this;
        const int step = GetStepIndex();
        tutorialManager->SetActiveMask(true);
        co_await menu->menuUIController->ShowPageOf(button);
        if (!self || !button || !tutorialManager->IsTutorialActiveNow(self) || GetStepIndex() != step) {
            co_return;
        }
    }
    const Ref<InGameEventTutorialManager> manager = tutorialManager;
    tutorialManager->HighlightObject(button, [manager] { manager->CompleteStep(); }, this);
    const Ref<Node> pointed = PointedPart(button);
    tutorialManager->ClickAnimationOnTarget(pointed ? pointed : button, flipX);
    GuideHandController::Instance()->node->SetParent(button);
    EndWithTheButton(button, GetStepIndex());
}

Task InGameEventTutorial::EndWithTheButton(Ref<Node> button, int pointingStep) {
    const Ref<InGameEventTutorial> self = this;
    const auto stillPointing = [self, pointingStep] {
        return self && self->tutorialManager->IsTutorialActiveNow(self) && self->GetStepIndex() == pointingStep;
    };
    co_await WaitUntil(
        [button, stillPointing] { return !stillPointing() || !button || !button->IsActiveInHierarchy(); }, Lifetime());
    if (stillPointing()) {
        // The run ended under the hand, with the menu open, and its button went with it: nothing is left to tap.
        GuideHandController::Instance()->Stop();
        tutorialManager->SetActiveTutorial(false);
    }
}

Ref<InGameEvent> InGameEventTutorial::Event() const {
    return InGameEventSystem::Instance()->GetInGameEvent(GetEventType());
}

Ref<InGameEventUIController> InGameEventTutorial::UIController() const {
    const Ref<InGameEvent> event = Event();
    return event ? event->GetUIController() : nullptr;
}

Ref<Node> InGameEventTutorial::EventPinButton() const {
    if (eventPinButton) {
        return eventPinButton;
    }
    const Ref<InGameEventUIController> controller = UIController();
    if (!controller) {
        return nullptr;
    }
    // The point that tokens fly to may be a part of the button, which a tap must open whole.
    const Ref<Node> button = controller->EventButton();
    return button ? button : controller->GetEventButtonOrigin();
}
