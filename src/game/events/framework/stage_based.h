#pragma once

// NOT BUILT YET
/// The stage arithmetic that all stage-based features share.
namespace IStageBasedAdditions {

int CurrentScore(const auto& feature) {
    return 0;
}
int CurrentStageIndex(const auto& feature) {
    return 0;
}
int StageCount(const auto& feature) {
    return 0;
}
float GetStageCompleteRatio(const auto& feature) {
    return 0;
}
int GetCumulativeRequiredScore(const auto& feature, int stageIndex) {
    return 0;
}
void SetLastShownScore(auto& feature, int score) {}
void SetLastShowedStageIndex(auto& feature, int stageIndex) {}

} // namespace IStageBasedAdditions
