#pragma once

#include "engine/scene/component.h"

class SpriteRenderer;

namespace LevelEditor {

class Padlock;

/// A padlock's chain while a level is authored: one tiled picture stretched from its place to its far end.
class Chain : public Component {
public:
    void Describe(Fields& fields) override;

    void BindToPadlock(Ref<Padlock> padlock) { padlocks.push_back(std::move(padlock)); }
    void AlignChain(Vec2 chainPosition, Vec2 targetPoint);
    /// Halfway between the two ends.
    Vec2 GetPivotPosition() const;

    std::vector<Ref<Padlock>> padlocks;
    /// The far end.
    Ref<Node> targetPosition;

protected:
    void Start() override;
    void Update() override { AlignSprite(); }

private:
    void AlignSprite();

    Ref<SpriteRenderer> chainSprite;
};

} // namespace LevelEditor
