/*
 * Turns the decibel levels of named channels into one amplitude factor per channel. Lookups go by
 * name through a linear search, and a channel names its parent by text, so parents are resolved
 * anew whenever Gain walks up the chain. SetFloat stores a level without telling anyone; users see
 * it at their next call of Gain.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/core/fields.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

REGISTER_TYPE(AudioMixer);

namespace {

constexpr float LOUDEST_DB = 20;
/// Deeper than any sensible chain of channels.
constexpr int MAX_DEPTH = 16;

} // namespace

void AudioMixer::Channel::Describe(Fields& fields) {
    fields.Required("name", name);
    fields("parent", parent);
    fields("decibels", decibels);
}

void AudioMixer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("channels", channels);
}

const AudioMixer::Channel* AudioMixer::Find(const std::string& channel) const {
    const auto found = std::ranges::find(channels, channel, &Channel::name);
    return found == channels.end() ? nullptr : &*found;
}

bool AudioMixer::HasChannel(const std::string& channel) const {
    return Find(channel) != nullptr;
}

float AudioMixer::GetFloat(const std::string& channel) const {
    const Channel* found = Find(channel);
    return found ? found->decibels : SILENT_DB;
}

void AudioMixer::SetFloat(const std::string& channel, float decibels) {
    const auto found = std::ranges::find(channels, channel, &Channel::name);
    if (found == channels.end()) {
        Log::Error("The mixer {} has no channel {}", node->Name(), channel);
        return;
    }
    // Clamping would let NaN through, so whatever is not finite, +infinity included, becomes
    // silence.
    found->decibels = std::isfinite(decibels) ? std::clamp(decibels, SILENT_DB, LOUDEST_DB) : SILENT_DB;
}

float AudioMixer::Gain(const std::string& channel) const {
    float gain = 1;
    const Channel* current = Find(channel);
    // The depth limit also ends a loop: two channels that name each other stop after 16 factors.
    for (int depth = 0; current && depth < MAX_DEPTH; ++depth) {
        // Decibels add up where factors multiply: -20 dB feeding -20 dB gives 0.1 * 0.1 = 0.01.
        gain *= DecibelsToGain(current->decibels);
        current = current->parent.empty() ? nullptr : Find(current->parent);
    }
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The floor maps to exactly 0, where the formula would leave 0.0001.
    return decibels <= SILENT_DB ? 0 : std::pow(10.0f, decibels / 20);
}
