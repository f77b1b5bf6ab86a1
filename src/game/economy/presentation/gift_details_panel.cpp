/*
 * Fills a pop-over with one picture for each gift item that passes the tile's filter. The pictures
 * are borrowed from RewardPictures and kept in poolObjects, which Show and Hide both give back
 * before anything else, so that none is left over from an earlier target.
 */
#include "game/economy/presentation/gift_details_panel.h"

#include "engine/ui/layout_groups.h"
#include "game/economy/flight/reward_pictures.h"
#include "game/foundation/signals.h"

using namespace Gifts;

REGISTER_TYPE(GiftDetailsPanel);

namespace {

constexpr int ITEMS_PER_ROW = 5;

// Hides an item only if it is of one of these four kinds and the filter lacks that kind's flag. An
// item of any other kind passes, whatever the filter.
bool Passes(const IGiftItem& item, ItemTypeFilter filter) {
    const auto hides = [filter](ItemTypeFilter kind) { return !HasAnyFlag(filter, kind); };
    return !(item.As<ConsumableItem>() && hides(ItemTypeFilter::ConsumableItem)) &&
           !(item.As<CollectableAvatar>() && hides(ItemTypeFilter::CollectableAvatar)) &&
           !(item.As<InGameEventToken>() && hides(ItemTypeFilter::InGameEventToken)) &&
           !(item.As<InGameEventTokenMultiplier>() && hides(ItemTypeFilter::InGameEventTokenMultiplier));
}

} // namespace

void GiftDetailsPanel::Describe(Fields& fields) {
    AlignableMessagePanel::Describe(fields);
    fields.Required("layout", layout);
}

void GiftDetailsPanel::Awake() {
    // Closing here returns the borrowed pictures before the pool is reset.
    CommonSignals::OnBeforeObjectPoolReset.Subscribe(this, [this] { Hide(); });
}

void GiftDetailsPanel::Show(const AnyNode& target, const std::shared_ptr<Gift>& gift, ItemTypeFilter visibilityFilter,
                            std::string_view description, Position position, const AnyNode& referencePanel) {
    RewardPictures::GiveBack(poolObjects);
    if (!AlignPanel(target, position, referencePanel)) {
        return;
    }
    SetMessageText(description);
    layout->node->SetActive(gift != nullptr);
    if (gift) {
        ListItems(*gift, visibilityFilter);
    }
}

void GiftDetailsPanel::ListItems(const Gift& gift, ItemTypeFilter visibilityFilter) {
    const CurrencyObjectSetup setup{.parent = layout, .autoDisable = false};
    for (const auto& item : gift.AllItems()) {
        if (!Passes(*item, visibilityFilter)) {
            continue;
        }
        // An item may have no picture, so the rows below are counted from the pictures made, not
        // from the items.
        if (const Ref<Node> picture = RewardPictures::Make(item, CurrencyTemplates::LISTED, setup)) {
            poolObjects.push_back(picture);
        }
    }
    // Rounds up to whole rows: 5 pictures give 4 / 5 + 1 = 1, and 6 give 5 / 5 + 1 = 2. None gives
    // -1 / 5 + 1 = 1, which needs the cast to int, as an unsigned size would wrap.
    layout->SetConstraintCount((static_cast<int>(poolObjects.size()) - 1) / ITEMS_PER_ROW + 1);
}

void GiftDetailsPanel::Hide(bool withAnimation) {
    RewardPictures::GiveBack(poolObjects);
    AlignableMessagePanel::Hide(withAnimation);
}
