/*
 * Keeps a registry of tours by name, runs those asked for, and gives them the steps they share.
 * Each tour gets a Gallery of its own, so it starts without the game of the one before.
 */
#include "driver/gallery.h"

namespace {

// The map is made on first use, because tours in other files register before main, in no fixed
// order between files.
std::map<std::string, void (*)(Gallery&)>& Tours() {
    static std::map<std::string, void (*)(Gallery&)> tours;
    return tours;
}

} // namespace

void Gallery::Save(const std::string& name, float settleSeconds) {
    WaitSeconds(settleSeconds);
    // The screen settles a second time, since the banner's leaving uses up the first wait.
    if (!showsBanners && IsVisible("NotificationBanner")) {
        WaitUntilGone("NotificationBanner");
        WaitSeconds(settleSeconds);
    }
    const std::filesystem::path file = folder / fmt::format("{}-{}.png", tour, name);
    Shot(file);
    fmt::print("{}\n", file.string());
}

GalleryTour::GalleryTour(const std::string& name, void (*walk)(Gallery&)) {
    Tours()[name] = walk;
}

bool RunGallery(const std::filesystem::path& folder, const std::string& only) {
    std::filesystem::create_directories(folder);
    bool succeeded = true;
    for (const auto& [name, walk] : Tours()) {
        // The try is inside the loop, so a failed tour is reported and the rest still run.
        try {
            if (name.starts_with(only)) {
                Gallery gallery(folder, name);
                walk(gallery);
            }
        } catch (const std::exception& error) {
            fmt::print(stderr, "The tour '{}' failed: {}\n", name, error.what());
            succeeded = false;
        }
    }
    return succeeded;
}

void Gallery::LoseAndGoHome() {
    EnterLevel();
    LoseLevel();
    WaitFor("ContinuePanel");
    // Losing may lead to either panel; advice is closed first, as the details come after it.
    while (!IsVisible("LevelDetailsPanel") && !IsVisible("PreLevelAdvicePanel")) {
        Tap("ContinuePanel/Close");
        WaitSeconds(1);
    }
    if (IsVisible("PreLevelAdvicePanel")) {
        Tap("PreLevelAdvicePanel/Close");
    }
    Tap("LevelDetailsPanel/Close");
}

void Gallery::WaitOutTheHour(const std::string& page, const std::string& button) {
    Minimise(TimeSpan::FromHours(1));
    DismissPopUps();
    if (!IsVisible(page)) {
        Tap(button);
    }
}
