/*
 * Runs the life of a pooled reward picture, from dressing it after a template to returning it to
 * its pool. `Initialize` must come first, as the other steps rely on its item and layout. A flight
 * shrinks the picture, lands it on the target, waits for the trail to fade and then deactivates
 * the node; with `autoDisable` set, that deactivation schedules the return to the pool. Tweens and
 * delayed calls are bound to the node, the icon, the text or the object itself, so that each group
 * can be stopped separately.
 */
#include "game/economy/flight/currency_object.h"

#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/flight/reward_motion.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/pools/pool_object.h"
#include "game/ui/tweens/tween_ex.h"

REGISTER_TYPE(CurrencyObjectTemplate);
REGISTER_TYPE(CurrencyObject);

namespace {

constexpr Vec2 TAIL_SCALE{44};
constexpr float LANDING_SCALE = 0.45f;
constexpr float POOL_DELAY = 0.1f;

constexpr float BURST_SCALE = 1.75f;
constexpr float BURST_SCALE_SECONDS = 0.35f;
constexpr float BURST_FADE_SECONDS = 0.15f;
constexpr float BURST_MOVE_SECONDS = 0.45f;
constexpr float HOVER_DEPTH = 0.5f;
constexpr float HOVER_SECONDS = 1;

constexpr int LARGEST_STILL_AMOUNT = 100;
constexpr float COUNT_UP_SECONDS = 1;
constexpr float CROSS_SECONDS = 0.5f;
constexpr Color DARKENED{0.7f, 0.7f, 0.7f};

void CopyLayout(const Component& from, const Component& to) {
    to.node->SetAnchors(from.node->AnchorMin(), from.node->AnchorMax());
    to.node->SetSizeDelta(from.node->SizeDelta());
    to.node->SetAnchoredPosition(from.node->AnchoredPosition());
    to.node->SetLocalScale(from.node->LocalScale());
}

} // namespace

void CurrencyObjectTemplate::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("currencyIcon", currencyIcon);
    fields.Required("amountText", amountText);
    fields.Required("cancelIcon", cancelIcon);
    fields.Required("backgroundParticle", backgroundParticle);
    fields.Required("tailParticle", tailParticle);
    fields("showTextAlways", showTextAlways);
    fields("withOutline", withOutline);
    fields("useMiniIcon", useMiniIcon);
}

void CurrencyObject::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("currencyIcon", currencyIcon);
    fields.Required("amountText", amountText);
    fields.Required("cancelIcon", cancelIcon);
    fields.Required("defaultTextStyle", defaultTextStyle);
    fields.Required("disabledTextStyle", disabledTextStyle);
}

void CurrencyObject::Initialize(Ref<CurrencyObjectTemplate> newLayout, int newTemplateIndex,
                                std::shared_ptr<Gifts::IGameItem> newItem, bool newAutoDisable, float rectSize,
                                bool playShineEffect) {
    // A return to the pool may still be due from the last use, and would take the object away from
    // its new user.
    KillTweens();
    layout = std::move(newLayout);
    templateIndex = newTemplateIndex;
    item = std::move(newItem);
    autoDisable = newAutoDisable;

    // A layout group may have anchored it in its last use.
    node->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    node->SetSize(Vec2(rectSize));
    ApplyTemplate();
    SetInteractable(true);
    SetAlpha(1);
    cancelIcon->node->SetActive(false);
    if (playShineEffect) {
        backgroundParticle = {ObjectType::CurrencyObjectBackgroundParticle, node,
                              layout->backgroundParticle->AnchoredPosition(), layout->backgroundParticle->LocalScale()};
    }
}

void CurrencyObject::ApplyTemplate() {
    CopyLayout(*layout->currencyIcon, *currencyIcon);
    CopyLayout(*layout->amountText, *amountText);
    CopyLayout(*layout->cancelIcon, *cancelIcon);

    const Sprite icon = item->GetIconSprite(layout->useMiniIcon, layout->withOutline);
    currencyIcon->SetSprite(icon);
    // Without a sprite the image is switched off instead of being drawn empty.
    currencyIcon->SetEnabled(bool(icon));
    amountText->SetFontSize(layout->amountText->FontSize());
    // An amount of 1 leaves the text blank unless the template asks for it, while 2 is shown.
    amountText->SetText(item->Amount() > 1 || layout->showTextAlways ? item->AmountString() : "");
}

Task CurrencyObject::MoveToTarget(Ref<Node> target, float moveDuration, Ease moveEase, Action callback) {
    // Ends the endless hover, which would otherwise pull at the node during the flight.
    Tween::KillTarget(node);
    tailParticle = {ObjectType::CurrencyObjectTailParticle, node, layout->tailParticle->AnchoredPosition(), TAIL_SCALE};
    // Shrinks in the second half only: a flight of 0.8 s keeps its size for 0.4 s, then goes down
    // to 0.45 over the other 0.4 s.
    Tween::Scale(node, LANDING_SCALE, moveDuration / 2).SetEase(Ease::Linear).SetDelay(moveDuration / 2);
    // The target's position is read once, at the start, so a counter that moves meanwhile is not
    // followed.
    co_await RewardMotion::FlyBowed(node, target->Position(), moveDuration).SetEase(moveEase);

    if (IsAlive()) {
        Land(target);
    }
    // Outside the check above, so the callback runs even if the object has gone during the flight.
    if (callback) {
        callback();
    }
}

