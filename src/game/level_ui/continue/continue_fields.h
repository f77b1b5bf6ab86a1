#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/level_ui/collected_objects.h"

class GoalUILayout;
class GridLayout;
class Image;
class Text;
struct EndGameOffer;
enum class InventoryItemType;

/// One page of the continue panel. Its node has a `CanvasGroup`.
class ContinuePanelField : public Component {
public:
    /// Fades the page in.
    void DisplayField();
};

/// What a continue gives: the moves, and up to three kinds of booster.
class EndGameOfferField : public ContinuePanelField {
public:
    struct BoosterOfferUI {
        void Describe(Fields& fields);

        /// Its parent is the slot.
        Ref<Image> icon;
        Ref<Text> countTex;
    };
    struct LayoutProperty {
        void Describe(Fields& fields);

        int bonusItemCount = 0;
        Vec2 cellSize{0};
        Vec2 spacing{0};
        float boosterLayoutWidth = 0;
        float mainLayoutWidth = 0;
        Vec2 iconSize{0};
    };

    void Describe(Fields& fields) override;
    void Initialize(int offerIndex);

    /// The first whose count matches; null when there is none.
    const LayoutProperty* GetLayoutProperty(int bonusItemCount) const;
    void DisplayBooster(int index, int boosterCount, Vec2 iconSize);
    void HideBooster(int index);
    static Sprite GetItemSprite(InventoryItemType type);

private:
    /// A count that has no layout keeps the sizes as they are.
    void ApplyLayout(const LayoutProperty& property);

    std::vector<BoosterOfferUI> boosters;
    std::vector<LayoutProperty> boosterLayoutProperties;
    Ref<GridLayout> boosterLayout;
    Ref<Node> mainLayout;
    Ref<Node> plusImage;
    Ref<Text> descriptionText;
    std::shared_ptr<EndGameOffer> currentEndGameOffer;
};

/// The life that leaving costs.
class LifeField : public ContinuePanelField {
public:
    void Describe(Fields& fields) override;
    void Initialize();

private:
    Ref<Text> descriptionText;
    Ref<Image> heartImage;
    Sprite brokenHeartSprite;
    Sprite infinityHeartSprite;
};

/// What this attempt has gathered, and giving up loses.
class CollectedObjectsField : public ContinuePanelField {
public:
    void Describe(Fields& fields) override;
    /// False when there is nothing to show.
    bool Initialize();

private:
    Ref<GoalUILayout> collectedItemsUILayout;
    Ref<GridLayout> layout;
};
