#include "game/menu/widgets/notification_animation.h"

REGISTER_TYPE(NotificationAnimation);

namespace {

constexpr float PULSE_SCALE = 1.2f;
constexpr float SWELL_SECONDS = 0.2f;
constexpr int PULSES = 2;
constexpr float REST_SECONDS = 1;

} // namespace

void NotificationAnimation::StartAnimation() {
    StopAnimation();
    node->SetLocalScale(1);
    sequence = Tween::Sequence(this)
                   .AppendInterval(REST_SECONDS)
                   .Append(Tween::Scale(node, PULSE_SCALE, SWELL_SECONDS).SetLoops(2 * PULSES, LoopType::Yoyo))
                   .SetLoops(Tween::ENDLESS);
}
