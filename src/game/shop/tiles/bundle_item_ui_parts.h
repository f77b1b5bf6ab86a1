#pragma once

#include "engine/scene/component.h"
#include "game/economy/gifts/gift_items.h"

class LayoutElement;
class Text;

/// The piece of a bundle's tile that shows one group of items. It hides when the bundle has none of them.
class BundleItemUIPart : public Component {
public:
    virtual void Initialize(const Gifts::ConsumableItems& giftsInBundle) = 0;
};

namespace InAppProducts::BundleItemUIParts {

class Gold : public BundleItemUIPart {
public:
    void Describe(Fields& fields) override;
    void Initialize(const Gifts::ConsumableItems& giftsInBundle) override;

private:
    Ref<Text> amountText;
};

/// A part with a row for each kind of item, which shows the bundle's first item of that kind.
class RowsPart : public BundleItemUIPart {
public:
    void Describe(Fields& fields) override;
    void Initialize(const Gifts::ConsumableItems& giftsInBundle) override;

protected:
    struct Row {
        void Describe(Fields& fields);

        Ref<Node> object;
        Gifts::ConsumableItemType consumableItemType{};
        Ref<Text> amountText;
        Ref<Node> infinitySymbol;
        /// Null while the row is hidden.
        std::shared_ptr<Gifts::ConsumableItem> item;
    };

    std::vector<Row> ShownRows() const;

private:
    std::vector<Row> items;
};

class Coupons : public RowsPart {};

class PowerUps : public RowsPart {};

/// What belongs to no group, such as lives. A lone item is drawn large.
class NonGroupedItems : public RowsPart {
public:
    void Describe(Fields& fields) override;
    void Initialize(const Gifts::ConsumableItems& giftsInBundle) override;

private:
    Ref<LayoutElement> layoutElement;
    std::vector<Ref<Node>> enlargedRows;
};

/// Boosters that are all unlimited share one duration in place of their amounts.
class PreLevelBoosters : public RowsPart {
public:
    void Describe(Fields& fields) override;
    void Initialize(const Gifts::ConsumableItems& giftsInBundle) override;

private:
    void CloseGapOfAmountTexts();

    Ref<Text> infinityTimeText;
};

} // namespace InAppProducts::BundleItemUIParts
