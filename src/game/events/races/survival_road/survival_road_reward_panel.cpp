/*
 * Pays out the player's share at the end of a race and presents it. The gold is collected, the
 * race made Passive and the event data saved before the panel appears, so the animations only
 * present a payout already made. Opening counts the amount up, grows the other survivors' avatars
 * and then the tap hint; a tap sends the reward upwards, informs the road page and hides the
 * panel. Input is off from the start of opening until the hint has grown, and again from the tap
 * until a queued command restores it.
 */
#include "game/events/races/survival_road/survival_road_reward_panel.h"
#include "game/foundation/extensions/labels.h"

#include "engine/assets/phrases.h"
#include "engine/core/numbers.h"
#include "engine/text/text.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/layout_groups.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/survival_road/survival_road_full_screen_panel.h"
#include "game/events/races/survival_road/survival_road_info_panels.h"
#include "game/foundation/commands/command_manager.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/social/avatars/avatar_object.h"
#include "game/ui/text/curved_text_animator.h"

REGISTER_TYPE(InGameEvents::SurvivalRoadRewardPanel);

namespace InGameEvents {

namespace {

constexpr int REWARD_TEMPLATE = CurrencyTemplates::LISTED;
constexpr float REWARD_SIZE = 263;
constexpr float COUNT_UP_SECONDS = 0.7f;
constexpr float HINT_SECONDS = 0.5f;
constexpr float HINT_OVERSHOOT = 1.25f;
constexpr float RISE = 1.5f;
constexpr float RISE_SECONDS = 1.0f;

} // namespace

void SurvivalRoadRewardPanel::Describe(Fields& fields) {
    InfoPanel::Describe(fields);
    fields.Required("titleTextAnimator", titleTextAnimator);
    fields.Required("rewardParent", rewardParent);
    fields.Required("prizeText", prizeText);
    fields.Required("layout", layout);
    fields.Required("sharingRewardText", sharingRewardText);
    fields.Required("tapToContinueText", tapToContinueText);
    fields.Required("totalDuration", totalDuration);
    fields.Required("delayMultiplier", delayMultiplier);
}

SurvivalRoad& SurvivalRoadRewardPanel::Road() {
    if (!survivalRoad) {
        survivalRoad = InGameEventSystem::Instance()->GetInGameEvent<SurvivalRoad>();
    }
    return *survivalRoad;
}

void SurvivalRoadRewardPanel::Start() {
    SetUITexts();
    // The whole surface claims: the base's tap that closes is replaced.
    eventTrigger->onClick.Unsubscribe(this);
    eventTrigger->onClick.Subscribe(this, [this] { ClaimRewardAnimation(); });
}

void SurvivalRoadRewardPanel::SetUITexts() {
    prizeText->SetText(Extensions::ToString(GrandPrizeAmount(Road().GrandReward()), true));
}

// Input is switched off by hand, not by a scope, so each way out of this coroutine has to switch
// it on again, even when the panel is gone.
Task SurvivalRoadRewardPanel::Open(Action callback) {
    CommonSignals::SetInputState(false);
    // This also grants the gold, so every call of Open claims: the panel may be opened only while
    // a reward is pending.
    InitializeUI();
    co_await InfoPanel::Open(std::move(callback));
    titleTextAnimator->Initialize();
    titleTextAnimator->AnimateTexts();
    const Ref<SurvivalRoadRewardPanel> self = this;
    co_await Delay(1000);
    if (!self) {
        CommonSignals::SetInputState(true);
        co_return;
    }
    // Not awaited: the count-up takes 0.7 s and the avatars join in after 300 ms.
    PlayRewardCountUp();
    co_await Delay(300);
    if (self) {
        co_await PlayAvatarAnimation();
    }
    if (self) {
        co_await Tween::Scale(tapToContinueText, 1, HINT_SECONDS).SetEase(Ease::OutBack, HINT_OVERSHOOT);
    }
    CommonSignals::SetInputState(true);
}

void SurvivalRoadRewardPanel::InitializeUI() {
    // Must come first, as it fills earnedReward, which SetReward displays.
    ClaimReward();
    tapToContinueText->SetLocalScale(Vec2(0));
    // Despite its name this number includes the player, which is why one is taken off for the text
    // and the cells: 8 remaining racers read as 7 sharers.
    const int others = Road().RemainingRacerCount();
    sharingRewardText->SetText(
        Strings::Replace(Phrases::Get("InGameEvents/SurvivalRoad/SharingPrize"), "*", std::to_string(others - 1)));
    SetReward();
    const int side = GetCellSize(others - 1);
    layout->SetCellSize(Vec2(static_cast<float>(side)));
    const std::vector<SurvivalRoadEvent::Racer>& racers = Road().SurvivalRoadRacers();
    // Only the first entries of the list are read, so the remaining racers, the player among them,
    // have to stand at its front.
    for (int index = 0; index < others && index < static_cast<int>(racers.size()); ++index) {
        if (racers[index].isCurrentPlayer) {
            continue;
        }
        const Ref<AvatarObject> avatar =
            ObjectPoolController::Instance()->GetObject<AvatarObject>(ObjectType::AvatarObject);
        avatar->node->SetParent(layout->node, false);
        avatar->node->SetLocalScale(Vec2(0));
        avatar->Initialize(racers[index].avatarId, {}, false);
        avatars.push_back(avatar);
    }
}

int SurvivalRoadRewardPanel::CellSizeFor(float width, int itemCount) {
    // With nobody left to lay out the cell does not matter; the largest keeps the division defined.
    if (itemCount <= 0) {
        return MAX_CELL_SIDE;
    }
    // Rounding up gives an odd last avatar a column of its own. At a width of 1000, 15 avatars
    // take 8 columns of 125, while 7 take 4 columns of 250, which the cap cuts to 200.
    const int columns = (itemCount + 1) / 2;
    return std::min(MAX_CELL_SIDE, Numbers::RoundToInt(width / static_cast<float>(columns)));
}

int SurvivalRoadRewardPanel::GetCellSize(int itemCount) const {
    return CellSizeFor(layout->node->Size().x, itemCount);
}

void SurvivalRoadRewardPanel::ClaimReward() {
    const std::shared_ptr<Gifts::Gift> reward = Road().GetReward();
    // Only the first consumable of the gift is paid out, so the gift must exist and hold at least
    // one.
    const int amount = reward->consumableItems.front()->amount;
    earnedReward = Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, amount);
    GameEconomy::Instance()->CollectItem(earnedReward, CurrencyChangeSource::SurvivalRoad, true, false);
    // The state changes before the save, so that the saved data already shows this race as
    // claimed.
    Road().ChangeRaceState(SurvivalRoadRaceState::Passive);
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

void SurvivalRoadRewardPanel::SetReward() {
    rewardObject = CurrencyObjectController::Instance()->GetCurrencyObject(REWARD_TEMPLATE, earnedReward,
                                                                           {.parent = rewardParent,
                                                                            .localPosition = Vec2(0),
                                                                            .localScale = 1,
                                                                            .rectSize = REWARD_SIZE,
                                                                            .autoDisable = false});
    // Matches the first value of the count-up, so the full amount does not flash up beforehand.
    rewardObject->AmountText()->SetText("0");
    rewardObject->node->SetSiblingIndex(0);
}

Task SurvivalRoadRewardPanel::PlayRewardCountUp() {
    // The tween works on its own Ref, because Close may set rewardObject to null while the count
    // runs.
    const Ref<CurrencyObject> shown = rewardObject;
    const int amount = earnedReward->amount;
    co_await Tween::IntValue(shown, 0, amount, COUNT_UP_SECONDS, [shown](int value) {
        shown->AmountText()->SetText(Extensions::ToString(value, true));
    }).SetEase(Ease::Linear);
    if (shown) {
        co_await Extensions::Punch(shown->node, true, 0);
    }
    if (earnedReward) {
        earnedReward->amount = amount;
    }
}

Task SurvivalRoadRewardPanel::PlayAvatarAnimation() {
    // With one other racer left nobody shares, and there is nothing to play.
    if (avatars.empty()) {
        co_return;
    }
    // Needs the check above, since the number of avatars is the divisor. With 2 s, 8 avatars and a
    // multiplier of 0.5, each grows for 0.25 s and the next starts 125 ms later, when the one
    // before is half done.
    const float each = totalDuration->value / static_cast<float>(avatars.size());
    const int gap = Numbers::RoundToInt(each * delayMultiplier->value * 1000);
    std::vector<Task> growing;
    // A copy, because Close clears avatars and would invalidate the loop during one of its waits.
    const std::vector<Ref<AvatarObject>> shown = avatars;
    for (const Ref<AvatarObject>& avatar : shown) {
        if (!avatar) {
            continue;
        }
        growing.push_back(Tween::Scale(avatar->node, 1, each).SetEase(Ease::OutBack).Await());
        co_await Delay(gap);
    }
    for (Task& task : growing) {
        co_await task;
    }
}

Task SurvivalRoadRewardPanel::ClaimRewardAnimation() {
    // Off before the first wait, so that a second tap cannot start the claim again.
    CommonSignals::SetInputState(false);
    if (rewardObject) {
        co_await GiftSystem::Instance()->MoveUpCurrencyObjectAndFadeOut(rewardObject, RISE, RISE_SECONDS);
    }
    SetInfoPanelState(false);
    if (const Ref<SurvivalRoadFullScreenPanel> page = Road().SurvivalRoadFullScreenPanel()) {
        page->OnRewardPanelClosed();
    }
    const bool inMenu = GameManager::Instance() && GameManager::Instance()->menuController;
    // Input returns through a queued command, so it waits for its turn in the flow: the main flow
    // when a menu controller exists, otherwise the sub flow. The lambda captures nothing and
    // therefore does not depend on this panel still existing.
    auto inputOn = Commands::BaseCommand::Create(
        [] {
            CommonSignals::SetInputState(true);
            return Task();
        },
        "SurvivalRoadRewardInput");
    if (inMenu) {
        CommandManager::PushCommandInMainFlow(inputOn, true, true);
    } else {
        CommandManager::PushCommandInSubFlow(inputOn, true, true);
    }
}

void SurvivalRoadRewardPanel::Close(Action callback, bool ignoreCommand) {
    InfoPanel::Close(std::move(callback), ignoreCommand);
    // The reward was requested with autoDisable off, so it is hidden here.
    if (rewardObject) {
        rewardObject->node->SetActive(false);
    }
    rewardObject = nullptr;
    for (const Ref<AvatarObject>& avatar : avatars) {
        ObjectPoolController::Instance()->ResetObject(avatar);
    }
    // Emptied so that a later Close does not reset the same avatars twice and the next opening
    // lays out only its own.
    avatars.clear();
}

} // namespace InGameEvents
