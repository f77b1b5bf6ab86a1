/*
 * Reveals the items of a gift around a main one and flies them off on a tap. Initialize makes the
 * objects and starts ShowFields, which waits for InitializeGifts to place and reveal them and then
 * directs the next touch to the canvas. That leads to OnClose, which runs CollectGift at once or
 * as a queued command. allCurrencyObjects holds what is on display and not yet collected, and
 * `showing` cancels a reveal that a new gift or the collection overtakes.
 */
#include "game/shop/purchases/purchase_success_panel.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/paths.h"
#include "game/foundation/signals.h"
#include "game/shop/purchases/purchase_canvas_controller.h"
#include "game/ui/controls/input_handler.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(GameUI::PurchaseSuccessPanel);

namespace GameUI {

namespace {

constexpr int LEAD_MILLISECONDS = 200;
constexpr int GROUP_MILLISECONDS = 200;
constexpr float APPEAR_SECONDS = 1;
constexpr float COUNT_UP_DELAY = 0.5f;
constexpr float PROMPT_FADE_SECONDS = 0.5f;
constexpr float MAIN_ITEM_SIZE = 500;

constexpr std::size_t MOST_ON_ONE_ARC = 5;
constexpr float ARC_DEGREES = 140;
// Vertical shifts of an arc's center from the pivot; a single arc uses 0.
constexpr float LOWER_ARC_OFFSET = -0.5f;
constexpr float UPPER_ARC_OFFSET = 2.5f;

// Alone, the main item needs just its own size, 500. Up to 5 others fit on one arc and take 1000;
// from 6 on there are two arcs and 1200.
float AreaHeight(std::size_t otherItemCount) {
    constexpr float ONE_ARC_HEIGHT = 1000;
    constexpr float TWO_ARCS_HEIGHT = 1200;
    if (otherItemCount == 0) {
        return MAIN_ITEM_SIZE;
    }
    return otherItemCount <= MOST_ON_ONE_ARC ? ONE_ARC_HEIGHT : TWO_ARCS_HEIGHT;
}

// Expects a consumable item, which holds here because the objects are made from a gift's
// consumableItems.
bool IsGold(const Ref<CurrencyObject>& object) {
    return object->Item()->As<Gifts::ConsumableItem>()->giftType == Gifts::ConsumableItemType::Gold;
}

// The returned task ends with the growth of the object; the amount counts up alongside and is not
// waited for.
Task Appear(const Ref<CurrencyObject>& object) {
    object->AnimateAmountText(COUNT_UP_DELAY);
    return Tween::Scale(object, 1, APPEAR_SECONDS).From(0.0f).SetEase(Ease::OutBack).Await();
}

} // namespace

void PurchaseSuccessPanel::Describe(Fields& fields) {
    FullScreenPanel::Describe(fields);
    fields.Required("titleTextAnimator", titleTextAnimator);
    fields.Required("titleText", titleText);
    fields.Required("tapToClaimText", tapToClaimText);
    fields.Required("giftsParentTransform", giftsParentTransform);
    fields.Required("pivot", pivot);
    fields.Required("shineEffect", shineEffect);
    fields("radius1", radius1);
}

void PurchaseSuccessPanel::ResetPanel() {
    // A fade still running would bring the prompt back after its alpha is set to 0.
    Tween::KillTarget(tapToClaimText);
    tapToClaimText->SetAlpha(0);
}

void PurchaseSuccessPanel::Initialize(std::shared_ptr<Gifts::Gift> gift) {
    CommonSignals::SetInputState(false);
    const auto& controller = CurrencyObjectController::Instance();
    // Objects of an earlier gift that was not tapped away are unmuted and put aside. Their goods
    // were granted before, so just the display is dropped.
    for (const Ref<CurrencyObject>& uncollected : std::exchange(allCurrencyObjects, {})) {
        controller->UnMuteGiftItemType(uncollected->Item());
        uncollected->Disable();
    }
    // Made at scale 0, so they stay unseen until Appear grows them.
    for (const auto& item : gift->consumableItems) {
        allCurrencyObjects.push_back(controller->GetCurrencyObject(
            CurrencyTemplates::LISTED, item, {.parent = giftsParentTransform, .localScale = 0, .autoDisable = false}));
    }
    // The earlier reveal is cancelled before its source is replaced; otherwise it would go on
    // beside the new one, turn input on too early and take the touch. The new source also ends
    // with the panel's lifetime.
    showing.Cancel();
    showing = CancellationSource::LinkedTo({Lifetime()});
    ShowFields(showing.Token());
}

Task PurchaseSuccessPanel::ShowFields(CancellationToken cancellation) {
    titleText->SetPhrase("InApp/PurchaseSuccessful");
    titleTextAnimator->Initialize();
    titleTextAnimator->AnimateTexts();
    co_await InitializeGifts(cancellation);
    // The final wait for the tweens takes no token, so a cancellation during it is caught here,
    // before input comes back on.
    cancellation.ThrowIfCancelled();

    Tween::Fade(tapToClaimText, 1, PROMPT_FADE_SECONDS).From(0.0f);
    CommonSignals::SetInputState(true);
    // The next touch is this panel's, whoever was waiting for it below.
    InputHandler::Instance()->DisableInputDown();
    InputHandler::Instance()->EnableInputDown(
        [](Vec2) { PurchaseCanvasController::Instance()->ClosePurchaseSuccessPanel(); }, true, false, this);
}

Task PurchaseSuccessPanel::InitializeGifts(CancellationToken cancellation) {
    shineEffect->SetActive(false);
    co_await Delay(LEAD_MILLISECONDS, cancellation);
    // An empty gift still gets its title and prompt, because ShowFields carries on after this
    // return.
    if (allCurrencyObjects.empty()) {
        co_return;
    }
    // A copy, since the main item is taken out of it while the full list must stay complete for
    // CollectGift.
    CurrencyObjects others = allCurrencyObjects;
    const auto gold = std::ranges::find_if(others, IsGold);
    // Gold takes the middle if there is any, otherwise the first item does.
    const Ref<CurrencyObject> mainItem = gold != others.end() ? *gold : others.front();
    std::erase(others, mainItem);
    giftsParentTransform->SetSize({giftsParentTransform->Size().x, AreaHeight(others.size())});
    // Gives the new size a frame to take effect before the pivot's position is read.
    co_await NextFrame(cancellation);

    mainItem->node->SetPosition(pivot->Position());
    mainItem->node->SetSize(Vec2(MAIN_ITEM_SIZE));
    std::vector<Task> appearances{Appear(mainItem)};
    shineEffect->SetPosition(pivot->Position());
    shineEffect->SetActive(true);

    if (others.size() > MOST_ON_ONE_ARC) {
        // Rounded up, so the lower arc takes the odd item: 7 others split into 4 and 3.
        const auto middle = others.begin() + (std::ssize(others) + 1) / 2;
        appearances.push_back(ShowGifts({others.begin(), middle}, LOWER_ARC_OFFSET, cancellation));
        appearances.push_back(ShowGifts({middle, others.end()}, UPPER_ARC_OFFSET, cancellation));
    } else {
        appearances.push_back(ShowGifts(others, 0, cancellation));
    }
    co_await WhenAll(appearances);
}

// The group is taken by value, since the caller passes temporaries and the coroutine outlives
// them. An empty group finishes at once.
Task PurchaseSuccessPanel::ShowGifts(CurrencyObjects group, float offset, CancellationToken cancellation) {
    const int count = static_cast<int>(group.size());
    std::vector<Task> appearances;
    for (int index = 0; index < count; ++index) {
        if (index > 0) {
            // The group shares 200 ms whatever its size: 4 items start 50 ms apart, and 3 start 66
            // ms apart after integer division.
            co_await Delay(GROUP_MILLISECONDS / count, cancellation);
        }
        const Vec2 center = pivot->Position() + Vec2(0, offset);
        group[index]->node->SetPosition(
            Extensions::GetPositionOnMultipleArcs(center, radius1, 0, ARC_DEGREES, count, count, index, false));
        appearances.push_back(Appear(group[index]));
        group[index]->PlayIdleAnimation();
    }
    co_await WhenAll(appearances);
}

Task PurchaseSuccessPanel::OnClose() {
    // With no command left to hold up, the flight runs right here. Otherwise it is pushed into the
    // flow, main or sub, to which the panel's own command belongs.
    if (!command || command->isCompleted) {
        co_await CollectGift();
        // It may have been opened again during the flight.
        if (IsAlive() && !isActive) {
            Close();
        }
        co_return;
    }
    // Captures a Ref and not a bare pointer, as the command may run after this call has returned.
    const auto collect = Commands::BaseCommand::Create([self = Ref(this)] { return self->CollectGift(); }, "Purchase");
    if (command->IsSubCommand()) {
        CommandManager::PushCommandInSubFlow(collect, true, true);
    } else {
        CommandManager::PushCommandInMainFlow(collect, true, true);
    }
}

Task PurchaseSuccessPanel::CollectGift() {
    // Stops a reveal still under way, which could otherwise turn input on in the middle of the
    // flight.
    showing.Cancel();
    CommonSignals::SetInputState(false);
    std::vector<Task> flights;
    // The list is emptied first, so that an Initialize during the flight does not disable objects
    // that are still moving.
    for (const Ref<CurrencyObject>& object : std::exchange(allCurrencyObjects, {})) {
        // Nothing is collected on arrival, because the purchase has already credited the items.
        flights.push_back(CurrencyObjectController::Instance()->MoveCurrencyObjectToTarget(
            CurrencyChangeSource::Unknown, object, {.collectItem = false, .muteIndicator = false}));
    }
    SetState(false);
    co_await WhenAll(flights);
    CommonSignals::SetInputState(true);
}

} // namespace GameUI
