/*
 * Runs a ladder of rewarded ads that earn extra moves. The number of ads watched so far is the
 * state that everything follows: it picks the next ad's type, the look of each item and the
 * buttons on offer. A finished ad raises it and redraws the panel at once, and the animation
 * follows. The moves are granted only when the panel closes, as one sum for all watched steps.
 */
#include "game/level_ui/continue/rewarded_ad_extra_move_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/shop/offers/end_game_offers.h"

REGISTER_TYPE(RewardedAdExtraMovePanel);

using Ads::BaseAdManager;
using Ads::RewardedAdType;

namespace {

// Indexed by the step, counted from 0.
constexpr std::array STEP_TYPES{RewardedAdType::ExtraMove1, RewardedAdType::ExtraMove2, RewardedAdType::ExtraMove3};

int RewardCount() {
    return static_cast<int>(BaseAdManager::Instance()->RemoteArgs().extraMoveRewardedDataList.size());
}

/// A step that the settings do not answer for is worth nothing.
Ads::ExtraMoveData StepData(int step) {
    return BaseAdManager::Instance()->RemoteArgs().GetExtraMoveData(step).value_or(Ads::ExtraMoveData());
}

std::vector<RewardedAdRewardInfo> RewardsOf(const Ads::ExtraMoveData& step) {
    std::vector<RewardedAdRewardInfo> rewards{
        {Gifts::ConsumableItemType::ExtraMoves, Gifts::ConsumableItemAmountType::CountBased, step.moveCount}};
    // The moves are listed in any case, a bonus only if its amount is above zero. A step of 5
    // moves with a bonus of 2 gives two entries.
    if (const auto& bonus = step.bonusItems; bonus && bonus->Amount() > 0) {
        rewards.push_back({bonus->giftType, bonus->amountType, bonus->Amount()});
    }
    return rewards;
}

} // namespace

void RewardedAdExtraMovePanel::Describe(Fields& fields) {
    StylizedPanel::Describe(fields);
    fields.Required("rewardedAdButton", rewardedAdButton);
    fields("rewardItems", rewardItems);
    fields.Required("descriptionText", descriptionText);
    fields.Required("disclaimerText", disclaimerText);
    fields("scaleAmount", scaleAmount);
    fields("moveAmount", moveAmount);
    fields("scaleUp", scaleUp);
    fields("scaleDown", scaleDown);
    fields("itemFade", itemFade);
    fields("backgroundFade", backgroundFade);
    fields("collectAnimationDelay", collectAnimationDelay);
    fields("tickAnimationDelay", tickAnimationDelay);
    fields("delayBeforeNextItemAnimation", delayBeforeNextItemAnimation);
}

