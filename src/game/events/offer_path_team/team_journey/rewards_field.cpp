/*
 * Shows the progress of a team journey as a bar with a chest for each stage, and lets the player
 * claim the chests reached. RewardsField first sets up the chests, then moves the bar, and last
 * applies the grey look of a finished run. If the current score is above the last one shown, the
 * bar travels there from the old position and unlocks chests as it passes them; otherwise it
 * jumps. The last shown stage and score are only read here, and they decide both whether chests
 * start locked and where the bar starts.
 */
#include "game/events/offer_path_team/team_journey/rewards_field.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::TeamJourneyEvent::RewardIndicator);
REGISTER_TYPE(InGameEvents::TeamJourneyEvent::RewardsField);

namespace InGameEvents::TeamJourneyEvent {

namespace {

namespace Track = IStageBasedAdditions;

// SLICE_START is a share of the whole bar, whatever the number of stages, while SLICE_FILL is a
// share of one stage's slice.
constexpr float SLICE_START = 0.09f;
constexpr float SLICE_FILL = 0.515f;
/// The bar's value is a float that a tween walks; a chest counts as passed a hair before its exact share.
constexpr float PASSED_TOLERANCE = 1e-4f;

// Allows for rounding in the division behind the ratio: 0.9999995 counts as full, 0.99999 does
// not.
bool IsRatioFull(float ratio) {
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(ratio), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(ratio - 1) <= tolerance;
}

/// Where the bar stands for a score of the journey.
float TargetOf(TeamJourney& journey, int score) {
    // A finished journey needs its own case, because BarPosition ends the last of 5 stages at
    // 0.993 and the last chest asks for 1. The test for a positive maximum keeps a journey without
    // any score to reach from showing a full bar.
    if (score >= Track::MaxScore(journey) && Track::MaxScore(journey) > 0) {
        return 1;
    }
    const int stage = Track::GetStageIndex(journey, score);
    return BarPosition(journey.StageCount(), stage, Track::GetStageCompleteRatio(journey, stage, score));
}

} // namespace

float BarPosition(int stageCount, int stageIndex, float ratio) {
    if (stageCount <= 0) {
        return 0;
    }
    const float slice = 1.0f / static_cast<float>(stageCount);
    return static_cast<float>(stageIndex) * slice + SLICE_START + ratio * slice * SLICE_FILL;
}

void RewardIndicator::Describe(Fields& fields) {
    fields.Required("chest", chest);
}

bool RewardIndicator::IsUnlocked() const {
    return chest->IsUnlocked();
}

bool RewardIndicator::IsCollected() const {
    return chest->IsClaimed();
}

void RewardIndicator::Initialize(Ref<TeamJourney> journey, int stageIndex) {
    const int total = Track::CurrentScore(*journey);
    const int threshold = Track::GetCumulativeRequiredScore(*journey, stageIndex);
    const bool isCollected = journey->IsGiftCollected(stageIndex);
    // While the bar still has to catch up, a completed stage's chest stays locked here, and
    // UnlockPassedChests opens it when the bar gets there.
    const bool isAnimationPending = Track::LastShowedStageIndex(*journey) < Track::GetStageIndex(*journey, total) ||
                                    Track::LastShownScore(*journey) < total;
    bool isClaimable = !isCollected && !isAnimationPending && Track::IsStageCompleted(*journey, stageIndex);
    const std::shared_ptr<Gifts::Gift> gift = journey->StageGift(stageIndex);
    chest->Initialize(gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Default,
                      Gifts::GiftBundleObjectState::Close, gift);
    chest->SetScoreText(threshold);
    // A chest reached and left closed shines also once the run is over, when the end's claim hands it over instead.
    const bool isShining = isClaimable && journey->IsEligibleToClaimAnyGifts();
    // This has to come after isShining is worked out, or the chest would lose its shine together
    // with its button.
    if (journey->eventState == InGameEventState::Completed) {
        isClaimable = false;
    }
    chest->SetInteractableState(isCollected   ? Gifts::GiftBundleInteractableState::Claimed
                                : isClaimable ? Gifts::GiftBundleInteractableState::Claimable
                                              : Gifts::GiftBundleInteractableState::None);
    chest->SetShineEffectState(isShining);
    const Ref<RewardIndicator> self = this;
    chest->SetClaimButton([self, journey, stageIndex] {
        if (self && journey) {
            self->ClaimRewards(journey, stageIndex);
        }
    });
}

// The two flags are separate because a chest passed after the run is over may shine without
// offering a claim.
void RewardIndicator::SetClaimButtonState(bool isActive, bool isShineEffectActive) {
    chest->SetInteractableState(isActive ? Gifts::GiftBundleInteractableState::Claimable
                                         : Gifts::GiftBundleInteractableState::None);
    chest->SetShineEffectState(isShineEffectActive);
}

// A player who may not claim gets a warning and the chest keeps its state, so a later tap runs the
// same check again.
void RewardIndicator::ClaimRewards(Ref<TeamJourney> journey, int stageIndex) {
    if (!journey->IsEligibleToClaimAnyGifts()) {
        WarningMessageText::Warning(Phrases::Get("InGameEvents/TeamJourney/Warning/NoContribution"));
        return;
    }
    chest->SetInteractableState(Gifts::GiftBundleInteractableState::Claimed);
    journey->ClaimGift(stageIndex, chest->node);
}

// Once the run is over, a chest counts as missed if its stage was not completed or if the player
// may not claim gifts at all.
void RewardIndicator::SetChestMaterial(TeamJourney& journey, int stageIndex) {
    const bool isMissed = journey.eventState == InGameEventState::Completed &&
                          (!Track::IsStageCompleted(journey, stageIndex) || !journey.IsEligibleToClaimAnyGifts());
    chest->SetChestMaterial(isMissed);
}

void RewardsField::Describe(Fields& fields) {
    fields.Required("rewardIndicators", rewardIndicators);
    fields.Required("progressBar", progressBar);
    fields.Required("progressBarBackgroundImage", progressBarBackgroundImage);
    fields.Required("progressBarFillImage", progressBarFillImage);
    fields.Required("teamJourneyTokenImage", teamJourneyTokenImage);
}

Task RewardsField::Initialize(Ref<TeamJourney> journey, float duration) {
    const int stageCount = journey->StageCount();
    for (int stage = 0; stage < std::ssize(rewardIndicators); ++stage) {
        // Every list has a chest for each of its stages; one more would have no gift to show.
        rewardIndicators[stage]->node->SetActive(stage < stageCount);
        if (stage < stageCount) {
            rewardIndicators[stage]->Initialize(journey, stage);
        }
    }
    // The chests must be set up before this, since the moving bar reads and changes their state.
    // The journey may be gone after the wait, hence the test that follows.
    co_await InitializeProgressBar(journey, duration);
    if (!journey) {
        co_return;
    }
    for (int stage = 0; stage < std::ssize(rewardIndicators) && stage < stageCount; ++stage) {
        rewardIndicators[stage]->SetChestMaterial(*journey, stage);
    }
}

Task RewardsField::InitializeProgressBar(Ref<TeamJourney> journey, float duration) {
    if (Track::LastShownScore(*journey) >= Track::CurrentScore(*journey)) {
        co_await SetProgress(journey, false, 0);
    } else {
        co_await SetProgress(journey, true, duration);
    }
    if (!journey) {
        co_return;
    }
    // The bar turns grey only when the run ended with a stage left undone; a fully completed
    // journey keeps its colours.
    const bool isGrey = journey->eventState == InGameEventState::Completed && !Track::AreAllStagesCompleted(*journey);
    const Material material = isGrey ? Material::Grey : Material::Normal;
    progressBarBackgroundImage->SetMaterial(material);
    progressBarFillImage->SetMaterial(material);
    teamJourneyTokenImage->SetMaterial(material);
}

Task RewardsField::SetProgress(Ref<TeamJourney> journey, bool withAnimation, float duration) {
    const float target = TargetOf(*journey, Track::CurrentScore(*journey));
    if (!withAnimation) {
        progressBar->SetValue(target);
        co_return;
    }
    const int shownStage = Track::LastShowedStageIndex(*journey);
    const int shownScore = Track::LastShownScore(*journey);
    const float shownRatio = Track::GetStageCompleteRatio(*journey, shownStage, shownScore);
    // A full last stage starts at 1, the same end that TargetOf uses, so the bar does not first
    // drop back to BarPosition's lower value.
    const float start = shownStage == journey->StageCount() - 1 && IsRatioFull(shownRatio)
                            ? 1
                            : BarPosition(journey->StageCount(), shownStage, shownRatio);
    progressBar->SetValue(start);
    const Ref<RewardsField> self = this;
    co_await Tween::Value(this, start, target, duration,
                          [self, journey](float value) {
                              if (self && journey) {
                                  self->progressBar->SetValue(value);
                                  self->UnlockPassedChests(*journey);
                              }
                          })
        .SetEase(Ease::Linear)
        .Await(Lifetime());
    // Puts the bar on the exact target whatever the last step gave, and checks the chests once
    // more for that value.
    if (self && journey) {
        progressBar->SetValue(target);
        UnlockPassedChests(*journey);
    }
}

void RewardsField::UnlockPassedChests(TeamJourney& journey) {
    const int count = journey.StageCount();
    for (int stage = 0; stage < std::ssize(rewardIndicators) && stage < count; ++stage) {
        const auto& indicator = rewardIndicators[stage];
        // With 5 stages the chests are passed at 0.2, 0.4, 0.6, 0.8 and 1.
        const float passedAt = static_cast<float>(stage + 1) / static_cast<float>(count);
        // The bar alone does not prove a stage done: with 12 stages an empty first stage already
        // stands at 0.09, beyond the first chest at 0.083. Chests already unlocked or collected
        // are skipped, as this runs at every step of the tween.
        if (!indicator->IsCollected() && !indicator->IsUnlocked() &&
            progressBar->Value() >= passedAt - PASSED_TOLERANCE && Track::IsStageCompleted(journey, stage)) {
            indicator->SetClaimButtonState(journey.eventState != InGameEventState::Completed,
                                           journey.IsEligibleToClaimAnyGifts());
        }
    }
}

} // namespace InGameEvents::TeamJourneyEvent
