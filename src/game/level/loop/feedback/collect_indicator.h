#pragma once

#include "engine/render/sprite_renderer.h"

class Text;

/// A pooled "+N" with an icon, which rises from where something was collected.
class CollectIndicator : public Component {
public:
    /// One look.
    struct CollectIndicatorTemplate {
        void Describe(Fields& fields);

        Vec2 textPosition;
        std::string textStyle;
        Vec2 iconPosition;
    };

    void Describe(Fields& fields) override;

    /// Goes back to the pool after a second. An unknown style gives the first.
    void PlayAnimation(const Sprite& icon, int score, int style);

private:
    void SetTemplateStyle(int style);

    Ref<Text> countText;
    Ref<SpriteRenderer> spriteRenderer;
    std::vector<CollectIndicatorTemplate> templates;
    /// The longer side of the icon, whatever its sprite's size.
    float iconSize = 0.9f;
};
