/*
 * Counts what the player does toward the target of a quest. Bind activates a quest and subscribes
 * it to the signals it follows; its handlers end in SetScore, which tells the owner through a
 * callback and then either stores the progress or, at the target, unbinds the quest as completed.
 * Pop and level quests first gather a cached score, which joins the real one only when a level is
 * won. CreateQuest and the codec at the end turn a stored quest type back into the matching class.
 */
#include "game/daily/quests/quest.h"

#include "game/daily/quests/quest_system.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gifts/gift.h"
#include "game/event_face/events.h"
#include "game/event_face/in_game_event.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/signals.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/level_rank.h"
#include "game/level/content/skill/gameplay_history.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/game_status.h"
#include "game/level/loop/input_manager.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/catalogs/game_unit.h"
#include "game/level/pieces/power_ups/power_up.h"
#include "game/level/pieces/power_ups/power_up_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/tutorials/power_ups/power_up_tutorial.h"

#include "engine/core/codecs.h"

using InGameEvents::InGameEvent;
using InGameEvents::InGameEventEngagementType;
using InGameEvents::InGameEventType;
namespace GameplayHistory = Gameplay::GameplayHistory;

namespace Quests {

// The codec below looks up the registered name of the class it needs, so a new quest class needs a
// line here as well as a case in CreateQuest.
REGISTER_TYPE(Quest);
REGISTER_TYPE(PopUnitQuest);
REGISTER_TYPE(PopBoosterQuest);
REGISTER_TYPE(CollectInGameEventTokenQuest);
REGISTER_TYPE(WinInGameEventQuest);
REGISTER_TYPE(EngageInGameEventQuest);
REGISTER_TYPE(UsePowerUpQuest);
REGISTER_TYPE(CollectMovesLeftQuest);
REGISTER_TYPE(CollectGoldsQuest);
REGISTER_TYPE(ReachGoldenBoosterQuest);
REGISTER_TYPE(BeatLevelQuest);
REGISTER_TYPE(BeatLevelRankBasedQuest);
REGISTER_TYPE(BeatLevelAttemptBasedQuest);
REGISTER_TYPE(BeatLevelStreakBasedQuest);

namespace {

/// Beyond the authored levels, a player goes on through generated ones up to this.
constexpr int MAX_ULTIMATE_LEVEL = 8000;

// False without a game manager, so pops outside a running level do not count.
bool IsPlaying() {
    const auto& game = GameManager::Instance();
    return game && game->IsGameStatusMatch(GameStatus::Playing);
}

bool IsGameStatus(GameStatus status) {
    const auto& game = GameManager::Instance();
    return game && game->IsGameStatusMatch(status);
}

// The user data controller must exist by the time a quest asks for its availability.
int LastSubmittedLevel() {
    return UserDataController::Instance()->lastSubmittedLevel;
}

} // namespace

void Quest::Describe(Fields& fields) {
    fields("id", id);
    fields.AssetOnly("icon", icon);
    fields("state", state);
    fields("questType", questType);
    fields.AssetOnly("description", description);
    fields("difficulty", difficulty);
    fields("target", target);
    fields("token", token);
    fields("score", score);
    fields("lastShownScore", lastShownScore);
    fields("gift", gift);
}

// The score is left as it stands, so a quest read back from storage goes on from there.
void Quest::Bind(QuestControllerType period, UpdateAction action) {
    if (IsBound()) {
        // Otherwise a second Bind would leave two subscriptions, and one event could count twice.
        Unsubscribe();
    }
    periodType = period;
    onUpdate = std::move(action);
    state = QuestState::Active;
    Subscribe();
}

void Quest::Unbind() {
    // Only an active quest changes state here, so a repeated Unbind neither alters the outcome nor
    // logs the completion again. A score of 5 out of 5 ends as Completed, 3 out of 5 as Passive.
    if (state == QuestState::Active) {
        state = score == target ? QuestState::Completed : QuestState::Passive;
        if (state == QuestState::Completed) {
            EventLogger::LogQuestComplete(*this);
        }
    }
    // Asked before the callback is cleared, as the answer decides whether there are signals to let
    // go of.
    const bool wasBound = IsBound();
    onUpdate = nullptr;
    if (wasBound) {
        Unsubscribe();
    }
}

// PopQuestBase and BeatLevelQuestBase have their own version, which fills the cached score
// instead.
void Quest::IncreaseScore(int value) {
    SetScore(score + value);
}

void Quest::DecreaseScore(int value) {
    // The floor is set here because SetScore caps only at the top: 2 less 5 gives 0.
    SetScore(std::max(score - value, 0));
}

// Every change of progress that the owner should hear of goes through here. The score is capped at
// the target: 8 plus 5 with a target of 10 gives 10 and completes the quest. The callback runs
// even if the score did not move, while storing needs a real change on a bound quest.
void Quest::SetScore(int value) {
    const int before = score;
    score = std::min(value, target);
    // Read before the callback, which may itself unbind the quest.
    const bool isRunning = IsBound();
    if (onUpdate) {
        onUpdate(*this);
    }
    const Ref<QuestSystem>& system = QuestSystem::Instance();
    if (score == target) {
        // Comes before the save, so that the data sent already carries the Completed state.
        Unbind();
        if (system) {
            system->SaveQuestsDataToCloud();
        }
    } else if (score != before && isRunning && system) {
        // Stored with the progress that earned it, so that a killed game neither loses it nor counts it again.
        system->SaveData();
    }
}

void Quest::Initialize(QuestDifficulty questDifficulty, int questTarget, int questToken) {
    difficulty = questDifficulty;
    target = questTarget;
    token = questToken;
}

int Quest::TargetDetailsMinLevel() const {
    const auto& system = QuestSystem::Instance();
    return system ? system->TargetDetailsMinLevel(*this) : 0;
}

// The holder is a separate base beside Quest, so the cast goes across to the Quest part of the
// same object. Without that part or the quest system, the sprite is empty.
Sprite ICachedScoreHolder::ContinuePanelCollectedObjectsFieldIcon() const {
    const auto* quest = dynamic_cast<const Quest*>(this);
    const auto& system = QuestSystem::Instance();
    return quest && system ? system->GetQuestSprite(*quest) : Sprite();
}

// Moves the cached score into the real one: a score of 4 with 3 cached becomes 7 with 0 cached.
void ICachedScoreHolderAdditions::AddCachedScoreToQuestScore(ICachedScoreHolder& holder) {
    // Emptied before SetScore, which may store the quest, so the same points cannot be added a
    // second time.
    const int cached = std::exchange(holder.cachedScore, 0);
    if (auto* quest = dynamic_cast<Quest*>(&holder)) {
        // SetScore and not IncreaseScore, which in pop and level quests would put the points
        // straight back into the cache.
        quest->SetScore(quest->score + cached);
    }
}

void ICachedScoreHolderAdditions::ResetCachedScore(ICachedScoreHolder& holder) {
    holder.cachedScore = 0;
}

void ICachedScoreHolderAdditions::IncreaseCachedScore(ICachedScoreHolder& holder, int value) {
    holder.cachedScore += value;
    auto* quest = dynamic_cast<Quest*>(&holder);
    if (const auto& system = QuestSystem::Instance(); quest && system) {
        // The quest system gets the new total, not the step, so a call with a value of 0 reports
        // the current cache again.
        system->CacheQuestScore(*quest, holder.cachedScore);
    }
}

void PopQuestBase::Describe(Fields& fields) {
    Quest::Describe(fields);
    fields("relatedUnit", relatedUnit);
}

// Pops are held back in the cache until OnLevelFinished sees a win.
void PopQuestBase::IncreaseScore(int value) {
    ICachedScoreHolderAdditions::IncreaseCachedScore(*this, value);
}

void PopQuestBase::Subscribe() {
    LevelSignals::OnLevelFinished.Subscribe(this, &PopQuestBase::OnLevelFinished);
}

void PopQuestBase::Unsubscribe() {
    LevelSignals::OnLevelFinished.Unsubscribe(this, &PopQuestBase::OnLevelFinished);
}

// A win adds the cache to the score, and leaving the level drops it. After a loss in any other
// status the cache stays, to be added with a later win.
void PopQuestBase::OnLevelFinished(bool isWon) {
    if (isWon) {
        ICachedScoreHolderAdditions::AddCachedScoreToQuestScore(*this);
    } else if (IsGameStatus(GameStatus::Leaving)) {
        ICachedScoreHolderAdditions::ResetCachedScore(*this);
    }
}

void PopUnitQuest::Subscribe() {
    // The base brings the level-end handler; without it pops would gather in the cache and never
    // reach the score.
    PopQuestBase::Subscribe();
    LevelSignals::OnAnyUnitPop.Subscribe(this, &PopUnitQuest::OnAnyUnitPop);
}

// Mirrors Subscribe, base included; a handler left behind would go on counting for an unbound
// quest.
void PopUnitQuest::Unsubscribe() {
    PopQuestBase::Unsubscribe();
    LevelSignals::OnAnyUnitPop.Unsubscribe(this, &PopUnitQuest::OnAnyUnitPop);
}

void PopUnitQuest::OnAnyUnitPop(const UnitIdentity& identity) {
    // Units are compared by the hash of their whole identity. A quest without a related unit
    // counts nothing.
    if (relatedUnit && IsPlaying() && identity.GetHashCode() == relatedUnit->GetUnitIdentity().GetHashCode()) {
        IncreaseScore(1);
    }
}

void PopBoosterQuest::Subscribe() {
    PopQuestBase::Subscribe();
    LevelSignals::OnAnyBoosterPop.Subscribe(this, &PopBoosterQuest::OnAnyBoosterPop);
}

void PopBoosterQuest::Unsubscribe() {
    PopQuestBase::Unsubscribe();
    LevelSignals::OnAnyBoosterPop.Unsubscribe(this, &PopBoosterQuest::OnAnyBoosterPop);
}

void PopBoosterQuest::OnAnyBoosterPop(Ref<Booster> booster) {
    // Only the booster type has to match here, not the whole identity as in PopUnitQuest.
    if (relatedUnit && booster && IsPlaying() &&
        booster->boosterType == relatedUnit->GetUnitIdentity().GetBoosterType()) {
        IncreaseScore(1);
    }
}

void InGameEventQuestBase::Describe(Fields& fields) {
    Quest::Describe(fields);
    fields("EventType", eventType);
}

// The event must exist and its required level be reached; with a requirement of 30, level 30 is
// enough. A weekly quest needs no more than that, while the other periods also need the event to
// be active or ready to start.
bool InGameEventQuestBase::IsAvailable(QuestControllerType type) const {
    const Ref<InGameEvent> event = InGameEvents::Events::AreThere() ? InGameEvents::Events::Find(eventType) : nullptr;
    if (!event || LastSubmittedLevel() < event->requiredLevelIndex) {
        return false;
    }
    return type == QuestControllerType::Weekly || event->eventState == InGameEvents::InGameEventState::Active ||
           InGameEvents::Events::ReadinessToActivate(eventType).isReady;
}

void CollectInGameEventTokenQuest::Subscribe() {
    CommonSignals::OnInGameEventScoreIncreased.Subscribe(this, &CollectInGameEventTokenQuest::OnScoreIncreased);
}

void CollectInGameEventTokenQuest::Unsubscribe() {
    CommonSignals::OnInGameEventScoreIncreased.Unsubscribe(this, &CollectInGameEventTokenQuest::OnScoreIncreased);
}

// Nothing is cached here: tokens count at once, whether or not a level is won.
void CollectInGameEventTokenQuest::OnScoreIncreased(InGameEventType type, int amount) {
    if (type == eventType) {
        IncreaseScore(amount);
    }
}

void WinInGameEventQuest::Subscribe() {
    CommonSignals::OnInGameEventEngaged.Subscribe(this, &WinInGameEventQuest::OnEngaged);
}

void WinInGameEventQuest::Unsubscribe() {
    CommonSignals::OnInGameEventEngaged.Unsubscribe(this, &WinInGameEventQuest::OnEngaged);
}

void WinInGameEventQuest::OnEngaged(InGameEventType type, InGameEventEngagementType engagement) {
    // EngageInGameEventQuest has no handler of its own. The cast recognises it and takes its
    // engagementType; a plain quest of this class counts wins.
    const auto* engage = dynamic_cast<const EngageInGameEventQuest*>(this);
    const InGameEventEngagementType counted = engage ? engage->engagementType : InGameEventEngagementType::Win;
    if (type == eventType && engagement == counted) {
        IncreaseScore(1);
    }
}

void EngageInGameEventQuest::Describe(Fields& fields) {
    InGameEventQuestBase::Describe(fields);
    fields("engagementType", engagementType);
}

void UsePowerUpQuest::Describe(Fields& fields) {
    Quest::Describe(fields);
    fields("inventoryItemType", inventoryItemType);
    fields("CachedScore", cachedScore);
}

// The power-up counts as open to the player from the target level of its tutorial. One without a
// tutorial makes the quest unavailable.
bool UsePowerUpQuest::IsAvailable(QuestControllerType) const {
    const auto& powerUps = PowerUpController::Instance();
    const Ref<PowerUp> powerUp = powerUps ? powerUps->GetPowerUp(inventoryItemType) : nullptr;
    return powerUp && powerUp->tutorial && LastSubmittedLevel() >= powerUp->tutorial->targetLevel;
}

bool UsePowerUpQuest::IsReadyToShownInCollectedObjectsField() const {
    return IsGameStatus(GameStatus::Success);
}

void UsePowerUpQuest::Subscribe() {
    LevelSignals::OnAnyPowerUpUsed.Subscribe(this, &UsePowerUpQuest::OnPowerUpUsed);
    LevelSignals::OnLevelStarted.Subscribe(this, &UsePowerUpQuest::OnLevelStarted);
}

void UsePowerUpQuest::Unsubscribe() {
    LevelSignals::OnAnyPowerUpUsed.Unsubscribe(this, &UsePowerUpQuest::OnPowerUpUsed);
    LevelSignals::OnLevelStarted.Unsubscribe(this, &UsePowerUpQuest::OnLevelStarted);
}

// Each use counts at once, even if the level is lost later. The cache only tells how many uses
// fell in this level: starting from a score of 2, two uses give a score of 4 and a cache of 2.
// Adding the cache to the score as well would count them twice.
void UsePowerUpQuest::OnPowerUpUsed(InventoryItemType type) {
    if (type == inventoryItemType) {
        // Comes before SetScore, which may store the quest together with its cached score.
        ICachedScoreHolderAdditions::IncreaseCachedScore(*this, 1);
        SetScore(score + 1);
    }
}

// The uses of the last level are already in the score, so nothing is lost by clearing them.
void UsePowerUpQuest::OnLevelStarted() {
    ICachedScoreHolderAdditions::ResetCachedScore(*this);
}

void CollectMovesLeftQuest::Describe(Fields& fields) {
    Quest::Describe(fields);
    fields("CachedScore", cachedScore);
}

void CollectMovesLeftQuest::Subscribe() {
    LevelSignals::OnLevelFinished.Subscribe(this, &CollectMovesLeftQuest::OnLevelFinished);
    LevelSignals::OnLevelStarted.Subscribe(this, &CollectMovesLeftQuest::OnLevelStarted);
}

void CollectMovesLeftQuest::Unsubscribe() {
    LevelSignals::OnLevelFinished.Unsubscribe(this, &CollectMovesLeftQuest::OnLevelFinished);
    LevelSignals::OnLevelStarted.Unsubscribe(this, &CollectMovesLeftQuest::OnLevelStarted);
}

// Follows the scheme of UsePowerUpQuest: the moves go into the score directly, and the cache keeps
// this level's share. With a score of 10, a target of 15 and 7 moves left, the score becomes 15
// and the cache 7.
void CollectMovesLeftQuest::OnLevelFinished(bool isWon) {
    const auto& input = InputManager::Instance();
    if (isWon && input) {
        const int movesLeft = input->GetMovesLeft();
        ICachedScoreHolderAdditions::IncreaseCachedScore(*this, movesLeft);
        SetScore(score + movesLeft);
    }
}

void CollectMovesLeftQuest::OnLevelStarted() {
    ICachedScoreHolderAdditions::ResetCachedScore(*this);
}

void CollectGoldsQuest::Subscribe() {
    CommonSignals::OnGiftItemCollected.Subscribe(this, &CollectGoldsQuest::OnGiftItemCollected);
}

void CollectGoldsQuest::Unsubscribe() {
    CommonSignals::OnGiftItemCollected.Unsubscribe(this, &CollectGoldsQuest::OnGiftItemCollected);
}

void CollectGoldsQuest::OnGiftItemCollected(std::shared_ptr<Gifts::IGiftItem> item) {
    // A null item and gifts of another kind both fail the cast and are passed over.
    const auto* consumable = dynamic_cast<const Gifts::ConsumableItem*>(item.get());
    // The coins that reached the purse, after the multipliers that a gift may apply.
    if (consumable && consumable->giftType == Gifts::ConsumableItemType::Gold && consumable->Amount() > 0) {
        IncreaseScore(consumable->Amount());
    }
}

bool ReachGoldenBoosterQuest::IsAvailable(QuestControllerType type) const {
    const auto golden = WinStreakSystem::Instance()->GoldenStreak();
    // The level must lie above the minimum, not just reach it: with a minimum of 30, level 31 is
    // the first to pass.
    if (!golden || LastSubmittedLevel() <= golden->MinRequiredLevel()) {
        return false;
    }
    return type == QuestControllerType::Weekly || golden->IsActive() ||
           WinStreakSystem::Instance()->IsStreakReadyToActivation(StreakType::Golden).isReady;
}

// A golden streak that is already running counts from the start.
void ReachGoldenBoosterQuest::Subscribe() {
    if (const auto streak = WinStreakSystem::Instance()->PrimaryWinStreak();
        WinStreakSystem::Instance()->IsStreakActive() && streak && streak->GetStreakType() == StreakType::Golden) {
        // Written directly and not through SetScore, so that binding neither calls the owner nor
        // completes the quest; that is left to FollowGoldenStreak.
        score = std::min(streak->StreakCount(), target);
    }
    LevelSignals::OnLevelFinished.Subscribe(this, [this](bool) { FollowGoldenStreak(); });
    LevelSignals::OnLevelTryCountChanged.Subscribe(this, [this](int) { FollowGoldenStreak(); });
}

// The handlers are lambdas and cannot be named again, so they are removed by their owner.
void ReachGoldenBoosterQuest::Unsubscribe() {
    LevelSignals::OnLevelFinished.Unsubscribe(this);
    LevelSignals::OnLevelTryCountChanged.Unsubscribe(this);
}

void ReachGoldenBoosterQuest::FollowGoldenStreak() {
    const auto streak = WinStreakSystem::Instance()->PrimaryWinStreak();
    if (WinStreakSystem::Instance()->IsStreakActive() && streak && streak->GetStreakType() == StreakType::Golden) {
        // The score is set to the count, not raised by it, so it also falls when the streak does.
        // While the streak is inactive or of another type, the score stays as it was.
        SetScore(streak->StreakCount());
    }
}

void BeatLevelQuestBase::Describe(Fields& fields) {
    Quest::Describe(fields);
    fields("CachedScore", cachedScore);
}

void BeatLevelQuestBase::IncreaseScore(int value) {
    ICachedScoreHolderAdditions::IncreaseCachedScore(*this, value);
}

// At the start of a level, CacheScoreOnLevelStart decides what a win would be worth;
// CheckLevelState pays it out if the level is won.
void BeatLevelQuestBase::Subscribe() {
    LevelSignals::OnLevelStarted.Subscribe(this, [this] {
        CacheScoreOnLevelStart();
        if (cachedScore > 0) {
            // Adds nothing, but reports the cache to the quest system, which a plain assignment in
            // CacheScoreOnLevelStart does not do.
            ICachedScoreHolderAdditions::IncreaseCachedScore(*this, 0);
        }
    });
    LevelSignals::OnLevelFinished.Subscribe(this, [this](bool isWon) { CheckLevelState(isWon); });
}

void BeatLevelQuestBase::Unsubscribe() {
    LevelSignals::OnLevelStarted.Unsubscribe(this);
    LevelSignals::OnLevelFinished.Unsubscribe(this);
}

// A loss adds nothing; the rank and attempt quests work out their cache anew at the next start.
void BeatLevelQuestBase::CheckLevelState(bool isWon) {
    if (isWon) {
        ICachedScoreHolderAdditions::AddCachedScoreToQuestScore(*this);
    }
}

void BeatLevelRankBasedQuest::Describe(Fields& fields) {
    BeatLevelQuestBase::Describe(fields);
    fields("LevelRank", levelRank);
}

// Not offered while bonus mode is active or can be activated. For hard and very hard levels it
// also estimates whether enough of them lie ahead; other ranks pass without that test.
bool BeatLevelRankBasedQuest::IsAvailable(QuestControllerType) const {
    const auto& user = *UserDataController::Instance();
    if (user.CanBonusModeBeActivated() || user.IsBonusModeActive()) {
        return false;
    }
    const int levelsPerRank = levelRank == LevelRank::Hard ? 5 : levelRank == LevelRank::VeryHard ? 10 : 0;
    if (levelsPerRank == 0) {
        return true;
    }
    // With 100 levels and a shown index of 89, 10 authored levels remain, 8010 with the generated
    // ones. At one hard level in 5 that makes 1602, plus 1, so targets up to 1603 pass.
    return (user.levelCount - user.shownLevelIndex - 1 + MAX_ULTIMATE_LEVEL) / levelsPerRank + 1 >= target;
}

void BeatLevelRankBasedQuest::CacheScoreOnLevelStart() {
    cachedScore = 0;
    const LevelRank rank = LevelManager::Instance()->GetLevelRank(UserDataController::Instance()->levelIndex, false);
    // A bonus level counts for whichever rank the quest asks for.
    if (rank == LevelRank::Bonus || rank == levelRank) {
        cachedScore = 1;
    }
}

void BeatLevelAttemptBasedQuest::Describe(Fields& fields) {
    BeatLevelQuestBase::Describe(fields);
    // Stored with the quest, so that binding it again after a restart keeps the first baseline.
    fields("initialTryCount", initialTryCount);
}

void BeatLevelAttemptBasedQuest::Subscribe() {
    // Tries made before the quest began must not count against it, so the latest known try count
    // becomes the baseline, or 0 without a history. It is taken only while none is set.
    if (!initialTryCount) {
        const auto last = GameplayHistory::GetLastGameplayInfo();
        initialTryCount = last && last->tryCount ? *last->tryCount : 0;
    }
    BeatLevelQuestBase::Subscribe();
}

// A win is worth a point unless the level is being retried. With a baseline of 3, a last try count
// of 3 still caches 1, while a count of 4 caches 0.
void BeatLevelAttemptBasedQuest::CacheScoreOnLevelStart() {
    cachedScore = 0;
    const auto last = GameplayHistory::GetLastGameplayInfo();
    // The history numbers levels one higher than the controller: index 41 there is level 42 in the
    // history. An entry for another level is no retry.
    const bool isRetry = last && last->levelIndex == UserDataController::Instance()->levelIndex + 1 && last->tryCount &&
                         (!initialTryCount || *last->tryCount != *initialTryCount);
    if (!isRetry) {
        cachedScore = 1;
    }
}

void BeatLevelAttemptBasedQuest::CheckLevelState(bool isWon) {
    if (isWon) {
        ICachedScoreHolderAdditions::AddCachedScoreToQuestScore(*this);
        // Set to 0 and not emptied: without a baseline, any known try count, even 0, would make
        // the level a retry.
        initialTryCount = 0;
    }
}

void BeatLevelStreakBasedQuest::Subscribe() {
    BeatLevelQuestBase::Subscribe();
    LevelSignals::OnLevelTryCountChanged.Subscribe(this, &BeatLevelStreakBasedQuest::OnLevelTryCountChanged);
}

void BeatLevelStreakBasedQuest::Unsubscribe() {
    BeatLevelQuestBase::Unsubscribe();
    LevelSignals::OnLevelTryCountChanged.Unsubscribe(this, &BeatLevelStreakBasedQuest::OnLevelTryCountChanged);
}

// A try count above 0 breaks the streak: a score of 4 out of 5 goes back to 0. A count of 0 leaves
// the score alone.
void BeatLevelStreakBasedQuest::OnLevelTryCountChanged(int tryCount) {
    if (tryCount > 0) {
        SetScore(0);
    }
}

// Gives a blank quest of the class that belongs to the type. A number outside the listed types
// reaches the throw at the end.
std::shared_ptr<Quest> CreateQuest(QuestType type) {
    switch (type) {
    case QuestType::PopUnit:
        return std::make_shared<PopUnitQuest>();
    case QuestType::PopBooster:
        return std::make_shared<PopBoosterQuest>();
    case QuestType::CollectInGameEventToken:
        return std::make_shared<CollectInGameEventTokenQuest>();
    case QuestType::WinInGameEvent:
        return std::make_shared<WinInGameEventQuest>();
    case QuestType::EngageInGameEvent:
        return std::make_shared<EngageInGameEventQuest>();
    case QuestType::UsePowerUp:
        return std::make_shared<UsePowerUpQuest>();
    case QuestType::CollectMovesLeft:
        return std::make_shared<CollectMovesLeftQuest>();
    case QuestType::CollectGolds:
        return std::make_shared<CollectGoldsQuest>();
    case QuestType::ReachGoldenBooster:
        return std::make_shared<ReachGoldenBoosterQuest>();
    case QuestType::BeatLevels:
        return std::make_shared<BeatLevelQuest>();
    case QuestType::BeatLevelsRankBased:
        return std::make_shared<BeatLevelRankBasedQuest>();
    case QuestType::BeatLevelsAttemptBased:
        return std::make_shared<BeatLevelAttemptBasedQuest>();
    case QuestType::BeatLevelsStreakBased:
        return std::make_shared<BeatLevelStreakBasedQuest>();
    }
    throw std::logic_error(fmt::format("Quest type {} is not implemented", static_cast<int>(type)));
}

} // namespace Quests

