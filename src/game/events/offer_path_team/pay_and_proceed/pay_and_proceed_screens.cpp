/*
 * Shows the chain in the menu: an event button, a page with a row of gift containers, and a
 * confirmation panel for purchases and for the end. A tap reaches
 * GiftContainer::TryToCollectGifts, which warns, starts a purchase or hands the step to the page's
 * OnGiftCollect. The page then grants the items, moves the step index and lets the row slide,
 * reusing its first container as its last. Progress lives in the event and not in the screens, so
 * the index must move before the row does.
 */
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_screens.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/platform/device.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/flight/rising_items.h"
#include "game/economy/game_economy.h"
#include "game/economy/presentation/gift_area.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_item_ui.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/styles/stylized_component.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_currency_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/tiles/badge.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::PayAndProceedEventButton);
REGISTER_TYPE(InGameEvents::PayAndProceedPanel);
REGISTER_TYPE(InGameEvents::GiftContainer);
REGISTER_TYPE(InGameEvents::ContentPanel);
REGISTER_TYPE(InGameEvents::PayAndProceedFullScreenPanel);
REGISTER_TYPE(InGameEvents::HeaderText);
REGISTER_TYPE(InGameEvents::PayAndProceedUIController);

namespace InGameEvents {

namespace {

constexpr float LINE_FADE_SECONDS = 0.25f;
constexpr float SLIDE_SECONDS = 0.25f;
constexpr float SHRINK_SECONDS = 0.25f;
constexpr float GROW_SECONDS = 0.5f;
constexpr int PAID_CLAIM_DELAY_MILLISECONDS = 300;
constexpr int COMPLETED_DELAY_MILLISECONDS = 500;
constexpr int CLAIMED_ITEM_TEMPLATE = 6;
constexpr float ITEM_INTERVAL_SECONDS = 0.1f;
constexpr float ITEM_RISE = 1.5f;
constexpr float ITEM_FADE_SECONDS = 0.5f;
constexpr int BADGE_MULTIPLIER_SIZE = 35;

// Returns a reference without a check, so the event must be registered before any of these screens
// is used.
PayAndProceed& TheChain() {
    return *InGameEventSystem::Instance()->GetInGameEvent<PayAndProceed>();
}

} // namespace

void InitializeStylizedComponents(const std::vector<Ref<StylizedComponent>>& components) {
    for (const Ref<StylizedComponent>& component : components) {
        // Empty slots in the list are skipped. A component may be handed a null asset when no
        // template is loaded.
        if (component) {
            component->Initialize(TheChain().GetAsset(*component));
        }
    }
}

void PayAndProceedEventButton::Describe(Fields& fields) {
    InGameEventButton::Describe(fields);
    fields("stylizedComponents", stylizedComponents);
}

void PayAndProceedEventButton::SetState(bool isActive) {
    InGameEventButton::SetState(isActive);
    // The look is applied once, on the first activation. The controller lets the button become
    // active only when the template is ready, so the assets exist by then.
    if (isActive && !isInitialized) {
        InitializeStylizedComponents(stylizedComponents);
        isInitialized = true;
    }
}

void PayAndProceedPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields("stylizedComponents", stylizedComponents);
    fields.Required("tickImage", tickImage);
    fields.Required("descriptionText", descriptionText);
}

void PayAndProceedPanel::Awake() {
    FindEvent<PayAndProceed>();
}

Task PayAndProceedPanel::Open(Action callback) {
    // Clears the flag that IsReadyToShow looks at, so an active event is not offered again by
    // itself after this panel was opened.
    TheChain().SetIsReadyToActivation(false);
    co_await InGameEventPanel::Open(std::move(callback));
    if (const auto& menu = GameManager::Instance()->menuController) {
        // Stays in force while the panel is open; Close takes it back.
        menu->menuUIController->OverrideMaskCanvas(true);
    }
    if (!isInitialized) {
        InitializeStylizedComponents(stylizedComponents);
        isInitialized = true;
    }
}

