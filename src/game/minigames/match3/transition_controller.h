#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "game/minigames/match3/pieces.h"

#include <vector>

class Animator;
class Canvas;
class Text;
class Unit;

namespace MiniGames::Match3 {

/// Ends the opening: the friend cheers while the ground shakes, and every piece of the board turns into the bubble of
/// its kind, which drops into the field below. The player then goes on to the main game.
class TransitionController : public Component {
public:
    void Describe(Fields& fields) override;

    /// With the step-by-step opening the change waits for the first pop in the bottom row; otherwise it starts soon.
    Task Initialize();
    void StartTransition(const Ref<Unit>& unit) { StartTransition(); }
    Task StartTransition();
    /// True from the start of the change until the player has been sent on.
    bool IsRunning() const { return isRunning; }
    /// The bubbles that took the pieces' places.
    const std::vector<Ref<::Unit>>& Bubbles() const { return bubbles; }
    const std::vector<Ref<Unit>>& TriggerUnits() const { return triggerUnits; }

protected:
    void OnDestroy() override;

private:
    Task AnimateInGameCharacter();
    void ReplaceAllItems();
    void SetDialogPopUpState(bool isActive);
    void ResetTriggerUnits();
    void ShakeCamera(bool isShaking);
    Task SendPlayerOn();

    Ref<Node> shakenCamera;
    Ref<Node> inGameCharacter;
    Ref<Canvas> dialogCanvas;
    Ref<Node> dialogPopUp;
    Ref<Text> dialogText;
    std::vector<Ref<Unit>> triggerUnits;
    std::vector<Ref<::Unit>> bubbles;
    Tween cameraShake;
    Vec2 cameraRest;
    bool isRunning = false;
};

} // namespace MiniGames::Match3
