#pragma once

#include <string>

/// The settings: addresses, keys, the pass phrase and links. Defaults are in assets/config/settings.yaml; a file
/// settings.yaml in the data folder overrides single ones. A key is a group and a name, such as "links.privacyPolicy".
/// Values may be secret: never log one.
namespace Config {

/// Reads both files; the first use does so too. Throws std::runtime_error, naming the file and the line, for a broken
/// file or for a key of the override that the defaults lack.
void Load();

/// Throws std::out_of_range for a key that the defaults lack.
std::string Get(const std::string& key);
/// As Get, with "{server}" replaced by the setting "server.address": the stand-in services live beside the game server.
std::string Address(const std::string& key);

/// Overrides a setting for the rest of the run, as --server does.
void Set(const std::string& key, const std::string& value);

} // namespace Config
