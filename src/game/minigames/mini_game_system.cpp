/*
 * Keeps the player's progress through the mini-games: which game is current, how often it was
 * tried, the stage score and when the next offer is due. The record is loaded at start, repaired
 * if the app ended during a game or the level count went back, and saved on pause, win, skip and
 * reward update. Data, CurrentGameInfo and CurrentGame each build their value on first use and
 * cache it, so a method that moves the index must also decide when to drop those caches. After a
 * win the caches stay until the reward is collected and UpdateData moves on; a skip drops them at
 * once.
 */
#include "game/minigames/mini_game_system.h"

#include "engine/platform/preferences.h"
#include "game/foundation/storage/stored_record.h"
#include "game/minigames/match3/level_data.h"

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/economy/game_economy.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/common/mini_game_framework.h"
#include "game/minigames/match3/level_data.h"
#include "game/server/services/user_data_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/startup/custom_game_settings.h"
#include "game/startup/loading/loading_manager.h"
#include "game/startup/time_controller.h"

REGISTER_TYPE(MiniGames::MiniGameSystem);
REGISTER_TYPE(MiniGames::MiniGameInfo);
REGISTER_TYPE(MiniGames::PullThePinInfo);
REGISTER_TYPE(MiniGames::Match3Info);
REGISTER_TYPE(MiniGames::MiniGameCatalog);
REGISTER_TYPE(MiniGames::MiniGamesConditionCatalog);
REGISTER_TYPE(MiniGames::MiniGamesStageCatalog);

namespace MiniGames {

namespace {

const Preferences::TextRule miniGamesRule(PlayerprefKeys::miniGameSystemData,
                                          QZPlayerPrefs::ReadsAsRecord<MiniGamesData>);

int PlayedLevels() {
    return UserDataController::Instance()->TotalPlayedLevelsCount();
}

/// The number the reports give for a mini-game level that the app did not reach.
constexpr int NO_LEVEL = -1;
constexpr char PULL_THE_PIN_SCENE[] = "PullThePin";
constexpr char MATCH3_SCENE[] = "Match3";

} // namespace

void MiniGameSystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("catalog", catalog);
    fields.Required("conditionsCatalog", conditionsCatalog);
    fields.Required("stageCatalog", stageCatalog);
    fields("miniGamePanelTemplate", miniGamePanelTemplate);
    fields("miniGameLeavePanelTemplate", miniGameLeavePanelTemplate);
}

void MiniGameSystem::Start() {
    // A duplicate of the singleton stops here, so it neither loads the record again nor registers
    // a second save on pause.
    if (!IsInstance()) {
        return;
    }
    Initialize();
    TimeController::Instance()->RegisterOnApplicationPauseAction(this, &MiniGameSystem::OnApplicationPauseAction);
}

// The argument is ignored, so every call saves, whichever way the pause state changed.
void MiniGameSystem::OnApplicationPauseAction(bool) {
    if (isInitialized) {
        SaveData();
    }
}

// The order matters. An interrupted game is reported with its stored index, which VerifyData may
// then discard, and saving on pause is allowed only once the record has been loaded and checked.
void MiniGameSystem::Initialize() {
    LoadData();
    CheckCurrentGame();
    VerifyData();
    isInitialized = true;
}

// Drops the state in memory without saving it. The next call to Data starts a new record, whereas
// LoadData reads the stored one again.
void MiniGameSystem::Reset() {
    miniGamesData.reset();
    currentGameInfo.reset();
    currentGameManager = nullptr;
    isInitialized = false;
}

void MiniGameSystem::LoadData() {
    miniGamesData.reset();
    if (QZPlayerPrefs::HasKey(PlayerprefKeys::miniGameSystemData)) {
        miniGamesData = Json::TryRead<MiniGamesData>(QZPlayerPrefs::GetString(PlayerprefKeys::miniGameSystemData));
        if (!miniGamesData) {
            // The offer, the tab and the games all read a record: go on with a new one.
            Log::Error("The stored mini-game record is unreadable, and starts afresh");
        }
    }
    // Called for its side effect: it creates the record when nothing was stored or the text could
    // not be read.
    Data();
}

