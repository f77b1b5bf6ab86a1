/*
 * Answers questions about a level's rank, goals, moves, tries and rewards from up to three
 * sources. Awake loads the level table once, ValidateLevelDatas may overwrite some of its entries,
 * and the lookups then ask for a remote record before they fall back to the table. Move counts
 * fall back to the scene's generator instead, and try counts to a list of difficulties. Rank, goal
 * and try lookups share levelRemoteData, which each remote lookup replaces, so a question about
 * one level can change what GetLevelRemoteData returns.
 */
#include "game/level/content/level_manager.h"

#include "engine/assets/assets.h"
#include "engine/assets/scene_loader.h"
#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "game/daily/win_streaks/win_streak_animator.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/constants.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_builder.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/content/zones/game_zone_profiler.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/level_ui/guides/guide_manager.h"
#include "game/startup/remote/multipliers.h"
#include "game/startup/remote/remote_data_controller.h"

REGISTER_TYPE(LevelManager);

namespace GameplayHistory = Gameplay::GameplayHistory;

namespace {

/// Replays take the ranks of so many of the last levels, in turn.
constexpr int REPLAYED_RANK_COUNT = 100;
constexpr int DEFAULT_TRY_COUNT = 5;
// Reached from a difficulty of about 5.9 upwards.
constexpr int MAX_TRY_COUNT = 10;

// The two values are used apart: GetRewardMultiplierByLevel reads the multiplier,
// GetLevelGoldReward the prize.
struct RankReward {
    int multiplier;
    int prize;
};

RankReward RewardOf(LevelRank rank) {
    switch (rank) {
    case LevelRank::Hard:
        return {3, Constants::HARD_LEVEL_PRIZE};
    case LevelRank::VeryHard:
        return {5, Constants::VERY_HARD_LEVEL_PRIZE};
    case LevelRank::Bonus:
        return {2, Constants::BONUS_LEVEL_PRIZE};
    default:
        return {1, Constants::NORMAL_LEVEL_PRIZE};
    }
}

/// Empty when there is no such table.
AllLevelDatas LoadTable(std::string_view folder) {
    const std::optional<std::string> text = Assets::TryText(fmt::format("{}LevelDatas.json", folder));
    return text ? Json::Read<AllLevelDatas>(*text) : AllLevelDatas{};
}

// False while there is no GameManager, so a rank can also be asked for outside a level.
bool IsWatery() {
    return GameManager::Instance() && GameManager::Instance()->gameMode == GameMode::Watery;
}

} // namespace

void LevelManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields("winStreakAnimator", winStreakAnimator);
    fields.Required("unitsSpawner", unitsSpawner);
    fields("guideManager", guideManager);
    fields("gameUIController", gameUIController);
    fields.Required("levelBuilder", levelBuilder);
    fields.Required("levelCoinRewardItem", levelCoinRewardItem);
}

// An object that is not the singleton's instance stops early, so it neither loads the table nor
// subscribes.
void LevelManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) {
        return;
    }
    allLevelDatas = LoadTable("");
    ultimateModeLevelIndexes = allLevelDatas.replayedLevels;
    positiveItemTracker = std::make_shared<Gameplay::PositiveItemTracker>();
    LevelSignals::OnLevelStarted.Subscribe(this, &LevelManager::OnLevelStarted);
}

// What GetPositiveItemUsages returns therefore dates from the latest start signal.
void LevelManager::OnLevelStarted() {
    anyLevelEntered = true;
    positiveItemTracker->Reset();
}

// Matches entries by name and overwrites them in place, so the table keeps its order and indexes
// stay valid. With variant "B", an entry named "Level12" counts only if the table already has that
// name and a scene "Level12-B" exists; other entries are skipped. It needs the table that Awake
// loads.
void LevelManager::ValidateLevelDatas() {
    const std::string variant =
        RemoteDataController::Instance()->GetTestVariationID(RemoteDataController::LEVEL_VARIANT_KEY);
    if (variant.empty()) {
        return;
    }
    for (const LevelDatas& entry : LoadTable(fmt::format("Levels/{}/", variant)).levelDatas) {
        const auto shipped = std::ranges::find(allLevelDatas.levelDatas, entry.levelName, &LevelDatas::levelName);
        if (shipped != allLevelDatas.levelDatas.end() && SceneLoader::Exists(entry.levelName + "-" + variant)) {
            *shipped = entry;
        }
    }
}