// Closing has a consequence: a completed chain is disabled here, and otherwise the first container
// is clicked on the player's behalf. The callback runs and the command ends before either, so the
// panel is already out of the way.
void PayAndProceedPanel::Close(Action callback, bool ignoreCommand) {
    if (const auto& menu = GameManager::Instance()->menuController) {
        menu->menuUIController->OverrideMaskCanvas(false);
    }
    if (callback) {
        callback();
    }
    Root()->SetActive(false);
    EndCommand(ignoreCommand);
    PayAndProceed& chain = TheChain();
    if (chain.IsCompleted()) {
        chain.DisableEvent(true);
        return;
    }
    // Closing the confirmation claims the step that was bought.
    const auto controller = chain.PayAndProceedUIController();
    const auto page =
        controller && controller->IsFullScreenPanelExist() ? controller->PayAndProceedFullScreenPanel() : nullptr;
    // This is the same action as a tap on the tile. The purchase is recorded by now, so it goes on
    // to the claim instead of buying again.
    if (const auto first = page ? page->FirstGiftContainer() : nullptr; first && first->onActionButtonClick) {
        first->onActionButtonClick();
    }
}

// Turns the purchase confirmation into the closing message, for when the last step has been
// claimed.
void PayAndProceedPanel::SetPanelAsCompleted() {
    tickImage->SetActive(false);
    descriptionText->SetText(Phrases::Get("InGameEvents/PayAndProceed/CompletedAllStages"));
}

void GiftContainer::Describe(Fields& fields) {
    fields.Required("giftArea", giftArea);
    fields.Required("discountBadge", discountBadge);
    fields.Required("payAndProceedItemUI", payAndProceedItemUI);
}

// Null both for a free step and for a paid one that the shop does not offer; callers that must
// tell them apart ask IsPaid() as well.
std::shared_ptr<::InAppProduct> GiftContainer::InAppProduct() const {
    return collectionItem && collectionItem->IsPaid() ? collectionItem->InAppProduct() : nullptr;
}

// Runs again whenever the container is reused for a later step, so the old gift is cleared first.
// The index and the step are set before the rest, which reads them.
void GiftContainer::Initialize(int stepIndex, std::shared_ptr<PayAndProceedStep> item, const CollectGifts& collectGifts,
                               Ref<Node> containersArea) {
    Reset();
    StepIndex = stepIndex;
    collectionItem = std::move(item);
    SetGiftGraphics(containersArea);
    InitializePayAndProceedItemUI(collectGifts);
    CheckBadgeState();
}

void GiftContainer::Reset() {
    giftArea->Reset();
}

void GiftContainer::SetGiftGraphics(const Ref<Node>& containersArea) {
    const std::shared_ptr<Gifts::Gift> gift = collectionItem;
    const Ref<Node> area = giftArea->node;
    // The gift is captured by value, so the details panel shows the gift this area was set up
    // with.
    giftArea->Initialize(gift, [gift, area, containersArea] {
        GameManager::Instance()->gameUIController->ShowGiftDetailsPanel(
            area, gift, GameUIController::Position::AutoVertical, containersArea);
    });
}

void GiftContainer::InitializePayAndProceedItemUI(const CollectGifts& collectGifts) {
    onActionButtonClick = [this, collectGifts] { TryToCollectGifts(collectGifts); };
    // The index has to be known before TryToInitialize, which draws the lock by comparing it with
    // the current step.
    payAndProceedItemUI->SetStep(StepIndex, onActionButtonClick);
    // A paid step that the shop does not sell waits for a price that never comes: it is never shown as free.
    const auto product = InAppProduct();
    // A product on sale is passed as it is, a free step passes null, and an unavailable paid step
    // passes its own stored product so that the tile does not take it for free.
    payAndProceedItemUI->TryToInitialize(product || !collectionItem->IsPaid() ? product : collectionItem->inAppProduct);
}

void GiftContainer::CheckBadgeState() {
    const auto product = InAppProduct();
    // Free steps and steps without an available product have no price to compare with, so they
    // carry no badge.
    if (!product) {
        discountBadge->node->SetActive(false);
        return;
    }
    discountBadge->SetState(true, *product, std::nullopt, "");
    // The multiplier is a fixed 3 put in place of the asterisk in the phrase; it is not worked out
    // from the product.
    discountBadge->SetBadgeText(
        Extensions::SetRichTextSize(Strings::Replace(Phrases::Get("SpecialOffer/xMultiplier"), "*", "3"),
                                    BADGE_MULTIPLIER_SIZE) +
        "\n" + Phrases::Get("SpecialOffer/Value"));
}

