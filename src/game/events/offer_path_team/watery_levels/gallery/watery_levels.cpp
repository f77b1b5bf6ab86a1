/*
 * Runs a gallery tour of the watery levels panel: it saves the panel before a win, then adds two
 * wins straight to the event without playing a level, reopens the panel from its button and saves
 * two more pictures.
 */
#include "game/events/offer_path_team/watery_levels/watery_levels.h"
#include "driver/gallery.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

void TourWateryLevels(Gallery& gallery) {
    gallery.Launch({.level = 16});
    gallery.PutEventOn(InGameEventType::WateryLevels);
    gallery.DismissPopUps();
    const Ref<WateryLevels> levels = InGameEventSystem::Instance()->GetInGameEvent<WateryLevels>();
    gallery.Tap("WateryLevelsButton");
    gallery.Save("panel", 1);
    gallery.Tap("WateryLevelsPanel/Close");
    levels->IncreaseEventScore(1);
    levels->IncreaseEventScore(1);
    gallery.Tap("WateryLevelsButton");
    gallery.Save("filling", 3.5f);
    gallery.Save("won", 6);
}

const GalleryTour wateryLevels("events-watery-levels", TourWateryLevels);

} // namespace
