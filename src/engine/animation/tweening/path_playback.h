#pragma once

#include "engine/animation/tweening/playback.h"

/// Moves a node along a line through points.
class PathPlayback final : public Playback {
public:
    PathPlayback(Ref<Node> node, std::vector<Vec2> points, PathType type, bool isLocal, float seconds)
        : Playback(seconds), node(std::move(node)), points(std::move(points)), type(type), isLocal(isLocal) {}

    /// Set when the node turns with the path.
    std::optional<float> facingOffset;

private:
    float ReadStart() override;
    void Show(float progress, int loop) override;

    Ref<Node> node;
    /// Once started, the corners of the whole line, with a curve cut into short pieces.
    std::vector<Vec2> points;
    /// The length of the line up to each corner.
    std::vector<float> lengths;
    PathType type;
    bool isLocal;
};
