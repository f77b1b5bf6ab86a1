#pragma once

#include "engine/scene/node.h"
#include "game/level/loop/pools/object_type.h"

class ParticleSystem;

/// A pooled effect that plays on a host until it is given back. It lets go of an effect that the pools have taken back
/// meanwhile, as they do between scenes.
class AttachedEffect {
public:
    /// Whether it plays as soon as it is attached, or waits for `Play`.
    enum class Start { AtOnce, Later };

    AttachedEffect() = default;
    AttachedEffect(ObjectType type, const AnyNode& host, Vec2 localPosition = Vec2(0), Vec2 localScale = Vec2(1),
                   Start start = Start::AtOnce);

    void Play() const;

    /// Ends the emission, and answers for how many seconds particles may still live.
    float Stop() const;
    void GiveBack() const;

private:
    bool IsAttached() const;

    Ref<ParticleSystem> effect;
    Ref<Node> host;
};
