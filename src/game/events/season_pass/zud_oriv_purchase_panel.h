#pragma once

#include "engine/core/named_enum.h"
#include "engine/core/signal.h"
#include "engine/scene/binding.h"
#include "game/event_face/season_pass.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/level_ui/styles/stylized_component.h"
#include "game/ui/panels/panel.h"

class Badge;
class Canvas;
class Text;
class ZudOrivAvatarRewardsField;

namespace UI {
class PartialGoldenShineEffectText;
}

namespace InAppProducts {
class ItemUI;
}

/// Sells the season pass's premium track: what it gives in all, and the product to buy. A bought pass is
/// congratulated; the callback of the caller runs once the congratulations have closed.
class ZudOrivPurchasePanel : public Panel, public IStylizedComponentInitializer {
public:
    void Describe(Fields& fields) override;
    const std::vector<Ref<StylizedComponent>>& StylizedComponents() const override { return stylizedComponents; }
    void SetStylizedComponents(std::vector<Ref<StylizedComponent>> components) override {
        stylizedComponents = std::move(components);
    }
    /// In the look of the pass's template.
    void InitializeStylizedComponents() override;

    using Panel::Initialize;
    /// In the sub flow, the panel shows over a dimmed screen that a tap closes. Opened over the store, it lies in front
    /// of the store and of the game's own screens.
    void Initialize(bool executeSubFlow, Action purchaseCallback, Action cancelCallback, ZudOrivPurchaseSource source);
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    int GetSortingOrder() const;
    /// Runs the buyer's callback once; the congratulations call it as they close.
    void RunPurchaseCallback();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPurchaseComplete(const std::string& id, bool isSucceeded);
    /// A pass that stops running can no longer be bought: the panel goes as if cancelled.
    void CheckEventState(InGameEvents::InGameEventState state);
    void OnCancel();
    void StopListening();
    void InitializeGiftAreas();

    void BringToFront();

    Ref<Canvas> canvas;
    Ref<InAppProducts::ItemUI> zudOrivItemUI;
    Ref<Node> extraMoveBadge;
    Ref<Badge> badge;
    /// The premium track's avatars.
    Ref<ZudOrivAvatarRewardsField> avatarsField;
    Ref<Text> headerText;
    /// The pass's name stands in it in gold.
    Ref<UI::PartialGoldenShineEffectText> descriptionText;
    Ref<Text> goldAmountText;
    Ref<Text> lifeTimerText;
    Ref<Text> positiveItemCountText;
    Ref<Text> positiveItemTimerText;
    std::vector<Ref<StylizedComponent>> stylizedComponents;
    Action purchaseCallback;
    Action cancelCallback;
    ZudOrivPurchaseSource zudOrivPurchaseSource = ZudOrivPurchaseSource::None;
    bool executeSubFlow = false;
    Subscription purchaseSubscription = Subscription::None;
};

/// A small offer of the pass inside other screens. It shows the pass's name, and hides itself once the pass is bought
/// or has stopped running.
class ZudOrivOfferPanel : public Component {
public:
    void Describe(Fields& fields) override;
    void SetActive(bool isActive);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPurchaseComplete(const std::string& id, bool isSucceeded);

    Ref<Text> headerText;
    /// The premium track's avatars.
    Ref<ZudOrivAvatarRewardsField> avatarsField;
    /// Raised when the widget hides itself, for the screen around it to close the gap.
    Binding onDisableEvent;
};

/// The pass's own offer, which the menu shows now and then: every premium gift still to be had, in cells, and the
/// product. After the pass has ended it is the last chance to buy what it held.
class ZudOrivDetailedOfferPanel : public InGameEvents::InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void InitializeGiftContainers();
    void OnPurchaseComplete(const std::string& id, bool isSucceeded);
    void StopListening();

    Ref<Text> headerText;
    Ref<UI::PartialGoldenShineEffectText> descriptionText;
    Ref<InAppProducts::ItemUI> zudOrivItemUI;
    Ref<ZudOrivAvatarRewardsField> avatarsField;
    Ref<Badge> badge;
    /// Shown only while the pass runs.
    std::vector<Ref<Node>> timeLimitedRewards;
    /// The first reward cell: its first child the icon, its second the amount.
    Ref<Node> giftContainer;
    std::vector<Ref<Node>> giftCells;
    Subscription purchaseSubscription = Subscription::None;
};
