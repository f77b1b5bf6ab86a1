/*
 * Swaps an icon's sprite over and over, hiding each swap behind a fade and a slight shrink.
 * Whoever starts Run holds the token that ends it, and calls Reset to undo a swap that was cut
 * short.
 */
#include "game/services/ads/gift_icon_cycle.h"

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"

namespace {

constexpr int REST_MILLISECONDS = 750;
constexpr float SWAP_SECONDS = 0.25f;
constexpr float SHRUNK_SCALE = 0.75f;

} // namespace

void GiftIconCycle::Reset(const Ref<Image>& icon) {
    // Tweens still running would overwrite the scale and alpha set below.
    Tween::KillTarget(icon->node);
    Tween::KillTarget(icon);
    icon->node->SetLocalScale(1);
    icon->SetAlpha(1);
}

Task GiftIconCycle::Run(Ref<Image> icon, std::function<Sprite()> nextIcon, CancellationToken cancellation) {
    icon->SetSprite(nextIcon());
    while (true) {
        co_await Delay(REST_MILLISECONDS, cancellation);
        Tween::Scale(icon, SHRUNK_SCALE, SWAP_SECONDS);
        co_await Tween::Fade(icon, 0, SWAP_SECONDS).Await(cancellation);
        // Stops a cycle cancelled during the fade before it can replace the sprite.
        cancellation.ThrowIfCancelled();
        icon->SetSprite(nextIcon());
        Tween::Scale(icon, 1, SWAP_SECONDS).SetEase(Ease::OutBack);
        co_await Tween::Fade(icon, 1, SWAP_SECONDS).Await(cancellation);
    }
}

// The list must not be empty, because the fallback reads its first element.
Sprite GiftIconCycle::Pick(const std::vector<Sprite>& icons, const std::vector<Sprite>& avoided) {
    std::vector<Sprite> others = icons;
    std::erase_if(others, [&](const Sprite& icon) { return std::ranges::count(avoided, icon) > 0; });
    return others.empty() ? icons.at(0) : others[Random::Range(0, static_cast<int>(others.size()))];
}
