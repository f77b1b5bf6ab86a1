#include "driver/gallery.h"

namespace {

void TourQuests(Gallery& gallery) {
    gallery.Launch({.level = 22});
    gallery.DismissPopUps();
    gallery.Save("locked-button");
    gallery.Tap("QuestsButton");
    gallery.Save("introduction");

    gallery.Launch({.level = 35});
    gallery.DismissPopUps();
    gallery.Tap("QuestsButton");
    gallery.Save("daily");
    gallery.Tap("QuestsPanel/PopBlueBubbles/Action");
    gallery.Save("daily-chosen");
    gallery.Tap("QuestsPanel/BeatLevelsFirstTry/Action");
    gallery.Save("switch");
    gallery.Tap("QuestSwitchPanel/Confirm");
    gallery.Tap("QuestsPanel/WeeklyTab");
    gallery.Save("weekly");
    gallery.Tap("QuestsPanel/Info");
    gallery.Save("weekly-info");
}

const GalleryTour tour("quests", TourQuests);

} // namespace
