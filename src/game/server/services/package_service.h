#pragma once

#include "game/server/transport/data_controller.h"
#include "game/server/transport/zub_zorph_services.h"

namespace ZubZorphAPI {

/// Packages of currencies that the server defines. Nothing in the game uses them yet, and the answers are not read.
class PackageService : public DataController {
public:
    void GetPackageDetails();
    Task AddPackageToUserCurrency(std::uint32_t packageId);
};

} // namespace ZubZorphAPI
