/*
 * Models the tasks a player works through in a daily or weekly period, with one class for each way
 * of earning score. Quest carries the progress, the state and the update callback, while its
 * subclasses differ in the Subscribe and Unsubscribe hooks and the handlers declared beside them.
 * Kinds that also derive from ICachedScoreHolder keep a second number, cachedScore, apart from the
 * counted score. The catalog clones and initializes a quest, a period controller binds it, and the
 * Codec at the end stores it by its kind.
 */
#pragma once

#include "engine/render/sprite.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/foundation/catalog.h"

#include <functional>

class Booster;
class GameUnit;
struct UnitIdentity;
// A scoped enum without a stated type is stored as int, so this declaration is enough to hold one
// by value below.
enum class InventoryItemType;
enum class LevelRank;

namespace Gifts {
class Gift;
class IGiftItem;
} // namespace Gifts

namespace InGameEvents {
enum class InGameEventType;
enum class InGameEventEngagementType;
} // namespace InGameEvents

namespace Quests {

// Resuming a daily period binds Active quests alone, while a weekly one binds Passive quests too.
// Neither binds a Completed or Claimed quest again.
NAMED_ENUM(QuestState, Passive, Active, Completed, Claimed);
NAMED_ENUM(QuestType, PopUnit, PopBooster, CollectInGameEventToken, WinInGameEvent, EngageInGameEvent, UsePowerUp,
           CollectMovesLeft, CollectGolds, ReachGoldenBooster, BeatLevels, BeatLevelsRankBased, BeatLevelsAttemptBased,
           BeatLevelsStreakBased);
// The declared order matters, as the weekly list sorts by it with Easy first. The number of values
// matters too: the daily tab counts as seen once at least that many quests, now three, have left
// Passive.
NAMED_ENUM(QuestDifficulty, Easy, Medium, Hard);
// The catalog lookup, the chest logging and the currency source test for Daily and treat anything
// else as Weekly, so a third value would silently take the weekly path.
NAMED_ENUM(QuestControllerType, Daily, Weekly);

/// One task of a daily or weekly period. The catalog holds a template of each; a period works on copies. A quest
/// counts only while it is bound, and a kind either counts at once or holds the level's score back until a win.
class Quest : public Object {
public:
    using UpdateAction = std::function<void(Quest&)>;

    void Describe(Fields& fields) override;

    // Asked when a new period is built: a quest that answers false is swapped for another of its
    // difficulty, or dropped if there is none. A restored period does not ask again.
    virtual bool IsAvailable(QuestControllerType type) const { return true; }
    /// Starts counting for the period's controller.
    void Bind(QuestControllerType period, UpdateAction onUpdate);
    /// Stops counting; an active quest at its target is complete, below it passive again.
    void Unbind();
    virtual void IncreaseScore(int value);
    void DecreaseScore(int value);
    /// Kept within the target. Reaching it completes the quest and saves.
    void SetScore(int value);

    // Takes the target as a plain number that the catalog has already picked by player level. The
    // quest keeps no list of levels of its own.
    void Initialize(QuestDifficulty questDifficulty, int questTarget, int questToken);
    // When a quest is swapped out, its gift goes to the replacement this way, so the reward
    // belongs to the slot and not to the quest.
    void SetGift(std::shared_ptr<Gifts::Gift> questGift) { gift = std::move(questGift); }

    // A score of 3 against a target of 12 gives 0.25; without the casts, integer division would
    // give 0. A target of 0 gives 0 instead of dividing by it.
    float CompleteRatio() const { return target > 0 ? static_cast<float>(score) / static_cast<float>(target) : 0; }
    /// The least level of the target that the quest's group started with.
    int TargetDetailsMinLevel() const;
    // Goes by the score and not by the Completed state. The exact comparison works because
    // SetScore keeps the score within the target. A quest whose target is still 0 would pass at
    // score 0, so ask only after Initialize.
    bool ReadyToBeClaimed() const { return state != QuestState::Claimed && score == target; }
    bool Claimed() const { return state == QuestState::Claimed; }
    bool IsBound() const { return bool(onUpdate); }

    // Ties the quest to its catalog entry. A stored quest whose id the catalog no longer knows is
    // dropped when its period is restored.
    std::string id;
    Sprite icon;
    QuestState state = QuestState::Passive;
    QuestType questType = QuestType::PopUnit;
    std::string description;
    QuestDifficulty difficulty = QuestDifficulty::Easy;
    int target = 0;
    int token = 0;
    int score = 0;
    int lastShownScore = 0;
    std::shared_ptr<Gifts::Gift> gift;
    // The controllers also set this directly on quests they do not bind, so a finished quest still
    // knows its period.
    QuestControllerType periodType = QuestControllerType::Daily;

protected:
    // Whatever a kind attaches here it must detach in Unsubscribe, or a quest that is no longer
    // bound would go on being called.
    virtual void Subscribe() {}
    virtual void Unsubscribe() {}

private:
    // An empty function means not bound. The controllers pass lambdas that hold their own this
    // pointer, so a controller must outlive the binding.
    UpdateAction onUpdate;
};

/// A quest that holds back what a level earns until the level is won.
class ICachedScoreHolder : public IDisplayInCollectedObjectsField {
public:
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override;

    // Kept apart from the quest's score so that a lost level can drop it without touching progress
    // already counted.
    int cachedScore = 0;
};

namespace ICachedScoreHolderAdditions {
// ICachedScoreHolder does not derive from Quest, so the object passed here must also be a Quest
// for there to be a score to add to.
void AddCachedScoreToQuestScore(ICachedScoreHolder& holder);
void ResetCachedScore(ICachedScoreHolder& holder);
void IncreaseCachedScore(ICachedScoreHolder& holder, int value);
} // namespace ICachedScoreHolderAdditions

/// A quest about one event kind.
class IInGameEventListener {
public:
    virtual ~IInGameEventListener() = default;

