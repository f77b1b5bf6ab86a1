/*
 * Spins a placeholder while a sprite loads, then swaps the sprite in, with Rest ending any earlier
 * motion before each stage.
 */
#include "game/startup/assets/addressable_image.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(AddressableImage);

namespace {

constexpr float SPIN_DEGREES_PER_SECOND = -100;

}

void AddressableImage::Describe(Fields& fields) {
    Image::Describe(fields);
    fields.Required("loadingImage", loadingImage);
}

Task AddressableImage::SetSprite(TaskOf<std::shared_ptr<Sprite>> spriteLoadTask, float defaultAngle) {
    Rest(defaultAngle);
    SetSprite(loadingImage);
    TweenFunctions::PlayLoadingAnimation(node, SPIN_DEGREES_PER_SECOND);
    // The component may be destroyed during the wait, so IsAlive is checked before the node is
    // touched.
    if (const std::shared_ptr<Sprite> loaded = co_await spriteLoadTask; loaded && IsAlive()) {
        Rest(defaultAngle);
        SetSprite(*loaded);
    }
}

void AddressableImage::Rest(float angle) {
    // A spin still running would turn the node away from the angle set next.
    Tween::KillTarget(node);
    node->SetLocalRotation(angle);
}
