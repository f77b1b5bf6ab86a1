#pragma once

#include "game/foundation/singleton.h"

class Booster;
class Bubble;
class Collider;
class GameUIController;
class HighlightSystem;
class Unit;

namespace StarterTutorial {
class TutorialManager;
}

/// Turns touches on the play field into turns: a short tap pops a group or sets off a booster, a long press shows what
/// it would do, and some idle seconds bring a hint. It also keeps the moves.
class InputManager : public Singleton<InputManager> {
public:
    void Describe(Fields& fields) override;

    void SetActive(bool active);
    /// Switches the play field's input and the interface's together.
    void SetAllInputActive(bool active);
    bool IsReadyForClick() const;
    /// Turns all input off once the level is complete.
    void AutoDisableInputSystemOnGameFinish();

    void SetTotalMoveCount(int moves);
    void SetMovesLeft(int moves);
    void DecreaseMoveCount(int value, bool checkGameZoneProfiler);
    int GetMovesLeft() const { return movesLeft; }
    float GetLeftMovesRatio() const { return static_cast<float>(movesLeft) / static_cast<float>(totalMoveCount); }

    void StartTurn();
    /// A trigger piece raises the count when it is set off and lowers it when it is done. The last one ends the turn.
    void IncreaseWaitingObjectsCount() { ++waitingObjectsCountToEnableInputSystem; }
    void DecreaseWaitingObjectsCount();
    /// Forgets the running pieces, the turn and the press of the level before.
    void Reset();

    /// Resolves a tap on a piece.
    void CastRay(Ref<Unit> checkUnit);
    /// What a press at a point of the world lands on, if anything. A part of the field that refuses taps lies over the
    /// pieces in it, and takes the press.
    static Ref<Collider> PressedCollider(Vec2 point);

    bool IsPointerOverUI() const;
    bool IsTouchingUI() const { return IsPointerOverUI(); }

    /// Raised only while moves remain.
    Signal<bool> OnInputStateChange;
    Signal<int> OnMoveCountChange;

    /// Written only through `SetActive`, and the moves through their setters.
    bool isActive = false;
    int totalMoveCount = 0;
    int movesLeft = 0;
    /// Taps are refused while it is above 0.
    int waitingObjectsCountToEnableInputSystem = 0;
    /// The idle seconds so far, and how many of them bring the hint.
    float inputTimer = 0;
    float autoHighlightTime = 5;
    bool isTurnActive = false;

private:
    void Update() override;
    void HandleTouch();
    void Press();
    void Hold();
    void Release();
    void EndPress();
    void ShowHintWhenIdle();

    void TapBooster(const Ref<Booster>& booster);
    void BeginTap();
    void TapBubble(const Ref<Bubble>& bubble);
    void CompleteTurn();

    Ref<GameUIController> gameUIController;
    Ref<StarterTutorial::TutorialManager> tutorialManager;
    Ref<HighlightSystem> highlightSystem;
    /// The longest short tap, in seconds.
    float clickTime = 0.2f;

    Ref<Unit> hitUnit;
    /// Cancelled when that piece goes back to its pool.
    CancellationToken hitUnitInPlay;
    float onClickTimer = 0;
    bool isOnClickTimerActive = false;
    bool inputHighlight = false;
};
