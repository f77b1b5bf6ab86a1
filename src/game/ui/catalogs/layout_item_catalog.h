#pragma once

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/foundation/catalog.h"

class Text;

namespace Menu::UI {

/// The look of the rows of lists of players: the rank badge by rank, the colours and backgrounds of the player's own
/// row and of the others, and the name of a player who holds the season pass.
class LayoutItemCatalog : public SingletonScriptableObject<LayoutItemCatalog> {
public:
    struct RankTemplate {
        void Describe(Fields& fields);

        /// From 1.
        int rank = 1;
        /// The text style of the rank's number.
        std::string material;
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
        /// The text style whose outline the name takes.
        std::string mainTextOutlineMaterial;
        float mainTextCharacterSpacing = 0;
    };

    void Describe(Fields& fields) override;

    /// Ranks below 1 take the first rank's look, ranks beyond the last the last one's.
    static Color GetRankTextColor(int rank);
    static std::string GetRankTextMaterial(int rank);
    static Sprite GetRankBackgroundImage(int rank);
    /// Writes a rank as plain text, in its rank's colour and outline.
    static void SetRankText(const Ref<Text>& text, int rank, const std::string& shown);
    /// A holder of the season pass has a gold name, whichever row it is.
    static Color GetMainTextColor(bool currentUser, bool hasZudOriv);
    static Sprite GetBackgroundImage(bool currentUser);
    static Sprite GetInnerBackgroundImage(bool currentUser);
    static Color GetInnerTextColor(bool currentUser);
    static Color GetTitleTextColor(bool currentUser);
    static Color GetTextOutlineColor(bool currentUser);
    static std::string GetMainTextOutlineMaterial(bool hasZudOriv);
    static float GetMainTextCharacterSpacing(bool hasZudOriv);
    /// A player's name takes the letter spacing of the pass holder's style or of the plain one, and the moving shine
    /// exactly for a holder. Its colour and outline stay the caller's.
    static void SetNameSpacingAndShine(const Ref<Text>& name, bool hasZudOriv);
    /// A name on a light row takes the whole outline of the holder's material or of the plain one: its width,
    /// colour and underlay, so that a holder's gold letters stand out from the row. Its colour stays the caller's.
    static void SetNameOutlineMaterial(const Ref<Text>& name, bool hasZudOriv);

private:
    const RankTemplate& RankOf(int rank) const;
    const ItemTemplate& ItemOf(bool currentUser) const;
    const ZudOrivTemplate& ZudOrivOf(bool hasZudOriv) const;

    std::vector<RankTemplate> rankTemplates;
    std::vector<ItemTemplate> itemTemplates;
    std::vector<ZudOrivTemplate> zudOrivTemplates;
};

} // namespace Menu::UI
