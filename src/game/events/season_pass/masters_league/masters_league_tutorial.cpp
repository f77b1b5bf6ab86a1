/*
 * Guides the player through two taps: first on the pass's bar, then on the league section's button
 * in the pass's screen. Activate queues any panels that are due and then Process on the main
 * command flow. Process sets up the first highlight and polls a step counter, which StepComplete
 * raises after a tap or when a target cannot be found. Both steps share one set of highlight
 * components, the mask and the guide hand, so StepComplete clears these before it counts.
 * CompleteTutorial ends the run and releases the stored command.
 */
#include "game/events/season_pass/masters_league/masters_league_tutorial.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/ui/masters_league_screens.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_section.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/stages/stage_based.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/menu_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/drag_stop.h"
#include "game/ui/controls/game_ui_event_system.h"
#include "game/ui/widgets/guide_hand_controller.h"

using namespace InGameEvents;

namespace {

constexpr int HIGHLIGHT_SORTING_ORDER = 251;

// Null when the game manager, its menu or the menu's tutorials are absent, so its three callers
// test the result before using it.
Ref<InGameEventTutorialManager> MenuTutorials() {
    const Ref<MenuController> menu = GameManager::Instance() ? GameManager::Instance()->menuController : nullptr;
    return menu ? menu->inGameEventTutorialManager : nullptr;
}

} // namespace

// The Active state is asked here and not in IsReadyToActivate, which can hold for a pass that is
// not running.
bool MastersLeagueTutorial::Displayable() {
    return zudOriv->eventState == InGameEventState::Active && IsReadyToActivate();
}

bool MastersLeagueTutorial::IsReadyToActivate() const {
    const MastersLeague& league = zudOriv->MastersLeague();
    // The short circuit reads the league's state just when there is data: a league without data
    // counts as ready, one with data must be in ReadyForTutorial.
    return zudOriv->IsRemainingTimeLongEnoughToStartMastersLeague() &&
           (!league.HasData() || league.State() == MastersLeagueState::ReadyForTutorial) &&
           IStageBasedAdditions::AreAllStagesCompleted(*zudOriv) && zudOriv->IsCurrentTemplateContainsMastersLeague();
}

// The field is emptied before Complete runs, so a second call, or one made from inside Complete,
// finds null and does nothing.
void MastersLeagueTutorial::CompleteCommand() {
    if (const auto ending = std::exchange(command, nullptr)) {
        ending->Complete();
    }
}

void MastersLeagueTutorial::CompleteTutorial() {
    CompleteCommand();
    isActive = false;
}

// Without league data up to two panels go into the queue ahead of Process; with data Process goes
// in alone. The second argument of a push is true just for the first command queued in a run. With
// a last shown score of 8 and 10 keys the pass's screen gets true and the league panel and Process
// get false; with 10 and 10 the league panel gets true.
void MastersLeagueTutorial::Activate() {
    step = 0;
    isActive = true;
    const bool hasData = zudOriv->MastersLeague().HasData();
    if (!hasData) {
        // The screen shows the last stages done first, if the player has not seen them; the invitation follows.
        const bool showsPass = zudOriv->LastShownScore() < zudOriv->CollectedKeyCount();
        if (showsPass) {
            CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(zudOriv->ZudOrivFullScreenPanel()),
                                                  true, false);
        }
        CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(zudOriv->MastersLeaguePanel()), !showsPass,
                                              false);
    }
    // The queued lambda shares ownership, so the tutorial outlives its owner's pointer for as long
    // as the command is kept. shared_from_this needs an object that a shared_ptr already owns.
    const std::shared_ptr<MastersLeagueTutorial> self =
        std::static_pointer_cast<MastersLeagueTutorial>(shared_from_this());
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self] { return self->Process(); }, "MastersLeagueTutorial"), hasData, false);
}

Task MastersLeagueTutorial::Process() {
    const Ref<InGameEventTutorialManager> tutorials = MenuTutorials();
    const Ref<ZudOrivUIController> controller = zudOriv->ZudOrivUIController();
    const Ref<Node> bar = controller ? controller->EventButton() : nullptr;
    // With nothing to point at, the run ends at once and completes its command, instead of waiting
    // for a tap that cannot come.
    if (!tutorials || !bar) {
        CompleteTutorial();
        co_return;
    }
    {
        // The braces bound the input lock: it covers the wait for the scenery and the set-up of
        // the highlight, and ends before the wait for the tap, which needs input.
        const ScopedInputOff inputOff;
        // The instance is fetched anew at each check, so the wait also ends if the environment
        // system goes away meanwhile.
        co_await WaitUntil([] {
            const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
            using enum EnvironmentSystem::BuildState;
            return !environments || (!environments->IsBuildStateMatch(BuildingItem) &&
                                     !environments->IsBuildStateMatch(CompleteCurrentPage) &&
                                     !environments->IsBuildStateMatch(CompleteCurrentTemplate));
        });
        tutorials->SetActiveMask(true);
        const std::shared_ptr<MastersLeagueTutorial> self =
            std::static_pointer_cast<MastersLeagueTutorial>(shared_from_this());
        HighlightObject(bar, [self] { self->StepComplete(); });
        tutorials->ClickAnimationOnTarget(bar, false);
    }
    // The bar's tap takes step from 0 to 1 and the league button's tap takes it to 2, which is
    // LAST_STEP.
    co_await WaitUntil([this] { return step >= 1; });
    // Not awaited: Process follows the second step through the counter alone. That is why the
    // exits of PointAtLeagueSection for an absent screen or button count a step as well.
    PointAtLeagueSection();
    co_await WaitUntil([this] { return step >= LAST_STEP; });
    CompleteTutorial();
}

