/*
 * Moves the level's camera and drags the scenery along with it. Each move goes through BeginMove,
 * which stores the target, and then a tween whose updates realign parallax, background and
 * particles. The opening can be cut short through its cancellation source, and a change of zone
 * ends by switching the zone checker back on and respawning units. While isMoving is set, the
 * checker ignores contacts.
 */
#include "game/level/loop/camera/camera_controller.h"

#include "engine/core/fields.h"
#include "engine/render/camera.h"
#include "game/foundation/extensions/rects.h"
#include "game/level/content/level_generator.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/zones/game_zone.h"
#include "game/level/content/zones/game_zone_checker.h"
#include "game/level/loop/camera/parallax.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/water/water_system.h"
#include "game/level_ui/game_ui_controller.h"

namespace {

/// In units a second.
constexpr float OPENING_SPEED = 25;
constexpr float ZONE_CHANGE_SPEED = 12.5f;
constexpr float OPENING_DELAY = 1;
constexpr float BACKGROUND_TRAVEL = 5;
constexpr float LONG_DEVICE_FOOTER_LIFT = 1;
constexpr float SHAKE_SECONDS = 0.2f;

// Needs the level generator to be there; SnapCameraPosition tests for it before it asks.
const auto& Zones() {
    return LevelManager::Instance()->levelGenerator->gameZones;
}

bool IsWatery() {
    return GameManager::Instance()->gameMode == GameMode::Watery;
}

} // namespace

void CameraController::Describe(Fields& fields) {
    fields.Required("cam", cam);
    fields.Required("checker", checker);
    fields.Required("gameUIController", gameUIController);
    fields.Required("highlightSystem", highlightSystem);
    fields.Required("parallax", parallax);
    fields("cameraAnimationCurve", cameraAnimationCurve);
}

Task CameraController::AnimateCamera() {
    node->SetActive(true);
    // The start position comes first, because Initialize aligns the footer and the particles with
    // wherever the camera is.
    SetStartPosition();
    Initialize();
    parallax->SetParallaxLimits(Zones().front()->node->Position().y, Zones().back()->node->Position().y);
    return StartInitialAnimation(opening.Renew());
}

// Starts at the far end of the opening: the last zone, or where the water ends in the watery mode.
void CameraController::SetStartPosition() {
    const Vec2 start =
        IsWatery() ? LevelManager::Instance()->levelGenerator->waterEndPosition : Zones().back()->node->Position();
    node->SetPosition({0, start.y});
}

void CameraController::Initialize() {
    checker->SetTriggerActive(false);
    SetCameraSize();
    AlignFooterPosition();
    AlignTemplateParticlesPosition();
}

void CameraController::SetCameraSize() {
    // A 9:16 default and a screen of 1080 by 2400 give 2.22 / 1.78 = 1.25, so the view grows by a
    // quarter. On a wider screen the ratio is below 1 and the size stays at its default.
    screenRatioToDefault = Screen::Height() / Screen::Width() / (Screen::DEFAULT_SIZE.y / Screen::DEFAULT_SIZE.x);
    cam->SetOrthographicSize(Camera::DEFAULT_SIZE * std::max(screenRatioToDefault, 1.0f));
}

void CameraController::BeginMove(Vec2 target) {
    isMoving = true;
    InputManager::Instance()->inputTimer = 0;
    // A shake may still be running and may have pushed the camera sideways, so its tween ends and
    // x returns to 0 before the move.
    Tween::KillTarget(node);
    Extensions::SetPositionX(node, 0);
    targetPosition = target;
}

Task CameraController::StartInitialAnimation(CancellationToken cancellation) {
    BeginMove(Zones().front()->node->Position());
    // Needs the target that BeginMove has just stored. A way of 50 units takes 2 seconds, and a
    // level with one zone normally takes 0 and skips the delay too.
    const float seconds = MoveDuration(false);
    const float delay = seconds > 0 ? OPENING_DELAY : 0;
    if (IsWatery()) {
        WaterSystem::Instance()->SetWaterAnimation(node->Position().y - targetPosition.y, seconds, delay);
    }
    SetBackgroundLayersPosition(0, false, false);

    const bool movingUp = Zones().size() > 1;
    const Tween travel = Tween::MoveY(node, targetPosition.y, seconds)
                             .SetEase(cameraAnimationCurve)
                             .SetDelay(delay)
                             .SetId(LASTING_TWEEN_ID)
                             .OnUpdate([this, seconds, movingUp] { AlignScenery(seconds, movingUp, false); });
    // A cancelled opening completes its tween and still goes on below, so the status doesn't stay
    // stuck at StartAnimationPlaying.
    co_await WasCancelled(travel.Await(cancellation, OnCancel::Complete));
    // The camera may have been destroyed during the wait.
    if (IsAlive()) {
        GameManager::Instance()->RemoveFromGameStatus(GameStatus::StartAnimationPlaying);
        isMoving = false;
    }
}

