#pragma once

#include "engine/scene/component.h"

#include <string>
#include <vector>

/// Named channels that sources play through. Each channel has a level in decibels, 0 full and -80 silent, and may
/// feed another channel, whose level then applies to it as well. Levels are set at once; fades tween them.
class AudioMixer : public Component {
public:
    static constexpr float SILENT_DB = -80;

    struct Channel {
        void Describe(Fields& fields);
        std::string name;
        /// The channel this one feeds; none for a top channel.
        std::string parent;
        float decibels = 0;
    };

    void Describe(Fields& fields) override;

    /// False for a channel the mixer does not have.
    bool HasChannel(const std::string& channel) const;
    /// The channel's own level in decibels; silent for an unknown channel.
    float GetFloat(const std::string& channel) const;
    /// Sets the channel's own level, held between silent and +20 dB. An unknown channel is reported.
    void SetFloat(const std::string& channel, float decibels);
    /// The factor a source on this channel plays at: its level and that of every channel it feeds, as amplitudes.
    float Gain(const std::string& channel) const;

    static float DecibelsToGain(float decibels);

private:
    const Channel* Find(const std::string& channel) const;

    std::vector<Channel> channels;
};
