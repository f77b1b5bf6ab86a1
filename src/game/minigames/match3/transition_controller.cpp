/*
 * Plays the scripted end of the opening as one chain of coroutines: Initialize waits for its cue,
 * StartTransition shuts off input and starts the shaking, AnimateInGameCharacter runs the timed
 * scene and swaps the pieces, and SendPlayerOn loads the next scene. After each timed wait the
 * chain checks IsAlive, since the component can be destroyed meanwhile, and stops there if it was.
 * A plain name such as ObjectPoolController means this mini game's own class here, while the same
 * name after :: is the main game's.
 */
#include "game/minigames/match3/transition_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/canvas.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/signals.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/catalogs/game_unit_catalog.h"
#include "game/level/pieces/unit.h"
#include "game/minigames/match3/game_manager.h"
#include "game/minigames/match3/tutorial_manager.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/remote/remote_data_controller.h"
#include "game/ui/widgets/guide_hand_controller.h"

REGISTER_TYPE(MiniGames::Match3::TransitionController);

namespace MiniGames::Match3 {

namespace {

constexpr char INTRO_TEST[] = "Intro";
constexpr char INTRO_STEP_BY_STEP[] = "IntroB";
constexpr char TRANSITION_PHRASE[] = "TutorialText/Transition";
constexpr int START_DELAY_MS = 1500;
constexpr Vec2 SHAKE_STRENGTH{0.25f, 0.15f};
constexpr int SHAKE_VIBRATO = 30;
constexpr float POP_UP_SECONDS = 0.5f;
/// How long the new bubbles fall and settle before the player goes on.
constexpr int SETTLE_MS = 1800;

// The shared input signal goes out even when there is no game manager or input manager to switch.
void SetBoardInput(bool active) {
    if (const Ref<GameManager> game = GameManager::Instance(); game && game->InputManager()) {
        game->InputManager()->SetActive(active);
    }
    CommonSignals::SetInputState(active);
}

} // namespace

void TransitionController::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("shakenCamera", shakenCamera);
    fields.Required("inGameCharacter", inGameCharacter);
    fields.Required("dialogCanvas", dialogCanvas);
    fields.Required("dialogPopUp", dialogPopUp);
    fields.Required("dialogText", dialogText);
}

Task TransitionController::Initialize() {
    // Pieces from an earlier call lose their callbacks first, so that none stays registered
    // without being in the list.
    ResetTriggerUnits();
    const Ref<RemoteDataController>& remote = RemoteDataController::Instance();
    if (remote && remote->GetTestVariationID(INTRO_TEST) == INTRO_STEP_BY_STEP) {
        // The first pop in the bottom row sets it off, once the last move has settled and the row is whole.
        co_await WaitUntil(
            [] {
                const Ref<GameManager> game = GameManager::Instance();
                return !game || game->State() == Common::GameState::Playing;
            },
            Lifetime());
        if (!IsAlive()) {
            co_return;
        }
        const Ref<BoardController>& board = BoardController::Instance();
        // Rows count from the top: on a board of 9 rows the bottom one is row 8.
        const int bottom = board->RowCount() - 1;
        for (int column = 0; column < board->ColumnCount(); ++column) {
            const Ref<Cell> cell = board->GetCell(bottom, column);
            const Ref<Unit> unit = cell ? cell->GetUnit() : nullptr;
            // A gap in the row is logged and passed over; the pieces in the other columns can
            // still set the change off.
            if (!unit) {
                Log::Error("Null");
                continue;
            }
            triggerUnits.push_back(unit);
            unit->RegisterOnPopActionComplete([self = Ref(this)](const Ref<Unit>& popped) {
                if (self) {
                    self->StartTransition(popped);
                }
            });
        }
        co_return;
    }
    SetBoardInput(false);
    co_await Delay(START_DELAY_MS, Lifetime());
    if (IsAlive()) {
        StartTransition();
    }
}

Task TransitionController::StartTransition() {
    // Several trigger pieces can pop in one move, yet the change must run once. The exchange sets
    // the flag and reads its old value in one step, and nothing here clears it again, so later
    // calls return at once.
    if (std::exchange(isRunning, true)) {
        co_return;
    }
    SetBoardInput(false);
    ResetTriggerUnits();
    // The friend has the player's attention now, not the board.
    if (const Ref<GuideHandController>& hand = GuideHandController::Instance()) {
        hand->Stop();
    }
    ShakeCamera(true);
    co_await AnimateInGameCharacter();
}

