/*
 * Fills a bundle's tile by handing the product's items to its parts, which pick out what they
 * show. Once the content has been placed, DisableLayouts switches the layout components off. It
 * starts on each enable and does nothing before the tile is initialised or after it has run
 * through once.
 */
#include "game/shop/tiles/bundle_item_ui.h"

#include "engine/text/text.h"
#include "engine/ui/layout_groups.h"
#include "game/shop/tiles/badge.h"
#include "game/shop/tiles/bundle_item_ui_parts.h"

REGISTER_TYPE(BundleItemUI);

void BundleItemUI::Describe(Fields& fields) {
    StoreItemUI::Describe(fields);
    fields.Required("bundleBadgeObject", bundleBadgeObject);
    fields.Required("bundleBadgeContentText", bundleBadgeContentText);
    fields.Required("bundleItemUIParts", bundleItemUIParts);
}

void BundleItemUI::SetContent() {
    const Gifts::ConsumableItems items = inAppProduct->GetItems();
    for (const Ref<BundleItemUIPart>& part : bundleItemUIParts) {
        part->Initialize(items);
    }
}

void BundleItemUI::SetBundleBadgeState(bool isActive, std::optional<BadgeType> badgeType) {
    // The price badge's own flag is read once, here, so its state has to be set before this call.
    bundleBadgeObject->SetActive(isActive && !(badge && badge->node->IsActiveSelf()));
    if (const auto text = RankingTextOf(badgeType.value_or(BadgeType::None))) {
        bundleBadgeContentText->SetText(*text);
    }
}

Task BundleItemUI::DisableLayouts() {
    if (!IsInitialized() || layoutsDisabled) {
        co_return;
    }
    // A tile that is hidden again at once has not been laid out, and tries anew when it is next shown.
    co_await NextFrame(WhileActive());
    // Pending layout has to run first, or the children would be frozen in places that are out of
    // date.
    Layout::RunPending();
    layoutsDisabled = true;
    for (const Ref<LayoutGroup>& group : node->GetAllInChildren<LayoutGroup>()) {
        if (const Ref<SizeFitter> fitter = group->node->Get<SizeFitter>()) {
            fitter->SetEnabled(false);
        }
        group->SetEnabled(false);
    }
}
