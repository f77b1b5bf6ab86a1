/*
 * Sets up and ends one run of the game. The constructor points the process-wide paths,
 * preferences, settings and random numbers at one data folder, and the destructor ends the run in
 * the frame loop. In between, a caller may fill an empty profile as if earlier levels had been
 * won, then name the server and the first scene. The object holds no fields: its state lives in
 * static engine classes.
 */
#include "app/game_run.h"

#include "engine/assets/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/core/frame_loop.h"
#include "engine/core/random.h"
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/platform/paths.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/stored_record.h"

namespace {

constexpr int FIRST_RATE_US_LEVEL = 34;
constexpr int FIRST_LOGIN_INFO_LEVEL = 43;

/// Spares a new profile the gifts, tutorials and requests that a player meets on the way to a level.
void MarkAsSeenBefore(int level) {
    using namespace PlayerprefKeys;
    // Each flag is set from its own level on. At level 40 the rating request (34) counts as seen,
    // while the login info (43) is still to come.
    const std::pair<const char*, int> flagsFromLevel[] = {
        {boosterTutorial, Constants::BOOSTER_UNLOCK_LEVEL + 2},
        {rateUs, FIRST_RATE_US_LEVEL},
        {facebookLoginInfoShowed, FIRST_LOGIN_INFO_LEVEL},
        {facebookPopupSeen, Constants::FACEBOOK_FOLLOW_POPUP_START_LEVEL + 1},
        {instagramPopupSeen, Constants::INSTAGRAM_FOLLOW_POPUP_START_LEVEL + 1},
    };
    for (const auto& [key, firstLevel] : flagsFromLevel) {
        if (level >= firstLevel) {
            QZPlayerPrefs::SetBool(key, true);
        }
    }
    QZPlayerPrefs::SetString(lastReceivedAppVersion, Device::AppVersion());
    QZPlayerPrefs::SetDateTime(lastDailyLifeGiftTime, Clock::Now());
    QZPlayerPrefs::SetRecord(collectedSpecialLevelIndexes, std::vector{level - 1});
}

} // namespace

GameRun::GameRun(const std::filesystem::path& dataFolder, std::int64_t seed) {
    FrameLoop::EndRun();
    // The calls below take no path, so the folder has to be set before them.
    Paths::SetData(dataFolder);
    Preferences::Open();
    Config::Load();
    Random::Seed(seed);
}

GameRun::~GameRun() {
    FrameLoop::EndRun();
}

void GameRun::RefuseToReplaceAProfile() const {
    if (!Preferences::Keys().empty()) {
        throw std::runtime_error(
            fmt::format("--level makes a new profile, but {} already has one. Add --data-dir with an empty folder.",
                        Paths::Data().string()));
    }
}

void GameRun::CreateProfileAt(int level) {
    // Checked before the first write, so that a refused call leaves the existing profile as it
    // was.
    RefuseToReplaceAProfile();
    // Level 1 gives 0, no level won; level 20 gives 19.
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, level - 1);
    QZPlayerPrefs::SetBool(PlayerprefKeys::gdprAccepted, true);
    if (level > 1) {
        MarkAsSeenBefore(level);
    }
}

void GameRun::Start(const std::string& serverAddress, const std::string& scene) {
    // Set before the scene is asked for, so that its code can read the address from the settings.
    Config::Set("server.address", serverAddress);
    SceneLoader::Load(scene);
}