// Counted from the start, the friend appears after 1 s, the dialog opens at 2 s and begins to
// close at 5 s, the pieces become bubbles at 5.5 s, the canvas goes at 6 s, and SendPlayerOn loads
// the next scene at 7.8 s.
Task TransitionController::AnimateInGameCharacter() {
    const Ref<Animator> animator = inGameCharacter->Get<Animator>();
    co_await Delay(1000, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    dialogCanvas->node->SetActive(true);
    inGameCharacter->SetActive(true);
    co_await Delay(1000, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    SetDialogPopUpState(true);
    if (animator) {
        animator->SetTrigger("Cheers");
        animator->SetSpeed(0.5f);
    }
    co_await Delay(3000, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    SetDialogPopUpState(false);
    if (animator) {
        animator->SetSpeed(1);
        animator->SetTrigger("Exit");
    }
    // As long as POP_UP_SECONDS, so the dialog has shrunk away before the board changes.
    co_await Delay(500, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    ShakeCamera(false);
    ReplaceAllItems();
    // Nothing of the opening is left to play: a game closed before the first level opens goes on with that level.
    TutorialManager::MarkOpeningPlayed();
    co_await Delay(500, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    dialogCanvas->node->SetActive(false);
    co_await SendPlayerOn();
}

void TransitionController::SetDialogPopUpState(bool isActive) {
    // A tween still running is stopped first, or the end of an earlier closing could switch a
    // reopened dialog off.
    Tween::KillTarget(dialogPopUp);
    if (isActive) {
        dialogText->SetPhrase(TRANSITION_PHRASE);
        dialogPopUp->SetLocalScale(0);
        dialogPopUp->SetActive(true);
        Tween::Scale(dialogPopUp, 1, POP_UP_SECONDS).SetEase(Ease::OutBack);
    } else {
        Tween::Scale(dialogPopUp, 0, POP_UP_SECONDS).OnComplete(this, [this] { dialogPopUp->SetActive(false); });
    }
}

void TransitionController::ReplaceAllItems() {
    // Only the pieces that stand in a cell change: one still flying to a goal has already counted.
    bubbles.clear();
    for (const Ref<Unit>& unit : UnitsController::Instance()->UnitsOnBoard()) {
        const std::shared_ptr<::GameUnit> bubble =
            ::GameUnitCatalog::Instance()->GetGameUnit(unit->GetGlobalUnitIdentity());
        // A piece without a counterpart is logged and leaves no bubble, but it is cleared from the
        // board with the rest.
        if (!bubble) {
            Log::Error("No piece of the main game stands for {}", unit->GetUnitIdentity().Hash());
            continue;
        }
        bubbles.push_back(::ObjectPoolController::Instance()->GetUnit(bubble, unit->node->Position()));
    }
    // The old pieces go back to their pool only now, since the loop above still needed their
    // identities and positions.
    ObjectPoolController::Instance()->ResetAllActiveObjects();
    UnitsController::Instance()->Initialize();
    if (const Ref<GameManager> game = GameManager::Instance()) {
        // The board is gone: nothing on it can win it any more.
        game->AddGameState(Common::GameState::GameEnded);
    }
    PlaySound(SoundEffectType::BubblePop);
}

Task TransitionController::SendPlayerOn() {
    co_await Delay(SETTLE_MS, Lifetime());
    if (!IsAlive()) {
        co_return;
    }
    LoadingManager& loading = *LoadingManager::Instance();
    loading.LoadScene(loading.GetNextSceneName(), loading.MiniGameLoadingAnimator());
}

void TransitionController::ResetTriggerUnits() {
    for (const Ref<Unit>& unit : triggerUnits) {
        if (unit) {
            unit->RemoveOnPopActionComplete();
        }
    }
    triggerUnits.clear();
}

void TransitionController::ShakeCamera(bool isShaking) {
    if (isShaking) {
        // The rest position is noted before the shake, because a killed tween leaves the camera
        // wherever the last swing put it. Stopping kills the tween first and then restores this
        // position; the other way round the tween could move the camera again.
        cameraRest = shakenCamera->LocalPosition();
        cameraShake = Tween::ShakePosition(shakenCamera, SHAKE_STRENGTH, 1, SHAKE_VIBRATO, 90, false)
                          .SetLoops(Tween::ENDLESS, LoopType::Yoyo);
        return;
    }
    if (cameraShake) {
        cameraShake.Kill();
        cameraShake = {};
    }
    shakenCamera->SetLocalPosition(cameraRest);
}

void TransitionController::OnDestroy() {
    // A trigger piece may outlast this component, so its callback is taken off here.
    ResetTriggerUnits();
}

} // namespace MiniGames::Match3
