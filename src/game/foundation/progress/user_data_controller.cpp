/*
 * Decides which level comes next and counts wins on three tracks: authored, repeated and bonus.
 * The counters live in members and are written through to the preferences, while the mode is read
 * from there each time. A win raises the counter of the active mode, may switch the mode, and then
 * the level indexes are derived afresh from the counters. Those derivations compare against the
 * number of level scenes, so that must be known before anything else is loaded.
 */
#include "game/foundation/progress/user_data_controller.h"

#include "engine/assets/phrases.h"
#include "engine/assets/scene_loader.h"
#include "engine/platform/preferences.h"
#include "engine/services/analytics.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/content/level_manager.h"
#include "game/server/services/user_score_service.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(UserDataController);

namespace {

/// New authored levels are taken up only at the end of a block of so many repeated ones.
constexpr int REPEATED_BLOCK_LENGTH = 10;
constexpr int IMMEDIATE_UPLOAD_SCORE = 100;
constexpr char DEFAULT_NICKNAME[] = "Player";
/// Beyond anything that play can reach, and small enough for sums of counters to fit an int.
constexpr int MAX_COUNTER = 1'000'000;

// A stored value that is negative or too large is pulled into range here, so the sums and the
// modulo further down need no checks of their own.
int ReadCounter(const std::string& key, int max = MAX_COUNTER) {
    return std::clamp(QZPlayerPrefs::GetInt(key), 0, max);
}

/// Progress that does not read, or lies past the last level, is never taken for a new player's, which would go to the
/// server over the player's.
const Preferences::IntegerRule levelRule(PlayerprefKeys::lastSubmittedLevel, 0, UserDataController::CountLevels);

} // namespace

void UserDataController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields("bonusLevelsScoreIcon", bonusLevelsScoreIcon);
}

int UserDataController::CountLevels() {
    int count = 0;
    while (SceneLoader::Exists(fmt::format("Level-{}", count + 1))) {
        ++count;
    }
    return count;
}

void UserDataController::Start() {
    // Must come before SetValues, which compares the progress with it to choose the mode and the
    // level index.
    levelCount = CountLevels();
    SetValues();
    LoadSessionScore();
    UpdateSessionDays();
    LoadSessionData();
    TimeController::Instance()->RegisterListener(this, &UserDataController::UpdateSessionTime);
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &UserDataController::OnApplicationPauseAction);
}

LevelIndexType UserDataController::GetLevelIndexType() const {
    return QZPlayerPrefs::GetEnum<LevelIndexType>(PlayerprefKeys::levelIndexType);
}

void UserDataController::SetLevelIndexType(LevelIndexType type) {
    QZPlayerPrefs::SetEnum(PlayerprefKeys::levelIndexType, type);
}

bool UserDataController::CanBonusModeBeActivated() const {
    return lastSubmittedLevel >= levelCount && ultimateModeLevelIndex >= Constants::MAX_ULTIMATE_LEVEL;
}

bool UserDataController::CanRepeatedLevelsBePlayed() const {
    // With authored levels left, a block that was begun is still played to its end: at 13 repeated
    // wins this stays true until the count reaches 20.
    return lastSubmittedLevel >= levelCount || !IsBetweenRepeatedBlocks();
}

bool UserDataController::IsBetweenRepeatedBlocks() const {
    // Zero counts as a boundary too, so a new player starts with the authored levels.
    return ultimateModeLevelIndex >= Constants::MAX_ULTIMATE_LEVEL ||
           ultimateModeLevelIndex % REPEATED_BLOCK_LENGTH == 0;
}

bool UserDataController::IsReadyToIncreaseLevel() const {
    return QZPlayerPrefs::GetBool(PlayerprefKeys::readyToIncrease);
}

void UserDataController::SetIsReadyToIncreaseLevel(bool isReady) {
    QZPlayerPrefs::SetBool(PlayerprefKeys::readyToIncrease, isReady);
}

int UserDataController::BonusLevelScore() const {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::bonusLevelScore);
}

void UserDataController::SetBonusLevelScore(int score) {
    QZPlayerPrefs::SetInt(PlayerprefKeys::bonusLevelScore, score);
}

Task UserDataController::SetValues() {
    lastSubmittedLevel = ReadCounter(PlayerprefKeys::lastSubmittedLevel);
    ultimateModeLevelIndex = ReadCounter(PlayerprefKeys::ultimateModeLevelIndex, Constants::MAX_ULTIMATE_LEVEL);
    bonusLevelIndex = ReadCounter(PlayerprefKeys::bonusLevelIndex);
    inAppPurchaseCount = ReadCounter(PlayerprefKeys::inAppPurchaseCount);
    // Runs only while no mode is stored; later the mode changes with wins or through the setter.
    if (!QZPlayerPrefs::HasKey(PlayerprefKeys::levelIndexType)) {
        const bool repeats = CanRepeatedLevelsBePlayed() && ultimateModeLevelIndex < Constants::MAX_ULTIMATE_LEVEL;
        SetLevelIndexType(repeats ? LevelIndexType::Ultimate : LevelIndexType::Normal);
    }
    UpdateUserNameFlag();
    // Started without waiting for it. If repeated levels are due and there is no LevelManager yet,
    // the level indexes are filled in later, once one exists.
    SetLevelIndexes();
    co_await LocalData::SetCountryCode();
}

void UserDataController::UpdateUserNameFlag() {
    // The flag is only ever raised here; going back to the default name does not lower it.
    if (QZPlayerPrefs::GetInt(PlayerprefKeys::nicknameSetCount) > 0 || LocalData::NickName() != DEFAULT_NICKNAME) {
        QZPlayerPrefs::SetBool(PlayerprefKeys::isUserNameChanged, true);
    }
}

