#pragma once

#include <deque>
#include <string>
#include <string_view>

/// A sound that a source started.
struct PlayedSound {
    std::string name;
    /// The source's volume at that moment, times the one-shot's.
    float volume = 1;
    float pitch = 1;
};

/// What the player hears, whether or not there is a device to hear it on.
namespace AudioListener {

/// Holds every sound where it is.
void SetPaused(bool paused);
bool IsPaused();

/// The latest few hundred sounds of this run that unmuted sources started, oldest first.
const std::deque<PlayedSound>& History();
/// How often the history holds a sound.
int TimesPlayed(std::string_view name);
void ClearHistory();
void Record(PlayedSound sound);

} // namespace AudioListener
