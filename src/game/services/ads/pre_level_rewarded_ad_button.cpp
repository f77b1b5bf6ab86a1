/*
 * Runs the offer of a booster for a video, from the animated button to the granted gift. SetState
 * draws the button as an offer or, once isRewardCollected is set, as a tick. ShowRewardedAd picks
 * the gift before the video starts, and Collect grants that same gift when the video's callback
 * runs. Collect also adds the gift to a stored history, which steers the next choice.
 */
#include "game/services/ads/pre_level_rewarded_ad_button.h"

#include "engine/core/random.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/economy/gifts/gift_extensions.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/stored_record.h"
#include "game/level/content/level_manager.h"
#include "game/level/content/skill/user_ranking_system.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/services/ads/gift_icon_cycle.h"
#include "game/services/ads/rewarded_ad_gift_panel.h"

REGISTER_TYPE(PreLevelRewardedAdButton);

using Gifts::ConsumableItemType;
using GiftHistory = std::vector<ConsumableItemType>;

namespace {

constexpr auto AD_TYPE = Ads::RewardedAdType::PreLevelReward;
constexpr float BLINK_SECONDS = 0.5f;
constexpr float TICK_SHAKE_DEGREES = 10;
constexpr float TICK_SHAKE_SECONDS = 0.3f;

const Gifts::ConsumableItem& ItemOf(const std::shared_ptr<Gifts::Gift>& gift) {
    return *gift->consumableItems.at(0);
}

// No stored record gives an empty history, which ChooseGiftType takes as the sign of a first gift.
GiftHistory LoadHistory() {
    return QZPlayerPrefs::GetRecord<GiftHistory>(PlayerprefKeys::lastCollectedConsumableItemTypesByRewardedAd)
        .value_or(GiftHistory());
}

bool EndsWithTwoRockets(const GiftHistory& history) {
    // The size is tested first, because end() - 2 is valid only with two entries or more. A
    // history of bomb, rocket, rocket passes; rocket, bomb, rocket does not.
    return history.size() >= 2 &&
           std::count(history.end() - 2, history.end(), ConsumableItemType::HorizontalRocket) == 2;
}

bool IsGoldenStreakAtItsTop() {
    const auto streak = WinStreakSystem::Instance()->GoldenStreak();
    return streak && streak->IsActive() && streak->HasMaxStreakLevelReached();
}

} // namespace

void PreLevelRewardedAdButton::Describe(Fields& fields) {
    fields.Required("buttonText", buttonText);
    fields.Required("giftIcon", giftIcon);
    fields.Required("tickIcon", tickIcon);
    fields.Required("lightGroup1", lightGroup1);
    fields.Required("lightGroup2", lightGroup2);
    fields("gifts", gifts);
    fields("giftChances", giftChances);
    fields.Operation("ShowRewardedAd", [this] { ShowRewardedAd(); });
}

void PreLevelRewardedAdButton::Start() {
    // Only the flag changes here; the tick stays on display until the next SetState.
    LevelSignals::OnLevelStarted.Subscribe(this, [this] { isRewardCollected = false; });
}

void PreLevelRewardedAdButton::OnDisable() {
    StopAnimation();
}

void PreLevelRewardedAdButton::SetState(bool isActive, Ref<LevelDetailsPanel> panel) {
    levelDetailsPanel = std::move(panel);
    // A collected reward keeps the button visible even when there is no offer, so that the tick
    // can be seen.
    node->SetActive(isActive || isRewardCollected);
    SetGiftIconAnimationState(isActive && !isRewardCollected);
    tickIcon->SetActive(isRewardCollected);
    buttonText->node->SetActive(!isRewardCollected);
    if (!isRewardCollected) {
        // The last argument is false because visibility has already been settled above through the
        // node.
        SetRewardedAdButtonState(isActive, AD_TYPE, false);
    }
}

// The light tweens loop endlessly, so they end only when killed. The icon's own tweens are left to
// GiftIconCycle::Reset.
void PreLevelRewardedAdButton::StopAnimation() {
    iconCycle.Cancel();
    Tween::KillTarget(lightGroup1);
    Tween::KillTarget(lightGroup2);
}

void PreLevelRewardedAdButton::SetGiftIconAnimationState(bool isActive) {
    StopAnimation();
    GiftIconCycle::Reset(giftIcon);
    // The two groups start at opposite alphas and fade in opposite directions, so one brightens
    // while the other dims.
    lightGroup1->SetAlpha(1);
    lightGroup2->SetAlpha(0);
    if (isActive) {
        Tween::Fade(lightGroup1, 0, BLINK_SECONDS).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
        Tween::Fade(lightGroup2, 1, BLINK_SECONDS).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
        // The task is not awaited; it runs until StopAnimation cancels the token that Renew hands
        // out here.
        GiftIconCycle::Run(giftIcon, [self = Ref(this)] { return self->GetRandomGiftIcon(); }, iconCycle.Renew());
    } else if (isRewardCollected) {
        // The selected gift is set by then, since ShowRewardedAd picks it before the video that
        // leads to Collect.
        giftIcon->SetSprite(ItemOf(randomSelectedGift).GetIconSprite());
    }
}

