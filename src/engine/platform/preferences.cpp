/*
 * Passes keyed reads and writes to one PreferenceStore, which the first of them opens, and decides
 * when its changes are written. Rules declared at file scope gather in two lists that are handed
 * to the store as it opens, so one declared later does not bear on that store. The commit hook and
 * Save both go through the internal Commit, which calls the watcher, clears the flush request and
 * sets the wait after a failure.
 */
#include "engine/platform/preferences.h"

#include "engine/core/frame_loop.h"
#include "engine/core/per_run.h"
#include "engine/platform/paths.h"
#include "engine/platform/preference_store.h"

namespace Preferences {
namespace {

constexpr int FRAMES_BETWEEN_RETRIES = 120;

struct State {
    std::optional<PreferenceStore> store;
    int framesUntilRetry = 0;
    // Stays set through failed commits and through frames with nothing to write, so the wait for
    // the disk falls on the commit that carries the change.
    bool flushesNextCommit = false;
};

PerRun<State> state;

/// Outlive the runs, as the tool that watches plays many.
struct Watcher {
    std::function<void()> beforeWrite;
    std::function<void(bool flushed)> afterWrite;
} watcher;

struct DeclaredRule {
    std::string key;
    int minimum;
    int (*maximum)();
};

// A static inside a function is built on first call, so rules in other source files can register
// during static initialisation, whatever order those files are initialised in.
std::vector<DeclaredRule>& DeclaredRules() {
    static std::vector<DeclaredRule> rules;
    return rules;
}

std::vector<PreferenceStore::TextRule>& DeclaredTextRules() {
    static std::vector<PreferenceStore::TextRule> rules;
    return rules;
}

std::vector<PreferenceStore::IntegerRule> Rules() {
    std::vector<PreferenceStore::IntegerRule> rules;
    for (const DeclaredRule& declared : DeclaredRules()) {
        // A rule without a bound function accepts anything from its minimum up to the largest int.
        const int maximum = declared.maximum ? declared.maximum() : std::numeric_limits<int>::max();
        rules.push_back({.key = declared.key, .minimum = declared.minimum, .maximum = maximum});
    }
    return rules;
}

PreferenceStore& Store() {
    Open();
    return *state->store;
}

const PreferenceStore::Value* Find(std::string_view key) {
    const PreferenceStore::Values& values = Store().All();
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

template <class Type, class Fallback>
Type Get(std::string_view key, Fallback fallback) {
    // get_if gives null both for a null pointer and for another held type, so an absent key and a
    // mismatch end alike: after SetInt("a", 3), GetFloat("a", 1) returns 1.
    const Type* value = std::get_if<Type>(Find(key));
    return value ? *value : Type(fallback);
}

bool Commit(bool flushes) {
    // Asked before the commit, since a successful one clears the changed keys and the answer would
    // then be false.
    const bool writes = state->store && state->store->HasChangesToWrite();
    if (writes && watcher.beforeWrite) {
        watcher.beforeWrite();
    }
    const bool saved = !state->store || state->store->Commit(flushes);
    if (writes && saved && watcher.afterWrite) {
        watcher.afterWrite(flushes);
    }
    if (saved && writes) {
        state->flushesNextCommit = false;
    }
    state->framesUntilRetry = saved ? 0 : FRAMES_BETWEEN_RETRIES;
    return saved;
}

void CommitFrame() {
    // A failure sets 120, so the next 120 unpaused frames only count down and the one after tries
    // again. While paused, the wait is passed over and each call commits. Save never looks at the
    // count, and its success resets it to 0.
    if (state->framesUntilRetry > 0 && !FrameLoop::IsPaused()) {
        --state->framesUntilRetry;
    } else {
        Commit(state->flushesNextCommit);
    }
}

const FrameHook commitHook(Phase::Commit, CommitFrame);

} // namespace

IntegerRule::IntegerRule(std::string_view key, int minimum, int (*maximum)()) {
    DeclaredRules().push_back({.key = std::string(key), .minimum = minimum, .maximum = maximum});
}

TextRule::TextRule(std::string_view key, bool (*reads)(std::string_view text)) {
    DeclaredTextRules().push_back({.key = std::string(key), .reads = reads});
}

void Open() {
    if (!state->store) {
        // If the constructor throws FolderInUse, the optional stays empty and the next use tries
        // to open again.
        state->store.emplace(Paths::Data(), Rules(), DeclaredTextRules());
    }
}

int GetInt(std::string_view key, int fallback) {
    return Get<int>(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, fallback);
}

void SetInt(std::string_view key, int value) {
    Store().Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    Store().Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Store().Set(key, std::string(value));
}

bool HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void DeleteKey(std::string_view key) {
    Store().Erase(key);
}

void DeleteAll() {
    // Keys returns copies, so erasing from the store does not disturb the list being walked.
    std::ranges::for_each(Keys(), DeleteKey);
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : Store().All()) {
        keys.push_back(key);
    }
    return keys;
}

std::string Show(std::string_view key) {
    const PreferenceStore::Value* value = Find(key);
    return value ? std::visit([](const auto& held) { return fmt::format("{}", held); }, *value) : "";
}

void StopSaving() {
    Store().StopSaving();
}

std::string SaveFailure() {
    // Asking about failures does not open the store; before the first use there is none to report.
    return state->store ? state->store->Failure() : "";
}

bool TriesAgain() {
    return !state->store || state->store->TriesAgain();
}

std::filesystem::path SetAsideFile() {
    return state->store ? state->store->SetAsideFile() : "";
}

std::filesystem::path Folder() {
    return Paths::Data();
}

std::string SaveId() {
    return Store().SaveId();
}

std::int64_t CommitCount() {
    return Store().CommitCount();
}

void CountCommits(std::int64_t count) {
    Store().CountCommits(count);
}

bool IsCommitCountAhead() {
    return state->store && state->store->IsCommitCountAhead();
}

void WatchCommits(std::function<void()> beforeWrite, std::function<void(bool flushed)> afterWrite) {
    watcher = {std::move(beforeWrite), std::move(afterWrite)};
}

bool Save() {
    return Commit(true);
}

void FlushNextCommit() {
    state->flushesNextCommit = true;
}

} // namespace Preferences
