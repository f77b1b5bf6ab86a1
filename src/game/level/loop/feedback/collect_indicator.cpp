/*
 * Shows a count with an icon that fades in, rises, fades out and then returns to the object pool.
 * Playing fills in the text and sprite, lays them out from a template and starts the tweens, first
 * killing those left on the same targets by an earlier use.
 */
#include "game/level/loop/feedback/collect_indicator.h"

#include "engine/animation/tween.h"
#include "engine/core/fields.h"
#include "engine/text/text.h"
#include "game/level/loop/pools/object_pool_controller.h"

namespace {

constexpr float RISE = 2;
constexpr float LIFE_SECONDS = 1;
constexpr float FADE_IN_SECONDS = 0.15f;
constexpr float FADE_OUT_SECONDS = 0.25f;

void FadeInAndOut(const Ref<Renderer>& renderer) {
    Tween::KillTarget(renderer);
    Tween::Fade(renderer, 1, FADE_IN_SECONDS).From(0.0f);
    // The fade-out starts at 0.75 seconds and so ends at 1 second, together with the rise that
    // returns the object.
    Tween::Fade(renderer, 0, FADE_OUT_SECONDS).SetDelay(LIFE_SECONDS - FADE_OUT_SECONDS);
}

} // namespace

void CollectIndicator::CollectIndicatorTemplate::Describe(Fields& fields) {
    fields("textPosition", textPosition);
    fields.Required("textStyle", textStyle);
    fields("iconPosition", iconPosition);
}

void CollectIndicator::Describe(Fields& fields) {
    fields.Required("countText", countText);
    fields.Required("spriteRenderer", spriteRenderer);
    fields.Required("templates", templates);
    fields("iconSize", iconSize);
}

void CollectIndicator::PlayAnimation(const Sprite& icon, int score, int style) {
    // A negative score shows as +0.
    countText->SetText(fmt::format("+{}", std::max(score, 0)));
    spriteRenderer->SetSprite(icon);
    if (icon) {
        const Vec2 size = icon.WorldSize();
        // Dividing by the longer side keeps the proportions: at size 0.9, a 3 by 1.5 sprite is
        // scaled by 0.3 to 0.9 by 0.45.
        spriteRenderer->node->SetLocalScale(iconSize / std::max(size.x, size.y));
    }
    SetTemplateStyle(style);
    FadeInAndOut(countText);
    FadeInAndOut(spriteRenderer);
    Tween::KillTarget(node);
    Tween::MoveY(node, node->Position().y + RISE, LIFE_SECONDS).OnComplete([this] {
        ObjectPoolController::Instance()->ResetObject(node);
    });
}

void CollectIndicator::SetTemplateStyle(int style) {
    // With 3 templates, styles 1 and 2 pick their own, while 3 or -1 falls back to 0. At least one
    // template must exist, as at throws on an empty list.
    const CollectIndicatorTemplate& look = templates.at(style > 0 && style < std::ssize(templates) ? style : 0);
    countText->node->SetLocalPosition(look.textPosition);
    countText->SetStyle(look.textStyle);
    spriteRenderer->node->SetLocalPosition(look.iconPosition);
}

REGISTER_TYPE(CollectIndicator);
