#pragma once

#include "engine/core/ordered_set.h"
#include "game/foundation/singleton.h"
#include "game/level/loop/game_status.h"

class CameraController;
class GameComboAnimation;
class GameUIController;
class GuideManager;
class HighlightSystem;
class MenuController;
class OverlayAnimationCanvasController;
struct EndGameOffer;
struct GameUiTemplate;
enum class InventoryItemType;

namespace Gameplay {
class SwipeTracker;
}

namespace LevelEditor {
class LevelGenerator;
}

namespace StarterTutorial {
class TutorialManager;
}

/// The state of the level being played: it starts the level, judges it after every action and ends it. It lives on the
/// persistent rig, so the loading scene and the menu see the same manager, with the status `Menu`.
class GameManager : public Singleton<GameManager> {
public:
    using LevelGenerator = LevelEditor::LevelGenerator;

    void Describe(Fields& fields) override;

    /// Replaces the whole status, adding the flags that a single one implies.
    void SetGameStatus(GameStatus status);
    void RemoveFromGameStatus(GameStatus status);
    void RemoveWinAnimationStatesOnSuccess();
    /// Whether every one of these flags is set.
    bool IsGameStatusMatch(GameStatus status) const { return HasAllFlags(gameStatus, status); }
    bool IsGameFinished() const { return IsGameStatusMatch(GameStatus::Finished); }
    bool IsFinishAnimationPlaying() const { return HasAnyFlag(gameStatus, FINISH_ANIMATIONS); }

    /// Starts the level: some steps at once, the rest as commands, the last of which turns input on.
    void Initialize(Ref<LevelGenerator> levelGenerator);
    /// Wins or fails the level when that is due and nothing is still under way.
    void CheckGameState();
    void SetGameStateCheckActive(bool active) { isGameStateCheckActive = active; }
    /// Resumes a lost level. The offer may be null; `inputDelay` is in seconds.
    void ContinueGameWithExtraMoves(int extraMove, std::shared_ptr<EndGameOffer> endGameOffer, int inputDelay = 0);
    /// The player gives the level up, which costs a life. Only the first call of an attempt counts.
    void CheckFailOperations();
    void Retry();
    /// Without `force` the loading manager chooses the scene, which on the first levels is the next level.
    void GoToMainMenu(bool force = false);
    /// Cuts the opening or the win sequence short, where the player has come far enough for that.
    void SkipGameAnimation();

    /// The level is not judged while anything is on the waiting list. Taking an object off it judges the level.
    void AddWaitingObjectsToFinishGame(const AnyNode& object) { waitingObjectsToFinishGame.insert(object); }
    void RemoveFromWaitingObjectsToFinishGame(const AnyNode& object);
    bool IsExistOnWaitingObjectList(const AnyNode& object) const { return waitingObjectsToFinishGame.contains(object); }
    const OrderedSet<Ref<Node>>& WaitingObjects() const { return waitingObjectsToFinishGame; }

    /// Which continue offer is due: -1 before the first failure.
    int CurrentEndGameOfferIndex() const { return failCount - (isExtraMovesWithRewardedUsed ? 2 : 1); }
    int GetUsedMoveCount() const;
    /// The power-up that would take the last piece of the last goal, when few moves are left.
    std::optional<InventoryItemType> IsReadyToRemindPowerUpUsage(int movesLeft) const;

    /// Stops the tasks of the level. Once it is cancelled, the next call gives a fresh one.
    CancellationSource& InGameTasksCancellationTokenSource();
    CancellationToken InGameToken() { return InGameTasksCancellationTokenSource().Token(); }

    const GameUiTemplate& UiTemplate() const;
    void SetGameTimeScale(float value);
    void SetMenuController(Ref<MenuController> controller) { menuController = std::move(controller); }
    void IncreaseGameComboScore(int value);
    void ResetGameCombo();

    Ref<MenuController> menuController;
    GameMode gameMode = GameMode::Classic;
    /// Written only through `SetGameStatus` and `RemoveFromGameStatus`.
    GameStatus gameStatus{};
    Ref<GameUIController> gameUIController;
    Ref<CameraController> cameraController;
    Ref<GuideManager> guideManager;
    Ref<StarterTutorial::TutorialManager> tutorialManager;
    Ref<OverlayAnimationCanvasController> overlayAnimationCanvasController;
    Ref<HighlightSystem> highlightSystem;
    Ref<GameComboAnimation> gameComboAnimation;
    Ref<Gameplay::SwipeTracker> swipeTracker;
    bool isGameStateCheckActive = true;
    /// How often the level was lost in this attempt.
    int failCount = 0;
    bool isExtraMovesWithRewardedUsed = false;
    int purchasedExtraMoveAmount = 0;

private:
    void RunStartSteps(const Ref<LevelGenerator>& levelGenerator, std::string_view& step);
    void Reset(const LevelGenerator& levelGenerator);
    void CheckDailyLifeGift();
    void ShareCamera();
    void InitializePowerUps();
    void CheckGuidesAndTutorials();
    void QueueOpeningGifts();
    void ApplyUiTheme(const LevelGenerator& levelGenerator);
    Task OpenLevel();
    /// An event's animation that opens the level.
    Task PlayOpening(std::function<Task()> play);
    Task BeginPlay();
    void LogScreen();

    void Succeed();
    void RewardClassicWin();
    void RewardWateryWin();
    /// Stopped with the other routines of the level when its scene is left.
    Routine DropEndGameOfferItems(EndGameOffer endGameOffer, int inputDelay);
    void CheckOutOfMoves();
    void WaitForFinish();
    void Fail();
    void RecordClassicLoss();
    void FinishGame();
    void CallLater(float seconds, void (GameManager::*step)());

    void SkipOpening();
    void SkipWinSequence();

    OrderedSet<Ref<Node>> waitingObjectsToFinishGame;
    /// In real seconds since the application started.
    double minFinishTime = 0;
    bool failOperationsChecked = false;
    /// How long a hive or a key may still fall to its goal after the last move.
    float waitingObjectBufferTimeForLevelFinish = 2;
    float gameStateCheckDelay = 0.1f;
    CancellationSource inGameTasksCancellationTokenSource;
};
