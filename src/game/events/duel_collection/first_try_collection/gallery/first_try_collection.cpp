/*
 * Walks the game through the album by script and saves a named shot at each stop. The tour is one
 * unbroken run in which each step leans on the state left by the steps before it, so taps, waits
 * and saves can't be moved on their own. Nodes are found by path or through the event's panel, so
 * a node renamed in the album has to be renamed here too.
 */
#include "game/events/duel_collection/first_try_collection/first_try_collection.h"
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/duel_collection/first_try_collection/first_try_collection_screens.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

constexpr const char* ALBUM = "FirstTryCollectionAlbum";

Ref<FirstTryCollection> Album() {
    return InGameEventSystem::Instance()->GetInGameEvent<FirstTryCollection>();
}

// In("Action") gives "FirstTryCollectionAlbum/Safe/Body/Action". The close button sits outside
// Body, which is why its path is spelled out in the tour.
std::string In(const std::string& path) {
    return std::string(ALBUM) + "/Safe/Body/" + path;
}

/// The album from its way in: the first cat found, a page filled and its chest, the next page, a cat's own panel, a
/// locked cat's hint, a later page's tab and the pin of a level.
void TourAlbum(Gallery& gallery) {
    gallery.Launch({.level = 22, .prepare = [] { RunEventAlone(InGameEventType::FirstTryCollection, 20); }});
    gallery.PutEventOn(InGameEventType::FirstTryCollection);
    gallery.WaitFor("FirstTryCollectionEntry/Footer/Action");
    gallery.Save("entry");
    gallery.Tap("FirstTryCollectionEntry/Close");
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.Save("pin", 0.6f);
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.WaitFor(In("Action"));
    gallery.Save("first-cat", 1.2f);
    gallery.Tap(std::string(ALBUM) + "/Safe/Close");
    gallery.WaitUntilGone(ALBUM);
    // Added to the cat just won, a test score of 2 fills the page without playing more levels.
    Album()->testValue = 2;
    Album()->AddTestScore();
    gallery.Step();
    gallery.Tap("FirstTryCollectionButton");
    gallery.WaitFor(In("Action"));
    gallery.Save("page-full", 1.4f);
    const auto album = Album()->FirstTryCollectionUIController()->FullScreenPanel();
    gallery.TapNode(album->Tiles().front());
    gallery.WaitFor("FirstTryCollectionItemInfo/Close");
    gallery.Save("cat-info");
    gallery.Tap("FirstTryCollectionItemInfo/Close");
    gallery.WaitUntilGone("FirstTryCollectionItemInfo");
    gallery.Tap(In("Action"));
    gallery.WaitFor("Packed/TapToClaim");
    gallery.Save("chest", 0.5f);
    gallery.TapAt({20, 1000});
    gallery.WaitFor(In("Action"));
    gallery.Save("next-page", 1.2f);
    // Tiles() is asked again rather than reusing the earlier tile: after the chest the album shows
    // the next page, whose first tile is still locked.
    gallery.TapNode(album->Tiles().front());
    gallery.Save("locked-hint", 0.6f);
    gallery.Tap(std::string(ALBUM) + "/Safe/Close");
    gallery.WaitUntilGone(ALBUM);
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.LoseLevel();
    gallery.WaitFor("ContinuePanel/Close");
    // Giving up lists the cat that the level would have found.
    for (int page = 0; page < 3 && !gallery.IsVisible("CollectedPage/Items"); ++page) {
        // A tap may lead to another page of the panel, so the loop stops once the collected items
        // are visible, and after three taps at the latest.
        gallery.Tap("ContinuePanel/Close");
        gallery.WaitSeconds(1);
    }
    gallery.Save("continue-collected");
}

const GalleryTour album("events-album", TourAlbum);

} // namespace
