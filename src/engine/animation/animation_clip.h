#pragma once

#include "engine/animation/curve.h"
#include "engine/render/sprite.h"

/// One animated number of a node. Positions and the rotation are offsets from the node's resting pose and the scales
/// multiply it, so that a clip fits any rig; the others are absolute.
enum class AnimatedProperty {
    X,
    Y,
    Rotation,
    ScaleX,
    ScaleY,
    Red,
    Green,
    Blue,
    Alpha,
    Width,
    Height,
    Fill,
    Active,
    Sprite
};

/// Keyframes for the nodes under an `Animator`. Shared clips are files in `assets/clips/`.
class AnimationClip : public Object {
public:
    struct Track {
        /// As `Node::Find` takes it; empty for the animator's own node.
        std::string path;
        AnimatedProperty property;
        /// For sprites, indexes into `sprites`.
        Curve curve;
        std::vector<Sprite> sprites;
    };

    void Describe(Fields& fields) override;

    /// In seconds: the time of the last key, unless the asset says otherwise.
    float Length() const;
    bool Loops() const { return loop; }
    const std::vector<Track>& Tracks() const { return tracks; }

private:
    std::optional<float> length;
    bool loop = false;
    std::vector<Track> tracks;
};