Sprite PreLevelRewardedAdButton::GetRandomGiftIcon() const {
    std::vector<Sprite> icons;
    for (const auto& gift : gifts) {
        icons.push_back(ItemOf(gift).GetIconSprite());
    }
    // Avoiding the sprite on display makes each swap visible: after the bomb comes one of the
    // other icons.
    return GiftIconCycle::Pick(icons, {giftIcon->GetSprite()});
}

void PreLevelRewardedAdButton::ShowRewardedAd() {
    if (isRewardCollected) {
        // Ends a shake still under way, so that repeated presses do not pile up rotations.
        Tween::KillTarget(tickIcon, true);
        Tween::ShakeRotation(tickIcon, TICK_SHAKE_DEGREES, TICK_SHAKE_SECONDS);
    } else if (const auto& ads = Ads::BaseAdManager::Instance()) {
        // Without a completed video nothing is stored, and the next press picks again.
        SelectRandomGift();
        ads->ShowRewardedVideo(AD_TYPE, [self = Ref(this)] { self->Collect(); });
    }
}

void PreLevelRewardedAdButton::SelectRandomGift() {
    const auto& levels = LevelManager::Instance();
    const ConsumableItemType type =
        ChooseGiftType(UserRankingSystem::Instance()->LevelTryCount(),
                       levels->GetLevelRank(levels->GetOriginalCurrentLevelIndex()), LoadHistory());
    const auto gift = std::ranges::find(gifts, type, [](const auto& candidate) { return ItemOf(candidate).giftType; });
    // A type with no matching gift falls back to the first one, so the list must not be empty.
    randomSelectedGift = gift == gifts.end() ? gifts.at(0) : *gift;
}

ConsumableItemType PreLevelRewardedAdButton::ChooseGiftType(int tryCount, LevelRank rank,
                                                            const GiftHistory& history) const {
    // The rules apply in order. An empty history gives a bomb whatever the level; after that, try
    // 0 of a level not ranked Normal gives a rocket, even after two rockets in a row; the rest is
    // left to the draw.
    if (history.empty()) {
        QZDebugger::LogWarning("First Try :Bomb");
        return ConsumableItemType::Bomb;
    }
    if (tryCount == 0 && rank != LevelRank::Normal) {
        QZDebugger::Log("First Try Hard&VeryHard:HorizontalRocket");
        return ConsumableItemType::HorizontalRocket;
    }
    QZDebugger::Log("Select Random");
    const ConsumableItemType type = DrawGiftType(tryCount, history);
    QZDebugger::Log(fmt::format("SelectRandomGift levelTryCount:{} levelRank:{}", tryCount, EnumName(rank)));
    return type;
}

ConsumableItemType PreLevelRewardedAdButton::DrawGiftType(int tryCount, const GiftHistory& history) const {
    using enum ConsumableItemType;
    const auto table = std::ranges::find(giftChances, tryCount, &GiftChances::tryCount);
    // A copy, so that resetting a weight below does not alter the configured table.
    GiftChances chances = table == giftChances.end() ? giftChances.at(giftChances.size() - 1) : *table;
    if (IsGoldenStreakAtItsTop()) {
        chances.ResetGiftChance(Bomb);
        QZDebugger::Log("Reset Bomb - GoldenStreak");
    }
    if (EndsWithTwoRockets(history)) {
        QZDebugger::Log("Ignore Horizontal");
        // After two rockets the weights no longer decide: it is a bomb about half the time,
        // otherwise a cross rocket. A bomb without weight, as after the golden streak reset,
        // leaves only the cross rocket.
        return chances.WeightOf(Bomb) > 0 && Random::Value() <= 0.5f ? Bomb : CrossRocket;
    }
    return chances.GetRandomGiftType();
}

void PreLevelRewardedAdButton::Collect() {
    const Gifts::ConsumableItem& item = ItemOf(randomSelectedGift);
    Ads::BaseAdManager::Instance()->AddRewardedAdDate(AD_TYPE);
    InventorySystem::Instance()->AddPreLevelGift(Extensions::ToInventoryItemType(item.giftType));
    EventLogger::LogRewardedAdCompleted(
        AD_TYPE, std::vector<RewardedAdRewardInfo>{{item.giftType, item.amountType, item.Amount()}});
    // Set before the panel checks its button, so that the check finds the reward collected.
    isRewardCollected = true;
    levelDetailsPanel->CheckRewardedAdButtonState();
    CommandManager::PushCommandInSubFlow(RewardedAdGiftPanel::CommandFor(randomSelectedGift), true, false);

    GiftHistory history = LoadHistory();
    // Records the type actually granted, which differs from the chosen one when SelectRandomGift
    // fell back to the first gift.
    history.push_back(item.giftType);
    QZPlayerPrefs::SetRecord(PlayerprefKeys::lastCollectedConsumableItemTypesByRewardedAd, history);
}
