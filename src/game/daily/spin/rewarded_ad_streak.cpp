/*
 * Shows the progress of a rewarded-ad streak as a fill bar and a row of bulbs, and carries each
 * newly lit bulb's effect over to the wheel. Initialize numbers the elements from 1, lights those
 * already earned and subscribes each to OnComplete; the element whose number is raised does the
 * rest. It gets the slices to strike, waits for the bar to fill, then runs one staggered strike
 * for each slice, and the last strike lights the bulb. The animations outlast single frames, so
 * they check their references again after waiting.
 */
#include "game/daily/spin/rewarded_ad_streak.h"

#include "engine/animation/tween.h"
#include "engine/ui/image.h"
#include "game/daily/spin/daily_spin_controller.h"
#include "game/daily/spin/daily_spin_panel.h"
#include "game/foundation/extensions/tweens.h"
#include "game/level/loop/pools/object_pool_controller.h"

REGISTER_TYPE(DailySpin::RewardedAdStreak);

namespace DailySpin {

namespace {

constexpr float BAR_SECONDS = 0.5f;
constexpr int HIT_INTERVAL_MILLISECONDS = 250;
// Spent twice in a turn: once shrinking the unlit bulb, once growing the lit one.
constexpr float BULB_TURN_SECONDS = 0.25f;
constexpr float PARTICLE_FLIGHT_SECONDS = 0.5f;

} // namespace

void StreakElement::Describe(Fields& fields) {
    fields.Required("bulb", bulb);
    fields.Required("bulbStand", bulbStand);
    fields.Required("lightining", lightining);
    fields("multiplierType", multiplierType);
}

void StreakElement::Initialize(int position, bool isCompleted, Ref<RewardedAdStreak> streak,
                               Ref<DailySpinPanel> panel) {
    index = position;
    rewardedAdStreak = std::move(streak);
    dailySpinPanel = std::move(panel);
    SetUI(isCompleted);
}

void StreakElement::SetUI(bool isCompleted) {
    SetBulbSprite(isCompleted);
    SetLightningSprite(isCompleted);
}

// Completion outranks size: a lit bulb has one sprite, whether its multiplier is big or small.
void StreakElement::SetBulbSprite(bool isCompleted) {
    const RewardedAdStreak& streak = *rewardedAdStreak;
    const bool isBig = multiplierType == StreakMultiplierType::BigRewardedAdMultiplier;
    bulb->SetSprite(isCompleted ? streak.completedBulbSprite : isBig ? streak.bigBulbSprite : streak.smallBulbSprite);
    bulb->SetNativeSize();
    bulbStand->SetSprite(isCompleted ? streak.completedStandSprite : streak.standSprite);
}

void StreakElement::SetLightningSprite(bool isCompleted) {
    if (isCompleted) {
        lightining->node->SetLocalScale(0);
        return;
    }
    const RewardedAdStreak& streak = *rewardedAdStreak;
    lightining->node->SetLocalScale(1);
    lightining->SetSprite(multiplierType == StreakMultiplierType::BigRewardedAdMultiplier
                              ? streak.bigLightiningSprite
                              : streak.smallLightiningSprite);
    lightining->SetNativeSize();
}

// Counts the elements of the same type that come before this one. In a row of small, small, big,
// small, the last gets 2 and the big one 0. The element is found by its address, so a copy would
// match none and count its whole type.
int StreakElement::PositionInType() const {
    int position = 0;
    for (const StreakElement& other : rewardedAdStreak->Elements()) {
        if (&other == this) {
            break;
        }
        position += other.multiplierType == multiplierType;
    }
    return position;
}

std::vector<int> StreakElement::MultiplySlices() {
    // The namespace must be spelled out, as the bare name would find this member function instead.
    return DailySpin::MultiplySlices(dailySpinPanel->Slices(), multiplierType, PositionInType());
}

Task StreakElement::OnComplete(int completedIndex) {
    if (completedIndex != index) {
        co_return;
    }
    // The bulb is editor data of its streak, which a scene change can take away while this runs.
    StreakElement self = *this;
    // Called on the element itself and not on the copy, since PositionInType looks for its
    // address. It also runs before the first wait, while the element is still there.
    const std::vector<int> multiplied = MultiplySlices();
    co_await self.rewardedAdStreak->FillStreakBar(self.index);
    if (!self.rewardedAdStreak) {
        co_return;
    }
    std::vector<Task> hits;
    const int count = static_cast<int>(multiplied.size());
    for (int hit = 0; hit < count; ++hit) {
        hits.push_back(self.CompleteAnimation(multiplied[hit], hit, count));
    }
    co_await WhenAll(std::move(hits));
}

Task StreakElement::CompleteAnimation(int targetSliceIndex, int hitIndex, int hitCount) {
    StreakElement self = *this;
    // Strikes start together but wait by their place: three slices are hit after 0, 250 and 500
    // milliseconds.
    co_await Delay(hitIndex * HIT_INTERVAL_MILLISECONDS);
    if (!self.rewardedAdStreak || !self.dailySpinPanel) {
        co_return;
    }
    const Vec2 centre = self.lightining->node->Position();
    co_await Extensions::Punch(self.lightining->node, centre);
    if (!self.rewardedAdStreak) {
        co_return;
    }
    if (hitCount == hitIndex + 1) {
        // The last strike turns the bulb over to its lit side.
        co_await Tween::Scale(self.bulb->node, 0, BULB_TURN_SECONDS).From(1).SetEase(Ease::InBack).Await();
        if (!self.rewardedAdStreak) {
            co_return;
        }
        // The sprites change while the bulb is scaled to 0, so the swap is not seen. The growth
        // that follows is not awaited, and the spark flies meanwhile.
        self.SetBulbSprite(true);
        self.SetLightningSprite(true);
        Tween::Scale(self.bulb->node, 1, BULB_TURN_SECONDS).From(0).SetEase(Ease::OutBack);
    }
    const Ref<Node> target = self.dailySpinPanel->GiftTransformOfSlice(targetSliceIndex);
    if (const Ref<ObjectPoolController>& pool = ObjectPoolController::Instance()) {
        const Ref<ParticleSystem> spark =
            pool->GetParticleEffect(ObjectType::BoosterComboParticle, self.bulb->node->Position());
        if (spark) {
            spark->node->SetPosition(centre);
            co_await Tween::Move(spark->node, target->Position(), PARTICLE_FLIGHT_SECONDS)
                .From(self.bulb->node->Position())
                .Await();
        }
    }
    if (!self.dailySpinPanel) {
        co_return;
    }
    // The slice's amount is refreshed only once the spark has landed, or at once if there was no
    // spark.
    self.dailySpinPanel->ShowSliceGift(targetSliceIndex);
    Extensions::Punch(self.dailySpinPanel->GiftTransformOfSlice(targetSliceIndex));
}

void RewardedAdStreak::Describe(Fields& fields) {
    fields.Required("streakField", streakField);
    fields.Required("elements", elements);
    fields.Required("smallBulbSprite", smallBulbSprite);
    fields.Required("bigBulbSprite", bigBulbSprite);
    fields.Required("completedBulbSprite", completedBulbSprite);
    fields.Required("standSprite", standSprite);
    fields.Required("completedStandSprite", completedStandSprite);
    fields.Required("smallLightiningSprite", smallLightiningSprite);
    fields.Required("bigLightiningSprite", bigLightiningSprite);
    fields.Required("streakBar", streakBar);
}

void RewardedAdStreak::Initialize(Ref<DailySpinPanel> panel) {
    dailySpinPanel = std::move(panel);
    streakField->SetActive(false);
    // Without this, initializing again would leave the old subscriptions and run each element's
    // animation twice.
    OnComplete.Clear();
    const int streak = DailySpinController::SpinDatas().RewardedAdSpinStreak();
    if (dailySpinPanel->CurrentSpinType() == SpinType::RewardedAd) {
        for (int position = 0; position < std::ssize(elements); ++position) {
            // Numbers start at 1 while places start at 0. With a streak of 2, places 0 and 1 start
            // lit, and number 3 is the next to complete.
            elements[position].Initialize(position + 1, position < streak, this, dailySpinPanel);
            OnComplete.Subscribe(this, [this, position](int completed) { elements[position].OnComplete(completed); });
        }
    }
    // Set for other spin types too. The casts keep the fraction, as 2 of 5 gives 0.4, and an empty
    // row avoids dividing by zero.
    streakBar->SetFillAmount(elements.empty() ? 0 : static_cast<float>(streak) / static_cast<float>(elements.size()));
}

Task RewardedAdStreak::FillStreakBar(int streak) {
    const float count = static_cast<float>(std::max<std::size_t>(elements.size(), 1));
    // Fills the step that ends at the given number: for 3 of 5 elements, from 0.4 to 0.6.
    co_await Tween::Fill(streakBar, static_cast<float>(streak) / count, BAR_SECONDS)
        .From(static_cast<float>(std::max(streak - 1, 0)) / count)
        .Await(Lifetime());
}

void RewardedAdStreak::SetActive(bool isActive) {
    streakField->SetActive(isActive);
}

} // namespace DailySpin
