/*
 * Passes package calls on to the server API; adding a package first waits for the player's id,
 * then ends without awaiting the server's answer.
 */
#include "game/server/services/package_service.h"

#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_api.h"

namespace ZubZorphAPI {

void PackageService::GetPackageDetails() {
    ZubZorphAPI::GetPackageDetails();
}

Task PackageService::AddPackageToUserCurrency(std::uint32_t packageId) {
    const std::string userId = co_await LocalData::UserId();
    ZubZorphAPI::AddPackageToUserCurrency({.id = userId, .packageId = packageId});
}

} // namespace ZubZorphAPI
