#pragma once

#include "engine/scene/component.h"
#include "game/economy/currency_change_source.h"
#include "game/economy/gifts/gift.h"

class CanvasGroup;
class GiftHeading;

/// How loose items are handed over.
struct LooseGiftOptions {
    bool forceIncrease = false;
    /// Whether input comes back on at the end.
    bool activateGameUIEventSystem = true;
    /// For a controller that has not been initialised; empty gives the usual one.
    std::string title;
    /// Runs at the tap.
    Action onClick;
    /// False when the items are granted already.
    bool collect = true;
    /// False when the counters are held back already, until the items land.
    bool muteIndicator = true;
};

/// How a screen's own picture of a gift is handed over.
struct TargetGiftOptions {
    /// Runs when the picture reaches its destination.
    Action callback;
    /// Its scale on the layer.
    float targetScale = 1;
    /// Its destination when it has no item.
    AnyNode targetPositionTransform;
    bool forceIncrease = false;
    bool activateGameUIEventSystem = true;
    /// Of the flight to the layer.
    float duration = 0.65f;
    /// Flies on without the layer and without a tap.
    bool autoCollect = false;
    /// Where it waits, in the world; by default in the middle.
    std::optional<Vec2> targetPosition;
    Action onClickedToClaim;
    /// These two are for `autoCollect`: a tap always grants and mutes.
    bool collect = true;
    bool muteIndicator = true;
};

/// Presents loose items under a title, and flies them to their counters at a tap.
class NonPackedGiftsUIController : public Component {
public:
    void Describe(Fields& fields) override;

    /// Prepares the texts of the next presentation.
    void Initialize(const std::string& title = "", const std::string& description = "",
                    bool showLevelRewardBadge = false);
    /// Ends when the items have landed. Avatars are neither shown nor granted.
    Task CollectGifts(std::shared_ptr<Gifts::Gift> gift, CurrencyChangeSource source, LooseGiftOptions options = {});
    /// Flies the items at once, without texts and without a tap.
    Task CollectMutedGifts(std::shared_ptr<Gifts::Gift> gift, CurrencyChangeSource source, bool forceIncrease,
                           bool collect, bool muteIndicator);
    /// Brings a picture to the middle, and from there to the counter of its item, which may be null.
    Task AnimateGiftTransform(Ref<Node> giftTransform, std::shared_ptr<Gifts::IGiftItem> item,
                              CurrencyChangeSource source, TargetGiftOptions options = {});
    /// Puts that picture back.
    void ResetTargetGiftImage();
    void PlayParticle();

private:
    struct Claim {
        CurrencyChangeSource source;
        bool forceIncrease = false;
        bool collect = true;
        bool muteIndicator = true;
    };

    void BeginPresentation(bool activateGameUIEventSystem, const std::string& title);
    Task ShowFields();
    void HideFields(float fadeSeconds);
    Task CreateCurrencyObjects(std::shared_ptr<Gifts::Gift> gift);
    Task ClaimAtNextTap(Claim claim, Action onClick);
    Task CollectGift(Claim claim);
    Task CollectTargetGift(Claim claim);
    Task TargetGiftCollectAnimation();

    Ref<Node> giftsParentTransform;
    Ref<GiftHeading> heading;
    Ref<CanvasGroup> bottomField;

    bool isInitialized = false;
    bool animateConfetti = false;
    /// The picture of the last target gift; empty while loose items are presented.
    Ref<Node> currentGiftTransform;
    std::shared_ptr<Gifts::IGiftItem> currentItem;
    Ref<Node> targetPositionTransform;
    Action onClaimAnimationComplete;
};
