#pragma once

#include "engine/core/date_time.h"
#include "game/daily/quests/quest_catalog.h"
#include "game/economy/gifts/gift_items.h"
#include "game/foundation/system_state.h"

namespace Quests {

NAMED_ENUM(QuestGroupState, Passive, Active, Completed);

/// The token score of a period and its stages.
struct QuestGroupData : StageBasedData {
    void Describe(Fields& fields);

    std::shared_ptr<Stages> stages;
    std::vector<int> claimedStages;
};

/// One daily or weekly period: its quests, its stage chests and its time.
class QuestGroup : public Object, public IStageBased<QuestGroupStageInfo> {
public:
    void Describe(Fields& fields) override;

    const StageBasedData& Data() const override { return data; }
    QuestGroupData& GroupData() { return data; }

    /// Sets up a new period from the calendar's copy of its stages.
    void Start(SystemState state, std::vector<std::shared_ptr<Quest>> periodQuests, std::shared_ptr<Stages> stages,
               int level, DateTime start, DateTime finish);
    /// A stored period works on its own stages.
    void Restore();

    bool AnyQuestWaitingToBeClaimed() const;
    int GetTotalAvailableRewardCount() const { return GetAvailableStageRewardCount() + GetAvailableQuestRewardCount(); }
    virtual int GetAvailableQuestRewardCount() const = 0;
    virtual int GetAvailableStageRewardCount() const = 0;
    virtual bool IsCompleted() const;
    /// What the period still owes: the gifts of quests ready to claim, then the chests their tokens would reach.
    Gifts::GiftItems GetWaitingGifts() const;
    /// Tokens of the quests ready to claim, added to the score.
    int ScoreWithWaitingTokens() const;
    bool IsClaimed(int stage) const { return std::ranges::count(data.claimedStages, stage) > 0; }

    /// Whole seconds from the device's clock to the finish, at least 0.
    void SetRemainingTime();
    /// The start date as day, month and year, without separators.
    std::string StartDateString() const;

    SystemState systemState = SystemState::Passive;
    QuestGroupState state = QuestGroupState::Passive;
    std::vector<std::shared_ptr<Quest>> quests;
    int initialLevel = 0;
    DateTime startDateTime;
    DateTime finishDateTime;
    int remainingSeconds = 0;

protected:
    QuestGroupData data;
};

class DailyQuests : public QuestGroup {
public:
    int GetAvailableQuestRewardCount() const override { return 0; }
    int GetAvailableStageRewardCount() const override;
    bool IsCompleted() const override;

    std::vector<std::shared_ptr<Quest>> OfDifficulty(QuestDifficulty difficulty) const;
    bool AnySelectedQuestExist(QuestDifficulty difficulty) const;
    bool AnyClaimableQuestExist(QuestDifficulty difficulty) const;
    bool AnyClaimedQuestExist(QuestDifficulty difficulty) const;
};

class WeeklyQuests : public QuestGroup {
public:
    int GetAvailableQuestRewardCount() const override;
    int GetAvailableStageRewardCount() const override;
};

} // namespace Quests
