/*
 * Fills the parts of a bundle's tile, each from the same list of gifts. A part looks up its kinds
 * with FindItem and hides itself when it finds none. Rows keep the item they found, so a derived
 * part first runs RowsPart::Initialize and then adjusts what ShownRows returns: NonGroupedItems
 * enlarges a lone item, and PreLevelBoosters may swap the amounts for one duration.
 */
#include "game/shop/tiles/bundle_item_ui_parts.h"

#include "engine/core/fields.h"
#include "engine/text/text.h"
#include "engine/ui/layout_groups.h"
#include "game/foundation/extensions/labels.h"
#include "game/shop/products/in_app_product.h"

REGISTER_TYPE(InAppProducts::BundleItemUIParts::Gold);
REGISTER_TYPE(InAppProducts::BundleItemUIParts::Coupons);
REGISTER_TYPE(InAppProducts::BundleItemUIParts::PowerUps);
REGISTER_TYPE(InAppProducts::BundleItemUIParts::NonGroupedItems);
REGISTER_TYPE(InAppProducts::BundleItemUIParts::PreLevelBoosters);

namespace InAppProducts::BundleItemUIParts {

namespace {

constexpr float LONE_AMOUNT_DROP = 49;
constexpr float LONE_ICON_SIZE = 166.8726f;
constexpr float NARROW_PART_WIDTH = 225.18f;
constexpr float SPACING_WITHOUT_AMOUNTS = -6.6f;

} // namespace

void Gold::Describe(Fields& fields) {
    fields.Required("amountText", amountText);
}

void Gold::Initialize(const Gifts::ConsumableItems& giftsInBundle) {
    const auto gold = FindItem(giftsInBundle, Gifts::ConsumableItemType::Gold);
    node->SetActive(gold != nullptr);
    if (gold) {
        amountText->SetText(gold->AmountString());
    }
}

void RowsPart::Row::Describe(Fields& fields) {
    fields.Required("object", object);
    fields.Required("consumableItemType", consumableItemType);
    fields.Required("amountText", amountText);
    // Optional, because only PreLevelBoosters uses it; there each shown row must have one.
    fields("infinitySymbol", infinitySymbol);
}

void RowsPart::Describe(Fields& fields) {
    fields.Required("items", items);
}

void RowsPart::Initialize(const Gifts::ConsumableItems& giftsInBundle) {
    for (Row& row : items) {
        // A kind that the bundle lacks sets this to null, which also clears the item of an earlier
        // Initialize.
        row.item = FindItem(giftsInBundle, row.consumableItemType);
        row.object->SetActive(row.item != nullptr);
        if (row.item) {
            row.amountText->SetText(row.item->AmountString());
        }
    }
    node->SetActive(!ShownRows().empty());
}

std::vector<RowsPart::Row> RowsPart::ShownRows() const {
    // The result is a copy whose references still lead to the tile's nodes: changes to a node are
    // seen, changes to a row's fields are lost.
    std::vector<Row> shown = items;
    std::erase_if(shown, [](const Row& row) { return !row.item; });
    return shown;
}

void NonGroupedItems::Describe(Fields& fields) {
    RowsPart::Describe(fields);
    fields.Required("layoutElement", layoutElement);
}

void NonGroupedItems::Initialize(const Gifts::ConsumableItems& giftsInBundle) {
    RowsPart::Initialize(giftsInBundle);
    const std::vector<Row> shown = ShownRows();
    for (const Row& row : shown) {
        row.amountText->node->SetActive(true);
    }
    // The drop below is relative to the current position, so each row is enlarged only once. An
    // amount at y = 10 moves to -39; without the list a second Initialize would take it to -88.
    if (shown.size() == 1 && std::ranges::count(enlargedRows, shown[0].object) == 0) {
        const Ref<Node> amount = shown[0].amountText->node;
        amount->SetAnchoredPosition(amount->AnchoredPosition() - Vec2(0, LONE_AMOUNT_DROP));
        shown[0].object->Child(0)->SetSize(Vec2(LONE_ICON_SIZE));
        enlargedRows.push_back(shown[0].object);
    }
    // With one or two rows the part is narrowed; with none it is already hidden.
    if (shown.size() == 1 || shown.size() == 2) {
        layoutElement->SetPreferredWidth(NARROW_PART_WIDTH);
        layoutElement->SetMinWidth(NARROW_PART_WIDTH);
    }
}

void PreLevelBoosters::Describe(Fields& fields) {
    RowsPart::Describe(fields);
    fields.Required("infinityTimeText", infinityTimeText);
}

void PreLevelBoosters::Initialize(const Gifts::ConsumableItems& giftsInBundle) {
    RowsPart::Initialize(giftsInBundle);
    const auto firstBooster = std::ranges::find_if(giftsInBundle, &Gifts::ConsumableItem::IsPreLevelBooster);
    // Starts true if the bundle holds a booster, and one shown row with a plain amount makes it
    // false: a timed and a plain row give true && true && false.
    bool hideAmountTexts = firstBooster != giftsInBundle.end();
    for (const Row& row : ShownRows()) {
        row.amountText->node->SetActive(!row.item->IsTimeBased());
        row.infinitySymbol->SetActive(row.item->IsTimeBased());
        hideAmountTexts = hideAmountTexts && row.item->IsTimeBased();
    }
    infinityTimeText->node->SetActive(hideAmountTexts);
    if (hideAmountTexts) {
        // The first booster's duration stands for all of them. The iterator is valid, as the flag
        // can be true only when a booster was found.
        infinityTimeText->SetText(Extensions::GetTimeBasedStr((*firstBooster)->Amount(), false, true));
        CloseGapOfAmountTexts();
    }
}

void PreLevelBoosters::CloseGapOfAmountTexts() {
    const Ref<GridLayout> grid = node->Get<GridLayout>();
    // The negative vertical spacing pulls the rows over the space of the hidden amounts; the
    // horizontal spacing stays.
    grid->SetSpacing({grid->Spacing().x, SPACING_WITHOUT_AMOUNTS});
    Padding padding = grid->GetPadding();
    padding.bottom = 0;
    grid->SetPadding(padding);
}

} // namespace InAppProducts::BundleItemUIParts
