/*
 * Offers the events that are ready for their first run as menu commands, and leads the player
 * through the tutorial of the command that is run. A template's task calls StartTutorial, which
 * activates the event where needed and then hands over to the tutorial's step 0. The steps use the
 * mask, highlight, hand and bubble from here, and CompleteStep moves on until the tutorial has no
 * next step. SetActiveTutorial(false) then clears the screen and completes the tutorial's command.
 * There is one active tutorial and one set of highlight components, both kept in members, so a new
 * highlight replaces the last.
 */
#include "game/tutorials/in_game_event_tutorial_manager.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "game/event_face/events.h"
#include "game/foundation/scoped_input_off.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/menu/widgets/tutorial_message_panel.h"
#include "game/ui/controls/drag_stop.h"
#include "game/ui/controls/game_ui_event_system.h"
#include "game/ui/widgets/guide_hand_controller.h"

REGISTER_TYPE(InGameEventTutorialManager);

using namespace InGameEvents;

namespace {

// The hand's order is one above the highlight's, so that it draws over the object it points at.
// Both use the "UI" layer.
constexpr int HIGHLIGHT_SORTING_ORDER = 251;
constexpr int HAND_SORTING_ORDER = 252;
constexpr float MASK_ALPHA = 0.8f;
constexpr float MASK_FADE_IN_SECONDS = 0.25f;
constexpr float MASK_FADE_OUT_SECONDS = 0.2f;
constexpr float BUBBLE_FADE_SECONDS = 0.25f;
/// The bubble goes this far below a target in the upper half, and this far above one in the lower half.
constexpr float BUBBLE_BELOW = 4.5f;
constexpr float BUBBLE_ABOVE = 2.5f;

} // namespace

void InGameEventTutorialManager::Describe(Fields& fields) {
    fields.Required("mask", mask);
    fields.Required("tutorialMessagePanel", tutorialMessagePanel);
    fields("zudOrivTutorial", zudOrivTutorial);
    fields("piggyBankTutorial", piggyBankTutorial);
    fields("payAndProceedTutorial", payAndProceedTutorial);
    fields("strikeCupTutorial", strikeCupTutorial);
    fields("zorphDuelTutorial", zorphDuelTutorial);
    fields("speedRaceTutorial", speedRaceTutorial);
    fields("offerHuntTutorial", offerHuntTutorial);
    fields("firstTryCollectionTutorial", firstTryCollectionTutorial);
    fields("quickRaceTutorial", quickRaceTutorial);
    fields("streakRaceTutorial", streakRaceTutorial);
}

bool InGameEventTutorialManager::CanIntroduceFirstRunOf(InGameEventType type) {
    const Ref<MenuController> menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
    // Without a game manager or a menu the answer is true, as nothing can be looked up yet. A menu
    // that lacks this manager counts as lacking the tutorial, and gives false.
    return !menu || (menu->inGameEventTutorialManager && menu->inGameEventTutorialManager->GetTutorial(type));
}

std::vector<CommandTemplate> InGameEventTutorialManager::CheckTutorials() {
    using Type = CommandTemplateType;
    // The order of these rows is the order of the templates returned. A row whose tutorial is
    // absent or not due adds nothing: with only the piggy bank and the quick race due, the result
    // holds those two, in that order.
    const std::pair<Ref<InGameEventTutorial>, Type> checks[] = {
        {zudOrivTutorial, Type::ZudOrivTutorial},
        {piggyBankTutorial, Type::PiggyBankTutorial},
        {payAndProceedTutorial, Type::PayAndProceedTutorial},
        {strikeCupTutorial, Type::StrikeCupTutorial},
        {zorphDuelTutorial, Type::ZorphDuelTutorial},
        {speedRaceTutorial, Type::SpeedRaceTutorial},
        {offerHuntTutorial, Type::OfferHuntTutorial},
        {firstTryCollectionTutorial, Type::FirstTryCollectionTutorial},
        {quickRaceTutorial, Type::QuickRaceTutorial},
        {streakRaceTutorial, Type::StreakRaceTutorial},
    };
    // Each visit of the menu asks anew: a template that was offered before may have run already.
    waitingTutorialCommands.clear();
    for (const auto& [tutorial, type] : checks) {
        if (std::optional<CommandTemplate> due = TutorialTemplate(tutorial, type)) {
            waitingTutorialCommands.push_back(std::move(*due));
        }
    }
    return waitingTutorialCommands;
}

