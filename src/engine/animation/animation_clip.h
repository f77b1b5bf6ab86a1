#pragma once

#include "engine/animation/curve.h"
#include "engine/core/fields.h"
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

/// Keyframes for the nodes under an `Animator`.
class AnimationClip {
public:
    struct Track {
        /// As `Node::Find` takes it; empty for the animator's own node.
        std::string path;
        /// The file and line, for errors.
        std::string place;
        AnimatedProperty property;
        /// For sprites, it gives indexes into `sprites`.
        Curve curve;
        std::vector<Sprite> sprites;
    };

    struct TrackList {
        std::vector<Track> tracks;
        float lastKeyTime = 0;
    };

    void Describe(Fields& fields);

    /// In seconds: the time of the last key, unless the asset says otherwise.
    float Length() const { return length.value_or(keyed.lastKeyTime); }
    bool Loops() const { return loop; }
    const std::vector<Track>& Tracks() const { return keyed.tracks; }

private:
    std::optional<float> length;
    bool loop = false;
    TrackList keyed;
};

template <>
struct Codec<AnimationClip::TrackList> {
    static void Read(AnimationClip::TrackList& target, const Value& value, const Coding& coding);
};

/// The clip in assets/clips/<path>.yaml, as a field that gives the path.
struct SharedClip {
    std::shared_ptr<const AnimationClip> clip;
};

template <>
struct Codec<SharedClip> : TextCodec<SharedClip> {
    static SharedClip FromText(const std::string& path);
};
