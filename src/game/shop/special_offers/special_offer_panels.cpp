/*
 * Fills and opens the views of one special offer: the pop-up on the main menu, the card at the end
 * of a game and the card in the store. `SetSpecialOffer` must come before `Initialize`, because
 * price, look and items are all read from the offer. The panels hold the offer weakly, so the
 * steps ask for it again and have to cope with its absence. The shared steps sit in the base
 * class, and the views override how items are laid out, how the panel opens and how a purchase is
 * reported.
 */
#include "game/shop/special_offers/special_offer_panels.h"

#include "engine/animation/tween.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/styles/stylized_component.h"
#include "game/services/analytics/event_logger.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/special_offers/special_offer.h"
#include "game/shop/special_offers/special_offer_ui_controller.h"
#include "game/shop/special_offers/stylized_special_offer.h"

REGISTER_TYPE(LayoutItem);
REGISTER_TYPE(SpecialOfferMenuPanel);
REGISTER_TYPE(SpecialOfferEndGamePanel);
REGISTER_TYPE(SpecialOfferStorePanel);

namespace {

bool IsGold(const std::shared_ptr<Gifts::ConsumableItem>& item) {
    // Reads through the pointer, so an offer's item list must not hold null entries.
    return item->giftType == Gifts::ConsumableItemType::Gold;
}

// `Leaving` can be set together with `Fail`. The store passes true, so its badge stays hidden
// while the player is leaving a lost level; the end-game card passes false and shows it even then.
// Without a game manager no level counts as lost.
bool IsLevelLost(bool unlessLeaving) {
    const auto& game = GameManager::Instance();
    return game && game->IsGameStatusMatch(GameStatus::Fail) &&
           !(unlessLeaving && game->IsGameStatusMatch(GameStatus::Leaving));
}

} // namespace

void LayoutItem::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("icon", icon);
    fields.Required("amountText", amountText);
}

void SpecialOfferPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields("stylizedComponents", stylizedComponents);
    fields("localizedTexts", localizedTexts);
    fields("offerTimers", offerTimers);
    fields("goldArea", goldArea);
    fields("goldAmountText", goldAmountText);
    fields("consumableItemsArea", consumableItemsArea);
    fields("consumableItemGrid", consumableItemGrid);
    fields("layoutItems", layoutItems);
    fields("priceText", priceText);
}

// `offer` must not be null. The timer texts registered here are withdrawn again in `OnDestroy`, so
// that the controller is not left with texts of a destroyed panel.
void SpecialOfferPanel::SetSpecialOffer(const std::shared_ptr<SpecialOffer>& offer) {
    specialOffer = offer;
    if (const auto& controller = offer->UIController()) {
        controller->RegisterTimerTexts(offerTimers);
    }
    for (const LocalizedText& text : localizedTexts) {
        text.SetText(offer->GetLocalizedTextData(text.key));
    }
}

void SpecialOfferPanel::Initialize(Ref<MenuController> menuController) {
    InitializeBase();
}

// `SetItems` and `OnClickBuy` are virtual, so a view changes a step by overriding it: in the menu
// panel this fills only the gold, and in the store the button reports the store's own area.
void SpecialOfferPanel::InitializeBase() {
    SetPrice();
    if (actionButton) {
        actionButton->SetOnClick(this, [this] { OnClickBuy(); });
    }
    InitializeStylizedComponents();
    SetItems();
}

// Without a listing the text keeps what it had, and `OpenAtOnce` tries again later. A price
// printed as 4.99 with the code USD becomes "4.99 USD".
void SpecialOfferPanel::SetPrice() {
    const auto offer = Offer();
    const std::optional<StoreListing> listing =
        offer ? InAppPurchaseController::Instance()->GetProduct(offer->StoreProductID()) : std::nullopt;
    if (priceText && listing) {
        priceText->SetText(listing->price.ToString() + " " + listing->isoCurrencyCode);
    }
}

void SpecialOfferPanel::InitializeStylizedComponents() {
    const auto styled = std::dynamic_pointer_cast<StylizedSpecialOffer>(Offer());
    // An offer of another type keeps the look that the panel was built with.
    if (!styled) {
        return;
    }
    for (const Ref<StylizedComponent>& component : stylizedComponents) {
        if (component) {
            component->Initialize(styled->GetAsset(*component));
        }
    }
}

void SpecialOfferPanel::OnClickBuy() {
    if (const auto offer = Offer()) {
        offer->Buy(GetPurchaseSource(), VisibleAreas::None);
    }
}

void SpecialOfferPanel::SetItems() {
    SetGoldArea();
    SetNonGoldArea();
}

void SpecialOfferPanel::SetGoldArea() {
    const auto offer = Offer();
    if (!goldArea || !offer) {
        return;
    }
    const auto& items = offer->ConsumableItems();
    // Only the first gold item is shown, and `NonGoldItems` leaves out all of them, so an offer's
    // gold has to stand in one item to be shown whole.
    const auto gold = std::ranges::find_if(items, IsGold);
    goldArea->SetActive(gold != items.end());
    if (gold != items.end() && goldAmountText) {
        goldAmountText->SetText((*gold)->AmountString());
    }
}

// Copies the items into a new list in the offer's order. When the offer is gone the list is empty,
// which hides the area of the items.
Gifts::ConsumableItems SpecialOfferPanel::NonGoldItems() const {
    Gifts::ConsumableItems items;
    if (const auto offer = Offer()) {
        std::ranges::copy_if(offer->ConsumableItems(), std::back_inserter(items), std::not_fn(IsGold));
    }
    return items;
}

void SpecialOfferPanel::SetNonGoldArea() {
    const Gifts::ConsumableItems items = NonGoldItems();
    if (consumableItemsArea) {
        consumableItemsArea->SetActive(!items.empty());
    }
    CreateLayoutItems(items);
}