void RewardedAdExtraMovePanel::Initialize(Ref<MenuController>) {
    StylizedPanel::Initialize();
    // Both buttons just close, and Close decides by the count. Cancelling after a watched ad
    // therefore still grants its moves.
    actionButton->SetOnClick(this, [this] { Close(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    rewardedAdButton->SetOnClick(this, [this] { ShowRewardedVideo(); });

    completedRewardedAdIndex = 0;
    // The hint to see the board belongs to the continue panel below, and the ladder's dim takes its taps.
    GameManager::Instance()->gameUIController->SetActiveGamePlayShadow(false);
    // Stops at the shorter list: four steps in the settings and three items fill three items.
    for (int step = 0; step < RewardCount() && step < std::ssize(rewardItems); ++step) {
        rewardItems[step]->Initialize(StepData(step));
    }
    UpdateUI();
    LightUp(0);
}

void RewardedAdExtraMovePanel::UpdateUI() {
    using enum RewardedAdExtraMoveRewardItem::RewardItemState;
    // With 1 of 3 watched, item 0 is completed, item 1 active and item 2 passive, and both the
    // action and the ad button show. With none watched the action button is hidden, and with all 3
    // the ad button is.
    const int watched = completedRewardedAdIndex;
    for (int step = 0; step < std::ssize(rewardItems); ++step) {
        const auto stateToCome = step == watched ? Active : Passive;
        rewardItems[step]->SetItemState(step < watched ? Completed : stateToCome);
    }
    const bool canWatch = watched < RewardCount();
    actionButton->node->SetActive(watched > 0);
    rewardedAdButton->node->SetActive(canWatch);
    disclaimerText->node->SetActive(watched > 0 && canWatch);
    descriptionText->SetText(canWatch ? Strings::Replace(Phrases::Get("RewardedAdExtraMovePanel/Description"), "*",
                                                         std::to_string(RewardCount()))
                                      : Phrases::Get("RewardedAdExtraMovePanel/Description2"));
}

void RewardedAdExtraMovePanel::LightUp(int step) {
    // A step past the end is ignored, so the animation can ask for the next one even after the
    // last.
    if (step < RewardCount() && step < std::ssize(rewardItems)) {
        rewardItems[step]->ActivateNextRewardAnimation(itemFade, backgroundFade);
    }
}

void RewardedAdExtraMovePanel::ShowRewardedVideo() {
    const int step = completedRewardedAdIndex;
    // Steps beyond the listed types go out as None.
    const RewardedAdType type = step < std::ssize(STEP_TYPES) ? STEP_TYPES[step] : RewardedAdType::None;
    const auto& ads = BaseAdManager::Instance();
    // The running animation is cut off only when an ad can really be shown; otherwise it plays on.
    if (ads->CanShowRewardedAd()) {
        animations.Cancel();
    }
    // The callbacks carry the type chosen now, since the count has moved on by the time completion
    // is logged.
    ads->ShowRewardedVideo(
        type, [self = Ref(this), type] { self->OnWatched(type); }, {},
        [type] { EventLogger::LogRewardedAdOffered(type); });
}

void RewardedAdExtraMovePanel::OnWatched(RewardedAdType type) {
    // The step is the one just watched, while UpdateUI already sees the raised count. Counting
    // before the animation means that closing midway loses no moves.
    const int step = completedRewardedAdIndex++;
    UpdateUI();
    if (step < std::ssize(rewardItems)) {
        PanelRewardAnimation(step, animations.Renew());
    }
    EventLogger::LogRewardedAdCompleted(type, RewardsOf(StepData(step)));
}

Task RewardedAdExtraMovePanel::PanelRewardAnimation(int step, CancellationToken cancellation) {
    // Taken before the first wait, so that the checks after each delay need nothing from the
    // panel, which may be gone by then.
    const CancellationToken lifetime = Lifetime();
    // Not awaited: the collecting plays while the delay below runs.
    rewardItems[step]->CollectRewardsAnimation(scaleAmount, scaleUp, scaleDown, moveAmount, cancellation);
    co_await WasCancelled(DelaySeconds(collectAnimationDelay, cancellation));
    lifetime.ThrowIfCancelled();
    co_await rewardItems[step]->TickAnimation(backgroundFade, tickAnimationDelay, cancellation);
    co_await WasCancelled(DelaySeconds(delayBeforeNextItemAnimation, cancellation));
    lifetime.ThrowIfCancelled();
    LightUp(step + 1);
}

void RewardedAdExtraMovePanel::Close(Action callback, bool ignoreCommand) {
    // Zeroed as it is read, so a second Close cannot grant the same moves again.
    const int watchedSteps = std::exchange(completedRewardedAdIndex, 0);
    animations.Cancel();
    StylizedPanel::Close(std::move(callback), ignoreCommand);
    if (watchedSteps > 0) {
        ContinueGameWithExtraMoves(watchedSteps);
    } else {
        // Brings back the shadow that Initialize turned off, as the player returns to the continue
        // panel without moves.
        GameManager::Instance()->gameUIController->SetActiveGamePlayShadow(true);
    }
}

void RewardedAdExtraMovePanel::ContinueGameWithExtraMoves(int watchedSteps) {
    int moves = 0;
    for (int step = 0; step < watchedSteps; ++step) {
        // Steps of 3, 4 and 5 moves with two watched give 7.
        moves += StepData(step).moveCount;
    }
    const auto& game = GameManager::Instance();
    game->ContinueGameWithExtraMoves(moves, EndGameOffers::GetOfferForRewardedAdExtraMove(watchedSteps));
    game->isExtraMovesWithRewardedUsed = true;
    // Recorded once per continuation under the general type, not once for each step's own type.
    BaseAdManager::Instance()->AddRewardedAdDate(RewardedAdType::ExtraMove);
}