void GiftContainer::SetState(bool active, float tweenDuration) {
    isActive = active;
    // A shrink that is still running would fight the new scale, so it is stopped first.
    Tween::KillTarget(node);
    if (active) {
        Tween::Scale(node, 1, tweenDuration).SetEase(Ease::OutBack);
        // Becomes the last child, matching its new place at the end of the row.
        node->SetSiblingIndex(node->Parent()->ChildCount() - 1);
    } else {
        Tween::Scale(node, 0, tweenDuration);
    }
}

void GiftContainer::CheckGiftContainer() {
    payAndProceedItemUI->SetContent();
}

Tween GiftContainer::Slide(Vec2 targetPosition, float duration) {
    return Tween::Move(node, targetPosition, duration).SetEase(Ease::Linear);
}

// Decides what a tap does. A step out of turn gives a warning and a shake, an unbought paid step
// starts a purchase, and a free or bought step is claimed. The purchase does not claim anything
// itself; that follows when the confirmation closes.
void GiftContainer::TryToCollectGifts(const CollectGifts& collectGifts) {
    PayAndProceed& chain = TheChain();
    if (StepIndex != chain.StepIndex()) {
        WarningMessageText::Warning(Phrases::Get("InGameEvents/PayAndProceed/ClaimPreviousOffer"));
        payAndProceedItemUI->PlayLockAnimation();
        return;
    }
    if (collectionItem->IsPaid() && !chain.IsPurchased(StepIndex, collectionItem->inAppProduct->name)) {
        // A product that the shop does not sell cannot be bought now, as when the store cannot be reached.
        const auto product = InAppProduct();
        const bool isSynced = ZubZorphServices::Instance() && ZubZorphServices::TimeService().IsSynced();
        if (!product || !Device::IsNetworkReachable() || !isSynced) {
            WarningMessageText::Warning(Phrases::Get("ConnectionError"));
            return;
        }
        // The step and the start of the run travel with the purchase, which ties it to one place
        // in one run.
        InAppPurchaseController::Instance()->BuyInAppProduct(
            product->GetID(), "", PurchaseSource::PayAndProceedPanel,
            Parameter("payAndProceedPurchaseDetails",
                      std::map<std::string, std::int64_t>{{"step", chain.StepIndex()},
                                                          {"startDate", chain.startDateTime.ToUnixTimeSeconds()}}));
        return;
    }
    collectGifts(collectionItem, node);
}

void ContentPanel::Describe(Fields& fields) {
    fields.Required("containerLayout", containerLayout);
    fields.Required("giftContainers", giftContainers);
    fields("lines", lines);
}

PayAndProceed& ContentPanel::Chain() const {
    return TheChain();
}

// Fills the row from the current step on and hides containers that have no step. With 4 containers
// and 2 steps left, the first two are shown and the others are inactive.
void ContentPanel::Initialize(Ref<PayAndProceedFullScreenPanel> panel) {
    fullScreenPanel = std::move(panel);
    const auto steps = Chain().TryToGetGiftCollectionItems(static_cast<int>(giftContainers.size()));
    for (int i = 0; i < std::ssize(giftContainers); ++i) {
        const Ref<GiftContainer>& container = giftContainers[i];
        container->isActive = i < std::ssize(steps);
        container->node->SetActive(container->isActive);
        if (container->isActive) {
            // A container that was claimed earlier may have been shrunk to 0, and would stay
            // invisible without this.
            container->node->SetLocalScale(1);
            InitializeGiftContainer(i, steps[i]);
        }
    }
    CheckLines(false);
}

void ContentPanel::InitializeGiftContainer(int index, std::shared_ptr<PayAndProceedStep> item) {
    // A slot number counts from the current step: slot 2 at step index 3 stands for step 5 of the
    // chain.
    giftContainers[index]->Initialize(Chain().StepIndex() + index, std::move(item), fullScreenPanel->OnGiftCollect,
                                      containerLayout);
}

void ContentPanel::CheckLines(bool withAnimation) {
    const int left = Chain().GetAvailableStepCount();
    for (int i = 0; i < std::ssize(lines); ++i) {
        // A fade still running from an earlier call would override the alpha set here.
        Tween::KillTarget(lines[i]);
        if (i < left - 1) {
            lines[i]->SetAlpha(1);
        } else if (withAnimation) {
            Tween::Fade(lines[i], 0, LINE_FADE_SECONDS);
        } else {
            lines[i]->SetAlpha(0);
        }
    }
}