// Remote records are asked for by number, so index 0 asks for record 1. The record is copied, so a
// holder of an earlier shared pointer keeps its own data. The raw pointer returned may dangle
// after the next lookup; a miss clears levelRemoteData.
const LevelRemoteData* LevelManager::LookUpRemoteData(int targetLevel) {
    const auto& remote = RemoteDataController::Instance();
    const LevelRemoteData* record = remote ? remote->GetLevelRemoteData(targetLevel + 1) : nullptr;
    levelRemoteData = record ? std::make_shared<const LevelRemoteData>(*record) : nullptr;
    return levelRemoteData.get();
}

const LevelDatas* LevelManager::TableEntry(int targetLevel) const {
    const bool isListed = targetLevel >= 0 && targetLevel < std::ssize(allLevelDatas.levelDatas);
    return isListed ? &allLevelDatas.levelDatas[targetLevel] : nullptr;
}

int LevelManager::GetOriginalCurrentLevelIndex() const {
    return UserDataController::Instance()->levelIndex + 1;
}

// The first source that applies decides: the scene in watery mode, then bonus mode, the remote
// record and the table. The watery and bonus answers return before the lookup and leave
// levelRemoteData as it was.
LevelRank LevelManager::GetLevelRank(int targetLevel, bool ignoreUltimateMode) {
    if (IsWatery()) {
        return levelGenerator ? levelGenerator->levelRank : LevelRank::Normal;
    }
    const UserDataController& user = *UserDataController::Instance();
    if (user.IsBonusModeActive() || (!user.IsReadyToIncreaseLevel() && user.CanBonusModeBeActivated())) {
        return LevelRank::Bonus;
    }
    if (!ignoreUltimateMode && user.IsUltimateModeActive()) {
        // The level asked about is dropped here, so in ultimate mode every index gets the rank of
        // the current replay.
        targetLevel = GetFakeLevelIndexForUltimateModeLevel();
    }
    if (const LevelRemoteData* record = LookUpRemoteData(targetLevel)) {
        return record->rank;
    }
    const LevelDatas* entry = TableEntry(targetLevel);
    // Index 0 is Normal whatever the table says; only the steps above can rank it otherwise.
    return entry && targetLevel > 0 ? entry->levelRank : LevelRank::Normal;
}

// With 500 levels and a shown index of 730, this gives 500 - 100 + 30 = 430, or 429 while a level
// increase is pending. The remainder makes the ranks repeat after 100 replays.
int LevelManager::GetFakeLevelIndexForUltimateModeLevel() const {
    const UserDataController& user = *UserDataController::Instance();
    const int pending = user.IsReadyToIncreaseLevel() ? 1 : 0;
    return user.levelCount - REPLAYED_RANK_COUNT + (user.shownLevelIndex - pending) % REPLAYED_RANK_COUNT;
}

std::vector<MainGoal> LevelManager::GetMainGoals(int targetLevel) {
    if (const LevelRemoteData* record = LookUpRemoteData(targetLevel); record && record->goals.size() > 1) {
        std::vector<MainGoal> remoteGoals;
        for (const GameUnitPackData& goal : record->goals) {
            remoteGoals.push_back({goal.ID, goal.value});
        }
        return remoteGoals;
    }
    const LevelDatas* entry = TableEntry(targetLevel);
    return entry ? entry->mainGoals : std::vector<MainGoal>();
}

