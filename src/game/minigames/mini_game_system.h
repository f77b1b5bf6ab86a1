#pragma once

#include "game/foundation/singleton.h"
#include "game/minigames/mini_games_data.h"
#include "game/ui/panels/panel.h"

namespace MiniGames {

namespace Common {
class BaseGameManager;
}

/// Unlocks the mini-games one after another as main levels are played, keeps the player's record of them, and pays the
/// stage bar that every won game fills.
class MiniGameSystem : public Singleton<MiniGameSystem> {
public:
    void Describe(Fields& fields) override;

    bool IsInitialized() const { return isInitialized; }
    /// The record; made afresh when none is loaded.
    MiniGamesData& Data();
    StageData& Stage() { return Data().stageData; }
    int GameIndex() { return Data().cachedIndex; }
    int PanelSkipCount() { return Data().panelDisplayData.skipCount; }
    const MiniGamesConditionCatalog& ConditionsCatalog() const { return *conditionsCatalog; }
    const MiniGameCatalog& Catalog() const { return *catalog; }

    std::shared_ptr<MiniGameInfo> CurrentGameInfo();
    /// Created from the current catalog entry when there is none; empty for an entry of no known kind.
    MiniGame* CurrentGame();
    Type CurrentGameType();
    /// Main levels still to play before the current card's game unlocks.
    int RequiredLevelCountForCurrentGame();
    bool IsReadyToCollectReward();
    bool IsReadyToShowPanel();
    bool IsReadyToShowTutorial();

    Ref<Panel> MiniGamePanel();
    Ref<Panel> MiniGameLeavePanel();
    const Ref<Common::BaseGameManager>& CurrentGameManager() const { return currentGameManager; }
    void SetCurrentGameManager(Ref<Common::BaseGameManager> manager) { currentGameManager = std::move(manager); }
    void ChangeCurrentGameState(GameState state);
    /// Loads the scene of the current game.
    void Play();
    /// Sends every pooled object of the mini-games back to its pool.
    void ResetAllActiveObjects();

    void Initialize();
    void Reset();
    std::string GetSerializedData() const;
    void SaveData() const;
    void SaveDataToCloud() const;

    void OnGameStart();
    void OnGameWin(int levelIndex, int winScore);
    void OnGameFail(int levelIndex, float completeRatio);
    void OnGameSkip(int levelIndex);
    void IncreasePanelSkipCount() { ++Data().panelDisplayData.skipCount; }
    void SetLastDisplayedLevelForPanel();
    void CollectCurrentGameReward();
    void UpdateData();

protected:
    void Start() override;

private:
    void LoadData();
    void CheckCurrentGame();
    void VerifyData();
    void OnApplicationPauseAction(bool pause);

    std::shared_ptr<MiniGameCatalog> catalog;
    std::shared_ptr<MiniGamesConditionCatalog> conditionsCatalog;
    std::shared_ptr<MiniGamesStageCatalog> stageCatalog;
    Prefab miniGamePanelTemplate;
    Prefab miniGameLeavePanelTemplate;
    Ref<Panel> miniGameLeavePanel;
    Ref<Common::BaseGameManager> currentGameManager;

    bool isInitialized = false;
    std::optional<MiniGamesData> miniGamesData;
    std::shared_ptr<MiniGameInfo> currentGameInfo;
    Ref<Panel> miniGamePanel;
};

} // namespace MiniGames
