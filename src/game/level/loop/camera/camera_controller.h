#pragma once

#include "engine/animation/tween.h"

class Camera;
class GameUIController;
class GameZoneChecker;
class HighlightSystem;
class Parallax;

/// The level's camera. It travels from the last zone to the first when the level opens, pans to each next zone, and
/// keeps the footer, the theme's particles and the background with the view.
class CameraController : public Component {
public:
    /// The id of the opening's tween and of looping shakes, which skipping an animation spares.
    static constexpr char LASTING_TWEEN_ID[] = "0";

    void Describe(Fields& fields) override;

    /// The opening. It takes `StartAnimationPlaying` off the status when it ends.
    Task AnimateCamera();
    /// Pans to the level manager's current zone.
    void FocusOnNextMap();
    /// Ends the opening, if it runs, and puts the camera there.
    void SnapCameraPosition(Vec2 position);
    /// Keeps the width of a 9:16 view on a taller screen.
    void SetCameraSize();
    /// For whoever else moves the camera up: takes the background and the footer along.
    void AlignSceneryWithView();

    /// Does nothing while the camera moves or shakes.
    void Shake(Vec2 amount, std::optional<int> loopCount = {}, LoopType loopType = LoopType::Restart, int vibrato = 20);
    void StopShakeAnimation();

    /// The middles of the view's edges, in the world.
    Vec2 GetCameraBottomPosition() const;
    Vec2 GetCameraTopPosition() const;
    Vec2 GetCameraRightPosition() const;
    Vec2 GetCameraLeftPosition() const;
    Ref<Camera> GetMainCamera() const { return cam; }

    /// During the opening and a change of zone.
    bool isMoving = false;
    Ref<GameZoneChecker> checker;
    /// Above 1 on a screen taller than 9:16.
    float screenRatioToDefault = 1;

private:
    void Initialize();
    void SetStartPosition();
    Task StartInitialAnimation(CancellationToken cancellation);
    void BeginMove(Vec2 target);
    float MoveDuration(bool focusNextMap) const;
    void AlignScenery(float firstMoveDuration, bool movingUp, bool focusNextMap);
    void SetBackgroundLayersPosition(float firstMoveDuration, bool movingUp, bool focusNextMap);
    void AlignFooterPosition();
    void AlignTemplateParticlesPosition();
    Vec2 HalfView() const;

    Ref<Camera> cam;
    Ref<GameUIController> gameUIController;
    Ref<HighlightSystem> highlightSystem;
    Ref<Parallax> parallax;
    Curve cameraAnimationCurve;

    Vec2 targetPosition;
    /// Where the last shake began.
    Vec2 cachedPosition;
    CancellationSource opening;
};
