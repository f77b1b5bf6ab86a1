#pragma once

#include "engine/assets/prefab.h"
#include "game/foundation/catalog.h"

class SpecialOfferButton;
class SpecialOfferPanel;

/// The places of an offer's views that a downloaded template can restyle. The hundreds tell the view, the thousands
/// the text colours.
NAMED_ENUM(SpecialOfferField, MenuPanelTitleBackground = 1, MenuPanelBackground = 2, MenuPanelTimerBackground = 3,
           MenuPanelGiftContainerFrame = 4, MenuPanelBadge = 5, MenuPanelItemAreaBackground = 6,
           EndGamePanelTimerBackground = 100, EndGamePanelBackground = 101, EndGamePanelBadge = 102,
           EndGamePanelInnerIllustration = 104, EndGamePanelGoldAreaBackground = 105,
           EndGamePanelItemAreaBackground = 106, StorePanelTimerBackground = 200, StorePanelBackground = 201,
           StorePanelBadge = 202, StorePanelInnerIllustration = 204, StorePanelGoldAreaBackground = 205,
           StorePanelItemAreaBackground = 206, MenuButtonBackground = 300, MenuButtonInnerIllustration = 301,
           MenuButtonTimerBackground = 302, MenuPanelHeaderText = 1000, MenuPanelHeaderTextOutline = 1001,
           MenuPanelTimerText = 1002, MenuPanelTimerTextOutline = 1003, MenuPanelBadgeText = 1004,
           MenuPanelBadgeTextOutline = 1005, MenuPanelGoldText = 1006, MenuPanelGoldTextOutline = 1007,
           MenuPanelItemText = 1008, MenuPanelItemTextOutline = 1009, MenuPanelGiftContainerBackgroundColor = 1010,
           EndGamePanelHeaderText = 1100, EndGamePanelHeaderTextOutline = 1101, EndGamePanelTimerText = 1102,
           EndGamePanelTimerTextOutline = 1103, EndGamePanelBadgeText = 1104, EndGamePanelBadgeTextOutline = 1105,
           EndGamePanelGoldText = 1106, EndGamePanelGoldTextOutline = 1107, EndGamePanelItemText = 1108,
           EndGamePanelItemTextOutline = 1109, StorePanelHeaderText = 1200, StorePanelHeaderTextOutline = 1201,
           StorePanelTimerText = 1202, StorePanelTimerTextOutline = 1203, StorePanelBadgeText = 1204,
           StorePanelBadgeTextOutline = 1205, StorePanelGoldText = 1206, StorePanelGoldTextOutline = 1207,
           StorePanelItemText = 1208, StorePanelItemTextOutline = 1209, MenuButtonTimerText = 1300,
           MenuButtonTimerTextOutline = 1301);

/// Which style entry the templates' styled parts wear for a field.
struct SpecialOfferAssetID {
    void Describe(Fields& fields);

    SpecialOfferField specialOfferField = SpecialOfferField::MenuPanelBackground;
    std::string assetID;
};

/// The templates of the special offers' views, and the table of styled fields.
class SpecialOfferUICatalog : public SingletonScriptableObject<SpecialOfferUICatalog> {
public:
    void Describe(Fields& fields) override;

    /// Empty for a field that the table lacks.
    std::string GetAssetID(SpecialOfferField field) const;

    /// Each is made hidden under its place; null while that place is not on screen.
    Ref<SpecialOfferButton> CreateMenuButton() const;
    Ref<SpecialOfferButton> CreateTrifoldOfferMenuButton() const;
    Ref<SpecialOfferPanel> CreateMenuPanel() const;
    Ref<SpecialOfferPanel> CreateTrifoldOfferPanel() const;
    Ref<SpecialOfferPanel> CreateEndGamePanel() const;
    /// Placed in the store's section of special offers.
    Ref<SpecialOfferPanel> CreateStorePanel() const;

    Prefab menuButton;
    Prefab menuPanel;
    Prefab endGamePanel;
    Prefab storePanel;
    Prefab trifoldOfferMenuPanel;
    Prefab trifoldOfferMenuButton;
    std::vector<SpecialOfferAssetID> specialOfferAssetIds;

private:
    Ref<SpecialOfferButton> CreateButton(const Prefab& prefab, const Ref<Node>& parent) const;
    Ref<SpecialOfferPanel> CreatePanelUnderMenu(const Prefab& prefab) const;
};
