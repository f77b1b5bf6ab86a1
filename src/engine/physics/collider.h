#pragma once

#include "engine/physics/body.h"
#include "engine/physics/shape.h"

class b2Fixture;

/// An outline that collides, on its node's layer. It follows the node's position, rotation and scale. It is part of
/// the nearest body on or above its node, and static when there is none. The kinds are in `colliders.h`.
///
/// An outline without area, as at scale 0, touches nothing and is not found; a dynamic body keeps a speck to stand on.
class Collider : public Component {
public:
    void Describe(Fields& fields) override;

    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);
    /// A trigger reports the dynamic bodies that overlap it, and lets them pass.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    void SetMaterial(const PhysicsMaterial& value);

    /// Empty for a collider that is static by itself.
    Ref<Body> AttachedBody() const;
    /// In the world, also while disabled.
    Rect Bounds() const;

protected:
    /// Adds the pieces of the outline, taken by the transform from the collider's space (its offset included).
    virtual void AddShapes(const Affine& transform, std::vector<Shape>& shapes) const = 0;
    /// To be called when the outline changed.
    void Reshape();

    void OnEnable() override;
    void OnDisable() override;
    void OnAncestryChanged() override { MarkStale(); }
    void OnTransformChanged() override;

private:
    friend class Body;
    friend class ContactTracker;
    friend class PhysicsWorld;

    void MarkStale();
    /// Brings the simulation up to date with the node and the settings.
    void Refresh();
    void ChooseHost();
    void PlaceOwnHost();
    void Build();
    void WakeNeighbours();
    void Refilter();
    void RemoveFixtures();
    void Detach();
    void ForgetIgnored();
    Affine FromOutline(const Affine& fromNode) const { return fromNode * Affine{.origin = offset}; }

    Vec2 offset;
    bool isTrigger = false;
    std::optional<PhysicsMaterial> material;

    Ref<Body> body;
    /// The body's, or else a static one of the collider's own.
    b2Body* host = nullptr;
    std::vector<b2Fixture*> fixtures;
    /// From the node's space to the host's, as the fixtures were built.
    Affine placement;
    std::vector<Ref<Collider>> ignored;
    int layer = 0;
    int touchCount = 0;
    /// How many components there were to look at when `hasListeners` was found out.
    std::size_t searchedComponents = 0;
    bool hasListeners = false;
    bool isStale = false;
    bool isShapeStale = false;
    bool isSpeck = false;
};
