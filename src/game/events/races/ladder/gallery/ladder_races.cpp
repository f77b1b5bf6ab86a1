#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "driver/sight.h"
#include "game/economy/gifts/gift.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/ladder/ladder_race.h"

using namespace InGameEvents;

namespace {

constexpr Vec2 CENTRE{576, 1024};

/// Wins the level that starts a ladder race, through its start screens up to its page.
void WinTheFirstLevel(Gallery& gallery, const std::string& button, const std::string& page,
                      const std::string& startScreen) {
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    bool isSaved = false;
    for (int look = 0; look < 40 && !gallery.IsVisible(page); ++look) {
        if (gallery.IsVisible(startScreen)) {
            gallery.WaitSeconds(1);
            if (!isSaved) {
                gallery.Save("start");
                isSaved = true;
            }
            gallery.TapAt(CENTRE);
        } else if (gallery.IsVisible("TrophyRacePanel")) {
            gallery.Tap("TrophyRacePanel/Close");
        } else if (look > 10 && gallery.CanTap(button)) {
            gallery.Tap(button);
        }
        gallery.WaitSeconds(0.5f);
    }
    gallery.WaitFor(page + "/List");
    gallery.WaitSeconds(1.5f);
}

/// The menu gives one tutorial a visit, and others come first: the player comes back until the race's tutorial opens
/// its entry panel.
void ComeBackUntilTheTutorialOpens(Gallery& gallery, const std::string& panel) {
    for (int visit = 0; visit < 4; ++visit) {
        gallery.WaitForScene("Menu");
        for (int look = 0; look < 40; ++look) {
            gallery.WaitSeconds(0.5f);
            if (gallery.IsVisible(panel)) {
                gallery.WaitFor(panel + "/Close");
                return;
            }
            if (const auto close = Sight().TapPointOf("Close")) {
                gallery.TapAt(*close);
            }
        }
        gallery.Restart(TimeSpan::FromMinutes(2));
    }
    gallery.WaitFor(panel);
}

/// Whatever the bots do, every place wins the same gift, packed as given.
void GiveEveryPlace(InGameEventType type, Gifts::CollectionInfo packing) {
    const Ref<LadderRace> race = InGameEventSystem::Instance()->GetInGameEvent(type).As<LadderRace>();
    const auto gift = Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 300)}, packing);
    race->SavedRemoteInfo()->items.assign(LadderRace::MAX_NUMBER_OF_RACERS, gift);
}

/// Without a packing, the race keeps the rewards that it has.
void TourLadderRace(Gallery& gallery, InGameEventType type, const std::string& name, const std::string& pin,
                    const std::string& startScreen, std::optional<Gifts::CollectionInfo> packing = {}) {
    gallery.Launch({.level = 44, .prepare = [type] { RunEventAlone(type, 43); }});
    ComeBackUntilTheTutorialOpens(gallery, name + "Panel");
    gallery.Save("panel");
    gallery.Tap(name + "Panel/Close");
    gallery.DismissPopUps();
    gallery.Save("button");
    WinTheFirstLevel(gallery, name + "Button", name + "Page", startScreen);
    gallery.Save("page");
    gallery.Tap(name + "Page/Close");
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.WaitFor(pin);
    gallery.WaitSeconds(0.6f);
    gallery.Save("pin");
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    if (packing) {
        GiveEveryPlace(type, *packing);
    }
    gallery.Minimise(TimeSpan::FromDays(1));
    // A day away, the game greets a player of the first week with the daily gift.
    gallery.Tap("DailyLifeGiftPanel/Footer/Claim");
    gallery.WaitUntilGone("DailyLifeGiftPanel");
    gallery.WaitSeconds(1);
    if (!gallery.IsVisible(name + "Page")) {
        gallery.Tap(name + "Button");
    }
    gallery.WaitFor(name + "Page/Results");
    gallery.WaitSeconds(1.5f);
    gallery.Save("result");
}

void TourStreakRace(Gallery& gallery) {
    TourLadderRace(gallery, InGameEventType::StreakRace, "StreakRace", "StreakRacePin", "StreakRaceInfo");
}

void TourStrikeCup(Gallery& gallery) {
    // The final place's prize comes in the box of its place.
    TourLadderRace(gallery, InGameEventType::StrikeCup, "StrikeCup", "StrikeCupPin", "TapToClaim",
                   Gifts::CollectionInfo{.source = Gifts::CollectionSource::Box, .boxType = Gifts::BoxType::Red});
}

const GalleryTour streak("events-streak-race", TourStreakRace);
const GalleryTour strike("events-strike-cup", TourStrikeCup);

} // namespace
