/*
 * Declares the screens of a purchase chain: a menu button, a small panel, and a full-screen page
 * with a row of step tiles. The controller shows the button and hands out the two panels. The page
 * holds a ContentPanel, which holds the GiftContainers, and each container is given one step of
 * the chain through Initialize. Claims travel the other way, through the CollectGifts callback
 * that the container receives in the same call. Steps are shared pointers, so a tile and a running
 * animation can hold the same one.
 */
#pragma once

#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_templates.h"

class Badge;
class CanvasGroup;
class GiftArea;
class StylizedComponent;
class Text;

namespace InAppProducts {
class PayAndProceedItemUI;
}

namespace InGameEvents {

// The row is declared before the page but points back to it, so the page's name has to be known
// here first.
class PayAndProceed;
class PayAndProceedFullScreenPanel;

using PayAndProceedStep = PayAndProceedEvent::PayAndProceedGiftCollectionItem;
using CollectGifts = std::function<void(std::shared_ptr<PayAndProceedStep>, Ref<Node>)>;

/// Styles its components from the run's template.
void InitializeStylizedComponents(const std::vector<Ref<StylizedComponent>>& components);

/// The event's menu button, styled on its first showing.
class PayAndProceedEventButton : public InGameEventButton {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isActive) override;

private:
    // Starts false with each button object, so a button that is made anew is styled again.
    bool isInitialized = false;
    std::vector<Ref<StylizedComponent>> stylizedComponents;
};

/// The small panel after a purchase, and again once every step is done.
class PayAndProceedPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    // C++ takes default arguments from the static type of the caller, not from the override that
    // runs. Keep them equal to the base class's, or a call through a base reference behaves
    // differently.
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void SetPanelAsCompleted();

protected:
    void Awake() override;

private:
    std::vector<Ref<StylizedComponent>> stylizedComponents;
    bool isInitialized = false;
    Ref<Node> tickImage;
    Ref<Text> descriptionText;
};

/// One step's tile in the row.
class GiftContainer : public Component {
public:
    void Describe(Fields& fields) override;

    // The leading `::` is needed because the method hides the class of the same name in this
    // scope. Expect null, as a free step has no product.
    std::shared_ptr<::InAppProduct> InAppProduct() const;
    // `collectGifts` comes by reference, so a click handler that outlives this call must keep its
    // own copy.
    void Initialize(int stepIndex, std::shared_ptr<PayAndProceedStep> item, const CollectGifts& collectGifts,
                    Ref<Node> containersArea);
    void Reset();
    void SetState(bool active, float tweenDuration);
    void CheckGiftContainer();
    Tween Slide(Vec2 targetPosition, float duration);

    bool isActive = false;
    int StepIndex = 0;
    Action onActionButtonClick;

private:
    void SetGiftGraphics(const Ref<Node>& containersArea);
    void InitializePayAndProceedItemUI(const CollectGifts& collectGifts);
    void CheckBadgeState();
    void TryToCollectGifts(const CollectGifts& collectGifts);

    std::shared_ptr<PayAndProceedStep> collectionItem;
    Ref<GiftArea> giftArea;
    Ref<Badge> discountBadge;
    Ref<InAppProducts::PayAndProceedItemUI> payAndProceedItemUI;
};

/// The row of steps, from the current one on, joined by lines.
class ContentPanel : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<PayAndProceedFullScreenPanel> panel);
    void CheckLines(bool withAnimation);
    Task SlideGiftContainers();
    void CheckActiveGiftContainers();
    /// Whether the chain has a step for the container that enters at the end.
    bool IsNextGiftCollectionItemAvailable();
    // Hands out the row's own vector, not a copy: a caller that keeps the reference sees later
    // changes, and must not use it after the row is gone.
    const std::vector<Ref<GiftContainer>>& GiftContainers() const { return giftContainers; }

private:
    // A reference cannot report a missing event, so this may be called only while the event
    // exists.
    PayAndProceed& Chain() const;
    void InitializeGiftContainer(int index, std::shared_ptr<PayAndProceedStep> item);
    bool RefreshGiftContainer(Ref<GiftContainer> giftContainer, Vec2 targetPosition);
    bool TryToSetNextGiftContainer(const Ref<GiftContainer>& giftContainer);

    // The way back to the page, handed in through Initialize; the page in turn holds the row in
    // `contentPanel`.
    Ref<PayAndProceedFullScreenPanel> fullScreenPanel;
    Ref<Node> containerLayout;
    std::vector<Ref<GiftContainer>> giftContainers;
    std::vector<Ref<CanvasGroup>> lines;
};

/// The chain's page, on which steps are claimed and bought.
class PayAndProceedFullScreenPanel : public InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    // Empty, so a reset that reaches this override leaves `contentPanel` and `giftClaimed` as they
    // are.
    void ResetPanel() override {}
    void SetState(bool active) override;
    void CheckActiveGiftContainers();
    void TryToSaveEventDataToCloud(bool force);
    /// The first container shows the current step.
    Ref<GiftContainer> FirstGiftContainer() const;

    // Empty until assigned, and calling an empty std::function throws, so it has to be set before
    // a step can be collected through it.
    CollectGifts OnGiftCollect;

protected:
    void Awake() override;

private:
    PayAndProceed& Chain() const;
    // Both arguments come by value, so the task can hold the step and the node for as long as it
    // runs. They match the arguments of CollectGifts.
    Task GiftAnimation(std::shared_ptr<PayAndProceedStep> collectionItem, Ref<Node> giftContainerTransform);

    Ref<ContentPanel> contentPanel;
    std::vector<Ref<StylizedComponent>> stylizedComponents;
    bool giftClaimed = false;
};

/// The template's header over the page.
class HeaderText : public Component {
protected:
    void Describe(Fields& fields) override;
    void Start() override;

private:
    Ref<Text> headerText;
};

class PayAndProceedUIController : public InGameEventUIController {
public:
    /// Both are made on first use.
    Ref<PayAndProceedPanel> PayAndProceedPanel();
    Ref<PayAndProceedFullScreenPanel> PayAndProceedFullScreenPanel();
    // The button is tested first, so the answer is false, not a null access, while there is none.
    bool IsEventButtonShown() const { return eventButton && eventButton->node->IsActiveSelf(); }

    void SetEventButtonState(bool isActive) override;
    void InitializeEventButton() override;
    void ShowPanel() override;
    void ShowFullScreenPanel() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PayAndProceed& Chain() const;

    // The getters above hide the panel classes' names, hence the namespace in both types. Calling
    // a getter makes its panel, so code that only asks whether one exists should test the field.
    Ref<InGameEvents::PayAndProceedPanel> confirmationPanel;
    Ref<InGameEvents::PayAndProceedFullScreenPanel> chainPanel;
};

} // namespace InGameEvents
