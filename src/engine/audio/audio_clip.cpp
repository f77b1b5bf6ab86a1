/*
 * Hands out clips that share one loaded WAV file per name, and adds an asset check that warns of
 * baked sounds nothing uses.
 */
#include "engine/audio/audio_clip.h"

#include "engine/assets/asset_check.h"
#include "engine/audio/wave_file.h"
#include "engine/platform/paths.h"

namespace {

std::filesystem::path SoundFolder() {
    return Paths::Baked() / "audio";
}

void WarnOfUnusedSounds(AssetCheck& check) {
    const std::filesystem::directory_iterator folder(SoundFolder());
    // A directory iterator promises no order; the set sorts the files, so the warnings come in a
    // steady one.
    for (const std::filesystem::path& file : std::set<std::filesystem::path>(begin(folder), end(folder))) {
        check.WarnIfUnused("sound", file.stem().string());
    }
}

const AssetCheck::Step checkSounds(WarnOfUnusedSounds);

} // namespace

AudioClip AudioClip::Named(const std::string& name) {
    // Baked files never change while the program runs, so all runs share this.
    static std::map<std::string, std::shared_ptr<const WaveFile>> waves;

    // An unknown name leaves a null entry here, so the test is for null and not for presence, and
    // asking again throws again.
    std::shared_ptr<const WaveFile>& wave = waves[name];
    if (!wave) {
        const std::filesystem::path file = SoundFolder() / (name + ".wav");
        if (!std::filesystem::exists(file)) {
            throw std::runtime_error(fmt::format("there is no sound \"{}\"", name));
        }
        wave = std::make_shared<const WaveFile>(file);
    }
    AudioClip clip;
    clip.name = name;
    clip.wave = wave;
    return clip;
}

float AudioClip::Seconds() const {
    return wave ? wave->Seconds() : 0;
}
