#pragma once

#include "engine/animation/tween.h"
#include "game/economy/gifts/gift_items.h"

/// The movements that all pictures of rewards share.
namespace RewardMotion {

inline constexpr float VANISH_RISE = 0.75f;
inline constexpr float VANISH_SECONDS = 0.5f;

/// To a world position, on a curve that bows to the right by so many world units.
Tween FlyBowed(const AnyNode& picture, Vec2 destination, float seconds, float bow = 2);
/// `upValue` is in hundreds of local units.
Tween RiseAndShrink(const AnyNode& picture, float upValue = VANISH_RISE, float seconds = VANISH_SECONDS);
/// From nothing to full size.
Tween PopIn(const AnyNode& picture, float seconds = 0.5f);
/// The sound of the item, if there is one, and a punch of the counter.
void Land(const Gifts::IGameItem* item, const AnyNode& counter);

} // namespace RewardMotion
