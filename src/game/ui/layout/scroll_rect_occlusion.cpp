/*
 * Hides the rows of a list that are out of view and shows them again as they scroll in. The base
 * collects the rows and passes scroll events to OnScroll, where each subclass sets its own bounds.
 * Rows have to be placed before the layout goes off, since they are tested where they then stand.
 * The store's list keeps its layout on until the first OnScroll after a layout pass, and is laid
 * out anew when a row changes its size.
 */
#include "game/ui/layout/scroll_rect_occlusion.h"

#include "engine/animation/tween.h"
#include "engine/render/screen.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/shop/tiles/item_ui.h"

REGISTER_TYPE(ScrollRectOcclusion);
REGISTER_TYPE(StorePanelScrollRectOcclusion);

namespace {

constexpr float SETTLE_SECONDS = 0.1f;
/// On screens that are taller than this, the store's margins grow.
constexpr float STORE_MARGIN_ASPECT = 0.4618f;

// A row without a tile passes as well. One that fails is not collected, so scrolling never
// switches it on or off.
bool IsNoUnbuyableTile(const Node& row) {
    const auto tile = row.GetInChildren<InAppProducts::ItemUI>(true);
    return !tile || tile->IsPurchasable();
}

} // namespace

bool RowOcclusion::CollectRows(bool (*isWanted)(const Node& row)) {
    scrollRect = node->Get<ScrollView>();
    if (!scrollRect) {
        Log::Error("UI_ScrollRectOcclusion => No ScrollRect component found");
        return false;
    }
    // Rows can be collected more than once, and a second subscription would handle each scroll
    // twice.
    scrollRect->onValueChanged.Unsubscribe(this);
    scrollRect->onValueChanged.Subscribe(this, [this](Vec2) { OnScroll(); });
    items = scrollRect->Content()->Children();
    std::erase_if(items, [isWanted](const Ref<Node>& row) { return !isWanted(*row); });
    return true;
}

void RowOcclusion::SetLayoutEnabled(bool enabled) {
    if (!scrollRect) {
        return;
    }
    // Pending layout work has to run first, or the rows would be frozen in outdated places.
    Layout::RunPending();
    for (const Ref<LayoutComponent>& layout : scrollRect->Content()->GetAll<LayoutComponent>()) {
        layout->SetEnabled(enabled);
    }
}

void RowOcclusion::ScrollSoon() {
    // Unscaled time lets the call come even while the game's time stands still.
    Tween::DelayedCall(this, SETTLE_SECONDS, [this] { OnScroll(); }).Unscaled();
}

void RowOcclusion::ShowRowsBetween(float bottom, float top) {
    for (const Ref<Node>& item : items) {
        // A row may have been destroyed since it was collected.
        if (item) {
            const float height = node->InverseTransformPoint(item->Position()).y;
            item->SetActive(height >= bottom && height <= top);
        }
    }
}

void ScrollRectOcclusion::Enable() {
    if (CollectRows([](const Node& row) { return row.IsActiveSelf(); })) {
        // The layout goes off before any row is hidden, or the remaining rows would close the gap.
        SetLayoutEnabled(false);
        ScrollSoon();
        isOccluding = true;
    }
}

void ScrollRectOcclusion::Disable() {
    // The subscription and a delayed call may outlast this, and the flag keeps them from hiding
    // rows.
    isOccluding = false;
    SetLayoutEnabled(true);
}

void ScrollRectOcclusion::OnScroll() {
    if (isOccluding && !items.empty() && items.front()) {
        // One row of slack keeps rows that are partly in view: a view from -500 to 500 with rows
        // of 200 shows positions from -700 to 700. The first row's height stands for all.
        const float rowHeight = items.front()->Size().y;
        ShowRowsBetween(node->LocalRect().min.y - rowHeight, node->LocalRect().max.y + rowHeight);
    }
}

void StorePanelScrollRectOcclusion::Describe(Fields& fields) {
    fields.Required("disableMarginTop", disableMarginTop);
    fields.Required("disableMarginBottom", disableMarginBottom);
    fields("onEnableCallback", onEnableCallback);
    fields.Operation("Init", [this] { Init(); });
}

void StorePanelScrollRectOcclusion::Start() {
    // An aspect of 0.4 gives a growth of about 1.15, while wider screens would get less than 1 and
    // are held at 1.
    const float growth = std::max(STORE_MARGIN_ASPECT / Screen::Aspect(), 1.0f);
    disableMarginTop *= growth;
    disableMarginBottom *= growth;
}

void StorePanelScrollRectOcclusion::Init() {
    if (CollectRows(IsNoUnbuyableTile)) {
        EnableGridComponents();
        initialized = true;
    }
}

void StorePanelScrollRectOcclusion::EnableGridComponents() {
    ShowAllRows();
    SetLayoutEnabled(true);
    // With the flag cleared, the delayed OnScroll turns the layout off again once the rows are
    // placed.
    hasDisabledGridComponents = false;
    ScrollSoon();
}

void StorePanelScrollRectOcclusion::ShowAllRows() {
    // A hidden row is left out of the layout, and would come back where it was.
    for (const Ref<Node>& item : items) {
        if (item) {
            item->SetActive(true);
        }
    }
}

void StorePanelScrollRectOcclusion::DisableGridComponents() {
    SetLayoutEnabled(false);
    hasDisabledGridComponents = true;
    disabledSizes.clear();
    for (const Ref<Node>& item : items) {
        // A lost row still gets an entry, so that sizes and rows share their indexes.
        disabledSizes.push_back(item ? item->Size() : Vec2(0));
    }
}

void StorePanelScrollRectOcclusion::OnScroll() {
    if (!initialized) {
        return;
    }
    if (!hasDisabledGridComponents) {
        DisableGridComponents();
    }
    if (scrollRect->IsVertical()) {
        ShowRowsBetween(disableMarginBottom, disableMarginTop);
    }
}

bool StorePanelScrollRectOcclusion::HasRowResized() const {
    for (std::size_t index = 0; index < items.size() && index < disabledSizes.size(); ++index) {
        if (items[index] && items[index]->Size() != disabledSizes[index]) {
            return true;
        }
    }
    return false;
}

void StorePanelScrollRectOcclusion::LateUpdate() {
    if (!initialized || !hasDisabledGridComponents || !HasRowResized()) {
        return;
    }
    // All rows must be active and the layout on for the rebuild, which runs at once so that the
    // new sizes and places are final before the layout goes off. OnScroll then hides the rows out
    // of view again.
    ShowAllRows();
    SetLayoutEnabled(true);
    Layout::RebuildNow(scrollRect->Content());
    DisableGridComponents();
    OnScroll();
}
