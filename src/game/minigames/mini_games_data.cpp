/*
 * Holds the rules that turn a count of main levels played into a position in the mini-game list,
 * together with the stored record of progress. The catalogs answer position lookups without
 * changing anything, and lists that run out repeat their tail, so a position may grow without end.
 * The record takes its starting position from the condition catalog once, and later unlocks move
 * it on. Each `Describe` names the fields of its type, with a subclass naming those of its base
 * first.
 */
#include "game/minigames/mini_games_data.h"

#include <algorithm>

namespace MiniGames {

void MiniGameInfo::Describe(Fields& fields) {
    fields("titleKey", titleKey);
    fields("descriptionKey", descriptionKey);
    fields.Required("reward", reward);
    fields("token", token);
    fields("referenceImage", referenceImage);
}

void PullThePinInfo::Describe(Fields& fields) {
    MiniGameInfo::Describe(fields);
    fields("theme", theme);
    fields.Required("themeTemplate", themeTemplate);
}

void Match3Info::Describe(Fields& fields) {
    MiniGameInfo::Describe(fields);
    fields("theme", theme);
    fields("levelDataPaths", levelDataPaths);
    fields("actionMessage", actionMessage);
    fields("goalImage", goalImage);
    fields("sceneTemplate", sceneTemplate);
}

// With 5 entries of which 2 repeat, index 4 stays 4, while 5, 6 and 7 give 3, 4 and 3. The clamp
// brings a `repeated` of 0 up to 1 and a too large one down to `count`, which keeps the modulo and
// the result in range.
int RepeatingIndex(int index, int count, int repeated) {
    if (index < count) {
        return index;
    }
    repeated = std::clamp(repeated, 1, count);
    return (count - repeated) + (index - count) % repeated;
}

void MiniGameCatalog::Describe(Fields& fields) {
    fields.Required("games", games);
    fields("repeatedGamesCount", repeatedGamesCount);
}

// Gives null for an empty catalog and the first entry for a negative index. Repeated positions
// share one entry object, so comparing pointers tells whether two positions show the same entry.
std::shared_ptr<MiniGameInfo> MiniGameCatalog::GetMiniGameInfo(int index) const {
    if (games.empty()) {
        return nullptr;
    }
    return games.at(RepeatingIndex(std::max(index, 0), static_cast<int>(games.size()), repeatedGamesCount));
}

void GameCondition::Describe(Fields& fields) {
    fields("levelsToBeat", levelsToBeat);
}

void MiniGamesConditionCatalog::Describe(Fields& fields) {
    fields.Required("conditions", conditions);
}

int MiniGamesConditionCatalog::GetLevelsToBeatByIndex(int index) const {
    const int last = static_cast<int>(conditions.size()) - 1;
    return conditions.at(std::clamp(index, 0, last)).levelsToBeat;
}

// With conditions of 3 and 5 levels, index 2 gives 8 and index 4 gives 18, because positions past
// the end count the last condition again.
int MiniGamesConditionCatalog::GetCumulativeLevelCount(int index) const {
    int sum = 0;
    for (int i = 0; i < index; ++i) {
        sum += GetLevelsToBeatByIndex(i);
    }
    return sum;
}

// With conditions of 3 and 5 levels, level 3 still belongs to position 0, and level 4 to position
// 1, where the sum reaches 8. Past the end the last condition is added over and over, so it has to
// be positive for the sum to reach any level.
int MiniGamesConditionCatalog::GetIndexByLevel(int userLevel) const {
    if (userLevel < 1) {
        return 0;
    }
    int sum = 0;
    for (int i = 0;; ++i) {
        sum += GetLevelsToBeatByIndex(i);
        if (sum >= userLevel) {
            return i;
        }
    }
}

void MiniGameStage::Describe(Fields& fields) {
    fields("targetScore", targetScore);
    fields.Required("reward", reward);
}

void MiniGamesStageCatalog::Describe(Fields& fields) {
    fields.Required("stages", stages);
    fields("repeatedStagesCount", repeatedStagesCount);
}

const MiniGameStage& MiniGamesStageCatalog::GetStage(int index) const {
    return stages.at(RepeatingIndex(std::max(index, 0), static_cast<int>(stages.size()), repeatedStagesCount));
}

void MiniGameData::Describe(Fields& fields) {
    fields("type", type);
    fields("playedLevels", playedLevels);
}

void MiniGame::Describe(Fields& fields) {
    // Unlike a catalog entry, a game stores its `type`, since the common record read back has no
    // subclass to tell its kind.
    fields("type", type);
    fields("gameState", gameState);
    fields("reward", reward);
    fields("tryCount", tryCount);
    fields("impressionCount", impressionCount);
    fields("seenAsUnlockedInTab", seenAsUnlockedInTab);
}

// The class decides, not `type`, so the common record matches nothing, not even itself.
bool MiniGame::IsSameGame(const MiniGame& other) const {
    if (const auto* match3 = dynamic_cast<const Match3Game*>(this)) {
        const auto* theirs = dynamic_cast<const Match3Game*>(&other);
        return theirs && theirs->theme == match3->theme;
    }
    if (const auto* pins = dynamic_cast<const PullThePinGame*>(this)) {
        const auto* theirs = dynamic_cast<const PullThePinGame*>(&other);
        return theirs && theirs->theme == pins->theme;
    }
    return false;
}

void Match3Game::Describe(Fields& fields) {
    MiniGame::Describe(fields);
    fields("theme", theme);
}

void PullThePinGame::Describe(Fields& fields) {
    MiniGame::Describe(fields);
    fields("theme", theme);
}

void StageData::Describe(Fields& fields) {
    fields("currentStage", currentStage);
    fields("targetScore", targetScore);
    fields("currentScore", currentScore);
    fields("lastShownScore", lastShownScore);
    fields("reward", reward);
}

void PanelDisplayData::Describe(Fields& fields) {
    fields("skipCount", skipCount);
    fields("lastDisplayedLevel", lastDisplayedLevel);
}

MiniGamesData::MiniGamesData(const MiniGameStage& firstStage) {
    stageData.targetScore = firstStage.targetScore;
    stageData.reward = firstStage.reward;
}

void MiniGamesData::Describe(Fields& fields) {
    fields("playedGames", playedGames);
    fields("currentGame", currentGame);
    fields("index", index);
    fields("cachedIndex", cachedIndex);
    fields("unlockedLevelIndex", unlockedLevelIndex);
    fields("stageData", stageData);
    fields("panelDisplayData", panelDisplayData);
}

void MiniGamesData::AddToPlayedLevels(Type type, int levelIndex) {
    auto record = std::ranges::find(playedGames, type, &MiniGameData::type);
    if (record == playedGames.end()) {
        playedGames.push_back({.type = type});
        // `push_back` may move the vector's storage, which makes the old iterator invalid, so it
        // is taken anew.
        record = playedGames.end() - 1;
    }
    // A level is listed once, at the place of its first play: replaying 1 in {1, 4} leaves 4 as
    // the last played level.
    if (std::ranges::find(record->playedLevels, levelIndex) == record->playedLevels.end()) {
        record->playedLevels.push_back(levelIndex);
    }
}

bool MiniGamesData::IsLevelPlayedOut(Type type, int levelIndex) const {
    const std::vector<int>* levels = GetPlayedLevels(type);
    return levels && std::ranges::find(*levels, levelIndex) != levels->end();
}

// The record itself stays, so afterwards the last played level is 0 for pull-the-pin and empty for
// other types. A type with no record gets none here.
void MiniGamesData::ClearPlayedLevels(Type type) {
    const auto record = std::ranges::find(playedGames, type, &MiniGameData::type);
    if (record == playedGames.end()) {
        return;
    }
    record->playedLevels.clear();
    if (type == Type::PullThePin) {
        record->playedLevels.push_back(0);
    }
}

// Null means that the type has no record, while an empty list means that its levels were cleared.
// The pointer leads into `playedGames` and must not be kept across a call that may add a record.
const std::vector<int>* MiniGamesData::GetPlayedLevels(Type type) const {
    const auto record = std::ranges::find(playedGames, type, &MiniGameData::type);
    return record == playedGames.end() ? nullptr : &record->playedLevels;
}

std::optional<int> MiniGamesData::GetLastPlayedLevelIndex(Type type) const {
    const std::vector<int>* levels = GetPlayedLevels(type);
    if (!levels || levels->empty()) {
        return std::nullopt;
    }
    return levels->back();
}

// Works only while `index` is empty, so later calls cannot move a player who already has a
// position. With conditions of 3 and 5 levels, level 4 gives index 1 and an `unlockedLevelIndex`
// of 3, the levels used up by position 0.
void MiniGamesData::SetIndexes(int userLevel, const MiniGamesConditionCatalog& conditions) {
    if (index) {
        return;
    }
    index = conditions.GetIndexByLevel(userLevel);
    cachedIndex = *index;
    unlockedLevelIndex = conditions.GetCumulativeLevelCount(*index);
}

void MiniGamesData::OnNewGameUnlocked(int userLevel) {
    unlockedLevelIndex = userLevel;
    // Clearing the display data lets the offer for the new game open at once, whatever was skipped
    // before.
    panelDisplayData = {};
    cachedIndex = index.value_or(cachedIndex);
}

bool MiniGamesData::IsReadyToShowPanel(int userLevel, int requiredLevelCount) const {
    if (requiredLevelCount != 0 || !currentGame) {
        return false;
    }
    // Last shown at level 20, the offer returns at 33; last shown at 40, it returns at 50. A
    // second skip ends it until the next unlock clears the count.
    const std::optional<int>& last = panelDisplayData.lastDisplayedLevel;
    if (!last) {
        return true;
    }
    // A game that was put off comes back at least 10 levels later, and never before 33 levels played.
    return panelDisplayData.skipCount <= 1 && userLevel >= std::max(*last + 10, 33);
}

} // namespace MiniGames