// The cache is keyed by level number and starts at 0, which no level has, so the first call
// computes. Later changes of the player's rank have no effect until the number changes. Watery
// mode bypasses both the cache and the lower limit.
int LevelManager::GetMoveCount() {
    if (IsWatery()) {
        return levelGenerator->moveCount;
    }
    const int levelNumber = GetOriginalCurrentLevelIndex();
    if (cachedMoveCount.levelNumber == levelNumber) {
        return cachedMoveCount.moveCount;
    }
    int moves = levelGenerator->moveCount;
    const auto& remote = RemoteDataController::Instance();
    if (const LevelRemoteData* record = remote ? remote->GetLevelRemoteData(levelNumber) : nullptr) {
        // A stuck rank, where there is one, takes precedence over the ordinary rank. The dimension
        // is set only when a record is found and the cache misses.
        const auto [rank, stuckRank] = GameplayHistory::GetUserRank();
        moves = GetMoveCount(*record, stuckRank.value_or(rank));
        GameplayHistory::SetCustomDimension02(stuckRank.value_or(rank), stuckRank);
    }
    cachedMoveCount = {levelNumber, std::max(moves, Constants::MIN_MOVE_COUNT)};
    return cachedMoveCount.moveCount;
}

// Zero marks a count that is not set. Rank 1 tries per25, then med, then move; rank 2 tries med,
// then move; rank 4 tries per75, then move; other ranks take move. With per25 = 0, med = 22 and
// move = 25, rank 1 gets 22 and rank 3 gets 25.
int LevelManager::GetMoveCount(const LevelRemoteData& record, int userRank) {
    if (userRank == 1 && record.per25 != 0) {
        return record.per25;
    }
    if ((userRank == 1 || userRank == 2) && record.med != 0) {
        return record.med;
    }
    return userRank == 4 && record.per75 != 0 ? record.per75 : record.move;
}

int LevelManager::RewardMultiplier() {
    // After a win the index has moved on already.
    const bool hasWon = GameManager::Instance()->IsGameStatusMatch(GameStatus::Success);
    return GetRewardMultiplierByLevel(UserDataController::Instance()->levelIndex - (hasWon ? 1 : 0)) *
           InventorySystem::Instance()->GetRewardMultiplier();
}

int LevelManager::GetRewardMultiplierByLevel(int levelIndex) {
    return RewardOf(GetLevelRank(levelIndex)).multiplier;
}

// The prize is scaled as a float and made whole only at the end, so a fractional multiplier keeps
// its effect.
int LevelManager::GetLevelGoldReward(int level) {
    return Numbers::ToInt(static_cast<float>(RewardOf(GetLevelRank(level)).prize) *
                          *Multipliers::freeHCSourcesMultiplier);
}

int LevelManager::CachedLevelReward() const {
    return levelCoinRewardItem->Amount();
}

void LevelManager::SetCachedLevelReward(int amount) {
    levelCoinRewardItem->SetAmount(amount);
}

// A td of zero counts as not set. An index outside the difficulty list gets DEFAULT_TRY_COUNT.
int LevelManager::GetMaximumTryCount(int targetLevel) {
    if (const LevelRemoteData* record = LookUpRemoteData(targetLevel); record && record->td != 0) {
        return GetTryCount(record->td);
    }
    const std::vector<float>& difficulties = GameplayHistory::TargetDifficulties();
    const bool isListed = targetLevel >= 0 && targetLevel < std::ssize(difficulties);
    return isListed ? GetTryCount(difficulties[targetLevel]) : DEFAULT_TRY_COUNT;
}

// Difficulty 2 gives 2^1.4 = 2.64, so 3 tries; 5 gives 5^1.3 = 8.1, so 8; 6 gives 10.3, which ends
// at 10. The smaller exponent from 3 upwards slows the growth.
int LevelManager::GetTryCount(float difficulty) {
    const float exponent = difficulty < 3 ? 1.4f : 1.3f;
    return std::min(Numbers::RoundToInt(std::pow(difficulty, exponent)), MAX_TRY_COUNT);
}

float LevelManager::GetLevelCoefficientRatioForHard() const {
    return GameZoneProfiler::Instance()->IsEasyGame() ? 1 : 0;
}

std::string LevelManager::GetBalanceVersion() const {
    const auto& remote = RemoteDataController::Instance();
    return remote && remote->levelRemoteDatas ? remote->levelRemoteDatas->version : "";
}
