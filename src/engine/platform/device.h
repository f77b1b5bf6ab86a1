#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// What the game may ask of the machine that it runs on.
namespace Device {

/// The game's version, "3.4.0".
std::string AppVersion();
/// "Linux".
std::string Platform();
/// Its name and release.
std::string OperatingSystem();
std::string Manufacturer();
std::string Model();
int MemoryMegabytes();
/// The English name of the user's language, such as "German"; "English" when none is set.
std::string SystemLanguage();
/// Free bytes on the disk of the data folder.
int64_t FreeDiskSpace();

/// 32 random hexadecimal digits, drawn once for each data folder and kept in a file of their own.
std::string UniqueIdentifier();
/// A desktop has none: empty.
std::string AdvertisingId();

/// True when the game server is on this machine or a network is up.
bool IsNetworkReachable();
/// Forces the answer for the rest of the run, to play an outage; nothing lifts that.
void OverrideReachability(std::optional<bool> reachable);

std::string Clipboard();
void SetClipboard(const std::string& text);

/// Opens an http, https or mailto address outside the game; any other is refused with a warning.
void OpenLink(const std::string& url);
/// Every link of this run, oldest first.
const std::vector<std::string>& OpenedLinks();

/// The ways in which a crash can be forced, to test crash reporting.
enum class ForcedCrash { AccessViolation, FatalError, Abort, PureVirtualFunction };
/// What the engine itself throws when a test of crash reporting asks it to.
struct EngineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
/// Ends the process at once, as a crash of that kind would.
[[noreturn]] void ForceCrash(ForcedCrash kind);

/// Keeps the screen from going to sleep.
void SetNeverSleep(bool neverSleep);

/// Lets the clipboard, links and the screen saver reach the real desktop for the rest of the run. The window calls it;
/// a headless run does not, and only remembers what was asked.
void ConnectToDesktop();

} // namespace Device
