#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class Text;

/// One multiplier of the strip.
class StreakIndicatorSlice : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const Sprite& backgroundSprite, const std::string& text, Color textColor);

private:
    Ref<Image> background;
    Ref<Text> innerText;
};

/// The multipliers of the streak race side by side, the one of the player's present streak lit.
class StreakIndicator : public Component {
public:
    /// The look of the lit slice, or of the others.
    struct SliceTemplate {
        void Describe(Fields& fields);

        bool isActive = false;
        Color textColor;
        Sprite backgroundLeftCorner;
        Sprite background;
        Sprite backgroundRightCorner;
    };

    void Describe(Fields& fields) override;

    void Initialize();

protected:
    void OnEnable() override { Initialize(); }

private:
    std::vector<Ref<StreakIndicatorSlice>> slices;
    std::vector<SliceTemplate> sliceTemplates;
};
