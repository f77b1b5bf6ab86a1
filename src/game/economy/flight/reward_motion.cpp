/*
 * Builds the tweens that move and scale reward pictures, and plays the sound, punch and haptic tap
 * of a landing.
 */
#include "game/economy/flight/reward_motion.h"

#include "engine/services/haptics.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/extensions/tweens.h"

namespace RewardMotion {

Tween FlyBowed(const AnyNode& picture, Vec2 destination, float seconds, float bow) {
    // The control point is the midpoint pushed sideways: from (0, 0) to (0, 4) with a bow of 2 it
    // is (2, 2).
    const Vec2 control = (picture->Position() + destination) / 2.0f + Vec2(bow, 0);
    return Tween::Path(picture, {control, destination}, seconds, PathType::CatmullRom);
}

Tween RiseAndShrink(const AnyNode& picture, float upValue, float seconds) {
    constexpr float OVERSHOOT = 2;
    // Only the movement is returned. The shrinking takes equally long, so awaiting the movement
    // covers both.
    Tween::Scale(picture, 0, seconds).SetEase(Ease::InBack, OVERSHOOT);
    return Tween::LocalMoveY(picture, upValue * CANVAS_UNITS_PER_WORLD_UNIT, seconds).SetRelative();
}

Tween PopIn(const AnyNode& picture, float seconds) {
    return Tween::Scale(picture, 1, seconds).From(Vec2(0)).SetEase(Ease::OutBack);
}

void Land(const Gifts::IGameItem* item, const AnyNode& counter) {
    // Without an item only the sound is left out; the punch and the haptic tap do not depend on
    // it.
    if (item) {
        const auto* consumable = item->As<Gifts::ConsumableItem>();
        const bool isGold = consumable && consumable->giftType == Gifts::ConsumableItemType::Gold;
        PlaySound(isGold ? SoundEffectType::AddCoinSingle : SoundEffectType::UnitMovedToListener);
    }
    if (counter) {
        Extensions::Punch(counter, true);
    }
    Service<Haptics>().Impact(HapticImpact::Light);
}

} // namespace RewardMotion
