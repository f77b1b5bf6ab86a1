/*
 * Picks an id for this installation by trying the sources in turn: the advertising id, then the
 * device's, then a generated one if the caller allows it. A generated id is not stored here, so
 * each call that needs one makes a new one.
 */
#include "game/foundation/extensions/identity.h"

#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"

namespace Extensions {
namespace {

constexpr int ID_EPOCH_HOUR = 8;
constexpr double MICROSECONDS_PER_SECOND = 1'000'000;
constexpr int RANDOM_PART_LIMIT = 1'000'000'000;
constexpr int FALLBACK_PART_LIMIT = 1'000'000;

} // namespace

std::string GetUserIdentifier(bool createUniqueIDIfFails) {
    std::string id = GetAndroidAdvertiserId();
    if (id.empty()) {
        id = Device::UniqueIdentifier();
    }
    // Whichever id was found is checked; without the flag, an empty or invalid one is returned as
    // it is.
    return createUniqueIDIfFails && !IsUserIdentifierValid(id) ? CreateUniqueID() : id;
}

std::string GetAndroidAdvertiserId() {
    return Device::AdvertisingId();
}

bool IsUserIdentifierValid(std::string_view userID) {
    return userID.find_first_not_of("-0") != std::string_view::npos;
}

std::string CreateUniqueID() {
    const TimeSpan sinceEpoch = Clock::UtcNow() - DateTime::UnixEpoch().AddHours(ID_EPOCH_HOUR);
    const auto datePart = static_cast<uint32_t>(GetUniqueIDPart(sinceEpoch.TotalSeconds()));
    // Microseconds outgrow an int after about 35 minutes of running, and from then on this part is
    // a random number.
    const int runningPart = GetUniqueIDPart(Time::UnscaledElapsed() * MICROSECONDS_PER_SECOND);
    return fmt::format("Custom-{:X}-{:X}-{:X}", datePart, runningPart, SecureRandom::Next(RANDOM_PART_LIMIT));
}

int GetUniqueIDPart(double timestamp) {
    const int rounded = Numbers::RoundToInt(timestamp);
    return rounded == Numbers::Round(timestamp) ? rounded : SecureRandom::Next(FALLBACK_PART_LIMIT);
}

std::string GetManufacturer() {
    return Device::Manufacturer();
}

} // namespace Extensions
