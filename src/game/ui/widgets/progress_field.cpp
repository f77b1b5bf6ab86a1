/*
 * Drives a stage bar and its chests from a `Progress`. `Initialize` sets everything at once, while
 * `FillTo` moves the bar over time; both turn the progress into a bar value with
 * `GetProgressBarValue` and let `LightReachedChests` compare the bar with each chest's place.
 * Stages count from 0 and index the chests, gifts, scores and constants alike, so these lists must
 * match in order and length.
 */
#include "game/ui/widgets/progress_field.h"

#include "engine/animation/tween.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/ui/controls/custom_slider.h"

REGISTER_TYPE(UI::ProgressField);

using ChestState = Gifts::GiftBundleInteractableState;

namespace UI {

namespace {

// Binds a chest's stage number to the shared action. The action is copied, as the result outlives
// this call, and an empty one becomes a tap that does nothing.
Action ForStage(const ProgressField::ChestAction& action, int stage) {
    return [action, stage] {
        if (action) {
            action(stage);
        }
    };
}

} // namespace

void ProgressField::ProgressBarUIConstant::Describe(Fields& fields) {
    fields("padding", padding);
    fields("stageWidthRatio", stageWidthRatio);
}

void ProgressField::Describe(Fields& fields) {
    fields.Required("progressBar", progressBar);
    fields.Required("icon", icon);
    fields.Required("giftChestUIs", giftChestUIs);
    fields.Required("uiConstants", uiConstants);
}

float ProgressField::GetProgressBarValue(const Progress& progress) const {
    // The check for an empty list must come first: `back` needs an element, and the division below
    // needs a count above zero.
    if (progress.requiredScores.empty() || progress.score >= progress.requiredScores.back()) {
        return 1;
    }
    const ProgressBarUIConstant& slice = uiConstants.at(progress.stageIndex);
    // With 4 stages, index 1, ratio 0.5, width ratio 0.8 and padding 0.05, `stages` is 1.4 and the
    // bar stands at 0.05 + 1.4 / 4 = 0.4.
    const float stages = static_cast<float>(progress.stageIndex) + progress.stageRatio * slice.stageWidthRatio;
    return slice.padding + stages / static_cast<float>(progress.requiredScores.size());
}

void ProgressField::Initialize(const Progress& progress, const std::vector<std::shared_ptr<Gifts::Gift>>& gifts,
                               Sprite tokenIcon, const std::vector<int>& claimedStages, ChestAction onClickChest,
                               ChestAction onClickClaimButton, bool bounceClaimButtons) {
    // A fill still running would go on to overwrite the value set next.
    Tween::KillTarget(progressBar);
    progressBar->SetValue(GetProgressBarValue(progress));
    icon->SetSprite(std::move(tokenIcon));
    for (int stage = 0; stage < std::ssize(giftChestUIs); ++stage) {
        // `at` throws when there are fewer gifts than chests. The gift itself must not be null, as
        // it is read at once.
        const std::shared_ptr<Gifts::Gift>& gift = gifts.at(stage);
        Gifts::UI::InteractableGiftChestUI& chest = *giftChestUIs[stage];
        chest.Initialize(gift->collectionInfo.value_or(Gifts::CollectionInfo()), Gifts::LockType::Default,
                         Gifts::GiftBundleObjectState::Close, gift, ForStage(onClickChest, stage));
        chest.SetClaimButton(ForStage(onClickClaimButton, stage), bounceClaimButtons)
            .SetInteractableState(ChestState::None)
            .SetScoreText(progress.requiredScores.at(stage));
    }
    // Needs the bar value set above and chests already reset to `None`, or it would judge by what
    // was shown before.
    LightReachedChests(progress, claimedStages);
    UpdateChestUIs(claimedStages);
}

Task ProgressField::FillTo(Progress progress, std::vector<int> claimedStages, float duration) {
    Tween::KillTarget(progressBar);
    // The update handler runs long after this call returns, so it holds its own copies of the
    // progress and the claimed stages.
    return Tween::SliderValue(progressBar, GetProgressBarValue(progress), duration)
        .SetEase(Ease::Linear)
        .OnUpdate([this, progress, claimedStages] { LightReachedChests(progress, claimedStages); })
        .Await();
}

void ProgressField::LightReachedChests(const Progress& progress, const std::vector<int>& claimedStages) {
    const auto stageCount = static_cast<float>(progress.requiredScores.size());
    for (int stage = 0; stage < std::ssize(giftChestUIs); ++stage) {
        // With 4 stages the first chest stands at 0.25. Padding can carry the bar past that point
        // early: 0.05 + 0.9 / 4 is 0.275 with the stage only nine tenths done, so the score must
        // agree.
        const bool isReached = progressBar->Value() >= static_cast<float>(stage + 1) / stageCount &&
                               progress.score >= progress.requiredScores.at(stage);
        if (isReached && !giftChestUIs[stage]->IsUnlocked() && std::ranges::count(claimedStages, stage) == 0) {
            giftChestUIs[stage]->SetInteractableState(ChestState::Claimable);
        }
    }
}

void ProgressField::UpdateChestUIs(const std::vector<int>& claimedStages) {
    for (int stage = 0; stage < std::ssize(giftChestUIs); ++stage) {
        if (std::ranges::count(claimedStages, stage) > 0) {
            giftChestUIs[stage]->SetInteractableState(ChestState::Claimed);
        }
    }
}

Ref<Node> ProgressField::ChestOf(int stage) const {
    return stage >= 0 && stage < std::ssize(giftChestUIs) && giftChestUIs[stage] ? giftChestUIs[stage]->node : nullptr;
}

} // namespace UI
