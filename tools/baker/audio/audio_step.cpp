/*
 * Gathers one job for each tune and each sound effect, bakes them in parallel and publishes the
 * results as WAV files. The published paths are collected as the list of files to keep when the
 * output folder is tidied at the end.
 */
#include "baker/audio/audio_step.h"

#include <fmt/format.h>

#include "baker/audio/effects.h"
#include "baker/audio/music.h"
#include "baker/jobs.h"

namespace baker {
namespace {

constexpr const char* FOLDER = "audio";

struct Sound {
    std::string name;
    Path source;
    std::function<Path()> bake;
};

} // namespace

void BakeAudio(const Bakery& bakery) {
    const std::map<std::string, Recipe> recipes = ReadRecipes(bakery.assets / FOLDER);
    std::vector<Sound> sounds;
    for (const Path& score : FindFiles(bakery.assets / FOLDER, ".abc")) {
        // Both kinds are published as audio/<name>.wav, so one would overwrite the other.
        if (recipes.contains(score.stem())) {
            throw std::runtime_error(fmt::format("{}: a sound effect has the same name", score.string()));
        }
        sounds.push_back({score.stem(), score, [&bakery, score] { return BakeMusic(bakery, score); }});
    }
    for (const auto& [name, recipe] : recipes) {
        // The recipe is captured by reference, so `recipes` must outlive the parallel run.
        sounds.push_back({name, recipe.file, [&bakery, &recipe] { return BakeEffect(bakery, recipe); }});
    }

    // Sized beforehand, so that each job writes only its own slot and needs no lock.
    std::vector<Path> products(sounds.size());
    RunInParallel(sounds.size(), [&](size_t index) {
        const Sound& sound = sounds[index];
        Blaming(fmt::format("{} ({})", sound.source.string(), sound.name),
                [&] { products[index] = bakery.Publish(sound.bake(), Path(FOLDER) / (sound.name + ".wav")); });
    });
    RemoveAllBut(bakery.out / FOLDER, products);
}

} // namespace baker
