/*
 * Bends the glyphs of a label once its layout has changed or a setter has asked for it. The
 * setters only clear the bent revision, and LateUpdate does the work, so a frame with many letter
 * scales still bends once. Init sizes the list of scales to the text, so it has to run again when
 * a new text should have all its letters animated.
 */
#include "game/ui/text/text_pro_on_a_curve.h"

#include "engine/core/fields.h"
#include "engine/text/text.h"

REGISTER_TYPE(Utilities::Text::TextProOnAnimationCurve);

namespace Utilities::Text {

namespace {

/// The share of the width over which the curve's slope is measured.
constexpr float SLOPE_STEP = 0.001f;

} // namespace

Ref<::Text> TextProOnACurve::Label() const {
    if (!label) {
        label = node->Get<::Text>();
    }
    return label;
}

void TextProOnACurve::LateUpdate() {
    // A cleared revision is unequal to any number, so ForceUpdate is sure to cause a bend.
    if (bentRevision != Label()->LayoutRevision()) {
        UpdateCharacters();
    }
}

void TextProOnACurve::UpdateCharacters() {
    int index = 0;
    for (TextGlyph& glyph : Label()->EditGlyphs()) {
        if (glyph.hasInk) {
            // Halfway between two opposite corners, but at the height of the baseline, so that
            // letters turn and scale about the line they stand on.
            const Vec2 middle((glyph.quad[0].position.x + glyph.quad[2].position.x) / 2, glyph.origin.y);
            const Affine bend = ComputeTransformationMatrix(middle, index);
            for (Vertex& vertex : glyph.quad) {
                vertex.position = middle + bend.Apply(vertex.position - middle);
            }
        }
        // Glyphs without ink count too, which keeps the index in step with the list of scales, one
        // for each glyph.
        ++index;
    }
    bentRevision = Label()->LayoutRevision();
}

void TextProOnAnimationCurve::Describe(Fields& fields) {
    fields("animationCurve", animationCurve);
    fields("curveScale", curveScale);
    fields("useRectSize", useRectSize);
}

void TextProOnAnimationCurve::Init(const std::optional<std::string>& customText) {
    if (customText) {
        Label()->SetText(*customText);
    }
    // Has to follow SetText, since the new text decides the number of glyphs.
    scaleArray.assign(Label()->GlyphCount(), 1);
    ForceUpdate();
}

void TextProOnAnimationCurve::SetScaleForCharIndex(int index, float scale) {
    // A pop may outlast a text that was longer.
    if (index < CharacterCount()) {
        scaleArray.at(index) = scale;
        ForceUpdate();
    }
}

float TextProOnAnimationCurve::GetCharScale(int index) const {
    // Letters beyond the list, as after a longer text set without Init, keep full size.
    return index < CharacterCount() ? scaleArray.at(index) : 1;
}

void TextProOnAnimationCurve::SetCurveScale(float scale) {
    curveScale = scale;
    ForceUpdate();
}

Affine TextProOnAnimationCurve::ComputeTransformationMatrix(Vec2 middle, int charIndex) const {
    const Rect span = useRectSize ? node->LocalRect() : Label()->Layout().bounds;
    const float place = InverseLerp(span.min.x, span.max.x, middle.x);
    const float height = animationCurve.Evaluate(place) * curveScale;
    // The slope comes from a second sample slightly to the right. With a width of 200, a curve
    // scale of 10 and samples of 0.5 and 0.502, the height is 5, the rise 0.02 and the run 0.2,
    // which turns the letter by about 5.7 degrees.
    const float rise = animationCurve.Evaluate(place + SLOPE_STEP) * curveScale - height;
    return Affine::From({0, height}, AngleOf({span.Width() * SLOPE_STEP, rise}), Vec2(GetCharScale(charIndex)));
}

} // namespace Utilities::Text
