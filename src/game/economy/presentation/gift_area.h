#pragma once

#include "game/economy/presentation/packed_gifts_ui_controller.h"

/// Where a gift area puts one kind of gift, and at what size.
struct CustomRectSize {
    void Describe(Fields& fields);

    Gifts::CollectionSource collectionSource = Gifts::CollectionSource::Unpacked;
    Vec2 sizeDelta{0};
    Ref<Node> parent;
    /// Sizes the cells of the parent's grid so that all the items fit in one row.
    bool fitChildrenToParent = false;
};

/// Shows one gift inside a screen, as loose items or as a tile, and later hands it over. Prefab economy/gift_area.
class GiftArea : public Component {
public:
    void Describe(Fields& fields) override;

    /// Call `Reset` first to replace a gift. Without a click action, a tile shows its contents.
    void Initialize(std::shared_ptr<Gifts::Gift> gift, const Action& clickAction = {});
    void Reset();

    /// Through the reward layer. Of the options, a loose gift heeds the input switch, the title and `collect`.
    Task CollectGift(CurrencyChangeSource source, PackedGiftOptions options = {});
    /// Grants the gift, and lets its objects rise and shrink one after another.
    Task CollectAndMoveUpCurrencyObjects(CurrencyChangeSource source, Action collectCallback, float upValue,
                                         float duration, bool forceIncreaseInventory = false);
    /// Flies the objects to their counters one after another, and grants nothing.
    Task CollectAndMoveToTargetObject(CurrencyChangeSource source, float moveDuration);
    /// Lets copies rise while the objects stay. The callback runs for each copy.
    Task CollectAndMoveUpDuplicatedObjectAndFadeOut(CurrencyChangeSource source, float upValue, float duration,
                                                    Action callBack = {}, bool collect = true);
    void MoveOnCurrencyObjectCanvas();

    void SetActiveCollectionParent(Gifts::CollectionSource source, bool isActive);
    /// Empty when the area itself is the parent.
    Ref<Node> TryToGetCustomGiftParent(Gifts::CollectionSource source) const;
    bool ShouldFitChildrenToParent(Gifts::CollectionSource source) const;
    /// That of the tile; empty for a loose gift.
    Ref<Node> ClickableArea() const { return clickableArea; }
    Gifts::ItemTypeFilter VisibilityFilter() const { return visibilityFilter; }
    void SetVisibilityFilter(Gifts::ItemTypeFilter filter) { visibilityFilter = filter; }

private:
    const CustomRectSize* RuleFor(Gifts::CollectionSource source) const;
    Vec2 SizeFor(Gifts::CollectionSource source) const;
    void AddLooseItems();
    template <class Tile>
    void AddTile(const Ref<Tile>& tile);
    void PlaceObjects();

    std::shared_ptr<Gifts::Gift> cachedGift;
    int currencyObjectTemplateID = 3;
    std::vector<CustomRectSize> customRectSizes;
    std::vector<Ref<Node>> poolObjects;
    Ref<Node> clickableArea;
    Gifts::ItemTypeFilter visibilityFilter = Gifts::ItemTypeFilter::Everything;
};