void CameraController::FocusOnNextMap() {
    highlightSystem->HideHighlightUnits();
    // The caller has to have moved the level on already, as this is the zone to pan to.
    BeginMove(LevelManager::Instance()->GetCurrentGameZone()->node->Position());
    SetBackgroundLayersPosition(0, false, true);
    const float seconds = MoveDuration(true);
    Tween::MoveY(node, targetPosition.y, seconds)
        .SetEase(Ease::OutCubic)
        .OnUpdate([this, seconds] { AlignScenery(seconds, false, true); })
        .OnComplete([this] {
            // isMoving is cleared last, so the checker passes over contacts until the units have
            // been respawned.
            checker->SetTriggerActive(true);
            LevelManager::Instance()->RespawnUnits();
            isMoving = false;
        });
}

void CameraController::SnapCameraPosition(Vec2 position) {
    node->SetActive(true);
    // Before the position is set, since ending the opening completes its tween and would otherwise
    // carry the camera off to the first zone.
    opening.Cancel();
    node->SetPosition(position);
    isMoving = false;
    parallax->SetBackgroundItemPositions();
    AlignTemplateParticlesPosition();
    if (LevelManager::Instance()->levelGenerator) {
        // The same background depth as at the end of the opening, so a skipped opening looks no
        // different.
        SetBackgroundLayersPosition(0, Zones().size() > 1, false);
    }
    if (IsWatery()) {
        WaterSystem::Instance()->SnapWaterPosition();
    }
}

float CameraController::MoveDuration(bool focusNextMap) const {
    return std::abs(node->Position().y - targetPosition.y) / (focusNextMap ? ZONE_CHANGE_SPEED : OPENING_SPEED);
}

void CameraController::AlignSceneryWithView() {
    AlignScenery(0, false, false);
    AlignFooterPosition();
}

void CameraController::AlignScenery(float firstMoveDuration, bool movingUp, bool focusNextMap) {
    parallax->SetBackgroundItemPositions();
    SetBackgroundLayersPosition(firstMoveDuration, movingUp, focusNextMap);
    AlignTemplateParticlesPosition();
}

// Sinks the background below the view's lower edge by up to 5 units: growing from 0 when movingUp,
// else shrinking to 0. Halfway through a 2-second opening, MoveDuration is 1, wayLeft 0.5 and the
// depth 2.5. focusNextMap must name the speed that firstMoveDuration was worked out with, or the
// fraction is wrong. A duration of 0 counts as having arrived.
void CameraController::SetBackgroundLayersPosition(float firstMoveDuration, bool movingUp, bool focusNextMap) {
    const float wayLeft = firstMoveDuration != 0 ? MoveDuration(focusNextMap) / firstMoveDuration : 0;
    const float sunk = BACKGROUND_TRAVEL * (movingUp ? 1 - wayLeft : wayLeft);
    Extensions::SetPositionY(gameUIController->backgroundLayersTransform, GetCameraBottomPosition().y - sunk);
}

void CameraController::AlignFooterPosition() {
    const float lift = Extensions::IsLongDevice() ? LONG_DEVICE_FOOTER_LIFT : 0;
    gameUIController->AlignFooter(GetCameraBottomPosition() + Vec2(0, lift));
}

void CameraController::AlignTemplateParticlesPosition() {
    gameUIController->AlignTemplateParticles({0, node->Position().y});
}

void CameraController::Shake(Vec2 amount, std::optional<int> loopCount, LoopType loopType, int vibrato) {
    // Also keeps cachedPosition from being taken in the middle of a move or another shake.
    if (Tween::IsTweening(node)) {
        return;
    }
    cachedPosition = node->Position();
    const Tween shake = Tween::ShakePosition(node, amount, SHAKE_SECONDS, vibrato);
    if (loopCount) {
        shake.SetLoops(*loopCount, loopType).SetId(LASTING_TWEEN_ID);
    }
}

// Meant for a running shake: it kills whatever tween the camera has, a pan included, and puts the
// camera back where the last shake began.
void CameraController::StopShakeAnimation() {
    Tween::KillTarget(node);
    node->SetPosition(cachedPosition);
}

// The orthographic size is half the view's height: a size of 10 and an aspect of 0.5 give 5 by 10.
Vec2 CameraController::HalfView() const {
    return Vec2(Screen::Aspect(), 1) * cam->OrthographicSize();
}

Vec2 CameraController::GetCameraBottomPosition() const {
    return node->Position() - Vec2(0, HalfView().y);
}

Vec2 CameraController::GetCameraTopPosition() const {
    return node->Position() + Vec2(0, HalfView().y);
}

Vec2 CameraController::GetCameraRightPosition() const {
    return node->Position() + Vec2(HalfView().x, 0);
}

Vec2 CameraController::GetCameraLeftPosition() const {
    return node->Position() - Vec2(HalfView().x, 0);
}

REGISTER_TYPE(CameraController);
