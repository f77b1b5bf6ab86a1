#pragma once

#include "engine/scene/component.h"

namespace Utilities::Text {

class TextProOnAnimationCurve;

/// Pops the letters of curved labels in a wave: `Initialize({title})`, then `AnimateTexts()`. The prefab
/// ui/curved_title has one.
class CurvedTextAnimator : public Component {
public:
    void Describe(Fields& fields) override;

    /// Each label gets its text, or the last one. With none given they keep their own.
    void Initialize(const std::vector<std::string>& customTexts = {});
    void AnimateTexts();

    std::vector<Ref<TextProOnAnimationCurve>> texts;

protected:
    void Start() override { Initialize(); }
};

} // namespace Utilities::Text
