#pragma once

#include "engine/core/named_enum.h"
#include "engine/scene/component.h"

#include <optional>

namespace InGameEvents::StreakPathEvent {

class StreakPathFullScreenPanel;

/// One layer behind the path's column: it follows the column at its own speed, and a tiled one wraps its tiles
/// around so that it never runs out.
class ParallaxObject : public Component {
public:
    NAMED_MEMBER_ENUM(TileType, None, Horizontal, Vertical);

    void Describe(Fields& fields) override;

    /// One move of the column, by its local position or in the world.
    void OnValueChanged(Vec2 delta, bool isFirstAlignment);
    void OnWorldValueChanged(Vec2 delta, bool isFirstAlignment);
    /// Back where it started, its tiles laid out about the origin again.
    void Reset();

    bool IsTileActive() const { return tileType != TileType::None; }

protected:
    void Start() override;

private:
    Ref<Node> MiddleTile() const;
    void Wrap();

    float moveMultiplier = 1;
    TileType tileType = TileType::None;
    /// Along the tiling axis: from the top, or from the left.
    std::vector<Ref<Node>> objects;
    std::optional<Vec2> initialPosition;
    /// Where the middle tile stood at the last wrap: at the world's origin, as the reset lays it, until the first.
    Vec2 cachedOffset{0};
    float tileDistance = 0;
};

/// Ties the layers behind the column to the panel's moves.
class ParallaxController : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    Ref<StreakPathFullScreenPanel> panel;
    std::vector<Ref<ParallaxObject>> parallaxObjects;
};

} // namespace InGameEvents::StreakPathEvent
