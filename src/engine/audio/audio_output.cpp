/*
 * Plays wave files through OpenAL, on the speakers or into memory. One Device at a time is held by
 * the namespace, and it owns the sources and their sample buffers. A Voice asks it for a source
 * and keeps only a weak reference, so Close may come at any time: later calls on the voice then do
 * nothing. A voice makes no sound until Set passes its first settings, which also start, pause and
 * continue the source.
 */
#include "engine/audio/audio_output.h"

#include <map>
#include <optional>

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include "engine/audio/wave_file.h"

namespace AudioOutput {
namespace {

/// Longer sounds, such as music, take memory only while they play.
constexpr float LONGEST_KEPT_SECONDS = 5;
// OpenAL limits a source's gain to 1 unless AL_MAX_GAIN is raised. A mixer level of +20 dB asks
// for 10 and is held to 4 here.
constexpr float LOUDEST_GAIN = 4;

class Buffer {
public:
    explicit Buffer(const WaveFile& wave) {
        const std::vector<int16_t> samples = wave.ReadSamples();
        alGenBuffers(1, &id);
        // OpenAL copies the samples, so the vector may go at the end of the constructor.
        alBufferData(id, wave.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), wave.SampleRate());
    }
    ~Buffer() { alDeleteBuffers(1, &id); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    ALuint id = 0;
};

/// An open device. It owns every source and buffer, so that voices which outlive it simply fall silent.
class Device {
public:
    Device(ALCdevice* handle, ALCcontext* context) : handle(handle), context(context) {
        alcMakeContextCurrent(context);
    }
    // The order matters. OpenAL refuses to delete a buffer that a source still uses, so the
    // sources go first, and both need the context to be current. Only then can the context be
    // released and destroyed, and the device closed after it.
    ~Device() {
        while (!sources.empty()) {
            DeleteSource(sources.begin()->first);
        }
        keptBuffers.clear();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(handle);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Nothing when all sources are in use.
    std::optional<ALuint> CreateSource(const std::shared_ptr<const WaveFile>& wave) {
        std::shared_ptr<Buffer> buffer = BufferOf(wave);
        ALuint source = 0;
        // Clears any earlier error, so that the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            return std::nullopt;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->id));
        alSourcef(source, AL_MAX_GAIN, LOUDEST_GAIN);
        // The source shares ownership of its buffer, which keeps the samples of a long sound alive
        // while it plays.
        sources[source] = std::move(buffer);
        return source;
    }

    void DeleteSource(ALuint source) {
        // The source must go before its share of the buffer, which may be the last one.
        alDeleteSources(1, &source);
        sources.erase(source);
    }

    ALCdevice* const handle;

private:
    std::shared_ptr<Buffer> BufferOf(const std::shared_ptr<const WaveFile>& wave) {
        if (wave->Seconds() > LONGEST_KEPT_SECONDS) {
            // Each playing of a long sound gets a buffer of its own, freed together with its
            // source.
            return std::make_shared<Buffer>(*wave);
        }
        // The key is the pointer, not the path: the same WaveFile object finds its buffer again,
        // and the map keeps that object alive until the device closes.
        std::shared_ptr<Buffer>& kept = keptBuffers[wave];
        if (!kept) {
            kept = std::make_shared<Buffer>(*wave);
        }
        return kept;
    }

    ALCcontext* const context;
    std::map<std::shared_ptr<const WaveFile>, std::shared_ptr<Buffer>> keptBuffers;
    std::map<ALuint, std::shared_ptr<Buffer>> sources;
};

// The only lasting strong reference. Voices lock theirs just for the length of a call.
std::shared_ptr<Device> device;

// Takes over the handle: it ends up in the device, or is closed when no context can be made.
bool Adopt(ALCdevice* handle, const ALCint* attributes) {
    if (!handle) {
        return false;
    }
    ALCcontext* context = alcCreateContext(handle, attributes);
    if (!context) {
        alcCloseDevice(handle);
        return false;
    }
    device = std::make_shared<Device>(handle, context);
    return true;
}

} // namespace

bool OpenSpeakers() {
    // The old device has to go before the new one is built. Its destructor clears the current
    // context, which would otherwise be the new one's.
    Close();
    // Left to itself the library adds head-related filtering on headphones, which would colour every effect.
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    return Adopt(alcOpenDevice(nullptr), attributes);
}

void OpenLoopback() {
    Close();
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 LOOPBACK_SAMPLE_RATE,
                                 0};
    if (!Adopt(alcLoopbackOpenDeviceSOFT(nullptr), attributes)) {
        throw std::runtime_error("Cannot open the loopback sound output");
    }
}

std::vector<float> RenderLoopback(float seconds) {
    if (!device) {
        throw std::logic_error("The loopback sound output is not open");
    }
    // The output is mono, so one float is one frame: 0.5 seconds give 22050 samples. A fraction of
    // a sample is dropped.
    std::vector<float> samples(static_cast<size_t>(seconds * LOOPBACK_SAMPLE_RATE));
    alcRenderSamplesSOFT(device->handle, samples.data(), static_cast<ALCsizei>(samples.size()));
    return samples;
}

void Close() {
    device.reset();
}

struct Voice::Channel {
    // Runs when the last copy of the voice goes. With the device closed there is nothing to
    // delete, as it took its sources along.
    ~Channel() {
        if (const auto open = owner.lock()) {
            open->DeleteSource(source);
        }
    }

    ALint State() const {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    std::weak_ptr<Device> owner;
    ALuint source = 0;
    // The settings last sent to OpenAL; empty until the first Set, so that even default settings
    // get through and start the sound.
    std::optional<Settings> applied;
};

Voice::Voice(const std::shared_ptr<const WaveFile>& wave) {
    // Without a device or a free source the channel stays null, which the other methods take as
    // silence.
    if (const std::optional<ALuint> source = device ? device->CreateSource(wave) : std::nullopt) {
        channel = std::make_shared<Channel>();
        channel->owner = device;
        channel->source = *source;
    }
}

void Voice::Set(const Settings& settings) {
    // Owners may call this every frame; equal settings cost no OpenAL calls.
    if (!channel || channel->owner.expired() || channel->applied == settings) {
        return;
    }
    channel->applied = settings;
    alSourcef(channel->source, AL_GAIN, settings.gain);
    alSourcef(channel->source, AL_PITCH, settings.pitch);
    alSourcei(channel->source, AL_LOOPING, settings.loop);

    const ALint state = channel->State();
    if (settings.paused) {
        // Pausing a source that has not started leaves it in AL_INITIAL, so a voice that begins
        // paused starts at its first Set without the pause.
        alSourcePause(channel->source);
    } else if (state == AL_INITIAL || state == AL_PAUSED) {
        // Playing a source that already plays would restart it, and playing a stopped one would
        // repeat a finished sound, hence the check of the state.
        alSourcePlay(channel->source);
    }
}

bool Voice::IsSounding() const {
    // A voice that is paused or not yet started counts as sounding; only AL_STOPPED is the end.
    return channel && !channel->owner.expired() && channel->State() != AL_STOPPED;
}

} // namespace AudioOutput
