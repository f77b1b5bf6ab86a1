/*
 * Draws an event's progress on a menu button, as a ring or as a slider with a count. SetFillAmount
 * stops the filling under way, works out the end from the Progression, and then jumps there or
 * awaits a tween. A bar that has its image or slider ends in Finish, which runs the callback and
 * sets the claim look through the checker.
 */
#include "game/events/framework/ui/progression_bar.h"

#include "engine/animation/tween.h"
#include "engine/core/frame_loop.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/events/framework/ui/progression_checker.h"
#include "game/ui/controls/custom_slider.h"

REGISTER_TYPE(InGameEvents::MenuButton::RadialBar);
REGISTER_TYPE(InGameEvents::MenuButton::SliderBar);
REGISTER_TYPE(InGameEvents::MenuButton::StageIndexIndicator);

namespace InGameEvents::MenuButton {

namespace {

/// The shares of the ring before its visible arc, and of that arc.
constexpr float ARC_START = 0.136f;
constexpr float ARC_LENGTH = 0.728f;
constexpr float FULL_TURN = 360;
/// The head leads the filling by the way left, divided by this share of the frames so far.
constexpr float HEAD_LEAD_FRAME_SHARE = 0.5f;

// The tolerance lets a ratio such as 0.9999999, left by float division, still count as full.
bool IsFull(float ratio) {
    constexpr float TOLERANCE = 0.000001f;
    return std::abs(1 - ratio) < TOLERANCE * std::max(std::abs(ratio), 1.0f);
}

void SetClaimState(const Ref<ProgressionChecker>& checker, bool isClaimable) {
    if (checker) {
        checker->SetState(isClaimable);
    }
}

} // namespace

// A target replaces current: 2 moving to 5 of 10 ends at 0.5.
float Progression::EndRatio() const {
    return max == 0 ? 1 : static_cast<float>(target.value_or(current)) / static_cast<float>(max);
}

// A bar that jumped gets its look first, which also clears an old claim look when it is not full.
// One that moved waits for the callback first; if it ends short, its look was cleared before the
// filling began.
Task ProgressionBar::Finish(Ref<ProgressionChecker> checker, Progression progression, bool hasEndedFull) {
    if (!progression.IsAnimated()) {
        SetClaimState(checker, hasEndedFull && progression.showClaim);
    }
    if (progression.callback) {
        co_await progression.callback();
    }
    if (progression.IsAnimated() && hasEndedFull) {
        SetClaimState(checker, progression.showClaim);
    }
}

void RadialBar::Describe(Fields& fields) {
    fields("filledImage", filledImage);
    fields("progressHeadTransform", progressHeadTransform);
}

Task RadialBar::SetFillAmount(Ref<ProgressionChecker> checker, Progression progression) {
    if (!filledImage) {
        co_return;
    }
    // A ratio of 0 gives 0.136, 0.5 gives 0.5, and one just under 1 stops near 0.864; only a full
    // ratio closes the ring at 1.
    const float fill = IsFull(progression.EndRatio()) ? 1 : progression.EndRatio() * ARC_LENGTH + ARC_START;
    Tween::KillTarget(filledImage);
    if (progression.IsAnimated()) {
        if (fill < 1) {
            SetClaimState(checker, false);
        }
        // A ring already at or past the new end starts again from empty, so the filling runs
        // forward.
        if (filledImage->FillAmount() >= fill) {
            filledImage->SetFillAmount(0);
        }
        const auto moveHead = [this, fill] {
            const float present = filledImage->FillAmount();
            // The lead shrinks as frames add up: with 0.3 of the ring left at frame 600, the head
            // is 0.3 / 300 = 0.001 ahead. The floor of 1 keeps the divisor above 0.
            const float frames = static_cast<float>(std::max<std::int64_t>(1, Time::FrameCount()));
            MoveProgressHead(present + (fill - present) / (HEAD_LEAD_FRAME_SHARE * frames));
        };
        co_await Tween::Fill(filledImage, fill, progression.duration).OnUpdate(moveHead).Await(Lifetime());
    } else {
        filledImage->SetFillAmount(fill);
        MoveProgressHead(fill);
    }
    co_await Finish(checker, progression, IsFull(fill));
}

void RadialBar::MoveProgressHead(float fill) {
    if (progressHeadTransform) {
        progressHeadTransform->SetLocalRotation(FULL_TURN / 2 - FULL_TURN * fill);
    }
}

void StageIndexIndicator::Describe(Fields& fields) {
    fields("backgroundImage", backgroundImage);
    fields.Required("innerText", innerText);
}

void StageIndexIndicator::SetStageIndexText(int index) {
    innerText->SetText(std::to_string(index));
}

void SliderBar::Describe(Fields& fields) {
    fields("stageIndexIndicator", stageIndexIndicator);
    fields("customSlider", customSlider);
    fields("innerText", innerText);
}

Task SliderBar::SetFillAmount(Ref<ProgressionChecker> checker, Progression progression) {
    if (customSlider) {
        Tween::KillTarget(customSlider);
    }
    if (stageIndexIndicator) {
        stageIndexIndicator->SetStageIndexText(progression.stageIndex);
    }
    ShowCount(progression.current, progression.max);
    // Without a slider the stage number and the count are still written, but the callback and the
    // claim look are left alone.
    if (!customSlider) {
        co_return;
    }
    const float end = progression.EndRatio();
    if (!progression.IsAnimated()) {
        customSlider->SetValue(end);
        co_await Finish(checker, progression, IsFull(end));
        co_return;
    }
    if (end < 1) {
        SetClaimState(checker, false);
    }
    if (end <= customSlider->Value()) {
        customSlider->SetValue(0);
    }
    Tween::SliderValue(customSlider, end, progression.duration);
    const auto count = [this, max = progression.max](int value) { ShowCount(value, max); };
    // The slider is set as this tween's target too, so the KillTarget of the next call stops the
    // count together with the slider.
    co_await Tween::IntValue(this, progression.current, *progression.target, progression.duration, count)
        .SetTarget(customSlider)
        .Await(Lifetime());
    // Full is judged here by the last whole count written, not by the slider's float.
    co_await Finish(checker, progression, shownCount == progression.max);
}

void SliderBar::ShowCount(int count, int max) {
    shownCount = count;
    SetInnerText(max == 0 ? "" : fmt::format("{}/{}", count, max));
}

void SliderBar::SetInnerText(const std::string& text) {
    if (innerText) {
        innerText->SetText(text);
    }
}

} // namespace InGameEvents::MenuButton
