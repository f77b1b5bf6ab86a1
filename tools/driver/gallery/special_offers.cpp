#include "driver/gallery.h"

namespace {

/// The offer's button, its pop-up and its store card.
void SaveMenuAndStore(Gallery& gallery) {
    gallery.DismissPopUps();
    gallery.WaitFor("SpecialOfferButton");
    gallery.Save("menu-button");
    gallery.Tap("SpecialOfferButton");
    gallery.WaitFor("SpecialOfferMenuPanel/Buy");
    gallery.Save("menu-panel", 1);
    gallery.Tap("SpecialOfferMenuPanel/Close");
    gallery.Tap("StoreTab");
    gallery.WaitFor("SpecialOfferStorePanel/Buy");
    gallery.Save("store-cards");
}

void TourSpecialOffers(Gallery& gallery) {
    gallery.Launch({.level = 30, .specialOffers = true});
    gallery.DismissPopUps();
    gallery.LoseAndGoHome();
    SaveMenuAndStore(gallery);
    gallery.Tap("HomeTab");
    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.WaitFor("SpecialOfferEndGamePanel/Buy");
    gallery.Save("continue-card", 1);
}

/// On a Saturday, when the styled offer runs; its button comes with the menu after its pictures have arrived.
void TourStyledOffer(Gallery& gallery) {
    gallery.Launch({.level = 30, .utcNow = DateTime::Utc(2026, 3, 14, 12), .specialOffers = true});
    gallery.DismissPopUps();
    gallery.LoseAndGoHome();
    gallery.LoseAndGoHome();
    SaveMenuAndStore(gallery);
}

/// From level 40 the three-tier offer runs all week; a new player is in the lowest segment.
void TourThreeTierOffer(Gallery& gallery) {
    gallery.Launch({.level = 45, .specialOffers = true});
    gallery.DismissPopUps();
    gallery.LoseAndGoHome();
    gallery.DismissPopUps();
    gallery.WaitFor("TrifoldOfferButton");
    gallery.Save("menu-button");
    gallery.Tap("TrifoldOfferButton");
    gallery.WaitFor("TrifoldOfferPanel/All/Buy");
    gallery.Save("panel", 1);
}

/// A Wednesday on level 30: the third loss in a row brings the rescue, which pops up by itself back on the menu and
/// takes the continue panel's card at the next loss.
void TourRescueOffer(Gallery& gallery) {
    constexpr int LOSSES_BEFORE_THE_RESCUE = 2;
    gallery.Launch({.level = 30, .specialOffers = true});
    gallery.DismissPopUps();
    for (int loss = 0; loss < LOSSES_BEFORE_THE_RESCUE; ++loss) {
        gallery.LoseAndGoHome();
        gallery.DismissPopUps();
    }
    gallery.LoseAndGoHome();
    gallery.WaitFor("SpecialOfferMenuPanel/Buy");
    gallery.Save("menu-panel", 1);
    gallery.Tap("SpecialOfferMenuPanel/Close");
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.WaitFor("SpecialOfferEndGamePanel/Buy");
    gallery.Save("continue-card", 1);
}

const GalleryTour specialOffers("shop-special-offers", TourSpecialOffers);
const GalleryTour rescueOffer("shop-rescue-offer", TourRescueOffer);
const GalleryTour styledOffer("shop-styled-offer", TourStyledOffer);
const GalleryTour threeTierOffer("shop-three-tier-offer", TourThreeTierOffer);

} // namespace