Task UserDataController::SetLevelIndexes() {
    if (CanRepeatedLevelsBePlayed()) {
        if (!LevelManager::Instance()) {
            co_await WaitUntil([] { return bool(LevelManager::Instance()); }, Lifetime());
        }
        // Bonus stages carry on through the same list from where the repeated levels stopped,
        // hence the sum of both counters.
        levelIndex = RepeatedLevelIndexAt(ultimateModeLevelIndex + bonusLevelIndex);
    } else {
        levelIndex = lastSubmittedLevel;
    }
    shownLevelIndex = lastSubmittedLevel + ultimateModeLevelIndex;
    for (const char* property : {"level", "level_v2"}) {
        // One more than the levels won, so it names the next one: after 12 wins both properties
        // read "13".
        Service<ProductAnalytics>().SetUserProperty(property, std::to_string(lastSubmittedLevel + 1));
    }
}

int UserDataController::RepeatedLevelIndexAt(int position) const {
    const std::vector<int>& levelNumbers = LevelManager::Instance()->ultimateModeLevelIndexes;
    if (levelNumbers.empty()) {
        throw std::logic_error("The level manager lists no levels to repeat");
    }
    // The list holds level numbers from 1, the result is an index from 0, and positions past the
    // end wrap round. With 5, 8, 9 in the list, position 4 picks 8 and returns 7.
    return levelNumbers[static_cast<std::size_t>(position) % levelNumbers.size()] - 1;
}

void UserDataController::IncreaseLastSubmittedLevel() {
    if (IsBonusModeActive()) {
        QZPlayerPrefs::SetInt(PlayerprefKeys::bonusLevelIndex, ++bonusLevelIndex);
        IncreaseBonusLevelScore();
    } else if (IsUltimateModeActive()) {
        CountRepeatedLevel();
    } else {
        CountAuthoredLevel();
    }
    if (LevelManager::Instance()->GetOriginalCurrentLevelIndex() >= Constants::STARTER_LEVELS) {
        // Until this is cleared, GetShownLevelText keeps showing the number of the level just won.
        SetIsReadyToIncreaseLevel(true);
    }
    // Has to follow the counting above, as it derives the next level from the new counters and the
    // mode.
    SetLevelIndexes();
    ZubZorphServices::UserScoreService().TryToSyncData(IMMEDIATE_UPLOAD_SCORE);
    IncreaseSessionScore();
    // The win screen comes after this frame: what it shows as won, a power cut must not take back.
    Preferences::FlushNextCommit();
}

void UserDataController::CountRepeatedLevel() {
    QZPlayerPrefs::SetInt(PlayerprefKeys::ultimateModeLevelIndex, ++ultimateModeLevelIndex);
    // True for the win that closes a block while authored levels are waiting: the tenth win makes
    // the count 10, and the player returns to those. With none waiting, the mode stays.
    if (!CanRepeatedLevelsBePlayed()) {
        SetLevelIndexType(LevelIndexType::Normal);
    }
}

void UserDataController::CountAuthoredLevel() {
    ++lastSubmittedLevel;
    // Tested after the increment, so winning the last authored level already opens the repeated
    // ones. The count is then set to the number of levels, so on this path it cannot end up past
    // the last one.
    if (ultimateModeLevelIndex < Constants::MAX_ULTIMATE_LEVEL && CanRepeatedLevelsBePlayed()) {
        lastSubmittedLevel = levelCount;
        SetLevelIndexType(LevelIndexType::Ultimate);
    } else {
        SetLevelIndexType(LevelIndexType::Normal);
    }
    // Stored once, after the correction above, so that the store and the member agree.
    QZPlayerPrefs::SetInt(PlayerprefKeys::lastSubmittedLevel, lastSubmittedLevel);
}

int UserDataController::GetPreviousLevelIndex() const {
    const int lastAuthoredLevel = levelCount - 1;
    // All is won but the mode is still Normal, so the last win was an authored level.
    if (CanBonusModeBeActivated() && GetLevelIndexType() == LevelIndexType::Normal) {
        return lastAuthoredLevel;
    }
    if (!IsUltimateModeActive() && !IsBonusModeActive()) {
        // In authored play this is the level before the next one; before the first win it is -1.
        return levelIndex - 1;
    }
    // No repeated level is won yet, so the player came here straight from the last authored one.
    // This also keeps the position below from becoming -1.
    if (ultimateModeLevelIndex == 0) {
        return lastAuthoredLevel;
    }
    return RepeatedLevelIndexAt(ultimateModeLevelIndex + bonusLevelIndex - 1);
}

std::string UserDataController::GetShownLevelText(LevelIndexType levelIndexType) const {
    const bool isStage = levelIndexType == LevelIndexType::Bonus;
    // Only the track being played holds back its number. After winning the third stage,
    // bonusLevelIndex is 3 and the text shows 3 while the flag is set, then 4; the level text is
    // not held back meanwhile.
    const bool showsOldNumber = IsReadyToIncreaseLevel() && isStage == IsBonusModeActive();
    const int number = (isStage ? bonusLevelIndex : shownLevelIndex) + (showsOldNumber ? 0 : 1);
    return Strings::Replace(Phrases::Get(isStage ? "Stage" : "LevelNo"), "*", std::to_string(number));
}

void UserDataController::IncreaseInAppPurchaseCount() {
    QZPlayerPrefs::SetInt(PlayerprefKeys::inAppPurchaseCount, ++inAppPurchaseCount);
}

void UserDataController::SetSplitTestName(const std::string& splitTestName) {
    Service<ProductAnalytics>().SetUserProperty("split_test_name", splitTestName);
}
