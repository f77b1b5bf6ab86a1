/*
 * Works out the game's folders on first request and keeps each in a function-local static, the
 * bundled ones from where the executable lies and the data folder from the environment unless
 * SetData replaces it.
 */
#include "engine/platform/paths.h"

#include <cstdlib>

namespace Paths {
namespace {

using std::filesystem::path;

constexpr const char* DATA_FOLDER_NAME = "zubzorph";

path BesideProgramFolder(const char* name) {
    // Two steps up from the program: /opt/game/bin/run gives /opt/game/assets for "assets".
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}

path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

// Outlives a run on purpose: a restart finds the same folder.
path& DataFolder() {
    static path folder = DefaultData();
    return folder;
}

} // namespace

const path& Assets() {
    static const path folder = BesideProgramFolder("assets");
    return folder;
}

const path& Baked() {
    static const path folder = BesideProgramFolder("baked");
    return folder;
}

const path& TestAssets() {
    static const path folder = BesideProgramFolder("test_assets");
    return folder;
}

const path& Data() {
    return DataFolder();
}

void SetData(const path& folder) {
    DataFolder() = std::filesystem::absolute(folder);
}

path DefaultData() {
    const path dataHome = FromEnvironment("XDG_DATA_HOME");
    // An unset, empty or relative value fails this test and falls through to HOME.
    if (dataHome.is_absolute()) {
        return dataHome / DATA_FOLDER_NAME;
    }
    return FromEnvironment("HOME") / ".local" / "share" / DATA_FOLDER_NAME;
}

} // namespace Paths
