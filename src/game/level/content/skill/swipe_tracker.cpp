/*
 * Times a press on a piece and logs it as a swipe when it was brief and ended far enough from
 * where it began. A touch signal opens the press, Update adds frame time while the touch is held,
 * and the first update without it closes and judges the press. SetActive subscribes to the signals
 * only for the early levels and is called again after each finished level.
 */
#include "game/level/content/skill/swipe_tracker.h"

#include "engine/core/frame_loop.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/pieces/unit.h"
#include "game/services/analytics/event_logger.h"

REGISTER_TYPE(Gameplay::SwipeTracker);

namespace Gameplay {

namespace {

constexpr float MIN_DURATION_TO_DETECT_SWIPE = 0.1f;
constexpr float MAX_DURATION_TO_DETECT_SWIPE = 0.6f;
constexpr int MAX_LEVEL_INDEX_TO_BE_ACTIVATED = 4;

Vec2 PointerPosition() {
    return Camera::ScreenToWorld(Input::Position());
}

} // namespace

void SwipeTracker::SetActive(int levelIndex) {
    // Unsubscribing first keeps a repeated call from subscribing twice. The press is dropped so
    // that it is not judged under the new setting.
    LevelSignals::OnAnyUnitTouched.Unsubscribe(this);
    LevelSignals::OnLevelFinished.Unsubscribe(this);
    press.reset();
    SetEnabled(levelIndex <= MAX_LEVEL_INDEX_TO_BE_ACTIVATED);
    if (IsEnabled()) {
        LevelSignals::OnAnyUnitTouched.Subscribe(this, &SwipeTracker::OnAnyUnitTouched);
        LevelSignals::OnLevelFinished.Subscribe(this, &SwipeTracker::OnLevelFinished);
    }
}

void SwipeTracker::OnLevelFinished(bool) {
    SetActive(UserDataController::Instance()->lastSubmittedLevel);
}

void SwipeTracker::OnAnyUnitTouched(Ref<Unit> unit) {
    // A press that met no piece, such as one on a part of the field that takes no taps, is no swipe.
    if (unit && (unit->unitType == UnitType::Bubble || unit->unitType == UnitType::Booster)) {
        press = Press{unit, PointerPosition()};
    }
}

void SwipeTracker::Update() {
    if (press && Input::TouchHeld()) {
        press->seconds += Time::Delta();
    } else if (press) {
        QZDebugger::LogStyled({.color = QZDebugger::MAGENTA}, "~~~ Swipe Duration:", press->seconds);
        // The exchange empties the press before the check, so one release is judged once.
        CheckIfSwipeValid(*std::exchange(press, std::nullopt));
    }
}

void SwipeTracker::CheckIfSwipeValid(const Press& released) const {
    const bool isBrisk =
        released.seconds >= MIN_DURATION_TO_DETECT_SWIPE && released.seconds <= MAX_DURATION_TO_DETECT_SWIPE;
    // Only the two end points count: a drag out and back to the start measures 0. With a
    // horizontal extent of 0.5, a press of 0.3 seconds that ends 0.8 away is logged; held for 0.7
    // seconds, it is not.
    const float distance = Distance(released.position, PointerPosition());
    if (isBrisk && released.unit && distance > released.unit->GetColliderExtents().x) {
        EventLogger::LogSwipeDetected(released.unit->unitType, released.seconds, distance);
    }
}

} // namespace Gameplay