    InGameEvents::InGameEventType eventType{};
};

/// The base of the kinds that pop something of the level.
class PopQuestBase : public Quest, public ICachedScoreHolder {
public:
    void Describe(Fields& fields) override;
    void IncreaseScore(int value) override;

    std::shared_ptr<GameUnit> relatedUnit;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnLevelFinished(bool isWon);
};

class PopUnitQuest : public PopQuestBase {
public:
    PopUnitQuest() { questType = QuestType::PopUnit; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnAnyUnitPop(const UnitIdentity& identity);
};

class PopBoosterQuest : public PopQuestBase {
public:
    PopBoosterQuest() { questType = QuestType::PopBooster; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnAnyBoosterPop(Ref<Booster> booster);
};

class InGameEventQuestBase : public Quest, public IInGameEventListener {
public:
    void Describe(Fields& fields) override;
    bool IsAvailable(QuestControllerType type) const override;
};

class CollectInGameEventTokenQuest : public InGameEventQuestBase {
public:
    CollectInGameEventTokenQuest() { questType = QuestType::CollectInGameEventToken; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnScoreIncreased(InGameEvents::InGameEventType type, int amount);
};

class WinInGameEventQuest : public InGameEventQuestBase {
public:
    WinInGameEventQuest() { questType = QuestType::WinInGameEvent; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnEngaged(InGameEvents::InGameEventType type, InGameEvents::InGameEventEngagementType engagement);
};

// Has no handler of its own: it inherits the subscriptions and the non-virtual OnEngaged of
// WinInGameEventQuest, so a change there reaches this kind too.
class EngageInGameEventQuest : public WinInGameEventQuest {
public:
    // The base constructor has already set WinInGameEvent; this body runs after it and replaces
    // the value.
    EngageInGameEventQuest() { questType = QuestType::EngageInGameEvent; }
    void Describe(Fields& fields) override;

    InGameEvents::InGameEventEngagementType engagementType{};
};

class UsePowerUpQuest : public Quest, public ICachedScoreHolder {
public:
    UsePowerUpQuest() { questType = QuestType::UsePowerUp; }
    void Describe(Fields& fields) override;
    bool IsAvailable(QuestControllerType type) const override;
    bool IsReadyToShownInCollectedObjectsField() const override;

    InventoryItemType inventoryItemType{};

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnPowerUpUsed(InventoryItemType type);
    void OnLevelStarted();
};

class CollectMovesLeftQuest : public Quest, public ICachedScoreHolder {
public:
    CollectMovesLeftQuest() { questType = QuestType::CollectMovesLeft; }
    void Describe(Fields& fields) override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnLevelFinished(bool isWon);
    void OnLevelStarted();
};

class CollectGoldsQuest : public Quest {
public:
    CollectGoldsQuest() { questType = QuestType::CollectGolds; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnGiftItemCollected(std::shared_ptr<Gifts::IGiftItem> item);
};

class ReachGoldenBoosterQuest : public Quest {
public:
    ReachGoldenBoosterQuest() { questType = QuestType::ReachGoldenBooster; }
    bool IsAvailable(QuestControllerType type) const override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void FollowGoldenStreak();
};

/// The base of the kinds that count won levels.
class BeatLevelQuestBase : public Quest, public ICachedScoreHolder {
public:
    void Describe(Fields& fields) override;
    void IncreaseScore(int value) override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    // Assigned and not added, so starting a level twice without finishing still leaves 1. Kinds
    // with a condition override this to decide what the level is worth.
    virtual void CacheScoreOnLevelStart() { cachedScore = 1; }
    virtual void CheckLevelState(bool isWon);
};

class BeatLevelQuest : public BeatLevelQuestBase {
public:
    BeatLevelQuest() { questType = QuestType::BeatLevels; }
};

class BeatLevelRankBasedQuest : public BeatLevelQuestBase {
public:
    BeatLevelRankBasedQuest() { questType = QuestType::BeatLevelsRankBased; }
    void Describe(Fields& fields) override;
    bool IsAvailable(QuestControllerType type) const override;

    LevelRank levelRank{};

protected:
    void CacheScoreOnLevelStart() override;
};

// Inherits Unsubscribe from BeatLevelQuestBase, so its own Subscribe must add nothing that the
// base version does not undo.
class BeatLevelAttemptBasedQuest : public BeatLevelQuestBase {
public:
    BeatLevelAttemptBasedQuest() { questType = QuestType::BeatLevelsAttemptBased; }
    void Describe(Fields& fields) override;

    // Being optional, it can tell "no count taken yet" from a count of 0.
    std::optional<int> initialTryCount;

protected:
    void Subscribe() override;
    void CacheScoreOnLevelStart() override;
    void CheckLevelState(bool isWon) override;
};

class BeatLevelStreakBasedQuest : public BeatLevelQuestBase {
public:
    BeatLevelStreakBasedQuest() { questType = QuestType::BeatLevelsStreakBased; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void OnLevelTryCountChanged(int tryCount);
};

/// A new, empty quest of the kind.
std::shared_ptr<Quest> CreateQuest(QuestType type);

} // namespace Quests

/// Stored quests name their kind by "questType", which an absent member makes a PopUnit.
template <>
struct Codec<std::shared_ptr<Quests::Quest>> : Composite {
    // The pointer's static type is only Quest, so the kind has to be known before there is an
    // object of the right class to fill.
    static void Read(std::shared_ptr<Quests::Quest>& target, const Value& value, const Coding& coding);
    static Value Write(const std::shared_ptr<Quests::Quest>& source, const Coding& coding);
};
