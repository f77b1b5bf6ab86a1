#include "app/local_backend.h"

#include "engine/platform/paths.h"

backend::Options LocalBackendOptions() {
    auto options = backend::Options::FromAssets(Paths::Assets(), Paths::Baked());
    options.ReadSettings(Paths::Data() / "settings.yaml");
    options.dataFolder = Paths::Data();
    return options;
}
