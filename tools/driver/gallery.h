#pragma once

#include "driver/driver.h"

/// A driver that takes the pictures of the gallery.
class Gallery : public Driver {
public:
    Gallery(std::filesystem::path folder, std::string tour) : folder(std::move(folder)), tour(std::move(tour)) {}

    /// Lets the screen settle, then saves it as "<tour>-<name>.png". A notification's banner that dropped in after
    /// time away is waited out, unless the tour shows banners.
    void Save(const std::string& name, float settleSeconds = 1);
    void ShowBanners() { showsBanners = true; }
    /// Loses a level and closes the way back up to the menu, where the menu offers what the calendar has started.
    void LoseAndGoHome();
    /// Lets the hour of a race run out while the game is away; back in the menu, the race's page shows its result,
    /// opened by the menu or else by its button.
    void WaitOutTheHour(const std::string& page, const std::string& button);

private:
    bool showsBanners = false;
    std::filesystem::path folder;
    std::string tour;
};

/// A walk through some screens of the real game: `const GalleryTour tour("store", TourStore);` at file scope, in a file
/// under gallery/: beside the driver for the game's shared screens, in an event's own folder for that event's. It
/// launches the game itself.
struct GalleryTour {
    GalleryTour(const std::string& name, void (*walk)(Gallery& gallery));
};

/// Takes the tours whose names start with `only`; false when one of them failed.
bool RunGallery(const std::filesystem::path& folder, const std::string& only);
