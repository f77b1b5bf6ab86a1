#pragma once

#include "engine/assets/prefab.h"
#include "engine/core/fields.h"
#include "engine/render/sprite.h"
#include "game/economy/gifts/gift.h"
#include "game/minigames/common/game_state.h"

#include <memory>
#include <optional>
#include <vector>

namespace MiniGames {

NAMED_ENUM(Type, None = 0, Match3 = 1, PullThePin = 2);

namespace PullThePin {
NAMED_ENUM(Theme, None = 0, Coin = 1, Coal = 2);
}

namespace Match3 {
NAMED_ENUM(Theme, None = 0, Fire = 1, Saw = 2);
/// Where a match-3 game takes its boards from: the opening boards of the main game, or the mini-game's own.
NAMED_ENUM(LevelDataPath, Default = 0, MiniGame = 1);
} // namespace Match3

using Common::GameState;

/// One entry of the ordered list of mini-games.
class MiniGameInfo : public Object {
public:
    void Describe(Fields& fields) override;

    /// Set by the subclass: an entry's class names its kind.
    Type type = Type::None;
    std::string titleKey;
    std::string descriptionKey;
    /// What winning this game pays.
    std::shared_ptr<Gifts::Gift> reward;
    /// Stage-bar points that winning this game pays.
    int token = 1;
    Sprite referenceImage;
};

class PullThePinInfo : public MiniGameInfo {
public:
    PullThePinInfo() { type = Type::PullThePin; }
    void Describe(Fields& fields) override;

    PullThePin::Theme theme = PullThePin::Theme::None;
    /// The prefab holding the theme's unit, target container and character.
    Prefab themeTemplate;
};

class Match3Info : public MiniGameInfo {
public:
    Match3Info() { type = Type::Match3; }
    void Describe(Fields& fields) override;

    Match3::Theme theme = Match3::Theme::None;
    /// The sets of boards that the game plays, in order; none means the mini-game's own.
    std::vector<Match3::LevelDataPath> levelDataPaths;
    /// What the board's story shows when the level is won.
    std::string actionMessage = "MiniGames/Match3Rescue";
    Sprite goalImage;
    /// The themed story placed above the board; none for a plain board.
    Prefab sceneTemplate;
};

/// The games in the order in which they unlock. Past the end, the last `repeatedGamesCount` entries repeat.
class MiniGameCatalog : public Object {
public:
    void Describe(Fields& fields) override;
    std::shared_ptr<MiniGameInfo> GetMiniGameInfo(int index) const;

    std::vector<std::shared_ptr<MiniGameInfo>> games;
    int repeatedGamesCount = 1;
};

struct GameCondition {
    void Describe(Fields& fields);
    int levelsToBeat = 1;
};

/// Main levels to play before each catalog position unlocks; the last condition holds for every later position.
class MiniGamesConditionCatalog : public Object {
public:
    void Describe(Fields& fields) override;

    int GetLevelsToBeatByIndex(int index) const;
    /// The sum of `levelsToBeat` over the positions before `index`.
    int GetCumulativeLevelCount(int index) const;
    /// The first position whose cumulative count, itself included, reaches `userLevel`.
    int GetIndexByLevel(int userLevel) const;

    std::vector<GameCondition> conditions;
};

struct MiniGameStage {
    void Describe(Fields& fields);
    int targetScore = 10;
    std::shared_ptr<Gifts::Gift> reward;
};

class MiniGamesStageCatalog : public Object {
public:
    void Describe(Fields& fields) override;
    const MiniGameStage& GetStage(int index) const;

    std::vector<MiniGameStage> stages;
    int repeatedStagesCount = 1;
};

/// Positions past the end of a list of `count` map onto its last `repeated` entries.
int RepeatingIndex(int index, int count, int repeated);

struct MiniGameData {
    void Describe(Fields& fields);
    Type type = Type::None;
    std::vector<int> playedLevels;
};

/// The game the player works on now. A game made from the catalog is one of the two kinds below; one read back from
/// storage is this common record, as the stored theme is not read back.
struct MiniGame {
    MiniGame() = default;
    MiniGame(const MiniGame&) = default;
    MiniGame& operator=(const MiniGame&) = default;
    virtual ~MiniGame() = default;
    virtual void Describe(Fields& fields);
    /// Both are made from catalog entries of one kind and theme.
    bool IsSameGame(const MiniGame& other) const;

    Type type = Type::None;
    GameState gameState = GameState::Passive;
    std::shared_ptr<Gifts::Gift> reward;
    /// Failed, abandoned or interrupted attempts.
    int tryCount = 0;
    /// Times the offer or retry panel showed this game.
    int impressionCount = 0;
    bool seenAsUnlockedInTab = false;
};

struct Match3Game : MiniGame {
    void Describe(Fields& fields) override;
    Match3::Theme theme = Match3::Theme::None;
};

struct PullThePinGame : MiniGame {
    void Describe(Fields& fields) override;
    PullThePin::Theme theme = PullThePin::Theme::None;
};

struct StageData {
    void Describe(Fields& fields);
    bool IsStageCompleted() const { return currentScore >= targetScore; }

    int currentStage = 0;
    int targetScore = 0;
    int currentScore = 0;
    /// What the bar last showed; progress above it waits to be collected.
    int lastShownScore = 0;
    std::shared_ptr<Gifts::Gift> reward;
};

struct PanelDisplayData {
    void Describe(Fields& fields);
    /// "Later" presses for the current game.
    int skipCount = 0;
    /// Main levels played when the offer last opened for this game.
    std::optional<int> lastDisplayedLevel;
};

/// The player's stored mini-game progress.
struct MiniGamesData {
    MiniGamesData() = default;
    MiniGamesData(const MiniGameStage& firstStage);

    void Describe(Fields& fields);

    void AddToPlayedLevels(Type type, int levelIndex);
    bool IsLevelPlayedOut(Type type, int levelIndex) const;
    /// Level 0 of pull-the-pin is its first lesson and stays marked.
    void ClearPlayedLevels(Type type);
    const std::vector<int>* GetPlayedLevels(Type type) const;
    std::optional<int> GetLastPlayedLevelIndex(Type type) const;

    void SetIndexes(int userLevel, const MiniGamesConditionCatalog& conditions);
    void OnNewGameUnlocked(int userLevel);
    bool IsReadyToShowPanel(int userLevel, int requiredLevelCount) const;

    std::vector<MiniGameData> playedGames;
    std::shared_ptr<MiniGame> currentGame;
    std::optional<int> index;
    int cachedIndex = 0;
    int unlockedLevelIndex = 0;
    StageData stageData;
    PanelDisplayData panelDisplayData;
};

} // namespace MiniGames
