#pragma once

#include "engine/animation/tween.h"
#include "game/economy/flight/attached_effect.h"
#include "game/economy/gifts/gift_items.h"

class Image;
class Text;

/// A layout that currency objects copy. The templates are listed in the prefab managers/currency_object_controller.
class CurrencyObjectTemplate : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Image> currencyIcon;
    Ref<Text> amountText;
    Ref<Image> cancelIcon;
    /// Where the shine and the trail go.
    Ref<Node> backgroundParticle;
    Ref<Node> tailParticle;
    /// Also for an amount of 1.
    bool showTextAlways = false;
    bool withOutline = true;
    bool useMiniIcon = false;
};

/// The pooled picture of a reward with its amount. `CurrencyObjectController` hands them out.
class CurrencyObject : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<CurrencyObjectTemplate> layout, int templateIndex, std::shared_ptr<Gifts::IGameItem> item,
                    bool autoDisable, float rectSize, bool playShineEffect);
    const std::shared_ptr<Gifts::IGameItem>& Item() const { return item; }
    void SetItem(std::shared_ptr<Gifts::IGameItem> value) { item = std::move(value); }
    int TemplateIndex() const { return templateIndex; }
    Ref<Text> AmountText() const { return amountText; }

    /// Flies to a counter and punches it. The object is deactivated once its trail has faded.
    Task MoveToTarget(Ref<Node> target, float moveDuration, Ease moveEase, Action callback = {});
    /// Bursts from one world position to another, and then hovers there.
    Task PlayFocusAnimation(Vec2 startPos, Vec2 targetPos);
    void PlayIdleAnimation();

    /// Counts up; only counts above 100 do.
    void AnimateAmountText(float delay);
    void AnimateAmountText(int initialAmount, int finalAmount, float delay);
    void UpdateAmountText();

    /// Crosses the reward out.
    void SetCancelSymbolState(bool isActive);
    /// Darkens it.
    void FadeColors(bool isActive, float duration);
    void SetAlpha(float alpha, float duration = 0, Ease ease = Ease::OutQuad);
    /// Off greys it.
    void SetInteractable(bool isActive);

    /// Gives the object back to its pool.
    void Disable(float delay = 0);

    /// Whether it goes back to its pool by itself when it is deactivated.
    bool autoDisable = false;

protected:
    void OnDisable() override;

private:
    void ApplyTemplate();
    void Land(const Ref<Node>& target);
    /// With them go the calls that are due: the end of a flight, and the return to the pool.
    void KillTweens();
    void ReturnToPool();

    std::shared_ptr<Gifts::IGameItem> item;
    int templateIndex = 0;
    Ref<Image> currencyIcon;
    Ref<Text> amountText;
    Ref<Image> cancelIcon;
    std::string defaultTextStyle;
    std::string disabledTextStyle;
    Ref<CurrencyObjectTemplate> layout;
    AttachedEffect tailParticle;
    AttachedEffect backgroundParticle;
};
