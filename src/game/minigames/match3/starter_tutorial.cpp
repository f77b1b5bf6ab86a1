/*
 * Runs the guided opening of the match-3 game: it picks a script for the current opening board,
 * shows its steps in turn and starts the transition when the opening is over. SetActiveTutorial
 * queues a command whose start calls PresentFirstStep; a script's Present then lights pieces or
 * goals, or waits for a merge, until CompleteStep is called. CompleteStep clears the step away and
 * either schedules PresentNextStep or finishes the command and calls CheckTransition. The lit
 * pieces are kept in highlightedUnits, so a script has to light its target before it asks for a
 * particle on it.
 */
#include "game/minigames/match3/starter_tutorial.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/constants.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_manager.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/transition_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/custom_game_settings.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/tutorials/starter/tutorial_manager.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/widgets/guide_hand_controller.h"

namespace MiniGames::Match3 {

namespace {

constexpr int LAST_OPENING_LEVEL = 3;
constexpr int FIRST_STEP_DELAY_MS = 1000;
constexpr int LAST_LEVEL_STEP_DELAY_MS = 500;
constexpr int MERGE_WAIT_MS = 500;
// Counts checks of the wait condition; at one check per frame and 60 frames per second, 240 checks
// are about 4 seconds.
constexpr int MERGE_WAIT_LIMIT_FRAMES = 240;
constexpr float SHADOW_OPACITY = 0.8f;
constexpr int HAND_SORTING_ORDER = 252;
constexpr char INTRO_TEST[] = "Intro";
constexpr char INTRO_STEP_BY_STEP[] = "IntroB";
constexpr char LIFTED_LAYER[] = "UI";

bool IsStepByStep(const std::string& variation) {
    return variation == INTRO_STEP_BY_STEP;
}

/// How long a point that starts inside the area and moves at this velocity stays in it.
float SecondsInside(const Rect& area, Vec2 start, Vec2 velocity) {
    // Each axis gives the time to the edge that the point moves towards, and the smaller one
    // counts. In an area from 0 to 10, a start at 4 gives (10 - 4) / 2 = 3 seconds at velocity 2
    // and (0 - 4) / -2 = 2 seconds at velocity -2. A point at rest keeps the huge starting value,
    // so it sets no limit.
    float seconds = std::numeric_limits<float>::max();
    for (const int axis : {0, 1}) {
        if (velocity[axis] > 0) {
            seconds = std::min(seconds, (area.max[axis] - start[axis]) / velocity[axis]);
        } else if (velocity[axis] < 0) {
            seconds = std::min(seconds, (area.min[axis] - start[axis]) / velocity[axis]);
        }
    }
    // A start already past the edge it moves towards gives a negative time, which becomes 0.
    return std::max(seconds, 0.0f);
}

/// Cuts the lives of the effect's straight-flying particles short where they would leave the area, so that a hint
/// ends where the blast that it stands for ends.
void KeepParticlesInside(const Ref<Node>& effect, const Rect& area) {
    for (const Ref<ParticleSystem>& system : effect->GetAllInChildren<ParticleSystem>()) {
        ParticleSettings& settings = system->Settings();
        const Affine& toWorld = system->node->LocalToWorld();
        // Half the particle's greatest length in world units. Shrinking the area by it makes the
        // particle's tip, not its centre, stop at the edge: a length of 2 turns 0 to 10 into 1 to
        // 9.
        const float halfLength = glm::length(toWorld.ApplyToVector({settings.size.max / 2, 0}));
        const Rect room{area.min + halfLength, area.max - halfLength};
        const Vec2 velocity = toWorld.ApplyToVector(Rotated({1, 0}, settings.direction.max) * settings.speed.max);
        const float seconds = SecondsInside(room, toWorld.Apply(settings.shapeOffset), velocity);
        // Both ends of the range are capped, so min cannot end up above max: a life of 0.3 to 0.8
        // with 0.5 seconds of room becomes 0.3 to 0.5. Lives that are already short enough stay as
        // they are.
        settings.life = {std::min(settings.life.min, seconds), std::min(settings.life.max, seconds)};
    }
}

} // namespace

// --- the manager's guided part
// ----------------------------------------------------------------------------------------

bool TutorialManager::IsOpeningDue() {
    // All four conditions must hold. The stored flag written by MarkOpeningPlayed keeps the
    // opening from coming due again.
    return CustomGameSettings::IsTutorialSystemActive && !*::StarterTutorial::TutorialManager::isDebugMode &&
           !QZPlayerPrefs::GetBool(PlayerprefKeys::match3OpeningPlayed) &&
           LevelManager::Instance()->GetOriginalCurrentLevelIndex() == 1;
}

void TutorialManager::MarkOpeningPlayed() {
    *openingLevelNumber = 0;
    // The board number of 0 set above lies outside 1 to 3, so IsReadyToShowTutorial is false from
    // here on. With the board key deleted, OpeningBoardReached goes back to its default of 1.
    QZPlayerPrefs::SetBool(PlayerprefKeys::match3OpeningPlayed, true);
    QZPlayerPrefs::DeleteKey(PlayerprefKeys::match3OpeningBoard);
}

int TutorialManager::OpeningBoardReached() {
    // With nothing stored the answer is 1, and a stored number outside the range is pulled in: 0
    // gives 1 and 7 gives 3.
    return std::clamp(QZPlayerPrefs::GetInt(PlayerprefKeys::match3OpeningBoard, 1), 1, LAST_OPENING_LEVEL);
}

void TutorialManager::SetOpeningBoardReached(int board) {
    *openingLevelNumber = board;
    // The running number and the stored one change together, so a later session can resume on the
    // same board.
    QZPlayerPrefs::SetInt(PlayerprefKeys::match3OpeningBoard, board);
}

bool TutorialManager::IsReadyToShowTutorial() const {
    return *openingLevelNumber >= 1 && *openingLevelNumber <= LAST_OPENING_LEVEL;
}

void TutorialManager::CheckTutorial() {
    if (IsReadyToShowTutorial()) {
        SetActiveTutorial(true);
    }
}

// Starting chooses a script by board and variation, then queues it. Stopping only clears isActive
// and leaves activeTutorial in place, because CheckTransition still has to see which script has
// ended.
void TutorialManager::SetActiveTutorial(bool isRunning) {
    isActive = isRunning;
    if (isRunning) {
        const Ref<RemoteDataController>& remote = RemoteDataController::Instance();
        introVariation = remote ? remote->GetTestVariationID(INTRO_TEST) : std::string();
        const int level = *openingLevelNumber;
        // Board 1 gets the bubble script in both variations. Step by step, board 2 teaches the
        // horizontal rocket and board 3 the cross rocket; otherwise board 2 teaches the cross
        // rocket and board 3 has no script.
        if (level == 1) {
            activeTutorial = std::make_shared<StarterTutorial::BubblePopTutorial>();
        } else if (level == 2 && IsStepByStep(introVariation)) {
            activeTutorial = std::make_shared<StarterTutorial::HorizontalRocketTutorial>();
        } else if (level == 2 || IsStepByStep(introVariation)) {
            activeTutorial = std::make_shared<StarterTutorial::CrossRocketTutorial>();
        } else {
            // The last board has no script of its own in this opening: it goes straight on.
            isActive = false;
            CheckTransition();
            return;
        }
        const int delay = level == LAST_OPENING_LEVEL ? LAST_LEVEL_STEP_DELAY_MS : FIRST_STEP_DELAY_MS;
        const auto start = [self = Ref(this), delay] { return self->PresentFirstStep(delay); };
        // The command receives a plain pointer while activeTutorial owns the script. CompleteStep
        // and OnDestroy therefore complete or abandon the command before the script is let go.
        CommandManager::PushCommandInMainFlow(Commands::TutorialCommand::Create(activeTutorial.get(), start), false,
                                              false);
        // With no command running, nothing else would move the queue on, so it is started here.
        // Otherwise the tutorial waits for its turn.
        if (!CommandManager::IsCurrentCommandRunning()) {
            CommandManager::Next();
        }
    }
    Log::Info("Tutorial Active: {}", isRunning ? "True" : "False");
}

Task TutorialManager::PresentFirstStep(int delayMilliseconds) {
    SetBoardInput(false);
    co_await Delay(delayMilliseconds, Lifetime());
    // The tutorial may have been dropped during the delay, so both the manager and the script are
    // checked again before use.
    if (!IsAlive() || !activeTutorial) {
        co_return;
    }
    // Switches on only the board's input manager; ShowMessage later opens both input switches
    // through SetBoardInput.
    if (const Ref<GameManager> game = GameManager::Instance(); game && game->InputManager()) {
        game->InputManager()->SetActive(true);
    }
    activeTutorial->Initialize(this);
    activeTutorial->SetStepActive(0);
}

Task TutorialManager::PresentNextStep() {
    co_await UnscaledDelay(Constants::TUTORIAL_STEP_DELAY * 1000, Lifetime());
    // The board takes no tap while the last one's pieces still fall: a step shown then would ask for a tap that is
    // lost. It waits for the board to come to rest.
    co_await WaitUntil(
        [] {
            const Ref<GameManager> game = GameManager::Instance();
            return !game || game->State() != Common::GameState::AnimationOnPlay;
        },
        Lifetime());
    if (IsAlive() && activeTutorial) {
        // CompleteStep has already advanced the script, so its current index is the step to show.
        activeTutorial->SetStepActive(activeTutorial->GetStepIndex());
    }
}

// The first piece found leads: it carries the callback that ends the step, and the hand points at
// it. The order of the cells therefore matters, while the remaining pieces are only lifted above
// the shadow.
void TutorialManager::HighlightUnit(const std::vector<CellIndex>& cells) {
    highlightedUnits.clear();
    const Ref<BoardController>& board = BoardController::Instance();
    for (const CellIndex& index : cells) {
        const Ref<Cell> cell = board->GetCell(index.row, index.column);
        if (const Ref<Unit> unit = cell ? cell->GetUnit() : nullptr) {
            highlightedUnits.push_back(unit);
            unit->SetSortingLayer(LIFTED_LAYER);
        } else {
            Log::Error("The opening board has no piece at ({}, {})", index.row, index.column);
        }
    }
    SetShadow(SHADOW_OPACITY);
    if (highlightedUnits.empty()) {
        return;
    }
    const Ref<Unit>& target = highlightedUnits.front();
    // Runs from RemoveFromBoard when the leading piece pops. The reference is tested because the
    // manager may be gone by then.
    target->RegisterOnPopActionComplete([self = Ref(this)](Ref<Unit> popped) {
        if (self) {
            self->CompleteStep(popped);
        }
    });
    if (const Ref<GuideHandController>& hand = GuideHandController::Instance()) {
        hand->Click(target->node->Position(), GuideHandController::ENDLESS, LIFTED_LAYER, HAND_SORTING_ORDER);
    }
}

void TutorialManager::ShowMessage(std::string_view message) {
    // With onlyClickSteps the text is left out, but the input below is still opened so that the
    // step can be played.
    if (const Ref<GameManager> game = GameManager::Instance(); game && !onlyClickSteps) {
        game->UI()->SetGuideMessage(true, std::string(message));
    }
    SetBoardInput(true);
}

// Needs HighlightUnit to have run, since the effect is placed on the leading piece. If the script
// did not find its piece, CompleteStep has emptied the list and no new effect appears.
void TutorialManager::ShowParticle(std::string_view particleName) {
    Destroy(std::exchange(particle, nullptr));
    if (highlightedUnits.empty() || !highlightedUnits.front()) {
        return;
    }
    particle = Instantiate(fmt::format("tutorials/{}", particleName), node);
    particle->SetPosition(highlightedUnits.front()->node->Position());
    if (frame) {
        KeepParticlesInside(particle, frame->Bounds());
    }
}

void TutorialManager::CompleteStepOnNextTouch() {
    // The board is dimmed under the lifted goals, so that a tap on it is seen to end the step and not taken for a
    // move that went missing.
    SetShadow(SHADOW_OPACITY);
    if (const Ref<InputHandler>& input = InputHandler::Instance()) {
        input->EnableInputDown([self = Ref(this)](Vec2) {
            if (self) {
                self->CompleteStep(nullptr);
            }
        });
    } else {
        // Without an input handler no touch could arrive, so the step ends at once and the script
        // does not hang.
        CompleteStep(nullptr);
    }
}

// Ends the current step, whether through a pop, a touch or a step that could not be shown. The
// piece passed in is not used, so callers without one pass null.
void TutorialManager::CompleteStep(const Ref<Unit>& /*unit*/) {
    SetShadow(0);
    for (const Ref<Unit>& unit : highlightedUnits) {
        // A lit piece that stayed on the board goes back among the others.
        if (unit && unit->HoldsCell()) {
            unit->SetSortingLayer("Unit");
        }
    }
    highlightedUnits.clear();
    // The manager's NextStep only clears the step's display and closes the input. The script's
    // method of the same name, called below, advances the index and tells whether a step is left.
    NextStep();
    if (!isActive || !activeTutorial) {
        return;
    }
    if (activeTutorial->NextStep()) {
        SetBoardInput(false);
        PresentNextStep();
        return;
    }
    // The order matters: the command is completed while the script still exists, and
    // CheckTransition comes last because it reads activeTutorial and then releases it.
    activeTutorial->CompleteCommand();
    SetActiveTutorial(false);
    CheckTransition();
}

void TutorialManager::NextStep() {
    if (!isActive) {
        return;
    }
    SetBoardInput(false);
    if (const Ref<GameManager> game = GameManager::Instance()) {
        game->UI()->SetGuideMessage(false, {});
        game->UI()->SetGoalsLifted(false);
    }
    if (const Ref<GuideHandController>& hand = GuideHandController::Instance()) {
        hand->Stop();
    }
    // The member is emptied in the same move, so a second call has no old effect left to destroy.
    Destroy(std::exchange(particle, nullptr));
}

void TutorialManager::CheckTransition() {
    // Worked out before activeTutorial is cleared, since the cast needs the script. Step by step,
    // the transition follows the cross rocket script; otherwise it follows board 3, so the cross
    // rocket script on board 2 does not start it.
    const bool due = IsStepByStep(introVariation)
                         ? std::dynamic_pointer_cast<StarterTutorial::CrossRocketTutorial>(activeTutorial) != nullptr
                         : *openingLevelNumber == LAST_OPENING_LEVEL;
    activeTutorial = nullptr;
    // The board plays on, to its goals or until the change into bubbles takes it over.
    SetBoardInput(true);
    if (due && transitionController) {
        transitionController->Initialize();
    }
}

void TutorialManager::SetShadow(float opacity) {
    if (!shadow) {
        return;
    }
    // A fade still running towards another opacity would compete with the new one. The node is
    // switched on before the fade, since an earlier fade to 0 may have switched it off.
    Tween::KillTarget(shadow);
    shadow->node->SetActive(true);
    Tween::Fade(shadow, opacity, 0.15f).SetEase(Ease::Linear).OnComplete(this, [this, opacity] {
        if (opacity <= 0) {
            shadow->node->SetActive(false);
        }
    });
}

// The board's input manager and the shared input state are switched together, so neither stays
// open when the other closes.
void TutorialManager::SetBoardInput(bool active) {
    if (const Ref<GameManager> game = GameManager::Instance(); game && game->InputManager()) {
        game->InputManager()->SetActive(active);
    }
    CommonSignals::SetInputState(active);
}

void TutorialManager::OnDestroy() {
    if (activeTutorial) {
        // The scene is going: the queue must not wait for a step that can no longer end.
        activeTutorial->AbandonCommand();
        activeTutorial = nullptr;
    }
}

namespace StarterTutorial {

// --- what every script does
// -------------------------------------------------------------------------------------------

void Tutorial::FocusOnHighlightedUnit(std::string_view message, const std::vector<CellIndex>& cells) {
    // Input stays closed while the pieces are being lit; ShowMessage opens it again as its last
    // act, so it has to come after HighlightUnit.
    CommonSignals::SetInputState(false);
    tutorialManager->HighlightUnit(cells);
    tutorialManager->ShowMessage(message);
}

// Used when the place of the piece is not known beforehand, as with a rocket made in an earlier
// step. If it is not on the board, the step is completed at once and the script goes on.
void Tutorial::FocusOnHighlightedUnit(std::string_view message, const UnitIdentity& identity) {
    const Ref<Unit> unit = GetUnit(identity);
    const Ref<Cell> cell = unit ? unit->GetCell() : nullptr;
    if (!cell) {
        Log::Error("The opening board has no {} to point at", EnumName(identity.type));
        tutorialManager->CompleteStep(nullptr);
        return;
    }
    FocusOnHighlightedUnit(message, {{cell->Row(), cell->Column()}});
}

void Tutorial::FocusOnObjectives(std::string_view message) {
    // A step that only explains has nothing to play, so it is skipped in this mode.
    if (tutorialManager->onlyClickSteps) {
        tutorialManager->CompleteStep(nullptr);
        return;
    }
    tutorialManager->ShowMessage(message);
    if (const Ref<GameManager> game = GameManager::Instance()) {
        game->UI()->SetGoalsLifted(true);
        // The board is dimmed and nothing on it is lit: the player must be told that a touch goes on.
        game->UI()->ShowGuideTapHint();
    }
    tutorialManager->CompleteStepOnNextTouch();
}

// Returns the first piece with the same full identity, or null. A booster is found only by its
// exact kind: HorizontalRocket hashes to 90,010,000 and CrossRocket to 90,030,000.
Ref<Unit> Tutorial::GetUnit(const UnitIdentity& identity) {
    for (const Ref<Unit>& unit : UnitsController::Instance()->UnitsOnBoard()) {
        if (unit->GetUnitIdentity().Hash() == identity.Hash()) {
            return unit;
        }
    }
    return nullptr;
}

// --- the scripts
// ------------------------------------------------------------------------------------------------------

void BubblePopTutorial::Present(BubblePopStep shown) {
    const bool stepByStep = IsStepByStep(tutorialManager->IntroVariation());
    if (const Ref<GameManager> game = GameManager::Instance()) {
        game->UI()->SetGoalsLifted(false);
    }
    switch (shown) {
    case BubblePopStep::PopBubbles:
        if (stepByStep) {
            // The hand and the ending callback go to (4, 4) here and to (3, 3) in the other
            // variation, as these are listed first.
            FocusOnHighlightedUnit("TutorialText/TapToBubbles", {{4, 4}, {3, 4}});
        } else {
            FocusOnHighlightedUnit("TutorialText/BreakCrates", {{3, 3}, {2, 3}, {4, 3}});
        }
        break;
    case BubblePopStep::FocusOnObjectives:
        // This step follows the first guided pop, and the event is logged only while the stored
        // start flow is still at the stage before that pop.
        if (QZPlayerPrefs::GetInt(PlayerprefKeys::startFlowStep) == Constants::START_FLOW_STEP_BEFORE_FIRST_POP) {
            EventLogger::LogFirstBubblePop();
        }
        FocusOnObjectives(stepByStep ? "TutorialText/LevelObjective" : "TutorialText/LevelObjectiveWood");
        break;
    }
}

void HorizontalRocketTutorial::Present(HorizontalRocketStep shown) {
    switch (shown) {
    case HorizontalRocketStep::CreateHorizontalRocket:
        FocusOnHighlightedUnit("TutorialText/CreateBooster", {{5, 4}, {4, 4}, {4, 5}, {5, 5}});
        break;
    case HorizontalRocketStep::PopHorizontalRocket:
        FocusOnHighlightedUnit("TutorialText/TaptoBooster",
                               UnitIdentity{UnitType::Booster, UnitColor::None, BoosterType::HorizontalRocket, 0});
        // Has to follow the highlight, because the effect takes its position from the lit rocket.
        tutorialManager->ShowParticle("horizontal_rocket_tutorial_particle");
        break;
    }
}

void CrossRocketTutorial::Present(CrossRocketStep shown) {
    switch (shown) {
    case CrossRocketStep::CreateHorizontalRocket:
        FocusOnHighlightedUnit("TutorialText/CreateBooster", {{4, 4}, {4, 3}, {4, 5}, {3, 4}});
        break;
    case CrossRocketStep::PopBubbles:
        FocusOnHighlightedUnit("TutorialText/CreateDoubleBooster", {{5, 4}, {5, 3}, {5, 5}});
        break;
    case CrossRocketStep::WaitForMergingBoosters:
        // Shows no message and lights nothing. MergeBoosters ends this step by itself once the
        // cross rocket is there or the wait runs out.
        MergeBoosters();
        break;
    case CrossRocketStep::PopCrossRocket:
        FocusOnHighlightedUnit("TutorialText/TapToDoubleBooster",
                               UnitIdentity{UnitType::Booster, UnitColor::None, BoosterType::CrossRocket, 0});
        tutorialManager->ShowParticle("cross_rocket_tutorial_particle");
        break;
    }
}

// Does not merge anything itself: it closes the input and watches the board until the merge has
// happened.
Task CrossRocketTutorial::MergeBoosters() {
    CommonSignals::SetInputState(false);
    if (const Ref<GameManager> game = GameManager::Instance(); game && game->InputManager()) {
        game->InputManager()->SetActive(false);
    }
    // The reference is copied before the first wait, so that the code after each wait can test
    // whether the manager still exists.
    const Ref<TutorialManager> manager = tutorialManager;
    if (!manager) {
        co_return;
    }
    co_await Delay(MERGE_WAIT_MS, manager->Lifetime());
    // The rockets meet once the board has settled; the cross is then there to point at.
    int framesLeft = MERGE_WAIT_LIMIT_FRAMES;
    const CrossRocketStep waiting = CrossRocketStep::WaitForMergingBoosters;
    co_await WaitUntil(
        [&framesLeft] {
            const Ref<GameManager> game = GameManager::Instance();
            const bool settled = game && game->State() == Common::GameState::Playing &&
                                 GetUnit(UnitIdentity{UnitType::Booster, UnitColor::None, BoosterType::CrossRocket, 0});
            // The counter drops only on checks that find the board unsettled, and the 240th of
            // those ends the wait. The next step then looks for the cross rocket, and if there is
            // none it logs an error and completes itself.
            return settled || --framesLeft <= 0;
        },
        manager->Lifetime());
    // The step is ended only if the script is still on it; otherwise this late call would skip a
    // step that is already showing. The manager is tested first, so the index is not read once it
    // is gone.
    if (manager && GetStepIndex() == static_cast<int>(waiting)) {
        manager->CompleteStep(nullptr);
    }
}

} // namespace StarterTutorial

} // namespace MiniGames::Match3
