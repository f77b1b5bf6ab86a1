#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/scene/component.h"

class CanvasGroup;
class Image;
class Renderer;
class SpriteRenderer;

/// One property of one node, as a clip sees it. It remembers the value at rest from when it was made.
class PoseChannel {
public:
    /// Throws when the node has nothing with that property.
    PoseChannel(Ref<Node> target, AnimatedProperty property);

    bool Drives(const Ref<Node>& other, AnimatedProperty otherProperty) const {
        return node == other && property == otherProperty;
    }
    /// Whether values between two keys mean anything.
    bool Blends() const { return property != AnimatedProperty::Active && property != AnimatedProperty::Sprite; }
    /// The value for a track's number, or for no track the one at rest.
    float ValueAt(const AnimationClip::Track* track, float seconds) const;
    /// Does nothing once the node is gone. The track gives the sprites.
    void Write(float value, const AnimationClip::Track* track) const;

private:
    float Read() const;
    void WriteColor(float value) const;
    void WriteSprite(const Sprite& sprite) const;

    Ref<Node> node;
    AnimatedProperty property;
    Ref<Renderer> renderer;
    Ref<Image> image;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<CanvasGroup> group;
    float rest = 0;
    Sprite restingSprite;
};
