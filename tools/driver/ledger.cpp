#include "driver/ledger.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/strings.h"
#include "engine/platform/preferences.h"
#include "game/economy/gold/currency_system.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/qz_player_prefs.h"

#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace {

Ledger* writing = nullptr;

void WriteAll(int descriptor, std::string_view text, off_t offset = -1) {
    const ssize_t written =
        offset < 0 ? write(descriptor, text.data(), text.size()) : pwrite(descriptor, text.data(), text.size(), offset);
    if (written != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error(fmt::format("Cannot write the ledger: {}", std::strerror(errno)));
    }
}

int OpenForWriting(const std::filesystem::path& file, int flags = 0) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0600);
    if (descriptor < 0) {
        throw std::runtime_error(fmt::format("Cannot open {}: {}", file.string(), std::strerror(errno)));
    }
    return descriptor;
}

/// Whole or not at all, as a kill may come at any moment.
void ReplaceFile(const std::filesystem::path& file, std::string_view text) {
    const std::filesystem::path replacement = file.string() + ".new";
    const int descriptor = OpenForWriting(replacement, O_TRUNC);
    WriteAll(descriptor, text);
    close(descriptor);
    std::filesystem::rename(replacement, file);
}

std::string Heartbeat(std::int64_t lastCommit) {
    return fmt::format("{:20} {:20}\n", lastCommit, Clock::UtcNow().Ticks());
}

// Keeps the clock of the record current, for the next run to go on from.
const FrameHook frameBegun(Phase::Platform, [] {
    if (writing) {
        writing->NoteFrameBegun();
    }
});

} // namespace

bool HasStartedUp() {
    const std::string& scene = SceneLoader::ActiveName();
    return scene == "Menu" || scene.starts_with("Level-");
}

std::optional<Holdings> Holdings::Now() {
    const Ref<UserDataController>& user = UserDataController::Instance();
    const Ref<CurrencySystem>& gold = CurrencySystem::Instance();
    const Ref<InventorySystem>& inventory = InventorySystem::Instance();
    // The progress is read as the controller starts, which counts the levels. A new player's gold comes once the
    // remote values have.
    if (!user || !gold || !inventory || user->levelCount == 0 ||
        !(QZPlayerPrefs::HasKey(PlayerprefKeys::goldCount) || HasStartedUp())) {
        return std::nullopt;
    }
    Holdings holdings;
    holdings.amounts.emplace_back("won",
                                  user->lastSubmittedLevel + user->ultimateModeLevelIndex + user->bonusLevelIndex);
    holdings.amounts.emplace_back("gold", gold->GetGoldCount());
    for (const InventoryItemData& item : inventory->GetInventoryData().inventoryItemDatas) {
        holdings.amounts.emplace_back(EnumName(item.itemType), item.count);
    }
    return holdings;
}

std::string Holdings::Describe() const {
    std::vector<std::string> parts;
    for (const auto& [name, amount] : amounts) {
        parts.push_back(fmt::format("{} {}", name, amount));
    }
    return fmt::format("{}", fmt::join(parts, " "));
}

bool Holdings::HasLessThan(const Holdings& other) const {
    return std::ranges::any_of(other.amounts, [this](const auto& theirs) {
        const auto mine = std::ranges::find(amounts, theirs.first, &std::pair<std::string, int>::first);
        return mine == amounts.end() || mine->second < theirs.second;
    });
}

Ledger::Ledger(std::filesystem::path file) : file(std::move(file)), heartbeatFile(this->file.string() + ".frame") {
    std::ifstream entryStream(this->file);
    for (std::string line; std::getline(entryStream, line);) {
        const auto space = line.find(' ');
        if (space != std::string::npos) {
            entries.push_back({std::stoll(line.substr(0, space)), line.substr(space + 1)});
        }
    }
    std::ifstream heartbeatStream(heartbeatFile);
    std::int64_t ticks = 0;
    if (heartbeatStream >> lastCommit >> ticks) {
        clock = DateTime(ticks, DateTimeKind::Utc);
    }
}

Ledger::~Ledger() {
    if (writing == this) {
        writing = nullptr;
        Preferences::WatchCommits({}, {});
    }
    for (const int descriptor : {entriesDescriptor, heartbeatDescriptor}) {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
}

std::vector<std::string> Ledger::Committable() const {
    std::vector<std::string> committable;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        committable.push_back(entry->holdings);
        if (entry->commit <= lastCommit) {
            break;
        }
    }
    return committable;
}

std::optional<DateTime> Ledger::LastClock() const {
    return clock;
}

void Ledger::Begin() {
    // What was loaded counts as committed. The record of the run before is needed until this one begins.
    commits = 0;
    lastHoldings = Holdings::Now().value().Describe();
    ReplaceFile(file, fmt::format("{} {}\n", commits, lastHoldings));
    ReplaceFile(heartbeatFile, Heartbeat(commits));
    entriesDescriptor = OpenForWriting(file, O_APPEND);
    heartbeatDescriptor = OpenForWriting(heartbeatFile);
    writing = this;
    Preferences::WatchCommits([this] { NoteCommitBegun(); }, [this] { NoteCommitted(); });
}

void Ledger::NoteFrameBegun() {
    WriteHeartbeat();
}

void Ledger::NoteCommitBegun() {
    // What the game holds in memory now is what this commit writes, whether at the end of a frame or in its middle.
    const std::optional<Holdings> now = Holdings::Now();
    std::string holdings = now ? now->Describe() : "";
    if (holdings.empty() || holdings == lastHoldings) {
        return;
    }
    WriteAll(entriesDescriptor, fmt::format("{} {}\n", commits + 1, holdings));
    lastHoldings = std::move(holdings);
}

void Ledger::NoteCommitted() {
    ++commits;
    WriteHeartbeat();
}

void Ledger::WriteHeartbeat() {
    // Fixed width, so that each overwrites the last in place.
    WriteAll(heartbeatDescriptor, Heartbeat(commits), 0);
}
