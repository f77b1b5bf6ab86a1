#include "app/local_backend.h"

#include "engine/platform/config.h"
#include "engine/platform/paths.h"

backend::Options LocalBackendOptions() {
    backend::Options options;
    options.dataFolder = Paths::Data();
    options.assetsFolder = Paths::Assets();
    options.bakedFolder = Paths::Baked();
    options.clientKey = Config::Get("server.clientKey");
    options.passPhrase = Config::Get("cipher.passPhrase");
    options.trackingToken = Config::Get("tracking.token");
    options.geolocationKey = Config::Get("geolocation.key");
    return options;
}