// Asks about the step that belongs in the last slot. With step index 3 and 4 containers, that is
// step 6.
bool ContentPanel::IsNextGiftCollectionItemAvailable() {
    return Chain().IsNextGiftCollectionItemAvailable(Chain().StepIndex() + static_cast<int>(giftContainers.size()) - 1);
}

void ContentPanel::CheckActiveGiftContainers() {
    for (const Ref<GiftContainer>& container : giftContainers) {
        container->CheckGiftContainer();
    }
}

// Moves the row one place forward after a claim, and expects the step index to have moved already.
// The first container shrinks where it is, each of the others takes the place of the one before
// it, and the first then returns at the end with a new step.
Task ContentPanel::SlideGiftContainers() {
    const int count = static_cast<int>(giftContainers.size());
    // Both end positions are read before anything moves, since the recycled container later needs
    // the place the last one had.
    const Vec2 lastItemPosition = giftContainers.back()->node->Position();
    Vec2 cachedContainerPosition = giftContainers.front()->node->Position();
    for (int i = 0; i < count; ++i) {
        const Ref<GiftContainer> container = giftContainers[i];
        if (i == 0) {
            container->SetState(false, SHRINK_SECONDS);
            continue;
        }
        if (i == 1) {
            // This container now holds the current step, so its lock has to go before it slides to
            // the front.
            container->CheckGiftContainer();
        } else if (i < count - 1) {
            // The next slot is empty, so the chain is running out and the spare line fades along
            // with this slide.
            if (!giftContainers[i + 1]->isActive) {
                CheckLines(true);
            }
        } else if (!IsNextGiftCollectionItemAvailable()) {
            CheckLines(true);
        }
        const Vec2 target = cachedContainerPosition;
        // Saved before this container moves, as the one after it is heading for this spot.
        cachedContainerPosition = container->node->Position();
        if (container->isActive) {
            // Each slide is awaited before the next begins: a full row of 4 takes three slides of
            // 0.25 seconds, 0.75 in all.
            co_await container->Slide(target, SLIDE_SECONDS).Await(Lifetime());
        } else {
            container->node->SetPosition(target);
        }
    }
    RefreshGiftContainer(giftContainers.front(), lastItemPosition);
}

// The container is taken by value because the caller passes an element of the very vector that is
// changed here; a reference would not survive the erase.
bool ContentPanel::RefreshGiftContainer(Ref<GiftContainer> giftContainer, Vec2 targetPosition) {
    std::erase(giftContainers, giftContainer);
    giftContainers.push_back(giftContainer);
    const bool hasNext = TryToSetNextGiftContainer(giftContainer);
    if (hasNext) {
        giftContainer->node->SetActive(true);
        giftContainer->node->SetPosition(targetPosition);
        giftContainer->SetState(true, GROW_SECONDS);
    } else {
        // No step is left for it. It keeps its place in the list, so the row's size and the index
        // sums built on it stay the same.
        giftContainer->isActive = false;
    }
    return hasNext;
}

bool ContentPanel::TryToSetNextGiftContainer(const Ref<GiftContainer>& giftContainer) {
    // The container is already at the back of the list, so this is the chain index of the last
    // slot.
    const int index = Chain().StepIndex() + static_cast<int>(giftContainers.size()) - 1;
    const auto step = Chain().TryToGetGiftCollectionItem(index);
    if (!step) {
        return false;
    }
    giftContainer->Initialize(index, step, fullScreenPanel->OnGiftCollect, containerLayout);
    return true;
}

void PayAndProceedFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("contentPanel", contentPanel);
    fields("stylizedComponents", stylizedComponents);
}

PayAndProceed& PayAndProceedFullScreenPanel::Chain() const {
    return TheChain();
}

void PayAndProceedFullScreenPanel::Awake() {
    FindEvent<PayAndProceed>();
    // Set before the row is initialized, since each container gets its own copy of this action.
    OnGiftCollect = [this](std::shared_ptr<PayAndProceedStep> step, Ref<Node> container) {
        GiftAnimation(std::move(step), std::move(container));
    };
}

