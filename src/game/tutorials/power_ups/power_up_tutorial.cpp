/*
 * Teaches a power-up during a level as a script: tap its button, use it on a marked piece, read a
 * closing message. `Teach` holds the shared order and calls `ExecuteTutorialProcess` for the part
 * that differs, striking a wood unit or shuffling and then popping a blue group. Callbacks from
 * the button and the pieces advance a step counter, while the coroutines poll that counter or the
 * power-up's state. `IsReadyToActivation` must come before `Activate`. A run ends in
 * `CompleteTutorial`, or in `Abandon` if it is cancelled while the component lives.
 */
#include "game/tutorials/power_ups/power_up_tutorial.h"

#include "engine/core/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone.h"
#include "game/level/loop/camera/camera_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/colored/bubble.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/panels/tutorial_panel.h"
#include "game/tutorials/power_ups/power_up_tutorial_system.h"
#include "game/tutorials/tutorial_look.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/widgets/guide_hand_controller.h"

using TutorialLook::Hud;

REGISTER_TYPE(PowerUpTutorials::PopOnePowerUpTutorial);
REGISTER_TYPE(PowerUpTutorials::PopAreaPowerUpTutorial);
REGISTER_TYPE(PowerUpTutorials::ShufflePowerUpTutorial);

namespace PowerUpTutorials {

namespace {

constexpr int MILLISECONDS_BEFORE_HAND = 300;
constexpr float HAND_DEGREES_AT_BUTTON = 145;
constexpr float HAND_DEGREES_AT_PIECE = 15;
constexpr float MESSAGE_DISTANCE = 4.5f;

void HideGuideHand() {
    GuideHandController::Instance()->Stop();
}

HighlightSystem& Highlight() {
    return *PowerUpTutorialSystem::Instance()->highlightSystem;
}

// The next zone equals the current one when none is left. The camera must also be still, because
// the closing panel is placed by the zone's position.
bool HasReachedLastZone() {
    const Ref<LevelManager>& levels = LevelManager::Instance();
    return levels->GetCurrentGameZone() == levels->GetNextGameZone() &&
           !GameManager::Instance()->cameraController->isMoving;
}

} // namespace

void PowerUpTutorial::Describe(Fields& fields) {
    fields.Required("powerUp", powerUp);
    fields.Required("targetLevel", targetLevel);
}

bool PowerUpTutorial::IsTargetLevel() const {
    return targetLevel == LevelManager::Instance()->GetOriginalCurrentLevelIndex();
}

// More than a query: it clears the progress of an earlier run. `Activate` does not, and a leftover
// count would satisfy `WaitForStep` at once.
bool PowerUpTutorial::IsReadyToActivation() {
    isActive = false;
    step = 0;
    return IsTargetLevel();
}

void PowerUpTutorial::Activate() {
    isActive = true;
    InputManager::Instance()->SetActive(true);
    // Started without being awaited; the run is cancelled as soon as either linked token is.
    Run(CancellationSource::LinkedTo({GameManager::Instance()->InGameToken(), Lifetime()}).Token());
}

Task PowerUpTutorial::Run(CancellationToken cancellation) {
    // The cancellation may come from the component's own end, so `Abandon`, which uses its
    // members, runs only if it is still alive.
    if (!co_await WasCancelled(Teach(cancellation))) {
        CompleteTutorial();
    } else if (IsAlive()) {
        Abandon();
    }
}

Task PowerUpTutorial::Teach(CancellationToken cancellation) {
    co_await ClickPowerUpButton(cancellation);
    co_await ExecuteTutorialProcess(cancellation);
    ShowTutorialPanel("Step4", ZoneCenter(), Position::Above);
    // The run completes while this panel is still open. The handler captures nothing, so it can
    // close the panel after the tutorial is over.
    InputHandler::Instance()->EnableInputDown([](Vec2) { CloseTutorialPanel(); });
}

Task PowerUpTutorial::ClickPowerUpButton(CancellationToken cancellation) {
    SetButtonLesson(true);
    powerUp->AddListenerForCastRayCallback(this, HideGuideHand);
    PowerUpController::Instance()->HighlightPowerUpButton(true, powerUp);
    // The input, off since `SetButtonLesson(true)`, returns only after this pause, right before
    // the hand and the first message appear.
    co_await Delay(MILLISECONDS_BEFORE_HAND, cancellation);

    CommonSignals::SetInputState(true);
    TutorialLook::PointAt(powerUp->node->Position(), HAND_DEGREES_AT_BUTTON);
    ShowTutorialPanel("Step1", powerUp->node->Position(), Position::Above);
    co_await WaitForStep(BUTTON_TAPPED, cancellation);
    SetButtonLesson(false);
}

// During the lesson the button itself is disabled and an added `EventTrigger` takes the tap, so
// that `OnButtonTapped` can count it. The input goes off in both directions; a caller that needs
// it turns it on afterwards.
void PowerUpTutorial::SetButtonLesson(bool isOn) {
    CommonSignals::SetInputState(false);
    Hud()->SetActiveTutorialMask(isOn);
    powerUp->button->SetEnabled(!isOn);
    if (isOn) {
        powerUp->node->Add<EventTrigger>()->onClick.Subscribe(this, &PowerUpTutorial::OnButtonTapped);
    } else if (const Ref<EventTrigger> trigger = powerUp->node->Get<EventTrigger>()) {
        // No trigger is left if the lesson was already switched off, as when `Abandon` comes at a
        // later step.
        DestroyComponent(trigger);
    }
}

void PowerUpTutorial::OnButtonTapped() {
    PowerUpController::Instance()->OnPowerButtonClick(powerUp);
    // While the field is busy the tap is refused, and there would be nothing to cast.
    if (powerUp->GetState() == PowerUpState::ReadyToUse) {
        // A refused tap is not counted and the trigger stays, so the player can tap again.
        StepComplete();
    }
}

void PowerUpTutorial::StepComplete() {
    QZDebugger::Log(fmt::format("Step Complete: {}", step));
    ++step;
}

// Compares with `>=`, so a step counted before the wait began still satisfies it.
Task PowerUpTutorial::WaitForStep(int awaited, CancellationToken cancellation) {
    co_await WaitUntil([this, awaited] { return step >= awaited; }, cancellation);
}

// A cancelled wait does not reach the closing of the panel; `Abandon` does that instead.
Task PowerUpTutorial::WaitForCast(CancellationToken cancellation) {
    co_await WaitUntil([this] { return powerUp->GetState() == PowerUpState::Active; }, cancellation);
    CloseTutorialPanel();
}

void PowerUpTutorial::Spotlight(const Ref<Unit>& target, const std::vector<Ref<Unit>>& lit) {
    PowerUpController::Instance()->ResetHighlightedObjectsForTutorial(target);
    Highlight().ShowHighlightUnits(lit, false, true, HighlightSystem::DEFAULT_SHADOW_OPACITY, true);
}

void PowerUpTutorial::PointAtPiece(Vec2 position) {
    TutorialLook::PointAt(position, HAND_DEGREES_AT_PIECE);
}

Vec2 PowerUpTutorial::ZoneCenter() {
    return LevelManager::Instance()->GetCurrentGameZone()->node->Position();
}

void PowerUpTutorial::ShowTutorialPanel(std::string_view message, Vec2 target, Position position) const {
    const Ref<TutorialPanel> panel = Hud()->TutorialPanel();
    panel->Open();
    panel->SetText(TutorialLook::StressedPhrase(
        fmt::format("Tutorials/PowerUp/{}/{}", EnumName(powerUp->GetPowerUpType()), message)));
    panel->node->SetPosition({0, target.y + (position == Position::Above ? MESSAGE_DISTANCE : -MESSAGE_DISTANCE)});
}

void PowerUpTutorial::CloseTutorialPanel() {
    Hud()->TutorialPanel()->Close();
}

// Unlike `Abandon`, it initializes the power-up again, lets inventory items spawn and turns the
// input on. `CompleteCommand` comes last, once this state is set.
void PowerUpTutorial::CompleteTutorial() {
    isActive = false;
    powerUp->Initialize();
    LevelManager::Instance()->readyToSpawnInventoryItems = true;
    CommonSignals::SetInputState(true);
    HideGuideHand();
    CompleteCommand();
}

// Cancellation can come at different stages, so everything is undone without asking how far the
// lesson got.
void PowerUpTutorial::Abandon() {
    isActive = false;
    SetButtonLesson(false);
    powerUp->RemoveListenerForCastRayCallback();
    PowerUpController::Instance()->HighlightPowerUpButton(false, powerUp);
    CloseTutorialPanel();
    HideGuideHand();
    AbandonCommand();
}

Task StrikeTutorial::ExecuteTutorialProcess(CancellationToken cancellation) {
    // Needs at least one active wood unit on the level, since the first in the list becomes the
    // target.
    const Ref<Unit> wood = UnitsController::Instance()->GetActiveUnitList(UnitType::Wood).at(0);
    // Registered before the cast, so that the pop cannot come too early to be counted.
    wood->RegisterOnPopActionComplete(this, [this](Ref<Unit>) { StepComplete(); });
    Spotlight(wood, {wood});
    PointAtPiece(wood->node->Position());
    ShowTutorialPanel("Step2", wood->node->Position(), Position::Below);

    co_await WaitForCast(cancellation);
    co_await WaitForStep(TARGET_POPPED, cancellation);
    co_await Delay(millisecondsAfterStrike, cancellation);
}

Task ShufflePowerUpTutorial::ExecuteTutorialProcess(CancellationToken cancellation) {
    const Ref<Unit> shuffleAt = FindBlueGroup();
    PointAndTell(shuffleAt ? shuffleAt->node->Position() : ZoneCenter(), "Step2");
    co_await WaitForCast(cancellation);
    co_await WaitWhile([] { return PowerUpController::Instance()->IsPowerInUse(); }, cancellation);

    // Searched again, because the shuffle may have broken up the group found before. With no group
    // the lesson ends here, and `Teach` still goes on to the closing message.
    const Ref<Unit> targetUnit = FindBlueGroup();
    if (!targetUnit) {
        co_return;
    }
    targetUnit->RegisterOnPopActionStart(this, [this](Ref<Unit>) { StepComplete(); });
    Spotlight(targetUnit, Highlight().GetHighlightedUnits(targetUnit));
    PointAndTell(targetUnit->node->Position(), "Step3");
    co_await WaitForStep(TARGET_POPPED, cancellation);
    CloseTutorialPanel();
    HideGuideHand();
    co_await WaitUntil(HasReachedLastZone, cancellation);
}

// Returns null if nothing matches. A lone blue bubble does not count; two are the smallest group.
// The group is worked out last, only for visible blue bubbles.
Ref<Unit> ShufflePowerUpTutorial::FindBlueGroup() {
    // A copy, because sorting would otherwise reorder the controller's own list.
    std::vector<Ref<Unit>> units = UnitsController::Instance()->allActiveUnits;
    UnitsController::SortByDistance(units, ZoneCenter());
    const auto found = std::ranges::find_if(units, [](const Ref<Unit>& unit) {
        const Ref<Bubble> bubble = unit.As<Bubble>();
        return bubble && bubble->unitColor == UnitColor::Blue && bubble->IsVisible() &&
               bubble->FindGroup().bubbles.size() > 1;
    });
    return found == units.end() ? nullptr : *found;
}

// The panel goes to the other side of the zone's centre from the target, to keep clear of it. With
// the centre at y = 10, a target at 12 puts it at 5.5, and one at 10 or lower at 14.5.
void ShufflePowerUpTutorial::PointAndTell(Vec2 target, std::string_view message) const {
    PointAtPiece(target);
    ShowTutorialPanel(message, ZoneCenter(), target.y > ZoneCenter().y ? Position::Below : Position::Above);
}

} // namespace PowerUpTutorials