using Quests::Quest;

// Stored quests name their class only by questType, so for them the class is worked out here and
// handed to the general reader as $type.
void Codec<std::shared_ptr<Quest>>::Read(std::shared_ptr<Quest>& target, const Value& value, const Coding& coding) {
    if (value.IsNull()) {
        target = nullptr;
        return;
    }
    // A clone still carries the $type that Write left in it, so the general reader can read it
    // directly.
    if (coding.IsAsset() || coding.IsClone() || !value.IsMap()) {
        const auto object = CodecDetail::ReadObject(typeid(Quest), &CastTo<Quest>, nullptr, value, coding);
        target = std::dynamic_pointer_cast<Quest>(object);
        return;
    }
    const Value* kind = value.Find("questType");
    // A missing questType reads as type 0.
    const std::int64_t number = kind ? kind->AsInteger() : 0;
    // Tested on the 64-bit number, so that a large value cannot shrink into a valid type in the
    // cast. The upper bound has to move if a type is added after the last one.
    if (number < 0 || number > static_cast<int>(Quests::QuestType::BeatLevelsStreakBased)) {
        throw std::invalid_argument(fmt::format("Quest type {} is not implemented", number));
    }
    // Made only to learn its class; the quest that is returned comes from ReadObject.
    std::shared_ptr<Quest> quest = Quests::CreateQuest(static_cast<Quests::QuestType>(number));
    // A copy, since the caller's value is const and must not gain the extra key.
    Value typed = value;
    const Quest& made = *quest;
    typed.Set("$type", std::string(RegisteredType::Of(typeid(made))->name));
    target = std::dynamic_pointer_cast<Quest>(
        CodecDetail::ReadObject(typeid(Quest), &CastTo<Quest>, nullptr, typed, coding));
}

Value Codec<std::shared_ptr<Quest>>::Write(const std::shared_ptr<Quest>& source, const Coding& coding) {
    Value written = CodecDetail::WriteObject(source.get(), typeid(Quest), coding);
    // Read finds the class of a stored quest by questType, so $type is left out there. A clone
    // keeps it, because its path in Read does not look at questType.
    if (!coding.IsClone() && written.IsMap()) {
        written.Remove("$type");
    }
    return written;
}
