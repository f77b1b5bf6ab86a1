/*
 * Holds one quest period and works out what it still owes the player. Start or Restore has to run
 * first, since they point the inherited stage collections at the stages in data. Reward counts and
 * waiting gifts are then derived afresh from the quests' states, the score and claimedStages, and
 * asking for them claims nothing. The daily and weekly kinds differ in which rewards they count
 * and in when the period is complete.
 */
#include "game/daily/quests/quest_group.h"

#include "engine/core/clock.h"
#include "game/economy/gifts/gift.h"

REGISTER_TYPE(Quests::DailyQuests);
REGISTER_TYPE(Quests::WeeklyQuests);

namespace Quests {

void QuestGroupData::Describe(Fields& fields) {
    StageBasedData::Describe(fields);
    fields("stages", stages);
    fields("claimedStages", claimedStages);
}

void QuestGroup::Describe(Fields& fields) {
    fields("systemState", systemState);
    fields("state", state);
    fields("quests", quests);
    fields("initialLevel", initialLevel);
    fields("QuestGroupStageData", data);
    fields("StartDateTime", startDateTime);
    fields("FinishDateTime", finishDateTime);
    // The text passes through a local, so a change made to it by fields never reaches
    // startDateTime.
    std::string startDateString = StartDateString();
    fields("StartDateString", startDateString);
}

void QuestGroup::Start(SystemState groupSystemState, std::vector<std::shared_ptr<Quest>> periodQuests,
                       std::shared_ptr<Stages> stages, int level, DateTime start, DateTime finish) {
    systemState = groupSystemState;
    state = QuestGroupState::Active;
    quests = std::move(periodQuests);
    initialLevel = level;
    startDateTime = start;
    finishDateTime = finish;
    fallbackCollection = stages;
    // This drops the score and claimed stages of a former period, so it must come before the new
    // stages are stored. The group works on its own clone, while fallbackCollection keeps the
    // stages passed in.
    data = {};
    data.stages = Clone(stages);
    collection = data.stages;
}

void QuestGroup::Restore() {
    // Without stored stages an empty set stands in, so neither collection is left null.
    if (!data.stages) {
        data.stages = std::make_shared<Stages>();
    }
    collection = data.stages;
    fallbackCollection = data.stages;
}

bool QuestGroup::AnyQuestWaitingToBeClaimed() const {
    return std::ranges::any_of(quests, [](const auto& quest) { return quest->ReadyToBeClaimed(); });
}

bool QuestGroup::IsCompleted() const {
    return std::ranges::all_of(quests, [](const auto& quest) {
        return quest->state == QuestState::Completed || quest->state == QuestState::Claimed;
    });
}

int QuestGroup::ScoreWithWaitingTokens() const {
    int score = IStageBasedAdditions::CurrentScore(*this);
    for (const auto& quest : quests) {
        if (quest->ReadyToBeClaimed()) {
            score += quest->token;
        }
    }
    return score;
}

Gifts::GiftItems QuestGroup::GetWaitingGifts() const {
    Gifts::GiftItems items;
    for (const auto& quest : quests) {
        if (quest->ReadyToBeClaimed() && quest->gift) {
            std::ranges::copy(quest->gift->AllItems(), std::back_inserter(items));
        }
    }
    const int score = ScoreWithWaitingTokens();
    for (int stage = 0; stage < StageCount(); ++stage) {
        // With thresholds 20, 50 and 90, a score of 40 and 15 waiting tokens make 55, which
        // reaches stages 0 and 1. If stage 0 is claimed, only the gift of stage 1 is added.
        const bool isReached = score >= IStageBasedAdditions::GetCumulativeRequiredScore(*this, stage);
        if (isReached && !IsClaimed(stage) && StageAt(stage).gift) {
            std::ranges::copy(StageAt(stage).gift->AllItems(), std::back_inserter(items));
        }
    }
    return items;
}

void QuestGroup::SetRemainingTime() {
    const double seconds = (finishDateTime - Clock::UtcNow()).TotalSeconds();
    // The cast drops the fraction, so 59.9 seconds give 59.
    remainingSeconds = std::max(0, static_cast<int>(seconds));
}

std::string QuestGroup::StartDateString() const {
    return fmt::format("{:02}{:02}{:04}", startDateTime.Day(), startDateTime.Month(), startDateTime.Year());
}

namespace {

int ReachedStages(const QuestGroup& group, int score) {
    int reached = 0;
    for (int stage = 0; stage < group.StageCount(); ++stage) {
        if (score >= IStageBasedAdditions::GetCumulativeRequiredScore(group, stage)) {
            ++reached;
        }
    }
    return reached;
}

} // namespace

// Ready daily quests are not counted as rewards themselves; their tokens count here, through the
// chests they would reach. The list's size is subtracted, so a stage may stand in claimedStages
// only once.
int DailyQuests::GetAvailableStageRewardCount() const {
    return ReachedStages(*this, ScoreWithWaitingTokens()) - static_cast<int>(data.claimedStages.size());
}

// One finished quest per difficulty is enough. A difficulty without quests is skipped, so a period
// with none at all counts as completed.
bool DailyQuests::IsCompleted() const {
    for (const QuestDifficulty difficulty : EnumValues<QuestDifficulty>()) {
        const auto ofDifficulty = OfDifficulty(difficulty);
        const bool done = std::ranges::any_of(ofDifficulty, [](const auto& quest) {
            return quest->state == QuestState::Completed || quest->state == QuestState::Claimed;
        });
        if (!done && !ofDifficulty.empty()) {
            return false;
        }
    }
    return true;
}

std::vector<std::shared_ptr<Quest>> DailyQuests::OfDifficulty(QuestDifficulty difficulty) const {
    std::vector<std::shared_ptr<Quest>> found;
    std::ranges::copy_if(quests, std::back_inserter(found),
                         [difficulty](const auto& quest) { return quest->difficulty == difficulty; });
    return found;
}

bool DailyQuests::AnySelectedQuestExist(QuestDifficulty difficulty) const {
    return std::ranges::any_of(OfDifficulty(difficulty),
                               [](const auto& quest) { return quest->state == QuestState::Active; });
}

bool DailyQuests::AnyClaimableQuestExist(QuestDifficulty difficulty) const {
    return std::ranges::any_of(OfDifficulty(difficulty), [](const auto& quest) { return quest->ReadyToBeClaimed(); });
}

bool DailyQuests::AnyClaimedQuestExist(QuestDifficulty difficulty) const {
    return std::ranges::any_of(OfDifficulty(difficulty), [](const auto& quest) { return quest->Claimed(); });
}

int WeeklyQuests::GetAvailableQuestRewardCount() const {
    return static_cast<int>(std::ranges::count_if(quests, [](const auto& quest) { return quest->ReadyToBeClaimed(); }));
}

// Waiting tokens are left out, as ready weekly quests are counted separately. The current stage's
// index serves as the number of stages finished before it: index 2 with one chest claimed leaves
// 1.
int WeeklyQuests::GetAvailableStageRewardCount() const {
    const int reached = IStageBasedAdditions::AreAllStagesCompleted(*this)
                            ? StageCount()
                            : IStageBasedAdditions::CurrentStageIndex(*this);
    return reached - static_cast<int>(data.claimedStages.size());
}

} // namespace Quests
