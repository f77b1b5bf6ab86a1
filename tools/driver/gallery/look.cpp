/*
 * Saves two scenes that need no level: the shared panel parts, and the mascot in its moods at two
 * moments of their animations.
 */
#include "driver/gallery.h"
#include "engine/animation/animator.h"

namespace {

void TourPanel(Gallery& gallery) {
    gallery.Launch({.scene = "SharedLook"});
    gallery.Save("parts");
}

void TourMascot(Gallery& gallery) {
    gallery.Launch({.scene = "Mascot"});
    for (const Ref<Node>& mascot : gallery.WaitFor("Moods")->Children()) {
        // The node's name is also the trigger's name, so renaming one without the other would
        // leave that mood unplayed.
        mascot->Get<Animator>()->SetTrigger(mascot->Name());
    }
    gallery.Save("moods", 0.4f);
    gallery.Save("moods-later", 0.9f);
}

const GalleryTour panelTour("look-panel", TourPanel);
const GalleryTour mascotTour("look-mascot", TourMascot);

} // namespace