// Never returns an empty record, so callers need no check. A new one begins at stage 0, with its
// indexes set from the levels played so far.
MiniGamesData& MiniGameSystem::Data() {
    if (!miniGamesData) {
        miniGamesData.emplace(stageCatalog->GetStage(0));
        miniGamesData->SetIndexes(PlayedLevels(), *conditionsCatalog);
    }
    return *miniGamesData;
}

void MiniGameSystem::CheckCurrentGame() {
    MiniGame* game = Data().currentGame.get();
    if (!game || game->gameState != GameState::Playing) {
        return;
    }
    // The app ended during a game.
    game->gameState = GameState::ReadyToPlay;
    // The interrupted game counts as a failed try, which also rules out its tutorial. Since the
    // state is no longer Playing, the next start does not count it again. The report gives -1 as
    // the ratio, because the progress within the level is not known here.
    ++game->tryCount;
    EventLogger::LogMiniGameFail(Data().index.value_or(0), game->type,
                                 Data().GetLastPlayedLevelIndex(game->type).value_or(NO_LEVEL), -1);
}

// Detects a level count that fell below the one at which the game was unlocked. With an unlock at
// 40 and 12 levels played, the index is worked out anew and the current game dropped; with 40
// played, the record stays as it is.
void MiniGameSystem::VerifyData() {
    MiniGamesData& data = Data();
    if (PlayedLevels() >= data.unlockedLevelIndex) {
        return;
    }
    data.index.reset();
    data.SetIndexes(PlayedLevels(), *conditionsCatalog);
    data.currentGame.reset();
    currentGameInfo.reset();
}

// Fields at their default value are left out of the text, so changing a default in MiniGamesData
// changes what records already stored mean. Without a record the text is empty.
std::string MiniGameSystem::GetSerializedData() const {
    return miniGamesData ? Json::Write(*miniGamesData, JsonMode::OmitDefaults) : "";
}

void MiniGameSystem::SaveData() const {
    // Without this check, a save after Reset would overwrite the stored record with an empty text.
    if (miniGamesData) {
        QZPlayerPrefs::SetString(PlayerprefKeys::miniGameSystemData, GetSerializedData());
    }
}

void MiniGameSystem::SaveDataToCloud() const {
    // The local copy is written first, so progress is kept even when the services are not
    // available.
    SaveData();
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false,
                                                           {ZubZorphAPI::Models::UserDataType::MiniGameSystemData});
    }
}

// The cached info does not follow the index by itself. OnGameWin relies on this, as the won game's
// info must outlast the index step, while VerifyData, OnGameSkip and UpdateData clear the cache so
// that the next call looks up the new index. The result can be null, which callers check for.
std::shared_ptr<MiniGameInfo> MiniGameSystem::CurrentGameInfo() {
    if (!currentGameInfo) {
        MiniGamesData& data = Data();
        // The index may have been cleared or never set, and the lookup below reads it without a
        // check.
        data.SetIndexes(PlayedLevels(), *conditionsCatalog);
        currentGameInfo = catalog->GetMiniGameInfo(*data.index);
    }
    return currentGameInfo;
}

// Makes the game from the catalogue info if the record holds none; the concrete info type decides
// the game type and supplies the theme. An unknown or missing info gives null and leaves the
// record unchanged. The record owns the game, so the pointer must not be kept across OnGameSkip or
// UpdateData.
MiniGame* MiniGameSystem::CurrentGame() {
    MiniGamesData& data = Data();
    if (!data.currentGame) {
        const std::shared_ptr<MiniGameInfo> info = CurrentGameInfo();
        std::shared_ptr<MiniGame> game;
        if (const auto match3 = std::dynamic_pointer_cast<Match3Info>(info)) {
            auto made = std::make_shared<Match3Game>();
            made->theme = match3->theme;
            game = made;
        } else if (const auto pins = std::dynamic_pointer_cast<PullThePinInfo>(info)) {
            auto made = std::make_shared<PullThePinGame>();
            made->theme = pins->theme;
            game = made;
        } else {
            return nullptr;
        }
        game->type = info->type;
        game->gameState = GameState::ReadyToPlay;
        game->reward = info->reward;
        // A reward without collection info gets an empty one, so later readers find a value there.
        if (game->reward && !game->reward->collectionInfo) {
            game->reward->collectionInfo = Gifts::CollectionInfo{};
        }
        data.currentGame = std::move(game);
    }
    return data.currentGame.get();
}

