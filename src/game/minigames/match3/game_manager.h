#pragma once

#include "engine/animation/tween.h"
#include "game/minigames/match3/units_controller.h"

#include <set>

class Image;
class Text;

namespace MiniGames::Match3 {

class UIController;

/// Runs one timed level: every goal done before the clock runs out wins, the clock running out loses.
class GameManager : public Common::BaseGameManager {
public:
    void Describe(Fields& fields) override;
    static Ref<GameManager> Instance() { return BaseGameManager::Instance().As<GameManager>(); }
    Ref<Gameplay::InputManager> InputManager() const { return baseInputManager.As<Gameplay::InputManager>(); }

    float CompleteRatio() const override;
    int WinScore() const override { return timerInSeconds; }
    float BackgroundMusicVolume() const override { return 0; }

    // Within the manager the name of the level record is its lazy property, so the type is named in full.
    /// The playing level's record, read from its text on first use.
    Match3::LevelData& LevelData();
    static Match3::LevelData GetLevelData(const std::string& text);
    int LevelCount() const { return static_cast<int>(Levels().size()); }
    /// The texts of the boards that this game plays, in order: those of the sets that its catalog entry names.
    const std::vector<std::string>& Levels() const;
    void CheckGameStatus(bool endOfTurn);
    bool IsThereAnyObjectToWaitToFinishGame() const { return !waitingObjectsToFinishGame.empty(); }
    void AddWaitingObjectsToFinishGame(const Ref<Node>& object) { waitingObjectsToFinishGame.insert(object.Get()); }
    void RemoveFromWaitingObjectsToFinishGame(const Node* object);
    float Timer() const { return timer; }
    float TimerMax() const { return timerMax; }
    const Ref<UIController>& UI() const { return uiController; }
    const Ref<UnitGroupController>& Groups() const { return unitGroupController; }
    const Ref<TutorialManager>& Tutorial() const { return tutorialManager; }

    /// The opening's boards: no clock, no mini-game record, and a win leads to the next board.
    bool IsOpening() const { return isOpening; }

    static inline ::Signal<int> OnLevelStarted;
    static inline ::Signal<int> OnLevelCompleted;

    Task Win() override;
    Task Lose() override;

protected:
    void Start() override;
    void StartGame() override;
    void Update() override;
    void ManageGameFlow(Common::GameState state) override;
    int GetPlayableLevelIndex() const override;

private:
    Task StartGameAsync();
    Task SetUpBoard();
    Task PlayNextOpeningBoard();
    /// The board is centred on the world's origin; the level's camera looks at it from above, leaving the top of
    /// the screen to the goals. The opening's scene frames its boards with a camera of its own.
    void FrameBoardWithLevelCamera();

    Ref<UIController> uiController;
    Ref<UnitGroupController> unitGroupController;
    Ref<TutorialManager> tutorialManager;
    Ref<Board> board;
    Ref<UnitSpawner> unitSpawner;
    /// The mini-game's own boards.
    std::shared_ptr<LevelCatalog> levelCatalog;
    /// The boards of the main game's opening, for a game that names them.
    std::shared_ptr<LevelCatalog> defaultLevelCatalog;
    mutable std::optional<std::vector<std::string>> levels;
    std::set<const Node*> waitingObjectsToFinishGame;
    float timerMax = 60;
    float timer = 60;
    int timerInSeconds = 0;
    std::optional<Match3::LevelData> levelData;
    bool isOpening = false;
    Ref<Node> theme;
};

/// What the scene shows around the board: goals, the timer bar and text, the alert, the win screen.
class UIController : public Common::BaseUIController {
public:
    void Describe(Fields& fields) override;
    void Initialize();
    std::vector<Ref<GoalUI>> ActiveGoalUIs() const;
    void SetTimerImageFillAmount(float amount);
    void SetTimerFilledImageColor(Color color, bool withAnimation);
    void SetTimerText(int seconds);
    void SetAlertImageState(bool isActive, bool force);
    Task AnimateTargetObject();
    /// A word that the opening's board is cleared.
    void PraiseClearedBoard();
    /// The board's story ends: the rescued friend cheers.
    Task PlayRescue();
    void HideWinScreen();
    void SetLeaveButtonState(bool isActive);
    void SetTutorialMaskState(bool isActive);
    void SetTutorialPanelState(bool isActive, const std::string& message);
    /// A guided step's message, below the board.
    void SetGuideMessage(bool isActive, const std::string& message);
    /// Under a message that waits for a touch anywhere, says so, a moment after the message.
    void ShowGuideTapHint();
    /// Points at the goals while a step explains them.
    void SetGoalsLifted(bool isLifted);
    /// The theme's own figure stands on the win screen.
    void SetObjectsFromTemplate(const Ref<Node>& target);
    /// Where a themed story goes.
    const Ref<Node>& ThemeArea() const { return themeArea; }

private:
    Ref<Image> alertImage;
    Ref<Text> winMessageText;
    /// The picture of whom the game rescues, from the game's card.
    Ref<Image> goalImage;
    Ref<Node> targetObjectTransform;
    Tween alertImageTween;
    std::vector<Ref<GoalUI>> goalUIs;
    Ref<Image> timerFilledImage;
    Ref<Text> timerText;
    std::vector<Color> timerFilledImageColors;
    Ref<Image> tutorialMask;
    Ref<Node> tutorialPanel;
    Ref<Text> tutorialMessage;
    Prefab rescueEffect;
    Ref<Node> guidePanel;
    Ref<Text> guideMessage;
    Ref<Node> guideTapHint;
    Ref<Node> goalsArrow;
    Ref<Node> themeArea;
    Ref<Text> titleText;
    Ref<Text> tutorialTitleText;
    Ref<Image> tutorialIcon;
};

/// The root of a themed story: it hands the win screen its figure.
class MiniGameSceneTemplate : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Start() override;

private:
    Ref<Node> targetInnerImage;
};

NAMED_ENUM(MiniGameTutorialStep, DisplayMessage = 0, FinishTutorial = 1);

/// Explains the game with one message the first time it is played.
class MiniGameTutorial : public Component {
public:
    void CheckTutorial(int levelIndex);
    Task SetTutorialActive(MiniGameTutorialStep step);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace MiniGames::Match3
