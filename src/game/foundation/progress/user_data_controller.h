#pragma once

#include "engine/core/named_enum.h"
#include "engine/render/sprite.h"
#include "game/foundation/progress/session_data.h"
#include "game/foundation/singleton.h"

/// The player wins the authored levels in order (Normal), then replays some of them (Ultimate), and at last plays
/// endless stages (Bonus).
NAMED_ENUM(LevelIndexType, None, Normal, Ultimate, Bonus);

/// Keeps the player's way through the levels, and the facts about their sessions.
class UserDataController : public Singleton<UserDataController> {
public:
    void Describe(Fields& fields) override;

    LevelIndexType GetLevelIndexType() const;
    void SetLevelIndexType(LevelIndexType type);
    bool IsBonusModeActive() const { return GetLevelIndexType() == LevelIndexType::Bonus; }
    bool IsUltimateModeActive() const { return GetLevelIndexType() == LevelIndexType::Ultimate; }
    /// An update has brought new levels to a player in bonus mode.
    bool NewLevelsDetected() const { return lastSubmittedLevel < levelCount && IsBonusModeActive(); }
    bool CanBonusModeBeActivated() const;
    bool CanRepeatedLevelsBePlayed() const;
    /// A level was won, and the menu has yet to advance its number.
    bool IsReadyToIncreaseLevel() const;
    void SetIsReadyToIncreaseLevel(bool isReady);
    int BonusLevelScore() const;
    void SetBonusLevelScore(int score);
    int TotalPlayedLevelsCount() const { return shownLevelIndex + bonusLevelIndex; }
    /// Analytics follow the progress through the authored levels only.
    bool ReadyToLog() const { return lastSubmittedLevel < levelCount; }

    /// Reads the counters from the store again. They are set on return; the task ends when the country is known.
    Task SetValues();
    /// Counts a won level.
    void IncreaseLastSubmittedLevel();
    void IncreaseBonusLevelScore() { SetBonusLevelScore(BonusLevelScore() + 1); }
    /// The index of the level played last.
    int GetPreviousLevelIndex() const;
    /// "Level 12" or "Stage 3". It keeps the old number until the menu has advanced it.
    std::string GetShownLevelText(LevelIndexType levelIndexType) const;

    void IncreaseInAppPurchaseCount();
    void SetSplitTestName(const std::string& splitTestName);
    void IncreaseSessionScore() { SetSessionScore(sessionScore + 1); }
    void ResetSessionScore() { SetSessionScore(0); }
    void SaveSessionData();
    void ResetSessionData();

    /// The scenes "Level-1" and on, without a gap.
    static int CountLevels();

    /// How many authored levels there are.
    int levelCount = 0;
    /// The authored level to play next, from 0.
    int levelIndex = 0;
    int shownLevelIndex = 0;
    /// How many authored, repeated and bonus levels are won.
    int lastSubmittedLevel = 0;
    int ultimateModeLevelIndex = 0;
    int bonusLevelIndex = 0;
    int inAppPurchaseCount = 0;
    bool isFirstSession = false;
    int sessionScore = 0;
    SessionData sessionData;
    /// In UTC, and only during the first session.
    std::optional<DateTime> firstSessionDate;
    bool analyticsUserPropertiesInitialized = false;
    Sprite bonusLevelsScoreIcon;

protected:
    void Start() override;

private:
    bool IsBetweenRepeatedBlocks() const;
    int RepeatedLevelIndexAt(int position) const;
    Task SetLevelIndexes();
    void CountRepeatedLevel();
    void CountAuthoredLevel();
    void UpdateUserNameFlag();

    void SetSessionScore(int score);
    Task LoadSessionScore();
    void BeginFirstSession();
    void UpdateSessionDays();
    void LoadSessionData();
    void UpdateSessionTime(float seconds);
    void OnApplicationPauseAction(bool paused);
    void ScheduleComebackNotifications();
    void CancelComebackNotifications();

    bool areComebackNotificationsScheduled = false;
};
