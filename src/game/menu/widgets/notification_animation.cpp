#include "game/menu/widgets/notification_animation.h"

REGISTER_TYPE(NotificationAnimation);

namespace {

constexpr float PULSE_SCALE = 1.2f;
constexpr float SWELL_SECONDS = 0.2f;
constexpr int PULSES = 2;
constexpr float FIRST_PULSE_DELAY_SECONDS = 1;

} // namespace

void NotificationAnimation::StartAnimation() {
    StopAnimation();
    node->SetLocalScale(1);
    // The badge waits a moment when it appears, and then pulses on without a pause.
    sequence = Tween::Sequence(this)
                   .Append(Tween::Scale(node, PULSE_SCALE, SWELL_SECONDS).SetLoops(2 * PULSES, LoopType::Yoyo))
                   .SetLoops(Tween::ENDLESS)
                   .SetDelay(FIRST_PULSE_DELAY_SECONDS);
}
