/*
 * Turns the configured quest templates into the quests, stages and gifts of one daily or weekly
 * period. QuestCalendar picks a collection by weekday or week index, the collection's items name
 * quests by id, and QuestInfoCatalog resolves each id to a QuestInfo, which clones its template
 * for the wanted difficulty. Callers get clones of quests, stages and gifts, so that a period can
 * change its own without writing to the configuration. The target is chosen from the player's last
 * submitted level at the moment of cloning.
 */
#include "game/daily/quests/quest_catalog.h"

#include "engine/core/log.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/foundation/extensions/collections.h"
#include "game/foundation/progress/user_data_controller.h"

REGISTER_TYPE(Quests::QuestInfo);
REGISTER_TYPE(Quests::QuestInfoCatalog);
REGISTER_TYPE(Quests::QuestCalendar);

namespace Quests {

namespace {

/// A copy of the stages, with each chest holding only what can be granted now.
std::shared_ptr<Stages> CopyOfStages(const std::shared_ptr<Stages>& stages) {
    // Cloned first, because the loop below replaces the gifts and would otherwise overwrite the
    // calendar's own stages. Missing stages become an empty collection, so the result is never
    // null.
    auto copy = stages ? Clone(stages) : std::make_shared<Stages>();
    for (QuestGroupStageInfo& stage : copy->items) {
        stage.gift = Extensions::RemoveUnavailableItems(stage.gift);
    }
    return copy;
}

} // namespace

void TargetDetail::Describe(Fields& fields) {
    fields("minLevel", minLevel);
    fields("target", target);
}

void QuestDetail::Describe(Fields& fields) {
    fields("questDifficulty", questDifficulty);
    fields("tokenAmount", tokenAmount);
    // Required because GetTargetDetails reads the first entry without checking that there is one.
    fields.Required("targetDetails", targetDetails);
}

const TargetDetail& QuestDetail::GetTargetDetails() const {
    const int level = UserDataController::Instance()->lastSubmittedLevel;
    // Starts from the first entry and keeps the last one that matches, so the list must rise by
    // minLevel. With entries at 1, 20 and 50, level 35 gives the entry of 20, and level 0 matches
    // none and keeps the first. An empty list makes at throw.
    const TargetDetail* found = &targetDetails.at(0);
    for (const TargetDetail& detail : targetDetails) {
        if (detail.minLevel <= level) {
            found = &detail;
        }
    }
    return *found;
}

void QuestInfo::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Required("quest", quest);
    fields.Required("questDetails", questDetails);
}

// Null when the quest has no detail for this difficulty. If two details share a difficulty, the
// first is used.
std::shared_ptr<Quest> QuestInfo::GetQuestByDifficulty(QuestDifficulty difficulty) const {
    const auto detail = std::ranges::find(questDetails, difficulty, &QuestDetail::questDifficulty);
    if (detail == questDetails.end()) {
        return nullptr;
    }
    auto copy = Clone(quest);
    copy->Initialize(difficulty, detail->GetTargetDetails().target, detail->tokenAmount);
    return copy;
}

// Works from the level passed in and not from the current one, so the answer stays the same while
// the player advances. With entries at 1, 20 and 50, an initial level of 35 gives 20. Unlike
// GetTargetDetails, it gives 0 when nothing matches.
int QuestInfo::GetTargetDetailsMinLevel(QuestDifficulty difficulty, int initialLevel) const {
    int minLevel = 0;
    for (const QuestDetail& detail : questDetails) {
        if (detail.questDifficulty != difficulty) {
            continue;
        }
        for (const TargetDetail& target : detail.targetDetails) {
            if (target.minLevel <= initialLevel) {
                minLevel = target.minLevel;
            }
        }
    }
    return minLevel;
}

void QuestInfoCatalog::Describe(Fields& fields) {
    fields("dailyQuestCatalog", dailyQuestCatalog);
    fields("weeklyQuestCatalog", weeklyQuestCatalog);
}

const std::vector<std::shared_ptr<QuestInfo>>& QuestInfoCatalog::Catalog(QuestControllerType type) const {
    return type == QuestControllerType::Daily ? dailyQuestCatalog : weeklyQuestCatalog;
}

std::shared_ptr<QuestInfo> QuestInfoCatalog::GetQuestInfo(QuestControllerType type, const Quest& quest) const {
    return GetQuestInfo(type, quest.id);
}

// Compares the id of the template inside the entry, not QuestInfo's own id, and passes over
// entries without a template. The result is the catalog's shared object, so clone its quest before
// changing it.
std::shared_ptr<QuestInfo> QuestInfoCatalog::GetQuestInfo(QuestControllerType type, const std::string& id) const {
    for (const auto& info : Catalog(type)) {
        if (info->quest && info->quest->id == id) {
            return info;
        }
    }
    return nullptr;
}

