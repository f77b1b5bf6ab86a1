/*
 * Two tours win levels to bring up the classic and the golden win streak, and follow each from its
 * panel to the level details. They share two steps: WinToMenu plays one won level, and Grant hands
 * out a timed item without a purchase or a prize.
 */
#include "driver/gallery.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_system.h"

using Gifts::ConsumableItem;
using Gifts::ConsumableItemType;

namespace {

// Returns right after Continue and leaves the pop-ups that follow to the caller, as the streak
// panels come up among them.
void WinToMenu(Gallery& gallery) {
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
}

// The time is in seconds: 1800 gives the voucher half an hour, and 900 gives the multiplier a
// quarter of an hour.
void Grant(ConsumableItemType type, int seconds) {
    GameEconomy::Instance()->CollectItem(ConsumableItem::Timed(type, seconds), CurrencyChangeSource::Debugger);
    // As the gift's flight does when it lands.
    InventorySystem::Instance()->SetInventoryItemLastSeenMode(Extensions::ToInventoryItemType(type));
}

void TourClassic(Gallery& gallery) {
    gallery.Launch({.level = 15});
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.Save("locked-preview");

    // A second launch at a higher level goes from the locked preview to a level where a win brings
    // the panel.
    gallery.Launch({.level = 23});
    WinToMenu(gallery);
    gallery.WaitFor("ClassicWinStreakPanel");
    gallery.Save("classic-panel");
    gallery.Tap("ClassicWinStreakPanel/Ok");
    gallery.DismissPopUps();
    gallery.Tap("PlayButton");
    gallery.Save("level-details");
    gallery.Tap("LevelDetailsPanel/Play");
    gallery.WaitFor("GuideFullScreenPanel");
    gallery.Tap("GuideFullScreenPanel");
    gallery.Save("carrier", 0.6f);
    // The carrier is pictured while the level is still opening, so play has to begin before the
    // level can be won.
    gallery.WaitUntilPlaying();
    gallery.WinLevel();
    gallery.Save("success-bar", 2);
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    // Granted only now, so that the earlier picture of the level details shows them without the
    // voucher.
    Grant(ConsumableItemType::StreakVoucher, 1800);
    gallery.Tap("PlayButton");
    gallery.Save("level-details-voucher", 4);
}

void TourGolden(Gallery& gallery) {
    gallery.Launch({.level = 48});
    WinToMenu(gallery);
    // The first win's pop-ups are cleared to reach the next level. The second win's are left
    // alone, as dismissing them could close the golden panel too.
    gallery.DismissPopUps();
    WinToMenu(gallery);
    // Other events of these levels may show their pages first.
    for (int look = 0; look < 40 && !gallery.IsVisible("GoldenWinStreakPanel"); ++look) {
        // There are at most 40 looks half a second apart, about 20 seconds of waiting in all.
        if (gallery.CanTap("StreakPathPage/Safe/Close")) {
            gallery.Tap("StreakPathPage/Safe/Close");
        }
        gallery.WaitSeconds(0.5f);
    }
    // The loop also ends when its looks run out, so the panel is waited for once more.
    gallery.WaitFor("GoldenWinStreakPanel");
    gallery.Save("golden-panel");
    gallery.Tap("GoldenWinStreakPanel/Info");
    gallery.Save("golden-info", 2);
    gallery.Tap("GoldenWinStreakInfoPanel");
    gallery.DismissPopUps();
    gallery.Save("golden-button");
    Grant(ConsumableItemType::RewardMultiplier, 900);
    gallery.Save("play-button-multiplier", 2);
    gallery.Tap("PlayButton");
    gallery.Save("level-details-multiplier");
}

const GalleryTour classic("streaks-classic", TourClassic);
const GalleryTour golden("streaks-golden", TourGolden);

} // namespace
