#pragma once

#include <string>

// NOT BUILT YET
/// The player's identity towards the game server.
class LocalData {
public:
    /// Two upper-case letters; empty until the geolocation service has answered.
    static std::string CountryCode() { return ""; }
};
