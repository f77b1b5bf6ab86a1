#include "app/game_run.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/frame_loop.h"
#include "engine/core/random.h"
#include "engine/platform/config.h"
#include "engine/platform/paths.h"
#include "game/foundation/storage/qz_player_prefs.h"

GameRun::GameRun(const std::filesystem::path& dataFolder, std::int64_t seed) {
    FrameLoop::EndRun();
    Paths::SetData(dataFolder);
    Preferences::Open();
    Config::Load();
    Random::Seed(seed);
}

GameRun::~GameRun() {
    FrameLoop::EndRun();
}

void GameRun::CreateProfileAt(int level) {
    if (!Preferences::Keys().empty()) {
        throw std::runtime_error(
            fmt::format("--level makes a new profile, but {} already has one. Add --data-dir with an empty folder.",
                        Paths::Data().string()));
    }
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, level - 1);
    QZPlayerPrefs::SetBool(PlayerprefKeys::gdprAccepted, true);
}

void GameRun::Start(const std::string& serverAddress, const std::string& scene) {
    Config::Set("server.address", serverAddress);
    SceneLoader::Load(scene);
}
