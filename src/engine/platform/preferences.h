#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// The player's stored integers, floats and texts by key, in one owner-only SQLite file in the data folder.
/// Reads and writes act on memory; what a frame changed is committed as a whole at its end and when the run ends.
/// A key holds one value: reading it as another type gives the fallback.
namespace Preferences {

/// Another copy of the game is using the data folder.
class FolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Makes a stored value that does not read as a whole number from `minimum` to `maximum()` damage of the file, which
/// is then set aside and told at opening, as a damaged file is, instead of being read as a default: for values that a
/// default must never stand in for, such as the player's gold, which goes to the server over its copy there. At file
/// scope: `const Preferences::IntegerRule goldRule("GoldCount", 0);`. The bound is asked for as the file is opened.
struct IntegerRule {
    IntegerRule(std::string_view key, int minimum, int (*maximum)() = nullptr);
};

/// The same for a text that must read as what is stored there, such as a record that goes to the server: `reads`
/// says whether it does. At file scope, as the rule above.
struct TextRule {
    TextRule(std::string_view key, bool (*reads)(std::string_view text));
};

/// Claims the data folder for this run and loads the file; the first use does so too. Throws FolderInUse.
/// A damaged file is set aside. With a disk that cannot be written, the game says so once and plays on from memory.
void Open();

int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// In alphabetical order.
std::vector<std::string> Keys();
/// The value of any type as a text, for tools; empty for an absent key.
std::string Show(std::string_view key);

/// Commits now, and returns once the disk holds the commit; the frame loop commits after each frame, pause and quit,
/// without waiting for the disk. False when the write failed; it is tried again later.
bool Save();
/// Has the commit at the end of this frame wait until the disk holds it, as Save does: for a change that the player
/// must not lose to a power cut once the screen has shown it, such as a won level or a reward.
void FlushNextCommit();
/// Commits nothing more in this run, as if the process had been killed. For the driver.
void StopSaving();

/// For tools that check what reaches the disk: the first is called just before each commit that writes something,
/// the second once it has succeeded, told whether the disk holds it. Empty ones stop the watching.
void WatchCommits(std::function<void()> beforeWrite, std::function<void(bool flushed)> afterWrite);

/// Why progress is not being saved, such as "the disk is full", while that lasts; empty once a commit succeeds.
std::string SaveFailure();
/// Whether saving is tried again after a failure. Once the folder could not be claimed or the saved game could not be
/// read, nothing more is saved in this run, so as not to write over a game that was not read.
bool TriesAgain();
/// The file that this run found damaged and set aside at opening; empty if it found none.
std::filesystem::path SetAsideFile();
/// The folder of the file.
std::filesystem::path Folder();

/// The name of the saved game, made with its file. A file set aside takes its name with it.
std::string SaveId();
/// The number of the commit that holds what the game holds now: the last one written, or the next one while changes
/// wait. A copy sent to the server carries it, so that the server's copy tells a save that has lost commits since it
/// was sent, as a power cut or a bad disk can leave it. The count stands still in a run until CountCommits.
std::int64_t CommitCount();
/// Counts the commits from now on, going on from `count` where that is higher: what the server holds of this save
/// has been compared with it, or has been taken.
void CountCommits(std::int64_t count);
/// Whether CommitCount names a commit that is still to be written, at the end of the frame.
bool IsCommitCountAhead();

} // namespace Preferences
