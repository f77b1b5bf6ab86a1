#pragma once

#include "engine/core/date_time.h"
#include "engine/core/value.h"

#include <filesystem>

/// Whether the start-up is over: the menu, a level or the opening's boards show.
bool HasStartedUp();

/// What the stand-in server held of the player's gold when the run before ended, read from a copy of its file and log,
/// which the start of the game then leaves as it found them; none while the server holds no gold for the save's player.
std::optional<int> ServersGold(const std::filesystem::path& dataFolder);
/// Whether the game has signed in and settled what it holds with the server's copy: taken it where its save was found
/// behind, or sent its own. A guest signs in only from a certain level on.
bool HasSignedIn();
/// What the player has earned in an event's own record, under the event's name: its scores, stages and steps, claimed
/// and collected gifts, purchases, coins saved and the like, and the same in the records that it holds, such as the
/// player's own entry among its racers. The records of a list count together, as the gifts of each stage that were
/// collected do. Of a record that the server keeps in agreement, as a team's journey, the server's part does not count.
void AddEarned(std::vector<std::pair<std::string, int>>& amounts, const std::string& name, const Value& record);

/// What a player holds that a killed game must neither lose nor double: won levels, gold and each item's count; what
/// the running events' records earned (see `AddEarned`), the season pass's among them, and which runs are spent; the
/// win streaks; the quests' scores and claimed chests, and what a quest that follows the golden streak takes from it;
/// the products bought, the daily and special offers taken; the days of the daily bonus claimed and the spins taken.
struct Holdings {
    /// Empty until the game has loaded all three.
    static std::optional<Holdings> Now();
    /// One line, such as "won 12 gold 340 HorizontalRocket 3 ...".
    std::string Describe() const;
    /// Whether this is what the description of a commit says, but for the quest periods and event windows that were
    /// over then, which the game closes as it starts.
    bool Keeps(std::string_view committed) const;
    /// Whether something here is less than in the other, of the amounts that last.
    bool HasLessThan(const Holdings& other) const;

    std::vector<std::pair<std::string, int>> amounts;
    /// The running events' states, windows and whether their runs are stored, which explain the amounts.
    std::string events;
    /// The first so many amounts, the won levels, gold and items, only grow as the game starts. The rest may fall by
    /// the game's own rules then: a level left by a kill breaks the streak, a new day brings new quests.
    std::size_t lasting = 0;
};

/// The gold of the holdings, which counts the gifts owed with the gold that they will be.
int GoldOf(const Holdings& holdings);
/// What the sign-in is judged by: the gold of the save as loaded and the server's before the game started, the gold
/// held once the sign-in has settled, the gifts owed counted with it in each, and what the run earned and spent
/// meanwhile, by other means than taking the server's copy.
struct GoldAtSignIn {
    int saved = 0;
    /// What of `saved` the save owed in gifts. They count with the server's gold too, as its copies of the records
    /// owe them as well.
    int owed = 0;
    int servers = 0;
    int held = 0;
    int earned = 0;
    int spent = 0;
};
/// The gold then held lies between what the save and the server held before the sign-in, as the one copy or the
/// other, but for what the run earned and spent meanwhile. Empty when it does; else what is wrong.
std::string JudgeGoldAtSignIn(const GoldAtSignIn& gold);

/// A record, kept beside a data folder, of what the player held while the game played on it: a line for each commit
/// of the preferences that changed the holdings, written just before it, and the last commit known to have succeeded.
/// Commits come at the end of each frame and wherever the game saves at once. After the process is killed, the next
/// run reads it to learn what it must find.
class Ledger {
public:
    /// What the record holds for a commit made while the holdings could not be read.
    static constexpr std::string_view UNKNOWN = "?";

    explicit Ledger(std::filesystem::path file);
    Ledger(const Ledger&) = delete;
    ~Ledger();

    /// What a run may find after a kill at any moment of the one before: the holdings of the last commit, and those of
    /// the one that was being written, if the kill came during it. Empty when no run wrote here; `UNKNOWN` among them
    /// when one of those commits was made while the holdings could not be read.
    std::vector<std::string> Committable() const;
    /// The states of the events at the same commits, to tell what was lost or doubled apart.
    std::vector<std::string> CommittableEvents() const;
    /// The game's clock at the frame of the last commit. The next run goes on from there, so that no time passes
    /// between what was committed and what the next run loads.
    std::optional<DateTime> LastClock() const;

    /// How the run ends when its record cannot be written, such as on a full disk: it cannot judge the next.
    static constexpr int CANNOT_JUDGE = 3;

    /// Starts this run's record with what the game holds now, and keeps it until this is destroyed. Where the record
    /// cannot be written, now or at a later commit, the run says so, empties it and ends with `CANNOT_JUDGE`.
    void Begin();
    /// For the hooks of frames and commits.
    void NoteFrameBegun();
    void NoteCommitBegun();
    void NoteCommitted();
    /// What the wallet gained and lost in this run, frame by frame, but while the game took the server's copy.
    int GoldEarned() const { return goldEarned; }
    int GoldSpent() const { return goldSpent; }

private:
    struct Entry {
        std::int64_t commit = 0;
        std::string holdings;
        std::string events;
    };

    void Start();
    [[noreturn]] void GiveUp(std::string_view reason);
    /// That part of each entry that may have been committed last, the last first.
    std::vector<std::string> Committable(std::string Entry::* part) const;
    void WriteHeartbeat();

    std::filesystem::path file;
    std::filesystem::path heartbeatFile;
    std::vector<Entry> entries;
    std::int64_t lastCommit = -1;
    std::optional<DateTime> clock;

    int entriesDescriptor = -1;
    int heartbeatDescriptor = -1;
    /// The number of commits that have succeeded in this run.
    std::int64_t commits = 0;
    std::string lastHoldings;
    DateTime frameClock;
    std::optional<int> lastGold;
    int goldEarned = 0;
    int goldSpent = 0;
};
