#pragma once

#include "engine/physics/colliders.h"
#include "engine/physics/hinge_joint.h"
#include "engine/render/sprite_renderer.h"

/// One link of a rope, or the anchor at one of its ends. Each hangs by its hinge on the one before it.
class LinkedUnitPiece : public Component {
public:
    void Describe(Fields& fields) override;

    /// Shows the sprite, and becomes as thick as that.
    void SetSprite(const Sprite& sprite);
    /// Whether all of it, or else any of it, is clear of the foreground.
    bool IsRendering(bool isCompletelyRendering) const;

    Ref<SpriteRenderer> spriteRenderer;
    Ref<Body> linkedUnitRigidbody;
    /// Empty on the first anchor.
    Ref<HingeJoint> hinge;

private:
    /// In its own space.
    std::vector<Vec2> checkPositions;
};
