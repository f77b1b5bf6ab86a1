#pragma once

#include "game/shop/tiles/store_item_ui.h"

class BundleItemUIPart;

/// A product of several kinds of item, each group of which is shown by a part.
class BundleItemUI : public StoreItemUI {
public:
    void Describe(Fields& fields) override;

    /// The mark of the best and of the most popular bundle. It gives way to the price badge.
    void SetBundleBadgeState(bool isActive, std::optional<BadgeType> badgeType);

protected:
    void SetContent() override;
    void OnEnable() override { DisableLayouts(); }

private:
    /// Once the content has been placed, it need never be laid out again.
    Task DisableLayouts();

    Ref<Node> bundleBadgeObject;
    Ref<Text> bundleBadgeContentText;
    std::vector<Ref<BundleItemUIPart>> bundleItemUIParts;
    bool layoutsDisabled = false;
};
