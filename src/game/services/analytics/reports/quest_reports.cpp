/*
 * Reports what happens to daily and weekly quests: choosing, switching, claiming, chests,
 * completion, expiry and visits to the quests panel. Most reports join the quest's own data with
 * facts about its group, read from the quest system at the moment of the call. Completion and
 * expiry first copy all they need and then wait before sending, whereas the other reports go out
 * at once. Muted calls stop before any of this.
 */
#include "game/daily/quests/quest_controllers.h"
#include "game/daily/quests/quest_system.h"
#include "game/foundation/extensions/calendar.h"
#include "game/services/analytics/reports/reporting.h"

using namespace Reporting;
using Quests::Quest;
using Quests::QuestControllerType;
using Quests::QuestGroup;

namespace {

/// The quests panel's completion and expiry reports wait this long.
constexpr int DELAYED_REPORT_MILLISECONDS = 2000;

// Null when there is no quest system or the controller has no group. The caller doesn't own the
// result and should use it at once, not keep it.
const QuestGroup* GroupOf(QuestControllerType type) {
    const auto& system = QuestSystem::Instance();
    return system ? system->GetQuestController(type).Group().get() : nullptr;
}

struct GroupFacts {
    int stage = 0;
    int score = 0;
    std::string startText;
    DateTime startDate;
};

// Copies the facts, so they stay valid if the group later changes or goes away. Without a group
// the stage and score are 0 and the start text is empty, and reports are still sent with those
// values.
GroupFacts FactsOf(QuestControllerType type) {
    const QuestGroup* group = GroupOf(type);
    if (!group) {
        return {};
    }
    return {IStageBasedAdditions::CurrentStageIndex(*group), IStageBasedAdditions::CurrentScore(*group),
            group->StartDateString(), group->startDateTime};
}

int64_t Seconds(DateTime date) {
    return Extensions::ToUnixTimeSeconds(date);
}

// Serves both chest kinds. The score's key differs between daily and weekly only in product
// analytics; tracking calls it "score" for both, and the design id holds it as the last part.
void LogChest(const std::string& name, const std::string& scoreKey, QuestControllerType type, int chestIndex,
              const std::string& status) {
    const GroupFacts group = FactsOf(type);
    Product(name, {{"Status", status},
                   {"ChestIndex", int64_t{chestIndex}},
                   {"StartTime", group.startText},
                   {scoreKey, int64_t{group.score}}});
    Track(EventType::QuestEvent, name,
          {{"status", status},
           {"chestIndex", chestIndex},
           {"startTime", Seconds(group.startDate)},
           {"score", group.score}});
    Design(Id(name, status, group.startText, chestIndex, group.score));
}

// Holds copies rather than a reference to the quest, because it has to outlast the delay before
// the report.
struct QuestState {
    std::string eventName;
    std::string id;
    int stage = 0;
    DateTime date;
    std::string dateText;
    int minLevel = 0;
    int target = 0;
    float score = 0;
    int difficulty = 0;
};

// The state is passed by value so that the coroutine keeps its own copy across the wait; a
// reference could dangle once the caller returns. The report therefore shows the quest and group
// as they were when it was requested, even if a new group starts meanwhile.
Task LogQuestStateWithDelay(QuestState state) {
    co_await Delay(DELAYED_REPORT_MILLISECONDS);
    Product(state.eventName, {{"Quest", state.id},
                              {"Stage", int64_t{state.stage}},
                              {"StartTime", state.dateText},
                              {"MinLevel", int64_t{state.minLevel}},
                              {"Target", int64_t{state.target}},
                              {"Score", double{state.score}}});
    Track(EventType::QuestEvent, state.eventName,
          {{"quest", state.id},
           {"stage", state.stage},
           {"difficulty", state.difficulty},
           {"startTime", Seconds(state.date)},
           {"minLevel", state.minLevel},
           {"target", state.target},
           {"score", state.score}});
    // Paired numbers share one part of the id: a quest "pop" at stage 2 gives "pop_2", and minimum
    // level 20 with target 50 gives "20_50". Difficulty goes to tracking only.
    Design(Id(state.eventName, fmt::format("{}_{}", state.id, state.stage), state.dateText,
              fmt::format("{}_{}", state.minLevel, state.target)),
           state.score);
}

// Takes both names and picks one by the quest's period. A quest that is neither daily nor weekly
// is left unreported, since there is no name for it.
void LogQuestState(const Quest& quest, const char* dailyName, const char* weeklyName) {
    const bool isWeekly = quest.periodType == QuestControllerType::Weekly;
    if (!isWeekly && quest.periodType != QuestControllerType::Daily) {
        return;
    }
    const GroupFacts group = FactsOf(quest.periodType);
    // The designated fields must keep the order in which QuestState declares them, or this won't
    // compile.
    LogQuestStateWithDelay({.eventName = isWeekly ? weeklyName : dailyName,
                            .id = quest.id,
                            .stage = group.stage,
                            .date = group.startDate,
                            .dateText = group.startText,
                            .minLevel = quest.TargetDetailsMinLevel(),
                            .target = quest.target,
                            .score = static_cast<float>(quest.score),
                            .difficulty = static_cast<int>(quest.difficulty)});
}

} // namespace