std::optional<CommandTemplate> InGameEventTutorialManager::TutorialTemplate(const Ref<InGameEventTutorial>& tutorial,
                                                                            CommandTemplateType type) {
    const Ref<InGameEvent> event = tutorial ? tutorial->Event() : nullptr;
    if (!event) {
        return std::nullopt;
    }
    const InGameEventActivationInfo activationInfo = event->IsReadyToActivateTutorial();
    if (!activationInfo.isReady) {
        return std::nullopt;
    }
    // The tutorial gets the finish date while the template is made, so it has it before its
    // command runs.
    tutorial->SetEventFinishDate(activationInfo.finishDate);
    // The task runs later than this call, so it captures what it needs by value. If the manager is
    // gone by then, it gives an empty task instead of calling into it.
    const Ref<InGameEventTutorialManager> manager = this;
    return CommandTemplate{.type = type, .commandData = tutorial, .task = [manager, tutorial, event, activationInfo] {
                               return manager ? manager->StartTutorial(tutorial, event, activationInfo) : Task();
                           }};
}

Ref<InGameEventTutorial> InGameEventTutorialManager::GetTutorial(InGameEventType type) const {
    // This searches the children by event type instead of using the fields above, so it also finds
    // tutorials that CheckTutorials doesn't ask for. If two share a type, the first one found
    // wins.
    for (const Ref<InGameEventTutorial>& tutorial : node->GetAllInChildren<InGameEventTutorial>(true)) {
        if (tutorial->GetEventType() == type) {
            return tutorial;
        }
    }
    return nullptr;
}

// The parameters are taken by value because the coroutine suspends, and references to the caller's
// arguments could dangle by the time it resumes.
Task InGameEventTutorialManager::StartTutorial(Ref<InGameEventTutorial> tutorial, Ref<InGameEvent> event,
                                               InGameEventActivationInfo activationInfo) {
    if (event->HasActivationTutorial()) {
        // This lives until the end of the block, so input is back on before the first step starts
        // and can wait for a tap.
        const ScopedInputOff inputOff;
        Events::Activate(event, activationInfo, true);
        // An event that disappears ends the wait as well, which is why it is checked again below.
        co_await WaitUntil([event] { return !event || event->eventState == InGameEventState::Active; }, Lifetime());
        // The tutorial is the player's first sight of the run: a game closed during it goes on with the run it
        // began, instead of introducing the event again.
        if (event) {
            event->SetIsReadyToActivation(false);
        }
    }
    InitializeTutorial(tutorial);
}

void InGameEventTutorialManager::InitializeTutorial(const Ref<InGameEventTutorial>& tutorial) {
    // Both members must be set before the step starts: a one-step tutorial calls CompleteStep from
    // inside SetStepActive, and CompleteStep returns early while isActive is false.
    isActive = true;
    activeTutorial = tutorial;
    tutorial->Initialize();
    tutorial->SetStepActive(0);
}

bool InGameEventTutorialManager::IsTutorialActiveNow(const Ref<InGameEventTutorial>& tutorial) const {
    // The flag is needed besides the comparison, because activeTutorial keeps pointing at the last
    // tutorial after it has ended.
    return isActive && tutorial && activeTutorial == tutorial;
}

void InGameEventTutorialManager::CompleteStep() {
    // The hand stops before the check, so that this also works for a caller that borrowed it while
    // no tutorial of this manager is active.
    GuideHandController::Instance()->Stop();
    if (!isActive) {
        return;
    }
    // NextStep both advances the tutorial and tells whether there was a step to go to, so it must
    // be called once per completion.
    if (!activeTutorial->NextStep()) {
        SetActiveTutorial(false);
    } else {
        activeTutorial->SetStepActive(activeTutorial->GetStepIndex());
    }
}

void InGameEventTutorialManager::SetActiveTutorial(bool isOn) {
    // The flag drops before the clean-up, so a CompleteStep reached from within it returns early
    // instead of ending the tutorial twice.
    isActive = isOn;
    if (isOn) {
        return;
    }
    SetActiveMask(false);
    SetActiveMessagePanel(false);
    DestroyHighlightComponents();
    if (activeTutorial) {
        // The player has met the run, so that a restart keeps it instead of starting it anew.
        if (const Ref<InGameEvent> event = activeTutorial->Event()) {
            event->SetIsReadyToActivation(false);
        }
        // Completing the command comes last, when the mask, bubble and highlight have already been
        // told to go, so that whatever follows in the queue doesn't find them in use.
        activeTutorial->CompleteCommand();
    }
}

void InGameEventTutorialManager::HighlightObject(const Ref<Node>& target, Action callBack,
                                                 const Ref<InGameEventTutorial>& tutorial) {
    // The members hold one set of components. Without this, those on the previous target would
    // stay there with nothing left to remove them by.
    DestroyHighlightComponents();
    // A canvas of its own takes the target's touches in its own order, so nothing else is needed to reach it.
    highlightedCanvas = target->Add<Canvas>();
    // Raised above the dim, a swipe that starts on the target would otherwise turn the menu's page, or scroll the list,
    // that holds it, and take it out of reach of the only touch that ends the step.
    dragStop = target->Add<DragStop>();
    if (callBack) {
        AddEventTrigger(target, std::move(callBack));
    }
    highlightedCanvas->SetOverrideSorting(true);
    highlightedCanvas->SetSortingLayer("UI");
    highlightedCanvas->SetSortingOrder(HIGHLIGHT_SORTING_ORDER);
    SetActiveMask(true);
    // The bubble needs both a tutorial and a message from it. Its task isn't awaited, so the
    // highlight stands at once even if the bubble still waits for its target.
    if (std::optional<std::string> message = tutorial ? tutorial->HighlightMessage() : std::nullopt) {
        SetActiveMessagePanel(true, target, std::move(*message));
    }
}