void CurrencyObject::Land(const Ref<Node>& target) {
    Tween::KillTarget(node);
    // Hidden by scale, not deactivated, because the node has to stay active until the trail has
    // faded.
    node->SetLocalScale(0);
    // The exchange empties the member first, so a later return to the pool finds nothing to give
    // back twice.
    std::exchange(backgroundParticle, {}).GiveBack();
    const auto endFlight = [this] {
        std::exchange(tailParticle, {}).GiveBack();
        node->SetActive(false);
    };
    // Bound to the object and not to the node, so stopping the node's tweens leaves it due. If
    // trail particles live up to 0.6 s, the node is deactivated after 0.6 s; without an attached
    // trail the delay is 0.
    Tween::DelayedCall(this, tailParticle.Stop(), endFlight).SetTarget(this).Unscaled();
    RewardMotion::Land(item.get(), target);
}

Task CurrencyObject::PlayFocusAnimation(Vec2 startPos, Vec2 targetPos) {
    KillTweens();
    node->SetActive(true);
    node->SetPosition(startPos);
    // Growing and settling take 0.35 s each, 0.7 s together, while the awaited move takes 0.45 s.
    // The task therefore ends while the picture is still shrinking to its normal size.
    Tween::Scale(node, BURST_SCALE, BURST_SCALE_SECONDS).From(Vec2(0)).SetEase(Ease::OutBack).OnComplete([this] {
        Tween::Scale(node, 1, BURST_SCALE_SECONDS);
    });
    SetAlpha(0);
    SetAlpha(1, BURST_FADE_SECONDS);
    co_await Tween::Move(node, targetPos, BURST_MOVE_SECONDS).SetEase(Ease::OutBack).OnComplete([this] {
        PlayIdleAnimation();
    });
}

void CurrencyObject::PlayIdleAnimation() {
    // Relative to where the node is now: from a height of 3 it sinks to 2.5 in one second, rises
    // again in the next, and repeats until the node's tweens are killed.
    Tween::MoveY(node, -HOVER_DEPTH, HOVER_SECONDS)
        .SetRelative()
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::ENDLESS, LoopType::Yoyo);
}

void CurrencyObject::AnimateAmountText(float delay) {
    AnimateAmountText(0, item->Amount(), delay);
}

void CurrencyObject::AnimateAmountText(int initialAmount, int finalAmount, float delay) {
    const auto* consumable = item->As<Gifts::ConsumableItem>();
    // Leaves the text as it is for these items. The limit is tested against the item's own amount,
    // not `finalAmount`, so an item of 100 stays still and one of 101 counts.
    if (!consumable || consumable->IsTimeBased() || consumable->Amount() <= LARGEST_STILL_AMOUNT) {
        return;
    }
    const std::string prefix = consumable->giftType == Gifts::ConsumableItemType::Gold ? "" : "x";
    // Blank during the delay, so the full amount does not show before the counting starts.
    amountText->SetText("");
    TweenEx::DOTextInt(amountText, initialAmount, finalAmount, prefix, COUNT_UP_SECONDS)
        .SetTarget(amountText)
        .SetDelay(delay);
}

void CurrencyObject::UpdateAmountText() {
    amountText->SetText(item->AmountString());
}

void CurrencyObject::SetCancelSymbolState(bool isActive) {
    // Stops a cross that is still popping in before it is hidden or started afresh.
    Tween::KillTarget(cancelIcon->node);
    cancelIcon->node->SetActive(isActive);
    if (isActive) {
        RewardMotion::PopIn(cancelIcon, CROSS_SECONDS);
    }
}

void CurrencyObject::FadeColors(bool isActive, float duration) {
    const Color color = isActive ? DARKENED : Color();
    Tween::Tint(currencyIcon, color, duration);
    Tween::Tint(amountText, color, duration);
}

void CurrencyObject::SetAlpha(float alpha, float duration, Ease ease) {
    for (const Ref<Renderer>& part : {Ref<Renderer>(currencyIcon), Ref<Renderer>(amountText)}) {
        if (duration > 0) {
            Tween::Fade(part, alpha, duration).SetEase(ease);
        } else {
            part->SetAlpha(alpha);
        }
    }
}

void CurrencyObject::SetInteractable(bool isActive) {
    const Material material = isActive ? Material::Normal : Material::Grey;
    // Resets the tint in both states, which also undoes a darkening of the icon by `FadeColors`.
    currencyIcon->SetColor(Color());
    currencyIcon->SetMaterial(material);
    cancelIcon->SetMaterial(material);
    amountText->SetStyle(isActive ? defaultTextStyle : disabledTextStyle);
}

void CurrencyObject::OnDisable() {
    if (autoDisable) {
        // The return comes 0.1 s after the deactivation, and an `Initialize` in between cancels
        // it.
        Disable(POOL_DELAY);
    }
}

void CurrencyObject::Disable(float delay) {
    if (const auto& controller = CurrencyObjectController::Instance()) {
        controller->RemoveFromCurrencyObjectsLists(this);
    }
    if (delay > 0) {
        Tween::DelayedCall(this, delay, [this] { ReturnToPool(); }).SetTarget(this).Unscaled();
    } else {
        ReturnToPool();
    }
}

void CurrencyObject::ReturnToPool() {
    // Cleared before the reset, so that a deactivation by the pool does not schedule a second
    // return through `OnDisable`.
    autoDisable = false;
    KillTweens();
    std::exchange(tailParticle, {}).GiveBack();
    std::exchange(backgroundParticle, {}).GiveBack();
    // A reset of the pools may have been quicker.
    if (const auto marker = node->Get<PoolObject>(); marker && !marker->IsFree()) {
        ObjectPoolController::Instance()->ResetObject(node);
    }
}

// Movement and scale are bound to the node, fades and tints to the icon and text, counting to the
// text, and delayed calls to the object, so all four are needed to bring it to rest.
void CurrencyObject::KillTweens() {
    Tween::KillTarget(node);
    Tween::KillTarget(currencyIcon);
    Tween::KillTarget(amountText);
    Tween::KillTarget(this);
}
