/*
 * Launches a scene instead of a level and pictures its pile, then its prizes.
 */
#include "driver/gallery.h"

namespace {

void TourShowcase(Gallery& gallery) {
    gallery.Launch({.scene = "Showcase"});
    gallery.Save("pile", 4);
    gallery.Tap("OpenPrizes");
    gallery.Save("list");
}

const GalleryTour tour("showcase", TourShowcase);

} // namespace
