#pragma once

#include "engine/core/date_time.h"
#include "engine/scene/node.h"
#include "game/shop/special_offers/stylized_special_offer.h"
#include "game/ui/panels/panel.h"

NAMED_ENUM(SpecialOfferType, Local, Stylized, Trifold);
NAMED_ENUM(SpecialOfferState, Passive, Active, Completed);

// NOT BUILT YET
class SpecialOffer : public Object {
public:
    void SetEndGamePanelState(bool isActive, bool autoDestroy) {}
    Ref<Node> EndGamePanel() { return nullptr; }
};

/// The offers that run for a limited time.
class SpecialOfferSystem {
public:
    static SpecialOfferSystem* Instance() {
        static SpecialOfferSystem instance;
        return &instance;
    }

    static inline Signal<SpecialOfferState> OnAnySpecialOfferStateChanged;

    void SetMenuController(Ref<MenuController> controller) {}
    /// The menu panel of the offer of that kind, when one is due.
    Ref<Panel> TryToGetSpecialOfferToShowPanelOnMenu(SpecialOfferType type) { return nullptr; }
    void TryToSetLastSeenTime(DateTime time) {}
    void CheckSpecialOffers() {}
    Ref<SpecialOffer> TryToGetSpecialOfferToShowOnEndGamePanel() { return nullptr; }

    bool isTrifoldAvailable = true;
    bool isLoseOfferAvailable = true;

    void ResetSystem() {}
    void SetSpecialOfferCatalog(const std::string& json) {}
    std::string GetAssetID(SpecialOfferField field) { return ""; }
    /// Ends when the image has arrived, or has failed to.
    Task DownloadImage(std::string sourceURL, std::shared_ptr<DownloadableImage> image) { return {}; }
};