void EventLogger::LogDailyQuestChosen(const Quest& quest) {
    if (IsMuted()) {
        return;
    }
    // The daily group is used whatever the quest's own period is, so callers should pass only
    // daily quests.
    const GroupFacts daily = FactsOf(QuestControllerType::Daily);
    const int minLevel = quest.TargetDetailsMinLevel();
    Product("DailyQuestChosen", {{"Quest", quest.id},
                                 {"Stage", int64_t{daily.stage}},
                                 {"StartTime", daily.startText},
                                 {"MinLevel", int64_t{minLevel}},
                                 {"Target", int64_t{quest.target}}});
    Track(EventType::QuestEvent, "DailyQuestChosen",
          {{"quest", quest.id},
           {"stage", daily.stage},
           {"difficulty", static_cast<int>(quest.difficulty)},
           {"startTime", Seconds(daily.startDate)},
           {"minLevel", minLevel},
           {"target", quest.target}});
    Design(
        Id("DailyQuestChosen", quest.id, daily.stage, daily.startText, fmt::format("{}_{}", minLevel, quest.target)));
}

void EventLogger::LogDailyQuestSwitched(const Quest& from, const Quest& to) {
    if (IsMuted()) {
        return;
    }
    const GroupFacts daily = FactsOf(QuestControllerType::Daily);
    // Minimum level, target and difficulty describe the quest switched to. The quest left behind
    // adds its id and the score it had reached, which is also the value of the design report.
    const int minLevel = to.TargetDetailsMinLevel();
    Product("DailyQuestSwitched", {{"From", from.id},
                                   {"To", to.id},
                                   {"Stage", int64_t{daily.stage}},
                                   {"StartTime", daily.startText},
                                   {"MinLevel", int64_t{minLevel}},
                                   {"Target", int64_t{to.target}},
                                   {"FromScore", int64_t{from.score}}});
    Track(EventType::QuestEvent, "DailyQuestSwitched",
          {{"from", from.id},
           {"to", to.id},
           {"difficulty", static_cast<int>(to.difficulty)},
           {"stage", daily.stage},
           {"startTime", Seconds(daily.startDate)},
           {"minLevel", minLevel},
           {"target", to.target},
           {"fromScore", from.score}});
    Design(Id("DailyQuestSwitched", from.id, fmt::format("{}_{}", to.id, daily.stage), daily.startText,
              fmt::format("{}_{}", minLevel, to.target)),
           static_cast<float>(from.score));
}

void EventLogger::LogWeeklyQuestClaimed(const Quest& quest) {
    if (IsMuted()) {
        return;
    }
    const GroupFacts weekly = FactsOf(QuestControllerType::Weekly);
    const int minLevel = quest.TargetDetailsMinLevel();
    Product("WeeklyQuestClaimed", {{"Quest", quest.id},
                                   {"Stage", int64_t{weekly.stage}},
                                   {"StartTime", weekly.startText},
                                   {"MinLevel", int64_t{minLevel}},
                                   {"Target", int64_t{quest.target}}});
    Track(EventType::QuestEvent, "WeeklyQuestClaimed",
          {{"quest", quest.id},
           {"stage", weekly.stage},
           {"difficulty", static_cast<int>(quest.difficulty)},
           {"startTime", Seconds(weekly.startDate)},
           {"minLevel", minLevel},
           {"target", quest.target}});
    Design(Id("WeeklyQuestClaimed", fmt::format("{}_{}", quest.id, weekly.stage), weekly.startText,
              fmt::format("{}_{}", minLevel, quest.target)),
           static_cast<float>(quest.target));
}

void EventLogger::LogDailyQuestChest(int chestIndex, const std::string& status) {
    if (!IsMuted()) {
        LogChest("DailyQuestChest", "DailyQuestsScore", QuestControllerType::Daily, chestIndex, status);
    }
}

void EventLogger::LogWeeklyQuestChest(int chestIndex, const std::string& status) {
    if (!IsMuted()) {
        LogChest("WeeklyQuestChest", "WeeklyQuestsScore", QuestControllerType::Weekly, chestIndex, status);
    }
}

void EventLogger::LogQuestNavigation() {
    const auto& system = QuestSystem::Instance();
    if (IsMuted() || !system || !system->IsSystemAvailable()) {
        return;
    }
    // Until the tab has been seen, the report is a "Warning" with a gift count of 0, and waiting
    // rewards aren't counted.
    const bool seen = system->DailyQuestsController().IsQuestsTabSeen();
    int gifts = 0;
    if (seen) {
        for (const QuestControllerType type : {QuestControllerType::Daily, QuestControllerType::Weekly}) {
            // A missing group adds nothing, so the other period's rewards are still counted.
            if (const QuestGroup* group = GroupOf(type)) {
                gifts += group->GetTotalAvailableRewardCount();
            }
        }
    }
    // Once the tab has been seen, two daily rewards and one weekly give "Gift" with a count of 3,
    // and no rewards give "None".
    const std::string kind = !seen ? "Warning" : gifts < 1 ? "None" : "Gift";
    // The start time is that of the daily group, even when the gifts come from the weekly one.
    const GroupFacts daily = FactsOf(QuestControllerType::Daily);
    Product("QuestNavigation",
            {{"NotificationType", kind}, {"StartTime", daily.startText}, {"GiftCount", int64_t{gifts}}});
    Track(EventType::QuestEvent, "Navigation",
          {{"notificationType", kind}, {"startTime", Seconds(daily.startDate)}, {"giftCount", gifts}});
    Design(Id("QuestNavigation", kind, daily.startText), static_cast<float>(gifts));
}

// Muting is checked now, when the report is requested, and not again after the delay.
void EventLogger::LogQuestComplete(const Quest& quest) {
    if (!IsMuted()) {
        LogQuestState(quest, "DailyQuestCompleted", "WeeklyQuestCompleted");
    }
}

void EventLogger::LogQuestExpired(const Quest& quest) {
    if (!IsMuted()) {
        LogQuestState(quest, "DailyQuestExpired", "WeeklyQuestExpired");
    }
}
