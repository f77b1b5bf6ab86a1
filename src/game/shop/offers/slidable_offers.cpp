/*
 * Keeps a row of cards scrolled to one of them and marks that one among the pins. ShowPanel adds
 * cards, while Initialize and a forced CheckPanels bring the row back to the first. Swipes, clicks
 * on pins and the clock's ticks all lead to ChangeActiveOfferIndex, which starts the slide,
 * restarts the wait and updates the pins. An index is a place in the row; activePanels supplies
 * just the number of places.
 */
#include "game/shop/offers/slidable_offers.h"

#include "engine/animation/tween.h"
#include "engine/assets/prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/scroll_view.h"
#include "game/foundation/extensions/rects.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(SlidableOffers);
REGISTER_TYPE(ContinuePanelOffers);
REGISTER_TYPE(ExtraLifePanelOffers);

namespace {

/// How far beyond the screen's edge the next card waits.
constexpr float NEIGHBOUR_CLEARANCE = 100;
constexpr float SLIDE_SECONDS = 0.5f;
// A release at this horizontal speed or below returns the row to the card it was on.
constexpr float SWIPE_SPEED = 250;
constexpr int SECONDS_PER_CARD = 5;

} // namespace

void SlidableOffers::Describe(Fields& fields) {
    fields.Required("scrollRect", scrollRect);
    fields.Required("panelParentTransform", panelParentTransform);
    fields.Required("pinParentTransform", pinParentTransform);
    fields("offerPanelSize", offerPanelSize);
    fields.Operation("CheckPanels", [this] { CheckPanels(true); });
}

void SlidableOffers::Awake() {
    // A running slide has to stop when a drag begins, or both would set the scroll position.
    scrollRect->onBeginDrag.Subscribe(this, [this] { Tween::KillTarget(scrollRect); });
    scrollRect->onEndDrag.Subscribe(this, &SlidableOffers::OnScrollFinished);
}

void SlidableOffers::OnEnable() {
    TimeController::Instance()->RegisterListener(this, &SlidableOffers::OnTick);
}

void SlidableOffers::OnDisable() {
    if (const auto& clock = TimeController::Instance()) {
        clock->RemoveListener(this);
    }
}

void SlidableOffers::Initialize() {
    if (!std::exchange(isInitialized, true)) {
        const float screenWidth = GameManager::Instance()->gameUIController->mainCanvas->Size().x;
        // With a card centred, half of the remaining width is free on each side. For a canvas 1080
        // wide and a card of 1054 that is 13, so the spacing is 113 and the neighbour starts 100
        // beyond the edge.
        panelParentTransform->Get<RowLayout>()->SetSpacing((screenWidth - offerPanelSize) / 2 + NEIGHBOUR_CLEARANCE);
    }
    CheckPanels(true);
}

void SlidableOffers::ShowPanel(const AnyNode& offerPanel, std::optional<int> siblingIndex) {
    if (std::ranges::count(activePanels, Ref<Node>(offerPanel)) == 0) {
        activePanels.push_back(offerPanel);
        offerPanel->SetParent(panelParentTransform, false);
        CheckPins();
        CheckState();
    }
    // Checked after the card has its parent, so the child count includes it. A card that is
    // already in the row can be moved this way too.
    if (siblingIndex && *siblingIndex < panelParentTransform->ChildCount()) {
        offerPanel->SetSiblingIndex(*siblingIndex);
    }
}

void SlidableOffers::CheckPanels(bool forceRefresh) {
    // Looks at the card's own switch and not at its parents', so that hiding the whole row does
    // not drop its cards.
    const auto dropped =
        std::erase_if(activePanels, [](const Ref<Node>& card) { return !card || !card->IsActiveSelf(); });
    if (dropped > 0 || forceRefresh) {
        ChangeActiveOfferIndex(0, 0);
        CheckState();
    }
}

Vec2 SlidableOffers::GetBottomPosition() const {
    return Extensions::GetBottomPosition(pinParentTransform->IsActiveInHierarchy() ? pinParentTransform
                                                                                   : panelParentTransform);
}

void SlidableOffers::ChangeActiveOfferIndex(int index, float duration) {
    Tween::KillTarget(scrollRect);
    scrollRect->StopMovement();
    // The scroll position runs from 0 to 1: of four cards, index 1 lies at 1/3 and index 3 at 1.
    // The lower bound of 1 avoids a division by zero for a single card.
    const float target = static_cast<float>(index) / static_cast<float>(std::max(CardCount() - 1, 1));
    Tween::Value(scrollRect, scrollRect->HorizontalNormalizedPosition(), target, duration,
                 [view = scrollRect](float position) { view->SetHorizontalNormalizedPosition(position); })
        .SetTarget(scrollRect);
    // Set before the slide has ended, so that CheckPins below and a swipe during the slide already
    // count from the new card.
    activeOfferIndex = index;
    localTimer = 0;
    CheckPins();
}

void SlidableOffers::OnScrollFinished() {
    const float speed = scrollRect->Velocity().x;
    int target = activeOfferIndex;
    if (std::abs(speed) > SWIPE_SPEED) {
        // A negative speed moves the cards left and brings in the next one: from index 1, a speed
        // of -400 gives 2 and 400 gives 0.
        target += speed < 0 ? 1 : -1;
    }
    localTimer = 0;
    if (target >= 0 && target < CardCount()) {
        ChangeActiveOfferIndex(target, SLIDE_SECONDS);
    }
}

void SlidableOffers::OnTick(float) {
    localTimer = scrollRect->IsDragging() ? 0 : localTimer + 1;
    if (localTimer >= SECONDS_PER_CARD && CardCount() > 1) {
        // The last card leads back to the first: with three cards, index 2 gives 3 % 3 = 0.
        ChangeActiveOfferIndex((activeOfferIndex + 1) % CardCount(), SLIDE_SECONDS);
    }
}

void SlidableOffers::CheckPins() {
    pinParentTransform->SetActive(CardCount() > 1);
    // The first pin is the pattern for new ones. Pins are not destroyed when cards go; the loop
    // below hides the surplus.
    while (pinParentTransform->ChildCount() < CardCount()) {
        Instantiate(pinParentTransform->Child(0), pinParentTransform);
    }
    for (int index = 0; index < pinParentTransform->ChildCount(); ++index) {
        const Ref<Button> pin = pinParentTransform->Child(index)->Get<Button>();
        pin->node->SetActive(index < CardCount());
        pin->SetInteractable(index != activeOfferIndex);
        // Pins are set up again on each call, so without this a click would also run the handlers
        // of earlier calls.
        pin->RemoveAllListeners();
        pin->onClick.Subscribe(this, [this, index] { ChangeActiveOfferIndex(index, SLIDE_SECONDS); });
    }
}

void ContinuePanelOffers::OnEnable() {
    SlidableOffers::OnEnable();
    SpecialOfferSystem::OnAnySpecialOfferStateChanged.Subscribe(this, [this](SpecialOfferState state) {
        // The refresh is not forced, so the row stays on its current card unless a card was
        // dropped.
        if (state != SpecialOfferState::Active) {
            CheckPanels(false);
        }
    });
}

void ContinuePanelOffers::OnDisable() {
    SlidableOffers::OnDisable();
    SpecialOfferSystem::OnAnySpecialOfferStateChanged.Unsubscribe(this);
}
