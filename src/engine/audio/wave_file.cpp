/*
 * Checks a WAV file's header once and reads its samples on demand. The constructor either throws
 * or leaves a file whose size, rate and channel count the other methods can rely on.
 */
#include "engine/audio/wave_file.h"

#include <bit>
#include <fstream>

#include <fmt/format.h>

namespace {

static_assert(std::endian::native == std::endian::little, "WAV files are read without swapping bytes");

constexpr uint16_t PCM = 1;

/// The plain form of the header, with nothing between the format and the samples.
struct Header {
    // Every field falls on its natural alignment, so the struct has no padding and matches the 44
    // bytes in the file. A new or reordered field would break that.
    char riffTag[4];
    uint32_t riffBytes;
    char formatTag[8];
    uint32_t formatBytes;
    uint16_t encoding;
    uint16_t channels;
    uint32_t sampleRate;
    uint32_t bytesPerSecond;
    uint16_t bytesPerFrame;
    uint16_t bitsPerSample;
    char dataTag[4];
    uint32_t dataBytes;
};

bool IsPlayable(const Header& header) {
    const bool isWave = std::string_view(header.formatTag, sizeof header.formatTag) == "WAVEfmt " &&
                        std::string_view(header.dataTag, sizeof header.dataTag) == "data";
    // A rate and a length above 0 keep Seconds from dividing by zero and from returning 0.
    const bool isMonoOrStereo = header.channels == 1 || header.channels == 2;
    return isWave && isMonoOrStereo && header.encoding == PCM && header.bitsPerSample == 16 && header.sampleRate > 0 &&
           header.dataBytes > 0;
}

} // namespace

WaveFile::WaveFile(std::filesystem::path file) : path(std::move(file)) {
    Header header{};
    std::ifstream stream(path, std::ios::binary);
    stream.read(reinterpret_cast<char*>(&header), sizeof header);
    // The stream is tested first, since file_size throws an error of its own for a missing file.
    // Bytes after the samples are allowed.
    if (!stream || !IsPlayable(header) || std::filesystem::file_size(path) < sizeof header + header.dataBytes) {
        throw std::runtime_error(fmt::format("{} is not a whole 16-bit WAV file", path.string()));
    }
    channels = header.channels;
    sampleRate = static_cast<int>(header.sampleRate);
    // Counts single values, not frames: a stereo frame is two.
    sampleCount = header.dataBytes / sizeof(int16_t);
}

float WaveFile::Seconds() const {
    // For example, 88200 values in stereo at 44100 Hz last 1 second.
    return static_cast<float>(sampleCount) / static_cast<float>(channels * sampleRate);
}

std::vector<int16_t> WaveFile::ReadSamples() const {
    std::vector<int16_t> samples(sampleCount);
    std::ifstream stream(path, std::ios::binary);
    stream.seekg(sizeof(Header));
    stream.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(sampleCount * sizeof(int16_t)));
    // The file is opened anew at each call and may have changed or gone since the constructor
    // checked it.
    if (!stream) {
        throw std::runtime_error(fmt::format("Cannot read {}", path.string()));
    }
    return samples;
}