Type MiniGameSystem::CurrentGameType() {
    const MiniGame* game = CurrentGame();
    return game ? game->type : Type::None;
}

// Levels still to be beaten before the next offer. With an unlock at 20, 5 levels to beat and 22
// played, the result is 20 + 5 - 22 = 3; with 30 played the sum is -5 and the result 0.
int MiniGameSystem::RequiredLevelCountForCurrentGame() {
    const MiniGamesData& data = Data();
    return std::max(0, data.unlockedLevelIndex + conditionsCatalog->GetLevelsToBeatByIndex(data.cachedIndex) -
                           PlayedLevels());
}

// True between a win that raised the stage score and the UpdateData that follows it. A score of 13
// against a shown 8 means a reward is waiting; UpdateData makes the two equal.
bool MiniGameSystem::IsReadyToCollectReward() {
    return Stage().lastShownScore < Stage().currentScore;
}

bool MiniGameSystem::IsReadyToShowPanel() {
    // A waiting reward goes first: the offer for another game holds back until UpdateData has run.
    if (IsReadyToCollectReward()) {
        return false;
    }
    const int required = RequiredLevelCountForCurrentGame();
    // The result is not needed; the call makes sure the record holds a game before the data is
    // asked.
    CurrentGame();
    return Data().IsReadyToShowPanel(PlayedLevels(), required);
}

// Shown only before the first try of a game type with no played levels. A failed or interrupted
// try raises tryCount and so ends the offer of a tutorial.
bool MiniGameSystem::IsReadyToShowTutorial() {
    const MiniGame* game = CurrentGame();
    return game && !Data().GetPlayedLevels(game->type) && game->tryCount == 0 &&
           CustomGameSettings::IsTutorialSystemActive;
}

// Built on first use and then reused. It starts inactive, so that creating it does not show it,
// and has no parent when there is no game UI. Null means that no template is set.
Ref<Panel> MiniGameSystem::MiniGamePanel() {
    if (!miniGamePanel && miniGamePanelTemplate) {
        const Ref<GameManager>& game = GameManager::Instance();
        const Ref<Node> parent = game && game->gameUIController ? game->gameUIController->mainCanvas : nullptr;
        miniGamePanel = Instantiate<Panel>(miniGamePanelTemplate, parent);
        miniGamePanel->Root()->SetActive(false);
    }
    return miniGamePanel;
}

Ref<Panel> MiniGameSystem::MiniGameLeavePanel() {
    if (!miniGameLeavePanel && miniGameLeavePanelTemplate) {
        const Ref<GameManager>& game = GameManager::Instance();
        const Ref<Node> parent = game && game->gameUIController ? game->gameUIController->mainCanvas : nullptr;
        miniGameLeavePanel = Instantiate<Panel>(miniGameLeavePanelTemplate, parent);
        miniGameLeavePanel->Root()->SetActive(false);
        miniGameLeavePanel->Root()->SetLocalScale(0);
        // The buttons are bound when the instance is made; the panel's Open override adds only the
        // reward display.
        miniGameLeavePanel->Initialize();
    }
    return miniGameLeavePanel;
}

// The two pools are independent singletons, and either can be absent depending on the game that
// runs, so each is checked alone.
void MiniGameSystem::ResetAllActiveObjects() {
    if (const Ref<Common::ObjectPoolManager>& pools = Common::ObjectPoolManager::Instance()) {
        pools->ResetAll();
    }
    if (const Ref<Match3::ObjectPoolController>& board = Match3::ObjectPoolController::Instance()) {
        board->ResetAllActiveObjects();
    }
}

void MiniGameSystem::ChangeCurrentGameState(GameState state) {
    if (currentGameManager) {
        currentGameManager->ChangeGameState(state);
    }
}

void MiniGameSystem::Play() {
    const Type type = CurrentGameType();
    // Only these two types have a scene. Leaving early for any other also keeps the choice below
    // down to two cases.
    if (type != Type::PullThePin && type != Type::Match3) {
        return;
    }
    // The store lends its page to the menu; it takes it back before the menu goes.
    if (const Ref<MenuUIController> menu = Scene::FindFirst<MenuUIController>()) {
        menu->ResetStorePanel(true);
    }
    LoadingManager& loading = *LoadingManager::Instance();
    loading.LoadScene(type == Type::Match3 ? MATCH3_SCENE : PULL_THE_PIN_SCENE, loading.MiniGameLoadingAnimator());
}

