/*
 * Asks the downloadable assets service whether its catalog holds a reference, and passes on the
 * answer once the lookup ends.
 */
#include "game/startup/assets/addressable_extensions.h"

#include "engine/services/downloadable_assets.h"
#include "engine/services/service.h"

namespace AddressableSystem {

TaskOf<bool> Extensions::IsExistInCatalog(std::string reference) {
    co_return co_await WaitForComplete(Service<DownloadableAssets>().IsInCatalog(std::move(reference)));
}

} // namespace AddressableSystem
