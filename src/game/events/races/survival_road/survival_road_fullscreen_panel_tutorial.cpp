/*
 * Runs the road screen's tutorial as one coroutine that shows a bubble, waits for a touch and goes
 * on to the next. The touch handler and the coroutine share nothing but the step counter: the
 * handler raises it, and the coroutine sleeps until it reaches the wanted number. The bubbles
 * share one pooled message panel, and the tutorial manager lifts the part being explained. At the
 * end the mask and highlight are cleared before the command queue moves on.
 */
#include "game/events/races/survival_road/survival_road_fullscreen_panel_tutorial.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/survival_road/survival_road_full_screen_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/menu_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/messages/alignable_message_panel.h"

REGISTER_TYPE(SurvivalRoadFullscreenPanelTutorial);

using InGameEvents::SurvivalRoad;

void SurvivalRoadFullscreenPanelTutorial::Describe(Fields& fields) {
    fields.Required("panel", panel);
    fields.Required("competeWithPlayersTextPos", competeWithPlayersTextPos);
    fields.Required("beat7LevelsTextPos", beat7LevelsTextPos);
    fields.Required("grandPrizeTextPos", grandPrizeTextPos);
}

// Null when there is no game manager, menu controller or tutorial manager, so callers test the
// result before using it.
Ref<InGameEventTutorialManager> SurvivalRoadFullscreenPanelTutorial::TutorialManager() const {
    const Ref<GameManager> game = GameManager::Instance();
    return game && game->menuController ? game->menuController->inGameEventTutorialManager : nullptr;
}

Ref<SurvivalRoad> SurvivalRoadFullscreenPanelTutorial::SurvivalRoad() {
    if (!survivalRoad) {
        survivalRoad = InGameEvents::InGameEventSystem::Instance()->GetInGameEvent<InGameEvents::SurvivalRoad>();
    }
    return survivalRoad;
}

Ref<AlignableMessagePanel> SurvivalRoadFullscreenPanelTutorial::MessagePanel() {
    if (!messagePanel) {
        messagePanel =
            ObjectPoolController::Instance()->GetObject<AlignableMessagePanel>(ObjectType::AlignableMessagePanel);
    }
    return messagePanel;
}

void SurvivalRoadFullscreenPanelTutorial::Activate() {
    ExecuteTutorialProcess();
}

Task SurvivalRoadFullscreenPanelTutorial::ExecuteTutorialProcess() {
    const Ref<SurvivalRoadFullscreenPanelTutorial> self = this;
    // Starting from zero lets a second run begin at the first bubble again.
    step = 0;
    const auto waitFor = [self](int wanted) {
        // The wait also ends once the component is gone, which is why self is tested after each
        // wait before a member is touched. With >=, a count that has already passed the wanted
        // number doesn't block: at step 2, waitFor(1) ends at once.
        return WaitUntil([self, wanted] { return !self || self->step >= wanted; });
    };
    CompeteWith100Players();
    co_await waitFor(1);
    if (!self) {
        co_return;
    }
    Beat7Levels();
    co_await waitFor(2);
    if (!self) {
        co_return;
    }
    ShowGrandPrize();
    co_await waitFor(3);
    if (self) {
        CompleteCommand();
    }
}

void SurvivalRoadFullscreenPanelTutorial::CompeteWith100Players() {
    ShowMessage(competeWithPlayersTextPos, panel->Avatars(), Phrases::Get("InGameEvents/SurvivalRoad/Info1"), true);
}

void SurvivalRoadFullscreenPanelTutorial::Beat7Levels() {
    ShowMessage(beat7LevelsTextPos, panel->Steps(), Phrases::Get("InGameEvents/SurvivalRoad/Info2"), true);
}

void SurvivalRoadFullscreenPanelTutorial::ShowGrandPrize() {
    ShowMessage(grandPrizeTextPos, panel->Prize(),
                Strings::Replace(Phrases::Get("InGameEvents/SurvivalRoad/Info3"), "*", "100"), false);
}

void SurvivalRoadFullscreenPanelTutorial::ShowMessage(const Ref<Node>& anchor, const Ref<Node>& part,
                                                      const std::string& text, bool above) {
    using Bubble = AlignableMessagePanel;
    MessagePanel()->Show(anchor, text, above ? Bubble::Position::Above : Bubble::Position::Below, panel->node, part,
                         Bubble::CloseOption::Time, std::nullopt, false, Bubble::TemplateType::Gold);
    // Without a manager the bubble still shows and still takes its touch; just the highlight is
    // missing.
    if (const Ref<InGameEventTutorialManager> manager = TutorialManager()) {
        // The previous bubble's highlight goes first, so that the crowd doesn't stay lifted while
        // the road is explained.
        manager->DestroyHighlightComponents();
        manager->HighlightObject(part, {});
    }
    MoveToNextStepOnInputDown();
}

void SurvivalRoadFullscreenPanelTutorial::MoveToNextStepOnInputDown() {
    // Registered anew for each bubble; the touch does no more than count, and the waiting
    // coroutine shows what follows.
    InputHandler::Instance()->EnableInputDown([this](Vec2) { ++step; }, true, false, this);
}

void SurvivalRoadFullscreenPanelTutorial::CompleteCommand() {
    if (const Ref<InGameEventTutorialManager> manager = TutorialManager()) {
        manager->SetActiveMask(false);
        manager->DestroyHighlightComponents();
    }
    // Outside the check above, so the queue goes on even when there is no manager to clean up.
    CommandManager::Next();
}