void MiniGameSystem::OnGameStart() {
    // The player has taken up the offer, so the count of postponements starts again from 0.
    Data().panelDisplayData.skipCount = 0;
    if (MiniGame* game = CurrentGame()) {
        game->seenAsUnlockedInTab = true;
        // This mark, once saved, lets CheckCurrentGame recognise at the next start that the app
        // ended during play.
        game->gameState = GameState::Playing;
    }
}

// Advances the index but keeps the current game and its info, since the reward is still to be
// collected from them. UpdateData must follow to move on to the next game.
void MiniGameSystem::OnGameWin(int levelIndex, int winScore) {
    MiniGamesData& data = Data();
    MiniGame* game = CurrentGame();
    // Read before the index moves, so the token is that of the game just won.
    const int token = CurrentGameInfo() ? CurrentGameInfo()->token : 0;
    // Remembers the finished game while the index goes one ahead: from 3, cachedIndex becomes 3
    // and the index 4. The report below uses the cached value for this reason.
    data.cachedIndex = data.index.value_or(data.cachedIndex);
    if (data.index) {
        ++*data.index;
    }
    // The score may pass the target but does not grow once it has reached it: with a target of 10
    // and a token of 5, 8 becomes 13, and a further win would add nothing.
    if (data.stageData.currentScore < data.stageData.targetScore) {
        data.stageData.currentScore += token;
    }
    if (game) {
        game->gameState = GameState::Win;
        data.AddToPlayedLevels(game->type, levelIndex);
        EventLogger::LogMiniGameWin(data.cachedIndex, game->type, levelIndex, winScore);
    }
    SaveData();
}

// The index and the current game stay, so a retry plays the same game with a higher try count.
void MiniGameSystem::OnGameFail(int levelIndex, float completeRatio) {
    if (MiniGame* game = CurrentGame()) {
        ++game->tryCount;
        EventLogger::LogMiniGameFail(Data().index.value_or(0), game->type, levelIndex, completeRatio);
    }
}

void MiniGameSystem::OnGameSkip(int levelIndex) {
    MiniGamesData& data = Data();
    if (MiniGame* game = CurrentGame()) {
        // Reported before the index advances and the game is dropped, as the report needs the
        // numbers of the skipped game.
        EventLogger::LogMiniGameSkip(data.index.value_or(0), game->type, levelIndex, game->tryCount,
                                     game->impressionCount);
        data.AddToPlayedLevels(game->type, levelIndex);
    }
    if (data.index) {
        ++*data.index;
    }
    data.OnNewGameUnlocked(PlayedLevels());
    // Both caches belong to the old index. Clearing them before the save keeps the skipped game
    // out of the stored record; the next CurrentGame call makes its successor.
    currentGameInfo.reset();
    data.currentGame.reset();
    SaveData();
}

void MiniGameSystem::SetLastDisplayedLevelForPanel() {
    Data().panelDisplayData.lastDisplayedLevel = PlayedLevels();
}

// Has to run before UpdateData, which replaces the won game; afterwards this would pay out the
// reward of the next one.
void MiniGameSystem::CollectCurrentGameReward() {
    const MiniGame* game = CurrentGame();
    if (game && game->reward) {
        GameEconomy::Instance()->CollectItems(game->reward->AllItems(), CurrencyChangeSource::MiniGameReward, true);
    }
}

// Completes a win: marks the score as shown, replaces the finished game with the one at the new
// index and, if the stage is full, opens the next stage.
void MiniGameSystem::UpdateData() {
    MiniGamesData& data = Data();
    StageData& stage = data.stageData;
    stage.lastShownScore = stage.currentScore;
    currentGameInfo.reset();
    data.currentGame.reset();
    CurrentGame();
    // The stage number is raised before the lookup, so completing stage 0 loads stage 1. Both
    // scores return to 0 together, which drops any surplus and keeps IsReadyToCollectReward false.
    if (stage.IsStageCompleted()) {
        const MiniGameStage& next = stageCatalog->GetStage(++stage.currentStage);
        stage.targetScore = next.targetScore;
        stage.reward = next.reward;
        stage.currentScore = 0;
        stage.lastShownScore = 0;
    }
    data.OnNewGameUnlocked(PlayedLevels());
    SaveDataToCloud();
}

} // namespace MiniGames
