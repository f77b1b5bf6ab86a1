/*
 * Plays short scale and text effects by setting a node or label to its start state and handing the
 * rest to a tween. The start state is set before the tween is made, so nothing shows at its final
 * look first. The text effects run a linear tween over a counter and redraw from its value,
 * keeping no state between steps.
 */
#include "game/foundation/extensions/tweens.h"

#include "engine/text/text.h"

namespace Extensions {

namespace {

constexpr float HIT_START_SCALE = 0.9f;
constexpr float HIT_SECONDS = 0.2f;
constexpr float HIT_OVERSHOOT = 3;

constexpr Vec2 JELLY_SECONDS{0.4f, 0.35f};
constexpr Vec2 JELLY_OVERSHOOT{2.5f, 3};

/// How much earlier than at an even pace a letter comes: later ones follow each other ever more closely.
float HeadStart(int index, float maxDelayBtwChars) {
    // The cap stays under one even gap, so no letter overtakes the one before it. With a gap of
    // 0.05, letter 2 comes 0.0225 s early, letter 3 0.03375 s, and from letter 4 on the cap of
    // 0.0495 s holds.
    return index < 2 ? 0 : std::min(std::pow(1.5f, static_cast<float>(index)) / 100, 0.99f * maxDelayBtwChars);
}

/// A letter is unseen until its turn, then swells to `peak` and back.
void ShowSwell(TextGlyph& glyph, float sinceItsTurn, float peak, float duration) {
    // Climbs from 0 at the letter's turn to 1 after `duration` and falls back to 0 after twice
    // that. A duration of zero would divide by zero, so it keeps the letter at its plain size.
    const float ratio = duration > 0 ? 1 - std::abs(sinceItsTurn / duration - 1) : 0;
    const float scale = LerpUnclamped(1.0f, peak, Eased(Ease::OutQuad, ratio));
    // Corners 0 and 2 are taken as opposite ones, so their midpoint is the centre and the letter
    // swells in place.
    const Vec2 center = (glyph.quad[0].position + glyph.quad[2].position) / 2.0f;
    for (Vertex& vertex : glyph.quad) {
        vertex.position = center + (vertex.position - center) * scale;
        vertex.color = sinceItsTurn < 0 ? Color::Clear() : Color::White();
    }
}

} // namespace

void DOHitScale(const AnyNode& target, Action onComplete) {
    target->SetLocalScale(HIT_START_SCALE);
    Tween::Scale(target, 1, HIT_SECONDS)
        .SetEase(Ease::OutBack, HIT_OVERSHOOT)
        .Unscaled()
        .OnComplete(std::move(onComplete));
}

void DOJellyScale(const AnyNode& target, Action onComplete) {
    target->SetLocalScale(0);
    Tween::ScaleY(target, 1, JELLY_SECONDS.y).SetEase(Ease::OutBack, JELLY_OVERSHOOT.y);
    // The callback hangs on the X tween because it is the longer one, 0.4 s against 0.35 s; both
    // axes are done when it runs.
    Tween::ScaleX(target, 1, JELLY_SECONDS.x)
        .SetEase(Ease::OutBack, JELLY_OVERSHOOT.x)
        .OnComplete(std::move(onComplete));
}

void DOScaleChar(Ref<Text> label, float value, float duration, float delay, float maxDelayBtwChars, Action callback,
                 float callbackDelay) {
    label->node->SetActive(true);
    const auto turnOf = [=](int index) {
        return static_cast<float>(index) * maxDelayBtwChars + delay - HeadStart(index, maxDelayBtwChars);
    };
    const auto show = [=](float seconds) {
        int index = 0;
        for (TextGlyph& glyph : label->EditGlyphs()) {
            ShowSwell(glyph, seconds - turnOf(index++), value, duration);
        }
    };
    const float lastTurn = label->GlyphCount() > 0 ? turnOf(label->GlyphCount() - 1) : 0;
    // The last letter needs one `duration` to swell and another to shrink. The tween below runs
    // from 0 to `length` in `length` seconds, so its value is the elapsed time.
    const float length = lastTurn + 2 * duration;
    // Hides the waiting letters at once, rather than at the tween's first step.
    show(0);
    Tween::Value(label, 0.0f, length, length, show).SetEase(Ease::Linear).SetTarget(label);
    if (callback) {
        // Counted from the peak of the last letter, not from the end of the reveal.
        Tween::DelayedCall(label, lastTurn + duration + callbackDelay, std::move(callback)).Unscaled();
    }
}

Tween DOTextBySpeed(Ref<Text> label, std::string_view value, float speed) {
    label->SetVisibleCount(0);
    label->SetText(value);
    // Counted after SetText, since the duration and the end of the typing depend on the new text:
    // 30 glyphs at a speed of 15 take 2 s.
    const int length = label->GlyphCount();
    // The last step lifts the limit instead of setting it to `length`.
    const auto show = [=](int count) { label->SetVisibleCount(count < length ? count : Text::ALL_GLYPHS); };
    return Tween::IntValue(label, 0, length, static_cast<float>(length) / speed, show)
        .SetEase(Ease::Linear)
        .SetTarget(label);
}

Tween DOControlledDelayedCall(float delay, Action callback, bool ignoreTimeScale, const Ref<Object>& owner) {
    if (delay > 0) {
        return Tween::DelayedCall(owner, delay, std::move(callback)).Unscaled(ignoreTimeScale);
    }
    // An empty callback is allowed here and simply does nothing.
    if (callback) {
        callback();
    }
    return {};
}

} // namespace Extensions
