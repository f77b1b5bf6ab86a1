/*
 * Keeps the run's pause flag and a bounded history of the sounds passed to Record.
 */
#include "engine/audio/audio_listener.h"

#include "engine/core/per_run.h"

namespace AudioListener {
namespace {

constexpr size_t HISTORY_LENGTH = 512;

PerRun<bool> isPaused(false);
PerRun<std::deque<PlayedSound>> history;

} // namespace

void SetPaused(bool paused) {
    isPaused = paused;
}

bool IsPaused() {
    return *isPaused;
}

const std::deque<PlayedSound>& History() {
    return *history;
}

int TimesPlayed(std::string_view name) {
    return static_cast<int>(std::ranges::count(*history, name, &PlayedSound::name));
}

void ClearHistory() {
    history->clear();
}

void Record(PlayedSound sound) {
    // Making room first keeps the length at 512 or less: the 513th sound pushes out the first.
    if (history->size() == HISTORY_LENGTH) {
        history->pop_front();
    }
    history->push_back(std::move(sound));
}

} // namespace AudioListener
