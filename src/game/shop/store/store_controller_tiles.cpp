/*
 * Prepares the store's tiles, decides which are shown, and dresses them with badges, crossed-out
 * prices and doubled amounts. Initializing comes first, because highlighting passes over tiles
 * that are not initialized. Visibility waits for the purchase controller to be ready, and the
 * badges follow its settings. Whether a pack is doubled also depends on the stored purchases and
 * the player's level.
 */
#include "engine/ui/layout_groups.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/shop/purchases/in_app_purchase_controller.h"
#include "game/shop/starter_pack/starter_pack_item_ui.h"
#include "game/shop/store/store_controller.h"
#include "game/shop/tiles/hard_currency_item_ui.h"
#include "game/ui/layout/scroll_rect_occlusion.h"

using InAppProducts::ItemUI;

namespace {

/// Packs are doubled for players past this level who have spent at most so much.
constexpr int LAST_LEVEL_WITHOUT_DOUBLING = 58;
constexpr float MOST_SPENT_FOR_DOUBLING = 50;

// Level 59 with 50 spent still qualifies; level 58 does not, nor does 51 spent. A pack once bought
// with a multiplier is not doubled again.
bool IsDoubled(const ItemUI& pack) {
    return InAppPurchaseData::Load().GetTotalPurchaseCoefficientAmount() <= MOST_SPENT_FOR_DOUBLING &&
           UserDataController::Instance()->lastSubmittedLevel > LAST_LEVEL_WITHOUT_DOUBLING &&
           pack.IsAvailableToMultiply() && !StoreController::IsPurchasedWithMultiplier(pack.ItemName());
}

} // namespace

void StoreController::InitializeStoreItems() {
    for (const Ref<ItemUI>& tile : itemUIs) {
        tile->TryToInitialize();
    }
}

void StoreController::RefreshAllStoreItems() {
    const auto& purchases = InAppPurchaseController::Instance();
    if (!purchases || !purchases->isInitialized) {
        return;
    }
    for (const Ref<ItemUI>& tile : sectionsLayoutGroup->node->GetAllInChildren<ItemUI>(true)) {
        tile->node->SetActive(tile->IsDisplayable());
    }
    RefreshLayout();
}

void StoreController::RefreshLayout() {
    // The grid components have to be on before the rebuild, as a switched-off one takes no part in
    // it.
    scrollRectOcclusion->EnableGridComponents();
    Layout::RebuildNow(sectionsLayoutGroup);
}

void StoreController::TryToHighlightInAppProducts() {
    for (const Ref<ItemUI>& tile : itemUIs) {
        if (tile->IsInitialized()) {
            TryToHighlightInAppProduct(tile);
        }
    }
}

// Needs the purchase controller and, for a bundle, both picked products to exist already.
void StoreController::TryToHighlightInAppProduct(const Ref<ItemUI>& tile) {
    const auto& purchases = InAppPurchaseController::Instance();
    tile->SetFakePriceState(purchases->fakePrices);

    const bool hasPriceBadge = purchases->badgeType != BadgeType::None;
    // Hard currency packs wear the running badge just during their bonus, the starter pack has its
    // discount whatever is running, and the rest follow the badge type.
    if (const auto pack = tile.As<HardCurrencyItemUI>()) {
        pack->SetMultiplierState(IsDoubled(*pack));
        pack->SetBadgeState(hasPriceBadge && purchases->hardCurrencyBonus, purchases->badgeType);
    } else if (tile.As<StarterPackItemUI>()) {
        tile->SetBadgeState(true, BadgeType::Discount);
    } else {
        tile->SetBadgeState(hasPriceBadge, purchases->badgeType);
    }

    if (const auto bundle = tile.As<BundleItemUI>()) {
        // A product that is both gets the best offer badge, as that is tested first.
        if (bundle->ItemName() == bestProduct->name) {
            bundle->SetBundleBadgeState(true, BadgeType::BestOffer);
        } else if (bundle->ItemName() == mostPopularProduct->name) {
            bundle->SetBundleBadgeState(true, BadgeType::MostPopularOffer);
        }
    }
}

Ref<ItemUI> StoreController::GetStoreItem(std::string_view itemID) const {
    const auto found =
        std::ranges::find_if(itemUIs, [itemID](const Ref<ItemUI>& tile) { return tile->Product()->GetID() == itemID; });
    return found != itemUIs.end() ? *found : nullptr;
}

// Reads the history afresh on each call. A purchase with multiplier 1 does not count.
bool StoreController::IsPurchasedWithMultiplier(std::string_view productName) {
    const InAppPurchaseData history = InAppPurchaseData::Load();
    return std::ranges::any_of(history.purchases, [productName](const Purchase& purchase) {
        return purchase.packageID == productName && purchase.multiplier > 1;
    });
}
