#pragma once

#include "engine/core/date_time.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/daily/quests/quest_group.h"
#include "game/ui/notifications/notification_center.h"

namespace Quests {

class QuestUIController;

/// Runs one period kind: starts a new period when the old one has ended, binds the quests that count, turns their
/// tokens into stage progress and claims the stage chests.
class QuestController : public Component, public Badges::INotificationSender {
public:
    void Describe(Fields& fields) override;
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }
    /// Tells the badges of this period kind that its rewards may have changed.
    void PushNotification() { Badges::PushNotification(this); }

    virtual QuestControllerType Type() const = 0;
    /// A stored group, or null for a new period.
    virtual void Initialize(std::shared_ptr<QuestGroup> group) = 0;
    virtual void BindQuests() = 0;
    std::shared_ptr<QuestInfo> GetQuestInfo(const Quest& quest) const;
    virtual bool IsInteractable() const;

    /// The menu's rows attach here; an ended period is closed then, and the next one started.
    void SetUIController(Ref<QuestUIController> ui);
    /// One step of the countdown.
    void SetRemainingTime(float seconds);
    void CheckQuestGroupState();
    void SetQuestGroupState(QuestGroupState target);

    bool CanScoreBeIncreased() const;
    /// Adds tokens to the period's stages, up to their end.
    void IncreaseScore(int tokens);
    /// Shows the stage's chest, grants it and opens the quests panel again.
    void ClaimGifts(int giftIndex, Ref<Node> chest, std::function<void()> claimAction);
    std::shared_ptr<Quest> AnyQuestsWaitingToBeCollected() const;
    /// Unbinds every active quest.
    void Reset();
    void OnQuestUpdated(Quest& quest);

    const std::shared_ptr<QuestGroup>& Group() const { return questGroup; }
    const Ref<QuestUIController>& UIController() const { return uiController; }
    const Sprite& TokenIcon() const { return tokenIcon; }

    Signal<int> OnTimerSecondsChanged;

protected:
    void ValidateQuestsToInitialize(std::vector<std::shared_ptr<Quest>>& quests) const;
    /// Replaces the quests that the player cannot do yet by others of their difficulty.
    void CheckQuestsToActivate(std::vector<std::shared_ptr<Quest>>& quests) const;
    void LogChest(int index, const std::string& status) const;

    std::shared_ptr<QuestGroup> questGroup;
    Ref<QuestUIController> uiController;
    Sprite tokenIcon;
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::None;
};

class DailyQuestsController : public QuestController {
public:
    QuestControllerType Type() const override { return QuestControllerType::Daily; }
    void Initialize(std::shared_ptr<QuestGroup> group) override;
    void BindQuests() override;

    std::shared_ptr<DailyQuests> Quests() const { return std::dynamic_pointer_cast<DailyQuests>(questGroup); }
    /// The player's choice for its difficulty; the one chosen before goes back to passive.
    void SelectQuest(const std::shared_ptr<Quest>& quest);
    void ActivateDefaultQuests();
    bool IsQuestsTabSeen();
    void SetQuestsTabSeen(bool seen) { isQuestsTabSeen = seen; }
    bool IsReadyToShowInfoPanel() const;

    void ResetCachedQuestScores() { cachedQuestScores.clear(); }
    void CacheQuestScore(const Quest& quest, int score);
    std::vector<std::pair<Ref<Object>, int>> CachedQuestScores() const { return cachedQuestScores; }

private:
    Task WaitForRemoteDataAndChooseDefaults(std::shared_ptr<QuestGroup> group);

    std::optional<bool> isQuestsTabSeen;
    std::vector<std::pair<Ref<Object>, int>> cachedQuestScores;
};

class WeeklyQuestsController : public QuestController {
public:
    QuestControllerType Type() const override { return QuestControllerType::Weekly; }
    void Initialize(std::shared_ptr<QuestGroup> group) override;
    void BindQuests() override;
    bool IsInteractable() const override;

    std::shared_ptr<WeeklyQuests> Quests() const { return std::dynamic_pointer_cast<WeeklyQuests>(questGroup); }
    /// Unclaimed before claimed, then by difficulty, then the nearest to done first.
    void SortQuests();
};

/// The start of the daily period that holds now: the latest 08:00 UTC at or before it.
DateTime StartOfDailyQuestPeriod(DateTime utcNow);
DateTime StartOfWeeklyQuestPeriod(DateTime utcNow);
/// Whole weeks from the first weekly period to the daily period of now.
int WeekIndex(DateTime utcNow);

} // namespace Quests
