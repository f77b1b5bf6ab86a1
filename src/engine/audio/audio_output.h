#pragma once

#include <memory>
#include <vector>

class WaveFile;

/// Where sound goes. Until it is opened, and on a machine without a sound device, everything plays silently.
namespace AudioOutput {

constexpr int LOOPBACK_SAMPLE_RATE = 44100;

/// Opens the system's sound device. False, and no error, when there is none.
bool OpenSpeakers();
/// Opens a mono output that sounds only when RenderLoopback is called.
void OpenLoopback();
/// Mixes the next `seconds` of the loopback output.
std::vector<float> RenderLoopback(float seconds);
void Close();

/// One playing of one sound on the output. It starts with its first Set, and is cut off when it is destroyed.
class Voice {
public:
    struct Settings {
        float gain = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;

        bool operator==(const Settings&) const = default;
    };

    /// A voice that is silent, as is any voice without an output or beyond the number that the output can mix.
    Voice() = default;
    explicit Voice(const std::shared_ptr<const WaveFile>& wave);

    void Set(const Settings& settings);
    /// True until the output has played the last sample.
    bool IsSounding() const;

private:
    struct Channel;
    std::shared_ptr<Channel> channel;
};

} // namespace AudioOutput