void PayAndProceedFullScreenPanel::Initialize(Ref<MenuController>) {
    if (cancelButton) {
        // Initialize may run more than once, and without this a single tap would close the page
        // several times.
        cancelButton->RemoveAllListeners();
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
}

// Null when the first container holds no step, so the confirmation panel has nothing to claim when
// it closes.
Ref<GiftContainer> PayAndProceedFullScreenPanel::FirstGiftContainer() const {
    const auto& containers = contentPanel->GiftContainers();
    return containers.empty() || !containers.front()->isActive ? nullptr : containers.front();
}

void PayAndProceedFullScreenPanel::SetState(bool active) {
    InGameEventFullScreenPanel::SetState(active);
    if (!active) {
        // Hiding the page sends claims that have not reached the cloud yet.
        TryToSaveEventDataToCloud(false);
        return;
    }
    giftClaimed = false;
    // The row is rebuilt at each opening, so it starts from the step index as it is now.
    contentPanel->Initialize(this);
    PayAndProceed& chain = Chain();
    if (chain.interactionCount > 0) {
        chain.InteractWithInGameEvent();
    }
    if (const auto controller = chain.PayAndProceedUIController()) {
        controller->SetNotificationObjectState(false, 0);
    }
    InitializeStylizedComponents(stylizedComponents);
}

void PayAndProceedFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    PayAndProceed& chain = Chain();
    if (chain.eventIndex == 0) {
        chain.SetIsReadyToActivation(false);
    }
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    // Time can run out while the page is open; SetRemainingTime then only completes the event and
    // the disabling is done here. A fully claimed chain is left to the confirmation panel's Close.
    if (!chain.IsCompleted() && chain.eventState != InGameEventState::Active) {
        chain.DisableEvent(true);
    }
}

void PayAndProceedFullScreenPanel::CheckActiveGiftContainers() {
    contentPanel->CheckActiveGiftContainers();
}

// Clears the mark whether or not it saved, so one cloud save can cover several claims made during
// a visit.
void PayAndProceedFullScreenPanel::TryToSaveEventDataToCloud(bool force) {
    if (force || giftClaimed) {
        InGameEventSystem::Instance()->SaveEventDatasToCloud();
    }
    giftClaimed = false;
}

// Carries out one claim: it grants the items, moves the chain on and saves, then shows the result.
// Everything that matters is done before the first wait after the grant, so leaving during the
// animation costs the player nothing.
Task PayAndProceedFullScreenPanel::GiftAnimation(std::shared_ptr<PayAndProceedStep> collectionItem,
                                                 Ref<Node> giftContainerTransform) {
    // Off until the row has moved on, whatever ends the claim.
    std::optional<ScopedInputOff> inputOff(std::in_place);
    const CancellationToken lifetime = Lifetime();
    if (collectionItem->IsPaid()) {
        co_await Delay(PAID_CLAIM_DELAY_MILLISECONDS, lifetime);
    }
    // The step's three kinds of gifts are joined in one list, so they are granted by a single call
    // and rise together.
    Gifts::GiftItems items(collectionItem->consumableItems.begin(), collectionItem->consumableItems.end());
    items.insert(items.end(), collectionItem->inGameEventTokens.begin(), collectionItem->inGameEventTokens.end());
    items.insert(items.end(), collectionItem->inGameEventTokenMultipliers.begin(),
                 collectionItem->inGameEventTokenMultipliers.end());
    PayAndProceed& chain = Chain();
    // The grant and the step move on in one frame, so that a restart finds either both or neither.
    GameEconomy::Instance()->CollectItems(items, CurrencyChangeSource::PayAndProceed, true, false);
    // The index moves first and is then tested. In a chain of 5, claiming step 4 moves it to 5 and
    // makes this the last claim. A chain that cannot move on counts as finished too.
    const bool isLast = !chain.TryToIncreaseStepIndex() || chain.IsCompleted();
    InGameEventSystem::Instance()->SaveEventDatas();

    Gifts::ShowRisingItems(items, CLAIMED_ITEM_TEMPLATE,
                           {.centre = giftContainerTransform->Position() - Vec2(0, 1),
                            .radius = 2,
                            .interval = ITEM_INTERVAL_SECONDS,
                            .rise = ITEM_RISE,
                            .fadeSeconds = ITEM_FADE_SECONDS});
    // Read once before the waits, so that the later branches agree even if the need for a sync
    // changes meanwhile.
    const bool isSyncNeeded = ZubZorphServices::Instance() && ZubZorphServices::UserCurrencyService().SyncRequired();
    co_await NextFrame();

    if (isLast) {
        chain.CompleteEvent();
        if (isSyncNeeded) {
            TryToSaveEventDataToCloud(true);
        }
        co_await Delay(COMPLETED_DELAY_MILLISECONDS, lifetime);
        if (const auto controller = chain.PayAndProceedUIController()) {
            const Ref<PayAndProceedPanel> confirmation = controller->PayAndProceedPanel();
            // Queued before the page closes. Closing this confirmation is what disables the
            // completed event.
            CommandManager::PushCommandInMainFlow(
                Commands::PanelCommand::Create(confirmation,
                                               [confirmation] {
                                                   confirmation->SetPanelAsCompleted();
                                                   return Task();
                                               }),
                false, true);
        }
        // Input comes back before the page closes, so the confirmation can be used.
        inputOff.reset();
        Close();
    } else {
        if (isSyncNeeded) {
            TryToSaveEventDataToCloud(true);
        }
        // Awaited with input still off, so a tap cannot start another claim while containers are
        // changing places.
        co_await contentPanel->SlideGiftContainers();
        inputOff.reset();
    }
    if (!isSyncNeeded) {
        giftClaimed = true;
    }
}

