#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "game/foundation/catalog.h"

namespace Menu::UI {

/// The look of list rows in rankings, races and member lists: a badge by place, the colours of the player's own row
/// and of the others, and the name style of season-pass holders.
class LayoutItemCatalog : public SingletonScriptableObject<LayoutItemCatalog> {
public:
    struct RankTemplate {
        void Describe(Fields& fields);

        int rank = 1;
        /// Stands for the text's material: the outline under the digits.
        Color outlineColor;
        Color color;
        Sprite backgroundImage;
    };

    struct ItemTemplate {
        void Describe(Fields& fields);

        bool currentUser = false;
        Color mainTextColor;
        Sprite backgroundImage;
        Sprite innerTextBackgroundImage;
        Color innerTextColor;
        Color outlineColor;
    };

    struct ZudOrivTemplate {
        void Describe(Fields& fields);

        bool hasZudOriv = false;
        Color mainTextOutlineColor;
        float mainTextCharacterSpacing = 0;
    };

    void Describe(Fields& fields) override;

    /// The rank is clamped to the templates' places first; a place without a badge gives none.
    Color GetRankTextColor(int rank) const { return RankOf(rank).color; }
    Color GetRankTextMaterial(int rank) const { return RankOf(rank).outlineColor; }
    const Sprite& GetRankBackgroundImage(int rank) const { return RankOf(rank).backgroundImage; }
    /// Pass holders are golden whichever row they are in.
    Color GetMainTextColor(bool currentUser, bool hasZudOriv) const;
    const Sprite& GetBackgroundImage(bool currentUser) const { return ItemOf(currentUser).backgroundImage; }
    const Sprite& GetInnerBackgroundImage(bool currentUser) const {
        return ItemOf(currentUser).innerTextBackgroundImage;
    }
    Color GetInnerTextColor(bool currentUser) const { return ItemOf(currentUser).innerTextColor; }
    Color GetTitleTextColor(bool currentUser) const { return ItemOf(currentUser).innerTextColor; }
    Color GetTextOutlineColor(bool currentUser) const { return ItemOf(currentUser).outlineColor; }
    Color GetMainTextOutlineMaterial(bool hasZudOriv) const { return ZudOrivOf(hasZudOriv).mainTextOutlineColor; }
    float GetMainTextCharacterSpacing(bool hasZudOriv) const { return ZudOrivOf(hasZudOriv).mainTextCharacterSpacing; }

private:
    const RankTemplate& RankOf(int rank) const;
    const ItemTemplate& ItemOf(bool currentUser) const;
    const ZudOrivTemplate& ZudOrivOf(bool hasZudOriv) const;

    std::vector<RankTemplate> rankTemplates;
    std::vector<ItemTemplate> itemTemplates;
    std::vector<ZudOrivTemplate> zudOrivTemplates;
};

} // namespace Menu::UI