std::shared_ptr<QuestInfo> QuestInfoCatalog::GetDailyQuestInfo(const Quest& quest) const {
    return GetQuestInfo(QuestControllerType::Daily, quest);
}

std::shared_ptr<QuestInfo> QuestInfoCatalog::GetWeeklyQuestInfo(const Quest& quest) const {
    return GetQuestInfo(QuestControllerType::Weekly, quest);
}

void QuestGroupStageInfo::Describe(Fields& fields) {
    // Without the base call only the gift would be described, and the members of StageInfo would
    // be lost.
    StageInfo::Describe(fields);
    fields("gift", gift);
}

void QuestCollectionItem::Describe(Fields& fields) {
    fields("difficulty", difficulty);
    fields("questInfos", questInfos);
}

// Appends, so that several difficulties can fill one list. An unknown id is logged and skipped,
// and a quest without this difficulty is left out silently, so fewer quests than ids may come out.
void QuestCollectionItem::FillQuestList(QuestControllerType type, std::vector<std::shared_ptr<Quest>>& quests) const {
    for (const std::string& id : questInfos) {
        const auto info = QuestInfoCatalog::Instance()->GetQuestInfo(type, id);
        if (!info) {
            Log::Error("This version does not have that quest type, it is skipped: {}", id);
            continue;
        }
        if (auto quest = info->GetQuestByDifficulty(difficulty)) {
            quests.push_back(std::move(quest));
        }
    }
}

void QuestCollection::Describe(Fields& fields) {
    fields("items", items);
    fields.Required("stages", stages);
    fields("dayOfWeek", dayOfWeek);
}

std::vector<std::shared_ptr<Quest>> QuestCollection::GetQuests(QuestControllerType type) const {
    std::vector<std::shared_ptr<Quest>> quests;
    for (const QuestCollectionItem& item : items) {
        item.FillQuestList(type, quests);
    }
    return quests;
}

void WeeklyQuestRewardInfo::Describe(Fields& fields) {
    fields("difficulty", difficulty);
    fields("gifts", gifts);
}

void QuestCalendar::Describe(Fields& fields) {
    fields.Required("dailyQuestCollections", dailyQuestCollections);
    fields.Required("weeklyQuestCollections", weeklyQuestCollections);
    fields("weeklyQuestRewardInfos", weeklyQuestRewardInfos);
}

PeriodContent QuestCalendar::GetDailyQuests(int dayOfWeek) const {
    const auto collection = std::ranges::find(dailyQuestCollections, dayOfWeek, &QuestCollection::dayOfWeek);
    // A weekday without a collection gives no quests and empty stages, not null ones.
    if (collection == dailyQuestCollections.end()) {
        return {.stages = std::make_shared<Stages>()};
    }
    return {collection->GetQuests(QuestControllerType::Daily), CopyOfStages(collection->stages)};
}

PeriodContent QuestCalendar::GetWeeklyQuests(int weekIndex) const {
    // The rotation starts over after the last collection: with 6 of them, week 14 uses index 2.
    // The list must not be empty, as the remainder would divide by zero, and the index must not be
    // negative, as the cast would turn it into a huge number.
    const QuestCollection& collection =
        weeklyQuestCollections.at(static_cast<std::size_t>(weekIndex) % weeklyQuestCollections.size());
    return {collection.GetQuests(QuestControllerType::Weekly), CopyOfStages(collection.stages)};
}

std::vector<std::shared_ptr<Gifts::Gift>> QuestCalendar::GetWeeklyQuestsGifts(QuestDifficulty difficulty,
                                                                              int weekIndex) const {
    const auto info = std::ranges::find(weeklyQuestRewardInfos, difficulty, &WeeklyQuestRewardInfo::difficulty);
    if (info == weeklyQuestRewardInfos.end()) {
        return {};
    }
    std::vector<std::shared_ptr<Gifts::Gift>> gifts;
    for (const auto& gift : info->gifts) {
        const auto items = gift->AllItems();
        // The first item alone decides for the whole gift. The empty check has to come first,
        // because front needs an element.
        if (!items.empty() && Extensions::IsAvailable(items.front())) {
            gifts.push_back(Clone(gift));
        }
    }
    // The week index fixes the order, so repeated calls in one week agree as long as the same
    // gifts are available. Only the local list is reordered.
    Extensions::Shuffle(gifts, weekIndex);
    return gifts;
}

} // namespace Quests
