#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;
class Text;

/// The parts of a power-up's button, which are the same for all three.
struct PowerUpFace : Component {
    void Describe(Fields& fields) override;

    Ref<Text> countText;
    Ref<Image> countBackgroundImage;
    Ref<Image> iconImage;
    Ref<Image> lockImage;
    /// The badge with none owned, on the free level, and behind a count.
    Sprite plusSprite;
    Sprite infinitySprite;
    Sprite redSprite;
    Ref<Node> buttonParticles;
    Ref<Node> reminderParticles;
};
