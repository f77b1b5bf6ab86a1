#pragma once

#include "game/daily/quests/quest.h"
#include "game/foundation/stages/stage_based.h"

namespace Gifts {
class Gift;
}

namespace Quests {

/// A quest's target from a player level on.
struct TargetDetail {
    void Describe(Fields& fields);

    int minLevel = 0;
    int target = 0;
};

/// A catalog quest at one difficulty.
struct QuestDetail {
    void Describe(Fields& fields);

    /// The last detail that the player's last submitted level reaches, or else the first.
    const TargetDetail& GetTargetDetails() const;

    QuestDifficulty questDifficulty = QuestDifficulty::Easy;
    int tokenAmount = 0;
    std::vector<TargetDetail> targetDetails;
};

/// One quest that the game offers, with its template.
class QuestInfo : public Object {
public:
    void Describe(Fields& fields) override;

    /// A new copy of the template, set up for the difficulty.
    std::shared_ptr<Quest> GetQuestByDifficulty(QuestDifficulty difficulty) const;
    int GetTargetDetailsMinLevel(QuestDifficulty difficulty, int initialLevel) const;

    std::string id;
    std::shared_ptr<Quest> quest;
    std::vector<QuestDetail> questDetails;
};

/// Every quest that this version of the game supports, for each period kind.
class QuestInfoCatalog : public SingletonScriptableObject<QuestInfoCatalog> {
public:
    void Describe(Fields& fields) override;

    std::shared_ptr<QuestInfo> GetDailyQuestInfo(const Quest& quest) const;
    std::shared_ptr<QuestInfo> GetWeeklyQuestInfo(const Quest& quest) const;
    std::shared_ptr<QuestInfo> GetQuestInfo(QuestControllerType type, const Quest& quest) const;
    std::shared_ptr<QuestInfo> GetQuestInfo(QuestControllerType type, const std::string& id) const;
    const std::vector<std::shared_ptr<QuestInfo>>& Catalog(QuestControllerType type) const;

    std::vector<std::shared_ptr<QuestInfo>> dailyQuestCatalog;
    std::vector<std::shared_ptr<QuestInfo>> weeklyQuestCatalog;
};

/// A stage of a period: the tokens it needs by itself, and its chest.
struct QuestGroupStageInfo : StageInfo {
    void Describe(Fields& fields);

    std::shared_ptr<Gifts::Gift> gift;
};

using Stages = Collection<QuestGroupStageInfo>;

/// The quests offered at one difficulty.
struct QuestCollectionItem {
    void Describe(Fields& fields);

    void FillQuestList(QuestControllerType type, std::vector<std::shared_ptr<Quest>>& quests) const;

    QuestDifficulty difficulty = QuestDifficulty::Easy;
    /// Catalog quests by their ids.
    std::vector<std::string> questInfos;
};

/// The quests of one period and its stage chests.
struct QuestCollection {
    void Describe(Fields& fields);

    std::vector<std::shared_ptr<Quest>> GetQuests(QuestControllerType type) const;

    std::vector<QuestCollectionItem> items;
    std::shared_ptr<Stages> stages;
    /// For a daily collection: Sunday 0 to Saturday 6.
    int dayOfWeek = 0;
};

struct WeeklyQuestRewardInfo {
    void Describe(Fields& fields);

    QuestDifficulty difficulty = QuestDifficulty::Easy;
    std::vector<std::shared_ptr<Gifts::Gift>> gifts;
};

/// What a period is made of.
struct PeriodContent {
    std::vector<std::shared_ptr<Quest>> quests;
    std::shared_ptr<Stages> stages;
};

/// Which quests each weekday and each week of the rotation gets.
class QuestCalendar : public SingletonScriptableObject<QuestCalendar> {
public:
    void Describe(Fields& fields) override;

    PeriodContent GetDailyQuests(int dayOfWeek) const;
    PeriodContent GetWeeklyQuests(int weekIndex) const;
    /// The difficulty's gifts that can be granted now, in an order that the week fixes.
    std::vector<std::shared_ptr<Gifts::Gift>> GetWeeklyQuestsGifts(QuestDifficulty difficulty, int weekIndex) const;

    std::vector<QuestCollection> dailyQuestCollections;
    std::vector<QuestCollection> weeklyQuestCollections;
    std::vector<WeeklyQuestRewardInfo> weeklyQuestRewardInfos;
};

} // namespace Quests
