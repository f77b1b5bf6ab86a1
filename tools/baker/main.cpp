/*
 * Runs the bake from the command line. Default folders are worked out first and options may
 * replace them; then the steps run under one cache lease, and a contact sheet is drawn if asked
 * for. An exception that reaches the try block is printed to stderr and makes the exit code a
 * failure.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "baker/art/art_step.h"
#include "baker/art/avatar_step.h"
#include "baker/art/contact_sheet.h"
#include "baker/audio/audio_step.h"
#include "baker/bakery.h"
#include "baker/jobs.h"
#include "baker/levels/level_step.h"

namespace {

using baker::Bakery;
using baker::Path;
using Step = void (*)(const Bakery&);

/// The steps are independent of each other and run side by side.
const std::vector<Step> STEPS = {
    baker::BakeArt,
    baker::BakeAvatars,
    baker::BakeAudio,
    baker::BakeLevels,
};

/// The folders that the build passes, so that a run by hand needs no options.
Bakery DefaultFolders() {
    // The link leads to the running program, which is expected one folder below the build folder:
    // /b/bin/baker gives /b.
    const Path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // Only the fallbacks get ".cache" appended, since XDG_CACHE_HOME already names a cache folder.
    const Path userCache = cacheHome ? Path(cacheHome) : (home ? Path(home) : build) / ".cache";
    return {.assets = build / "assets", .out = build / "baked", .cache = userCache / "zubzorph/bake"};
}

} // namespace

int main(int argc, char** argv) {
    Bakery bakery = DefaultFolders();
    CLI::App app("Turns the sources under assets/ into the files that the game loads.");
    app.add_option("--assets", bakery.assets, "The folder of sources")->check(CLI::ExistingDirectory);
    app.add_option("--out", bakery.out, "The folder of products");
    app.add_option("--cache", bakery.cache, "Where products are kept between runs; safe to delete");
    std::pair<std::string, Path> preview;
    app.add_option("--preview", preview, "Also draws a contact sheet of the sprites whose names start with PREFIX")
        ->type_name("PREFIX FILE.png");
    // Returns from main on a bad option or after --help, before the cache is touched.
    CLI11_PARSE(app, argc, argv);

    try {
        baker::CacheLease lease(bakery.cache);
        baker::RunInParallel(STEPS.size(), [&](size_t index) { STEPS[index](bakery); });
        lease.Prune();
        // The sheet is drawn from the products in `out`, so it has to follow the steps. An empty
        // path means that no preview was asked for.
        if (const auto& [prefix, png] = preview; !png.empty()) {
            baker::DrawContactSheet(bakery.out, prefix, png);
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