void HeaderText::Describe(Fields& fields) {
    fields.Required("headerText", headerText);
}

void HeaderText::Start() {
    const auto* look = TheChain().CurrentTemplate();
    // The header is empty when no template is loaded.
    headerText->SetText(look ? look->GetLocalizedText("Header") : "");
}

PayAndProceed& PayAndProceedUIController::Chain() const {
    return *inGameEvent.As<PayAndProceed>();
}

void PayAndProceedUIController::OnEnable() {
    // Attaching comes first, because Chain() reads the event that it sets.
    AttachTo<PayAndProceed>();
    Chain().OnDownloadOperationStatusChanged.Subscribe(this, [this](PayAndProceed::Status status) {
        // A finished download is what allows the button to appear, so its state is checked again.
        if (status == PayAndProceed::Status::Success) {
            inGameEvent->CheckUIController();
        }
    });
}

void PayAndProceedUIController::OnDisable() {
    InGameEventUIController::OnDisable();
    // There may be no event attached any more, and Chain() would then have nothing to return.
    if (inGameEvent) {
        Chain().OnDownloadOperationStatusChanged.Unsubscribe(this);
    }
}

Ref<PayAndProceedPanel> PayAndProceedUIController::PayAndProceedPanel() {
    // Looked up on first use and kept, so later calls return the same panel.
    if (!confirmationPanel) {
        confirmationPanel = EventPanel().As<InGameEvents::PayAndProceedPanel>();
    }
    return confirmationPanel;
}

Ref<PayAndProceedFullScreenPanel> PayAndProceedUIController::PayAndProceedFullScreenPanel() {
    if (!chainPanel) {
        chainPanel = EventFullScreenPanel().As<InGameEvents::PayAndProceedFullScreenPanel>();
    }
    return chainPanel;
}

void PayAndProceedUIController::SetEventButtonState(bool isActive) {
    // A request to show the button is held back until the template is ready; the download signal
    // asks again later.
    InGameEventUIController::SetEventButtonState(isActive && Chain().AreDownloadableAssetsReadyToDisplay());
    InitializeEventButton();
}

void PayAndProceedUIController::InitializeEventButton() {
    eventButton->CheckLockObjectState();
    SetNotificationObjectState(inGameEvent->isReadyToActivation, 0);
    // Passes on the state the button really has, which also gives its components their look if
    // this is its first time active.
    eventButton->SetState(eventButton->node->IsActiveSelf());
}

void PayAndProceedUIController::ShowPanel() {
    MenuCommands::ShowNow(PayAndProceedPanel());
}

void PayAndProceedUIController::ShowFullScreenPanel() {
    // An introduction that is still due takes the place of the page for this tap.
    if (inGameEvent->IsReadyToIntroduce()) {
        MenuCommands::ShowNow(IntroductionPanel());
    } else {
        MenuCommands::ShowNow(PayAndProceedFullScreenPanel());
    }
}

} // namespace InGameEvents