// The first row is the template for new ones, so without at least one row nothing is shown. With 2
// rows and 3 items, one row is cloned into the grid and all three are filled.
void SpecialOfferPanel::CreateLayoutItems(const Gifts::ConsumableItems& items) {
    if (layoutItems.empty() || !consumableItemGrid) {
        return;
    }
    // Rows are only ever added; those beyond the items keep what they showed.
    while (layoutItems.size() < items.size()) {
        layoutItems.push_back(Instantiate<LayoutItem>(AnyNode(layoutItems.front()), consumableItemGrid));
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto data = GameEconomy::Instance()->GetConsumableItemData(items[index]->giftType);
        // An item type without data leaves the row's icon as it was; the amount is set either way.
        if (data) {
            layoutItems[index]->icon->SetSprite(data->icon_Main);
        }
        layoutItems[index]->amountText->SetText(items[index]->AmountString());
    }
}

Task SpecialOfferPanel::OpenAtOnce(Action callback) {
    // The listing may have come after the card was made.
    SetPrice();
    // An animation still running on the root could go on changing it after the values below are
    // set.
    Tween::KillTarget(Root());
    node->SetActive(true);
    Root()->SetActive(true);
    Root()->SetLocalScale(Vec2(1));
    if (callback) {
        callback();
    }
    return Task();
}

void SpecialOfferPanel::OnDestroy() {
    const auto offer = Offer();
    // The texts are withdrawn while they still exist, and the listeners of `OnDestroyAction` run
    // before the base class tears the panel down.
    if (offer && offer->UIController()) {
        offer->UIController()->RemoveTimerTexts(offerTimers);
    }
    OnDestroyAction();
    Panel::OnDestroy();
}

void SpecialOfferMenuPanel::Describe(Fields& fields) {
    SpecialOfferPanel::Describe(fields);
    fields("defaultBackGroundImage", defaultBackGroundImage);
}

void SpecialOfferMenuPanel::Initialize(Ref<MenuController> menuController) {
    InitializeBase();
    if (cancelButton) {
        cancelButton->SetOnClick(this, [this] { Close(); });
    }
    if (defaultBackGroundImage) {
        // The default background is for offers without a style of their own.
        defaultBackGroundImage->SetActive(!std::dynamic_pointer_cast<StylizedSpecialOffer>(Offer()));
    }
}

bool SpecialOfferMenuPanel::Displayable() {
    const auto offer = Offer();
    return offer && offer->OfferState() == SpecialOfferState::Active;
}

std::string SpecialOfferMenuPanel::ProductID() const {
    const auto offer = Offer();
    return offer ? offer->Info().ProductID() : "";
}

void SpecialOfferMenuPanel::SetItems() {
    SetGoldArea();
}

void SpecialOfferMenuPanel::SetNonGoldArea() {
    const Gifts::ConsumableItems items = NonGoldItems();
    if (consumableItemsArea) {
        consumableItemsArea->SetActive(!items.empty());
    }
    if (!consumableItemGrid) {
        return;
    }
    // The grid may hold objects from an earlier opening. They are hidden first, or a second
    // opening would show each item twice.
    for (const auto& shown : consumableItemGrid->ChildList()) {
        shown->SetActive(false);
    }
    for (const auto& item : items) {
        const Ref<CurrencyObject> object = CurrencyObjectController::Instance()->GetCurrencyObject(
            CurrencyTemplates::LISTED, item, {.parent = consumableItemGrid, .localScale = 1, .rectSize = 250});
        AnyNode(object)->SetLocalScale(1);
    }
}

Task SpecialOfferMenuPanel::Open(Action callback) {
    // An offer that is no longer active closes the panel instead, and this path does not invoke
    // `callback`.
    if (!Displayable()) {
        Close();
        co_return;
    }
    co_await Panel::Open(std::move(callback));
    // Comes after the awaited opening, so an impression is counted and logged only for a panel
    // that did open.
    OpenAsMenuPanel();
}

void SpecialOfferMenuPanel::OpenAsMenuPanel() {
    // The offer can go away while the opening is awaited, so it is fetched again.
    const auto offer = Offer();
    if (!offer) {
        return;
    }
    offer->SetCurrentVisiblePurchaseArea(VisibleAreas::MenuPanel);
    SetNonGoldArea();
    offer->IncreaseMenuPanelImpressionCount();
    EventLogger::LogSpecialOfferDisplayed(offer->ID(), ProductID(), "MenuPanel", offer->TemplateID());
}

void SpecialOfferEndGamePanel::Describe(Fields& fields) {
    SpecialOfferPanel::Describe(fields);
    fields("extraMovesBadge", extraMovesBadge);
}

// Judged anew each time the card is enabled, since the state of the level can change between two
// showings.
void SpecialOfferEndGamePanel::OnEnable() {
    if (extraMovesBadge) {
        extraMovesBadge->SetActive(IsLevelLost(false));
    }
}

void SpecialOfferStorePanel::Describe(Fields& fields) {
    SpecialOfferPanel::Describe(fields);
    fields("extraMovesBadge", extraMovesBadge);
}

void SpecialOfferStorePanel::Initialize(Ref<MenuController> menuController) {
    InitializeBase();
}

void SpecialOfferStorePanel::OnEnable() {
    if (extraMovesBadge) {
        extraMovesBadge->SetActive(IsLevelLost(true));
    }
}

void SpecialOfferStorePanel::OnClickBuy() {
    if (const auto offer = Offer()) {
        // Names the store panel as the area of the purchase, where the base class passes none.
        offer->Buy(PurchaseSource::Store, VisibleAreas::StorePanel);
    }
}
