/*
 * Builds the options of the in-process server from the game's assets and settings file, and routes
 * its storage troubles to notices for the player. The data folder comes from Paths, so it must be
 * set first.
 */
#include "app/local_backend.h"

#include "engine/platform/paths.h"
#include "game/startup/save_notice/save_notice.h"

backend::Options LocalBackendOptions() {
    auto options = backend::Options::FromAssets(Paths::Assets(), Paths::Baked());
    options.ReadSettings(Paths::Data() / "settings.yaml");
    options.dataFolder = Paths::Data();
    options.onDamagedFileSetAside = SaveNotice::TellOfDamagedServerData;
    options.onStorageFailure = SaveNotice::TellOfServerStorageFailure;
    SaveNotice::WatchServerData(options.DatabaseFile());
    return options;
}
