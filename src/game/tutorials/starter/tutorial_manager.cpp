/*
 * Runs the starter tutorial of the first levels from its start to its end. CheckTutorial decides
 * whether one is due, QueueScript picks the script and queues it, and PresentFirstStep shows step
 * 0 after a pause. From then on each CompleteStep clears the screen and either presents the next
 * step or completes the command. EndWithLevel runs alongside and cleans up if the level goes away
 * first. isActive is shared by all of these: it must be true while a step is cleared, and late
 * calls are dropped once it is false.
 */
#include "game/tutorials/starter/tutorial_manager.h"

#include "engine/animation/tween.h"
#include "engine/assets/prefab.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/level/content/level_manager.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/panels/tutorial_panel.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/custom_game_settings.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/tutorials/starter/scripts.h"
#include "game/tutorials/tutorial_look.h"
#include "game/ui/widgets/guide_hand_controller.h"

using TutorialLook::Hud;

REGISTER_TYPE(StarterTutorial::TutorialManager);

namespace StarterTutorial {

namespace {

constexpr int LAST_TUTORIAL_LEVEL = 3;
constexpr int MILLISECONDS_BEFORE_FIRST_STEP = 1000;
constexpr int GOALS_SORTING_ORDER = 205;
constexpr float NEW_LAYOUT_MASK_OPACITY = 0.686f;
constexpr float NEW_LAYOUT_ARROW_DROP = 30;
constexpr float ARROW_BOUNCE = 55;
constexpr float ARROW_BOUNCE_SECONDS = 1;

bool IsNewLayout() {
    return RemoteDataController::Instance()->isNewTutorialUIActive;
}

float GetMaskOpacity() {
    return IsNewLayout() ? NEW_LAYOUT_MASK_OPACITY : HighlightSystem::DEFAULT_SHADOW_OPACITY;
}

Ref<Unit> UnitAt(int index) {
    return UnitsController::Instance()->allActiveUnits.at(index);
}

// Levels 1 and 3 have one script each, and any other number gets a level 2 script. There the name
// of the loaded scene decides between the two variants.
std::shared_ptr<Tutorial> ScriptOf(int levelNumber) {
    if (levelNumber == 1) {
        return std::make_shared<BubblePopTutorial>();
    }
    if (levelNumber == LAST_TUTORIAL_LEVEL) {
        return std::make_shared<BombTutorial>();
    }
    if (SceneLoader::ActiveName() == "Level-2-TestB") {
        return std::make_shared<CrossRocketTutorialV2>();
    }
    return std::make_shared<CrossRocketTutorial>();
}

} // namespace

void TutorialManager::Describe(Fields& fields) {
    fields("onlyClickSteps", onlyClickSteps);
    fields.Required("highlightSystem", highlightSystem);
    fields.Required("goalsUI", goalsUI);
    fields.Required("targetArrowPosition", targetArrowPosition);
}

void TutorialManager::CheckTutorial() {
    // Level 3 still gets a tutorial and level 4 does not.
    if (*isDebugMode || !CustomGameSettings::IsTutorialSystemActive ||
        LevelManager::Instance()->GetOriginalCurrentLevelIndex() > LAST_TUTORIAL_LEVEL) {
        return;
    }
    // A game in another mode, or one without active units, has no starter script, so the match-3
    // tutorial gets its turn if the scene has one.
    if (GameManager::Instance()->gameMode == GameMode::Classic &&
        !UnitsController::Instance()->allActiveUnits.empty()) {
        SetActiveTutorial(true);
    } else if (const auto match3 = Scene::FindFirst<MiniGames::Match3::TutorialManager>()) {
        match3->CheckTutorial();
    }
}

void TutorialManager::SetActiveTutorial(bool isRunning) {
    // Set before QueueScript, because EndWithLevel, which starts in there, stops waiting as soon
    // as this is false.
    isActive = isRunning;
    isRunning ? QueueScript() : DestroyHighlightCanvas();
    QZDebugger::Log(isRunning ? "Tutorial Active: True" : "Tutorial Active: False");
}

void TutorialManager::QueueScript() {
    GameManager::Instance()->SetGameStatus(GameStatus::Playing);
    // The token is kept because the pauses between steps are bound to it, and EndWithLevel uses it
    // to see that this level is gone.
    thisLevel = GameManager::Instance()->InGameToken();
    activeTutorial = ScriptOf(LevelManager::Instance()->GetOriginalCurrentLevelIndex());
    const auto start = [self = Ref(this)] { return self->PresentFirstStep(); };
    // The command gets a plain pointer, while activeTutorial owns the script. It therefore has to
    // stay set until the command has been completed or abandoned.
    CommandManager::PushCommandInMainFlow(Commands::TutorialCommand::Create(activeTutorial.get(), start), false, false);
    EndWithLevel();
}

Task TutorialManager::PresentFirstStep() {
    // Keeps the player from popping pieces during the one-second pause, before the step can
    // highlight anything.
    InputManager::Instance()->SetActive(false);
    co_await Delay(MILLISECONDS_BEFORE_FIRST_STEP, thisLevel);
    // Puts the script back on its first step, which has to come before SetStepActive reports that
    // step by name.
    activeTutorial->Initialize(this);
    activeTutorial->SetStepActive(0);
}

Task TutorialManager::PresentNextStep() {
    // The constant is in seconds and the delay takes milliseconds. CompleteStep has already moved
    // the script on, so the index read after the pause is that of the new step.
    co_await UnscaledDelay(Constants::TUTORIAL_STEP_DELAY * 1000, thisLevel);
    activeTutorial->SetStepActive(activeTutorial->GetStepIndex());
}

Task TutorialManager::EndWithLevel() {
    // The manager outlives the level, which a sign-in can replace at any time.
    co_await WaitUntil([this] { return !isActive || thisLevel.IsCancelled(); }, Lifetime());
    // After a normal finish isActive is already false and nothing is left to do. Otherwise the
    // order matters: NextStep does nothing once isActive is false, and the command needs the
    // script, so the script is released last.
    if (isActive) {
        activeTutorial->AbandonCommand();
        NextStep();
        SetActiveTutorial(false);
        activeTutorial = nullptr;
    }
}

void TutorialManager::CompleteStep() {
    if (!isActive) {
        return;
    }
    // Reported before the script moves on, so that the name is that of the step just finished.
    EventLogger::LogCompletedTutorialStep(activeTutorial->name, activeTutorial->GetStepString());
    NextStep();
    // Two methods share this name: the manager's clears the screen, the script's advances the
    // step. With four steps, index 2 moves to 3 and is presented; at index 3 the script returns
    // false and the tutorial ends.
    if (activeTutorial->NextStep()) {
        PresentNextStep();
    } else {
        activeTutorial->CompleteCommand();
        SetActiveTutorial(false);
    }
}

void TutorialManager::CompleteStepAfterPopOf(const Ref<Unit>& unit) {
    unit->RegisterOnPopActionComplete(this, [this](Ref<Unit>) { CompleteStep(); });
}

void TutorialManager::NextStep() {
    if (!isActive) {
        return;
    }
    InputManager::Instance()->SetActive(false);
    Hud()->TutorialPanel()->Close();
    Hud()->CloseMask();
    GuideHandController::Instance()->Stop();
    // The pointer is emptied as the particle goes, so ShowParticle does not find the old one
    // again.
    Destroy(std::exchange(particle, nullptr));
}

void TutorialManager::SetText(std::string_view message) {
    Hud()->TutorialPanel()->SetText(message);
}

void TutorialManager::HighlightUnit(int highlightUnitIndex) {
    const Ref<Unit> unit = UnitAt(highlightUnitIndex);
    // The whole group of the piece is lit, but the step hangs on the pop of this one piece.
    highlightSystem->ShowHighlightUnits(highlightSystem->GetHighlightedUnits(unit), false, true, GetMaskOpacity());
    CompleteStepAfterPopOf(unit);
    TutorialLook::PointAt(unit->node->Position());
}

void TutorialManager::HighlightGoals() {
    // A canvas with its own sorting lets the goals be drawn at a chosen order without moving them
    // in the hierarchy. Removing that canvas puts them back, which happens at the start of the
    // next step or when the tutorial ends.
    highlightedCanvas = goalsUI->GetOrAdd<Canvas>();
    highlightedCanvas->SetOverrideSorting(true);
    highlightedCanvas->SetSortingLayer("UI");
    highlightedCanvas->SetSortingOrder(GOALS_SORTING_ORDER);
}

void TutorialManager::DestroyHighlightCanvas() {
    if (highlightedCanvas) {
        DestroyComponentImmediate(highlightedCanvas);
    }
}

void TutorialManager::SetActiveTargetArrow(bool isShown) {
    // The bounce loops without end, so it has to be stopped before the arrow is moved or hidden,
    // or it would go on changing its position.
    Tween::KillTarget(targetArrow);
    targetArrow->SetParent(isShown ? goalsUI : Hud()->TutorialPanel()->node, false);
    targetArrow->SetActive(isShown);
    if (isShown) {
        // With the marker at y 100, the old layout bounces between 100 and 45. The new one starts
        // 30 lower and bounces between 70 and 15.
        const Vec2 rest = targetArrowPosition->AnchoredPosition() - Vec2(0, IsNewLayout() ? NEW_LAYOUT_ARROW_DROP : 0);
        targetArrow->SetLocalScale(1);
        targetArrow->SetAnchoredPosition(rest);
        Tween::AnchorPosY(targetArrow, rest.y - ARROW_BOUNCE, ARROW_BOUNCE_SECONDS)
            .SetLoops(Tween::ENDLESS, LoopType::Yoyo);
    }
}

void TutorialManager::ShowParticle(int highlightUnitIndex, std::string_view particleName) {
    ShowParticle(UnitAt(highlightUnitIndex)->node->Position(), particleName);
}

void TutorialManager::ShowParticle(Vec2 targetPos, std::string_view particleName) {
    // One particle exists at a time, and a new one replaces the last. The name is a prefab under
    // "tutorials/", such as "tutorials/bomb_tutorial_particle".
    Destroy(particle);
    particle = Instantiate(fmt::format("tutorials/{}", particleName), node);
    particle->SetPosition(targetPos);
}

} // namespace StarterTutorial
