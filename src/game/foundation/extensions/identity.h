#pragma once

#include <string>
#include <string_view>

/// The id by which the game server and analytics know this installation. Whoever has it can reach the account.
namespace Extensions {

/// The advertising id, else the device's. With `createUniqueIDIfFails`, a generated one stands in for an invalid one.
std::string GetUserIdentifier(bool createUniqueIDIfFails);
/// Empty where there is none.
std::string GetAndroidAdvertiserId();
/// False for nothing but zeros and dashes, which is how a platform withholds an id.
bool IsUserIdentifierValid(std::string_view userID);

/// "Custom-" and three hexadecimal numbers: the date, the time since the start, and a secure random number.
std::string CreateUniqueID();
/// The rounded timestamp, or a secure random number when that does not fit.
int GetUniqueIDPart(double timestamp);

std::string GetManufacturer();

} // namespace Extensions
