/*
 * Turns one running score over all stages into stage indexes, spans and ratios. Each stage's
 * requirement is scaled and rounded by itself, the cumulative totals add up those rounded numbers,
 * and a score is placed by comparing it with the totals, so all answers share the same borders.
 * The stored stage is a separate value: `AddToScore` and `ClampRestoredProgress` write it together
 * with the score, while `SetCurrentScore` leaves it alone.
 */
#include "game/foundation/stages/stage_based.h"

#include "engine/core/numbers.h"

void StageBasedData::Describe(Fields& fields) {
    fields("currentStage", currentStage);
    fields("cachedStage", cachedStage);
    fields("eventScore", eventScore);
    fields("cachedScore", cachedScore);
    fields("stageMultiplier", stageMultiplier);
}

namespace IStageBasedAdditions {

namespace {

int LastStage(const IStages& feature) {
    return feature.StageCount() - 1;
}

// An omitted index means the stored stage. Only the upper end is capped, so without stages the
// result is -1, for which `SpanOf` gives 0.
int TargetStage(const IStages& feature, std::optional<int> stageIndex) {
    return std::min(stageIndex.value_or(feature.Data().currentStage), LastStage(feature));
}

/// 0 outside the list.
int SpanOf(const IStages& feature, int stageIndex) {
    return stageIndex < 0 || stageIndex > LastStage(feature) ? 0 : GetRequiredScore(feature, stageIndex);
}

} // namespace

int StageCount(const IStages& feature) {
    return feature.StageCount();
}

int GetRequiredScore(const IStages& feature, int stageIndex) {
    // Has to precede the clamp, whose bounds would be 0 and -1 without stages, which `std::clamp`
    // does not allow.
    if (feature.StageCount() == 0) {
        return 0;
    }
    const StageInfo& stage = feature.StageAt(std::clamp(stageIndex, 0, LastStage(feature)));
    const float scaled = feature.Data().stageMultiplier * static_cast<float>(stage.requiredScore);
    // With a multiplier of 0.25, a requirement of 10 scales to 2.5 and becomes 3, and one of 1
    // rounds to 0 but is raised to 1. A requirement of 0 stays 0.
    return scaled == 0 ? 0 : std::max(1, Numbers::RoundAwayToInt(scaled));
}

int GetCumulativeRequiredScore(const IStages& feature, int stageIndex) {
    int total = 0;
    for (int stage = 0; stage <= std::min(stageIndex, LastStage(feature)); ++stage) {
        // Saturates, so that large requirements stop at the top of the range instead of wrapping
        // to a negative total.
        total = Numbers::SaturatingAdd(total, GetRequiredScore(feature, stage));
    }
    return total;
}

int MaxScore(const IStages& feature) {
    return GetCumulativeRequiredScore(feature, LastStage(feature));
}

int GetStageIndex(const IStages& feature, int score) {
    int stage = 0;
    // Reaching a total exactly completes its stage. With requirements of 10 and 20 the totals are
    // 10 and 30: a score of 9 gives 0, 10 gives 1, and 30 still gives 1, the last stage.
    while (stage < LastStage(feature) && score >= GetCumulativeRequiredScore(feature, stage)) {
        ++stage;
    }
    return std::min(stage, LastStage(feature));
}

int CurrentScore(const IStages& feature) {
    return feature.Data().eventScore;
}

void SetCurrentScore(IStages& feature, int score) {
    feature.MutableData().eventScore = score;
}

int CurrentStageIndex(const IStages& feature) {
    return GetStageIndex(feature, CurrentScore(feature));
}

bool IsStageCompleted(const IStages& feature, int stageIndex) {
    return CurrentScore(feature) >= GetCumulativeRequiredScore(feature, stageIndex);
}

bool AreAllStagesCompleted(const IStages& feature) {
    return CurrentScore(feature) >= MaxScore(feature);
}

void SetCurrentStageIndex(IStages& feature, int stageIndex) {
    feature.MutableData().currentStage = stageIndex;
}

int GetTotalEventScoreForCurrentStage(const IStages& feature) {
    return SpanOf(feature, feature.Data().currentStage);
}

int GetEventScoreForTargetStage(const IStages& feature, std::optional<int> stageIndex, std::optional<int> score) {
    const int stage = TargetStage(feature, stageIndex);
    // For stage 0 the total before it is 0. With requirements of 10 and 20, a score of 25 lies 15
    // into stage 1, and for stage 0 the clamp below cuts it to 10.
    const int beyondStart = score.value_or(CurrentScore(feature)) - GetCumulativeRequiredScore(feature, stage - 1);
    return std::clamp(beyondStart, 0, GetRequiredScore(feature, stage));
}

float GetStageCompleteRatio(const IStages& feature, std::optional<int> stageIndex, std::optional<int> score) {
    const int span = SpanOf(feature, TargetStage(feature, stageIndex));
    // Also keeps the division below from a zero divisor, which a feature without stages would
    // give.
    if (span == 0) {
        return 1;
    }
    return static_cast<float>(GetEventScoreForTargetStage(feature, stageIndex, score)) / static_cast<float>(span);
}

void ResetCurrentStage(IStages& feature) {
    const int stage = feature.Data().currentStage;
    // With totals of 10 and 30, a score of 17 in stage 1 falls back to 10, while a finished score
    // of 30 stays, since the total then includes stage 1 itself.
    const int lastKept = stage > 0 && AreAllStagesCompleted(feature) ? stage : stage - 1;
    SetCurrentScore(feature, GetCumulativeRequiredScore(feature, lastKept));
}

bool AddToScore(IStages& feature, int value) {
    StageBasedData& data = feature.MutableData();
    const int before = data.eventScore;
    data.eventScore = std::min(before + value, MaxScore(feature));
    data.currentStage = GetStageIndex(feature, data.eventScore);
    // Judged by the stage of the old score, since the stored one has already moved on. With totals
    // of 10 and 30, adding 5 to 8 gives 13 and true; adding 2 more gives 15 and false.
    return data.eventScore >= GetCumulativeRequiredScore(feature, GetStageIndex(feature, before));
}

void ClampRestoredProgress(IStages& feature) {
    StageBasedData& data = feature.MutableData();
    data.eventScore = std::min(data.eventScore, MaxScore(feature));
    // Follows the capped score, so the cap has to be applied first.
    data.currentStage = GetStageIndex(feature, data.eventScore);
    if (data.cachedScore) {
        data.cachedScore = std::min(*data.cachedScore, data.eventScore);
    }
    if (data.cachedStage) {
        // May stay one ahead of the current stage: at stage 1, a cached 5 becomes 2. An unset
        // value stays unset.
        data.cachedStage = std::min(*data.cachedStage, data.currentStage + 1);
    }
}

int LastShownScore(IStages& feature) {
    // Every reading writes the value back, so the optional is filled before it is dereferenced.
    SetLastShownScore(feature, feature.Data().cachedScore.value_or(0));
    return *feature.Data().cachedScore;
}

int LastShowedStageIndex(IStages& feature) {
    SetLastShowedStageIndex(feature, feature.Data().cachedStage.value_or(0));
    return *feature.Data().cachedStage;
}

void SetLastShownScore(IStages& feature, int score) {
    feature.MutableData().cachedScore = score;
}

void SetLastShowedStageIndex(IStages& feature, int stageIndex) {
    feature.MutableData().cachedStage = stageIndex;
}

} // namespace IStageBasedAdditions
