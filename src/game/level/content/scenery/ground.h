#pragma once

#include "engine/physics/collider.h"

/// A line just above the floor, which collects the pieces whose goal is to reach it.
class Ground : public Component {
public:
    void Describe(Fields& fields) override;

    void SetCollider(Ref<Collider> collider) { edgeCollider2D = std::move(collider); }
    void SetCollisionEnabled(bool enabled) { edgeCollider2D->SetEnabled(enabled); }

protected:
    void Start() override;

private:
    Ref<Collider> edgeCollider2D;
};
