#include "engine/platform/device.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <SDL.h>
#include <unicode/locid.h>

#include "engine/core/crypto.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/strings.h"
#include "engine/platform/config.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/paths.h"

// The C++ runtime's own handler for a call of a pure virtual function, declared here so that
// ForceCrash can call it directly.
extern "C" [[noreturn]] void __cxa_pure_virtual();

namespace Device {
namespace {

constexpr const char* APP_VERSION = "3.4.0";
constexpr const char* IDENTIFIER_FILE = "device-id";
constexpr size_t IDENTIFIER_BYTES = 16;
constexpr std::array<std::string_view, 3> LINK_SCHEMES{"https://", "http://", "mailto:"};

struct State {
    bool hasDesktop = false;
    // Without a value, the real network is asked.
    std::optional<bool> forcedReachability;
    std::string identifier;
    std::string clipboard;
    std::vector<std::string> openedLinks;
};

PerRun<State> state;

std::string FirmwareText(const char* name) {
    // The system's files end in a line break, which is trimmed off. A missing, unreadable or blank
    // one gives "Unknown".
    const auto text = Files::TryRead(std::filesystem::path("/sys/class/dmi/id") / name);
    return text && !Strings::IsBlank(*text) ? Strings::Trim(*text) : "Unknown";
}

bool HasNetwork() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return false;
    }
    // Frees the whole list on either way out of the loop.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> guard(first, freeifaddrs);
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface may have an entry without any address.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        const bool leadsOutside = (entry->ifa_flags & IFF_RUNNING) && !(entry->ifa_flags & IFF_LOOPBACK);
        // A cable that is plugged in but has no IP address yet is listed with other families only,
        // and does not count. An address shows that there is a network, not that a server answers.
        if (leadsOutside && (family == AF_INET || family == AF_INET6)) {
            return true;
        }
    }
    return false;
}

std::string LoadOrDrawIdentifier() {
    const std::filesystem::path file = Paths::Data() / IDENTIFIER_FILE;
    std::string identifier = Strings::Trim(Files::TryRead(file).value_or(""));
    // 16 bytes make 32 hex digits. A file that is missing or cut short has another length and is
    // replaced; the digits themselves are not checked.
    if (identifier.size() != 2 * IDENTIFIER_BYTES) {
        identifier = Crypto::ToHex(Crypto::RandomBytes(IDENTIFIER_BYTES));
        // If this fails, the identifier still holds for this run, as UniqueIdentifier remembers
        // it, but the next run draws another.
        Files::TryWrite(file, identifier + "\n");
    }
    return identifier;
}

} // namespace

std::string AppVersion() {
    return APP_VERSION;
}

std::string Platform() {
    return SDL_GetPlatform();
}

std::string OperatingSystem() {
    utsname system{};
    return uname(&system) == 0 ? fmt::format("{} {}", system.sysname, system.release) : Platform();
}

std::string Manufacturer() {
    return FirmwareText("sys_vendor");
}

std::string Model() {
    return FirmwareText("product_name");
}

int MemoryMegabytes() {
    return SDL_GetSystemRAM();
}

std::string SystemLanguage() {
    icu::UnicodeString name;
    std::string text;
    // Names the language in English whatever the locale, so a German system gives "German" and not
    // "Deutsch".
    icu::Locale::getDefault().getDisplayLanguage(icu::Locale::getEnglish(), name).toUTF8String(text);
    // The locale "C.UTF-8" has the language "c".
    return text.size() > 1 ? text : "English";
}

int64_t FreeDiskSpace() {
    std::error_code failure;
    const std::filesystem::space_info space = std::filesystem::space(Paths::Data(), failure);
    // Counts the space that an ordinary user may fill, which can be less than what is free.
    return failure ? 0 : static_cast<int64_t>(space.available);
}

std::string UniqueIdentifier() {
    if (state->identifier.empty()) {
        state->identifier = LoadOrDrawIdentifier();
    }
    return state->identifier;
}

std::string AdvertisingId() {
    return "";
}

bool IsNetworkReachable() {
    // A forced answer comes before everything else, even for a server on this machine.
    if (state->forcedReachability) {
        return *state->forcedReachability;
    }
    const std::string server = Config::Get("server.address");
    // A server on this machine can be reached without a network, so the interfaces are looked at
    // last.
    return server.empty() || Http::IsLoopback(server) || HasNetwork();
}

void OverrideReachability(std::optional<bool> reachable) {
    state->forcedReachability = reachable;
}

std::string Clipboard() {
    if (!state->hasDesktop) {
        return state->clipboard;
    }
    // SDL hands over the text as memory that has to be released with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(const std::string& text) {
    // Kept even with a desktop, though Clipboard then reads the system's, which other programs may
    // have changed since.
    state->clipboard = text;
    if (state->hasDesktop && SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("Cannot copy to the clipboard: {}", SDL_GetError());
    }
}

void OpenLink(const std::string& url) {
    // The system picks a program by the scheme, so only web pages and mail get through, and a path
    // to a local file does not. The warning leaves the link itself out of the log.
    if (std::ranges::none_of(LINK_SCHEMES, [&](std::string_view scheme) { return url.starts_with(scheme); })) {
        Log::Warning("Refused to open a link that is neither a web page nor a mail address");
        return;
    }
    // Noted before the attempt, so the list also holds links that the desktop failed to open or
    // that had no desktop.
    state->openedLinks.push_back(url);
    if (state->hasDesktop && SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Cannot open a link: {}", SDL_GetError());
    }
}

const std::vector<std::string>& OpenedLinks() {
    return state->openedLinks;
}

void SetNeverSleep(bool neverSleep) {
    if (!state->hasDesktop) {
        return;
    }
    if (neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void ConnectToDesktop() {
    // Belongs after the start of SDL's video, which the clipboard and screen saver calls depend
    // on.
    state->hasDesktop = true;
}

void ForceCrash(ForcedCrash kind) {
    // Logged first, as nothing after the switch returns to the caller.
    Log::Error("Forcing a crash");
    switch (kind) {
    case ForcedCrash::AccessViolation:
        // Raising the signal may return if a handler is installed that does so; the abort at the
        // end then finishes the job.
        std::raise(SIGSEGV);
        break;
    case ForcedCrash::FatalError:
        // Needs no break, since std::terminate never returns; the same goes for the cases below.
        std::terminate();
    case ForcedCrash::Abort:
        std::abort();
    case ForcedCrash::PureVirtualFunction:
        __cxa_pure_virtual();
    }
    std::abort();
}

} // namespace Device
