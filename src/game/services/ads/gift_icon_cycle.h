#pragma once

#include "engine/core/task.h"
#include "engine/render/sprite.h"

class Image;

/// How an ad's button shows what there is to win: its icon keeps changing.
namespace GiftIconCycle {

/// Ends a change that is under way, and leaves the icon whole.
void Reset(const Ref<Image>& icon);
/// Shows a first icon at once, and goes on until it is cancelled.
Task Run(Ref<Image> icon, std::function<Sprite()> nextIcon, CancellationToken cancellation);
/// One of the icons at random, other than those to avoid; the first when there is no other.
Sprite Pick(const std::vector<Sprite>& icons, const std::vector<Sprite>& avoided);

} // namespace GiftIconCycle
