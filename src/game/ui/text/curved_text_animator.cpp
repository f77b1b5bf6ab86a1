/*
 * Starts one task for each visible label, which in turn starts the pop of one more letter per
 * frame. Initialize has to come before AnimateTexts, because the number of letters is that of the
 * scales which Init sets up. All waits carry the label's active token.
 */
#include "game/ui/text/curved_text_animator.h"

#include "engine/core/fields.h"
#include "engine/core/frame_loop.h"
#include "game/ui/text/text_pro_on_a_curve.h"

REGISTER_TYPE(Utilities::Text::CurvedTextAnimator);

namespace Utilities::Text {

namespace {

const Curve LETTER_POP{
    {0, 0.8f}, {0.1f, 1.75f, Ease::OutSine}, {0.25f, 0.85f, Ease::OutSine}, {0.35f, 1, Ease::OutSine}};

Task PopLetter(Ref<TextProOnAnimationCurve> label, int index, CancellationToken whileShown) {
    for (float elapsed = 0; elapsed < LETTER_POP.Duration();) {
        // Time is added before the curve is read, so the last step lands at or beyond 0.35 s,
        // where the letter has to get the end value of 1.
        elapsed += Time::Delta();
        label->SetScaleForCharIndex(index, LETTER_POP.Evaluate(elapsed));
        co_await NextFrame(whileShown);
    }
}

Task AnimateText(Ref<TextProOnAnimationCurve> label) {
    const CancellationToken whileShown = label->WhileActive();
    co_await NextFrame(whileShown);
    for (int index = 0; index < label->CharacterCount(); ++index) {
        // Not awaited, so the pops overlap: at 60 frames a second, about 21 letters start within
        // one pop of 0.35 s.
        PopLetter(label, index, whileShown);
        co_await NextFrame(whileShown);
    }
}

} // namespace

void CurvedTextAnimator::Describe(Fields& fields) {
    fields.Required("texts", texts);
}

void CurvedTextAnimator::Initialize(const std::vector<std::string>& customTexts) {
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (customTexts.empty()) {
            texts[index]->Init();
        } else {
            // Three labels with the texts A and B show A, B, B. The empty list is handled above,
            // as its size minus one would wrap around.
            texts[index]->Init(customTexts[std::min(index, customTexts.size() - 1)]);
        }
    }
}

void CurvedTextAnimator::AnimateTexts() {
    for (const Ref<TextProOnAnimationCurve>& label : texts) {
        if (label->node->IsActiveInHierarchy()) {
            AnimateText(label);
        }
    }
}

} // namespace Utilities::Text
