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
    gallery.Save("button-badge");
    // The daily info comes first, over the closed quests panel.
    gallery.Tap("QuestsButton");
    gallery.Save("daily-info");
    gallery.Tap("QuestInfoPanel/Okay");
    gallery.Save("daily");
    gallery.Tap("QuestsPanel/PopBlueBubbles/Action");
    gallery.Save("daily-chosen");
    gallery.Tap("QuestsPanel/BeatLevelsFirstTry/Action");
    gallery.Save("switch");
    gallery.Tap("QuestSwitchPanel/Confirm");
    // The weekly tab's first show brings its info.
    gallery.Tap("QuestsPanel/WeeklyTab");
    gallery.Save("weekly-info");
    gallery.Tap("QuestInfoPanel/Okay");
    gallery.Save("weekly");

    // A quest won at the first try waits on the button and on the tab.
    gallery.Tap("QuestsPanel/Close");
    gallery.DismissPopUps();
    gallery.EnterLevel();
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    gallery.Save("button-count");
    gallery.Tap("QuestsButton");
    gallery.Tap("QuestsPanel/WeeklyTab");
    gallery.Save("tab-badges", 1);
}

const GalleryTour tour("quests", TourQuests);

} // namespace