void InGameEventTutorialManager::AddEventTrigger(const Ref<Node>& target, Action callBack) {
    eventTrigger = target->Add<EventTrigger>();
    if (callBack) {
        eventTrigger->onClick.Subscribe(this, [callBack = std::move(callBack)] {
            if (GameUIEventSystem::IsSingleTouch()) {
                callBack();
            }
        });
    }
}

void InGameEventTutorialManager::SetActiveMask(bool isOn) {
    // A fade-out still under way would otherwise switch the mask off at its end, even though it
    // had just been shown again.
    Tween::KillTarget(mask);
    if (isOn) {
        mask->node->SetActive(true);
        Tween::Fade(mask, MASK_ALPHA, MASK_FADE_IN_SECONDS).From(0);
        return;
    }
    // The node is switched off when the fade has finished, as doing it at once would cut the fade
    // short.
    Tween::Fade(mask, 0, MASK_FADE_OUT_SECONDS).SetEase(Ease::Linear).OnComplete([target = mask] {
        target->node->SetActive(false);
    });
}

Task InGameEventTutorialManager::SetActiveMessagePanel(bool isOn, Ref<Node> targetPosObject, std::string messageText) {
    const Ref<CanvasGroup> group = tutorialMessagePanel->node->GetOrAdd<CanvasGroup>();
    Tween::KillTarget(group);
    if (!isOn) {
        tutorialMessagePanel->node->SetActive(false);
        co_return;
    }
    // The target may sit on a panel that isn't shown yet. The wait also ends when the target is
    // gone, and the check after it tells the two cases apart.
    co_await WaitUntil([targetPosObject] { return !targetPosObject || targetPosObject->IsActiveInHierarchy(); },
                       Lifetime());
    if (!targetPosObject) {
        co_return;
    }
    tutorialMessagePanel->node->SetActive(true);
    Tween::Fade(group, 1, BUBBLE_FADE_SECONDS).From(0);
    tutorialMessagePanel->Initialize(messageText);
    const Vec2 target = targetPosObject->Position();
    const Vec2 bubble = tutorialMessagePanel->node->Position();
    // A target at y = 2 puts the bubble at 2 - 4.5 = -2.5, and one at y = -3 puts it at -3 + 2.5 =
    // -0.5. A target at exactly 0 counts as the upper half. The bubble keeps its own x.
    const float y = target.y >= 0 ? target.y - BUBBLE_BELOW : target.y + BUBBLE_ABOVE;
    tutorialMessagePanel->node->SetPosition({bubble.x, y});
}

void InGameEventTutorialManager::DestroyHighlightComponents() {
    if (highlightedCanvas) {
        // The removal is immediate because HighlightObject may add a new canvas to the same node
        // right after it. Each member is emptied as its component goes, so a repeated call does
        // nothing.
        DestroyComponentImmediate(std::exchange(highlightedCanvas, nullptr));
    }
    if (eventTrigger) {
        DestroyComponentImmediate(std::exchange(eventTrigger, nullptr));
    }
    if (dragStop) {
        DestroyComponentImmediate(std::exchange(dragStop, nullptr));
    }
}

void InGameEventTutorialManager::ClickAnimationOnTarget(const Ref<Node>& target, bool flipX,
                                                        std::optional<float> angle) {
    GuideHandController& hand = *GuideHandController::Instance();
    hand.Stop();
    hand.node->SetPosition(target->Position());
    // With flipX the angle is ignored, even when one is given.
    if (flipX) {
        hand.FlipX();
    } else if (angle) {
        hand.SetRotation(*angle);
    }
    // The tapping has no end of its own; CompleteStep or OnDisable stops it.
    hand.Click(target->Position(), GuideHandController::ENDLESS, "UI", HAND_SORTING_ORDER);
    hand.ReachInto(target->WorldRect());
}

void InGameEventTutorialManager::OnDisable() {
    // The hand may hang on a button of the menu that goes with it.
    if (isActive && GuideHandController::Instance()) {
        GuideHandController::Instance()->Stop();
    }
    // This doesn't depend on isActive, since a highlight can also belong to a caller that borrowed
    // it without an active tutorial.
    DestroyHighlightComponents();
}
