#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

class Text;

namespace Utilities::Text {

/// Moves each letter of the label on its node, about the middle of the letter's baseline. However much changes, it
/// bends once, at the end of the frame.
class TextProOnACurve : public Component {
public:
    Ref<::Text> Label() const;

protected:
    void OnEnable() override { ForceUpdate(); }
    void LateUpdate() override;
    void ForceUpdate() { bentRevision.reset(); }

    /// `middle` is the middle of the letter's baseline, in the label's space.
    virtual Affine ComputeTransformationMatrix(Vec2 middle, int charIndex) const = 0;

private:
    void UpdateCharacters();

    mutable Ref<::Text> label;
    /// The layout that was last bent; nothing when the bend itself changed.
    std::optional<int> bentRevision;
};

/// Lays a label along a curve, and scales each letter by a factor of its own.
class TextProOnAnimationCurve : public TextProOnACurve {
public:
    void Describe(Fields& fields) override;

    /// Sets the text, if one is given, and puts every letter to full size.
    void Init(const std::optional<std::string>& customText = std::nullopt);
    int CharacterCount() const { return static_cast<int>(scaleArray.size()); }
    void SetScaleForCharIndex(int index, float scale);
    float GetCharScale(int index) const;
    void SetCurveScale(float scale);

protected:
    Affine ComputeTransformationMatrix(Vec2 middle, int charIndex) const override;

private:
    /// The height from the left end (0) to the right (1).
    Curve animationCurve;
    float curveScale = 1;
    /// Spans the curve over the label's rectangle, and not over its letters.
    bool useRectSize = false;
    std::vector<float> scaleArray;
};

} // namespace Utilities::Text