Task MastersLeagueTutorial::PointAtLeagueSection() {
    const Ref<InGameEventTutorialManager> tutorials = MenuTutorials();
    const Ref<ZudOrivUIController> controller = zudOriv->ZudOrivUIController();
    const Ref<ZudOrivFullScreenPanel> screen = controller ? controller->ZudOrivFullScreenPanel() : nullptr;
    if (!tutorials || !screen) {
        StepComplete();
        co_return;
    }
    // Input stays off until this coroutine ends, so the button cannot be tapped before its click
    // handler is in place.
    const ScopedInputOff inputOff;
    // The bar's tap opens the screen; it comes up with its stages.
    co_await WaitUntil([screen] { return !screen || screen->node->IsActiveInHierarchy(); });
    if (!screen) {
        co_return;
    }
    screen->zudOrivSection->SetSectionButtonActive(true);
    screen->mastersLeagueSection->SetSectionButtonActive(true);
    co_await NextFrame();
    // The screen or its section may have gone during the frame just awaited, so both are tested
    // again before the button is read.
    const Ref<CustomButton> button =
        screen && screen->mastersLeagueSection ? screen->mastersLeagueSection->SectionButton() : nullptr;
    if (!button || !tutorials) {
        StepComplete();
        co_return;
    }
    tutorials->SetActiveMask(true);
    // The empty callback keeps HighlightObject from adding an event trigger; the tap is taken from
    // the button's own onClick below.
    HighlightObject(button->node, {});
    tutorials->ClickAnimationOnTarget(button->node, false);
    const std::shared_ptr<MastersLeagueTutorial> self =
        std::static_pointer_cast<MastersLeagueTutorial>(shared_from_this());
    // The handler needs its own subscription to remove itself, but Subscribe returns that only
    // after the handler has been made. The shared slot is filled afterwards and read at the tap,
    // and removing the handler there makes one tap count one step.
    const auto once = std::make_shared<Subscription>();
    *once = button->onClick.Subscribe(self.get(), [self, once, button] {
        if (button) {
            button->onClick.Unsubscribe(*once);
        }
        self->StepComplete();
    });
}

// Works with nothing highlighted too, as when PointAtLeagueSection finds no screen: each part is
// tested before it is taken down, and the step still counts.
void MastersLeagueTutorial::StepComplete() {
    DestroyHighlightComponents();
    if (const Ref<InGameEventTutorialManager> tutorials = MenuTutorials()) {
        tutorials->SetActiveMask(false);
    }
    if (GuideHandController::Instance()) {
        GuideHandController::Instance()->Stop();
    }
    ++step;
}

// One target is highlighted at a time, so whatever an earlier call added is removed first, even
// from the same node.
void MastersLeagueTutorial::HighlightObject(const Ref<Node>& target, Action callBack) {
    DestroyHighlightComponents();
    // A canvas with its own sorting draws the target by the order given here rather than by its
    // place in the hierarchy.
    highlightedCanvas = target->Add<Canvas>();
    highlightedCanvas->SetOverrideSorting(true);
    highlightedCanvas->SetSortingLayer("UI");
    highlightedCanvas->SetSortingOrder(HIGHLIGHT_SORTING_ORDER);
    // The bar stands on the menu's home page: a swipe over it must not turn the page away from under the hand.
    dragStop = target->Add<DragStop>();
    if (callBack) {
        eventTrigger = target->Add<EventTrigger>();
        // A tap made while another finger rests on the screen is no tap of the player's on this target.
        eventTrigger->onClick.Subscribe(this, [callBack = std::move(callBack)] {
            if (GameUIEventSystem::IsSingleTouch()) {
                callBack();
            }
        });
    }
}

// Removes the components HighlightObject added and leaves the node itself alone. Each field is
// emptied as its component goes, so repeated calls do nothing.
void MastersLeagueTutorial::DestroyHighlightComponents() {
    if (highlightedCanvas) {
        DestroyComponentImmediate(std::exchange(highlightedCanvas, nullptr));
    }
    if (eventTrigger) {
        DestroyComponentImmediate(std::exchange(eventTrigger, nullptr));
    }
    if (dragStop) {
        DestroyComponentImmediate(std::exchange(dragStop, nullptr));
    }
}
