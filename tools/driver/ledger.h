#pragma once

#include "engine/core/date_time.h"

#include <filesystem>

/// Whether the start-up is over: the menu or a level shows.
bool HasStartedUp();

/// What a player holds that a killed game must neither lose nor double: won levels, gold and each item's count.
struct Holdings {
    /// Empty until the game has loaded all three.
    static std::optional<Holdings> Now();
    /// One line, such as "won 12 gold 340 HorizontalRocket 3 ...".
    std::string Describe() const;
    /// Whether something here is less than in the other.
    bool HasLessThan(const Holdings& other) const;

    std::vector<std::pair<std::string, int>> amounts;
};

/// A record, kept beside a data folder, of what the player held while the game played on it: a line for each frame
/// that changed the holdings, written before the frame's preferences are committed, and the last frame known to be
/// committed. After the process is killed, the next run reads it to learn what it must find.
class Ledger {
public:
    explicit Ledger(std::filesystem::path file);
    Ledger(const Ledger&) = delete;
    ~Ledger();

    /// What a run may find after a kill at any moment of the one before: the holdings of the last committed frame,
    /// and those of the frame that was being committed, if the kill came during its commit. Empty when no run
    /// wrote here.
    std::vector<std::string> Committable() const;
    /// The game's clock at the last frame that began.
    std::optional<DateTime> LastClock() const;

    /// Starts this run's record with what the game holds now, and keeps it until this is destroyed.
    void Begin();
    /// These two are for the frame's hooks.
    void NoteFrameBegun();
    void NoteHoldings();

private:
    struct Entry {
        std::int64_t frame = 0;
        std::string holdings;
    };

    void WriteHeartbeat(std::int64_t committedFrame);

    std::filesystem::path file;
    std::filesystem::path heartbeatFile;
    std::vector<Entry> entries;
    std::int64_t committedFrame = -1;
    std::optional<DateTime> clock;

    int entriesDescriptor = -1;
    int heartbeatDescriptor = -1;
    std::int64_t frame = 0;
    std::string lastHoldings;
};
