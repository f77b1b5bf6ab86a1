/*
 * Sends up to four sprites out from one point, fading as they fly, then gives the whole object
 * back to the pool. Every call sets all four afresh, so nothing of an earlier flight carries over.
 */
#include "game/level/pieces/boosters/rocket_pop_animation.h"

#include "engine/animation/tween.h"
#include "game/level/loop/pools/object_pool_controller.h"

namespace {

constexpr float LINGER_SECONDS = 1;

} // namespace

REGISTER_TYPE(RocketPopAnimation);

void RocketPopAnimation::Describe(Fields& fields) {
    fields.Required("leftRocket", leftRocket);
    fields.Required("rightRocket", rightRocket);
    fields.Required("upRocket", upRocket);
    fields.Required("downRocket", downRocket);
}

Routine RocketPopAnimation::PlayPopAnimation(BoosterType type, Vec2 start, float distance, float duration) {
    const auto launch = [=](const Ref<SpriteRenderer>& rocket, Vec2 direction, bool isUsed) {
        // Stops tweens left from an earlier flight, on the renderer and on its node, before they
        // can work against the new ones.
        Tween::KillTarget(rocket);
        Tween::KillTarget(rocket->node);
        rocket->node->SetActive(false);
        rocket->node->SetPosition(start);
        rocket->node->SetActive(isUsed);
        if (isUsed) {
            // Starts from full opacity because the last flight ended at 0. With InQuint the sprite
            // stays bright for long: at 80% of the time its opacity is still about 0.67, since 0.8
            // to the fifth is 0.33.
            Tween::Fade(rocket, 0, duration).From(1.0f).SetEase(Ease::InQuint);
            Tween::Move(rocket, start + direction * distance, duration).SetEase(Ease::Linear);
        }
    };
    // A cross rocket passes all four tests, a horizontal or vertical one only the two of its own
    // axis.
    launch(leftRocket, {-1, 0}, type != BoosterType::VerticalRocket);
    launch(rightRocket, {1, 0}, type != BoosterType::VerticalRocket);
    launch(upRocket, {0, 1}, type != BoosterType::HorizontalRocket);
    launch(downRocket, {0, -1}, type != BoosterType::HorizontalRocket);

    co_await DelaySeconds(duration + LINGER_SECONDS);
    // Has to come last: once back in the pool, the object may be handed out again.
    ObjectPoolController::Instance()->ResetObject(this);
}
