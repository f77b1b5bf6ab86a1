#pragma once

#include "engine/core/codec.h"

#include <memory>
#include <string>

class WaveFile;

/// A handle to a baked sound, cheap to copy; empty by default. Assets give it by name: `clip: BubblePop`.
class AudioClip {
public:
    AudioClip() = default;

    /// Throws when no sound has that name.
    static AudioClip Named(const std::string& name);

    explicit operator bool() const { return wave != nullptr; }
    bool operator==(const AudioClip& other) const { return wave == other.wave; }

    const std::string& Name() const { return name; }
    /// 0 for an empty clip.
    float Seconds() const;
    const std::shared_ptr<const WaveFile>& Wave() const { return wave; }

private:
    std::string name;
    std::shared_ptr<const WaveFile> wave;
};

template <>
struct Codec<AudioClip> : TextCodec<AudioClip> {
    static AudioClip FromText(const std::string& name) { return AudioClip::Named(name); }
    static std::string ToText(const AudioClip& clip) { return clip.Name(); }
};
