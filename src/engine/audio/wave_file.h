#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

/// A WAV file of 16-bit samples, as the baker writes them. Only its header is kept in memory.
class WaveFile {
public:
    /// Throws when the file is missing, cut short or of another kind.
    explicit WaveFile(std::filesystem::path path);

    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    float Seconds() const;

    /// All samples, the channels interleaved.
    std::vector<int16_t> ReadSamples() const;

private:
    std::filesystem::path path;
    int channels = 0;
    int sampleRate = 0;
    size_t sampleCount = 0;
};
