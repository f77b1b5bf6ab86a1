#pragma once

#include "engine/core/named_enum.h"
#include "engine/render/painter.h"
#include "engine/render/sorting.h"

NAMED_ENUM(MaskInteraction, None, VisibleInsideMask, VisibleOutsideMask);

/// The base of everything that is drawn. It is drawn while it is active and enabled.
class Renderer : public Sortable {
public:
    Renderer() : Sortable(Role::Renderer) {}

    void Describe(Fields& fields) override;

    /// Multiplies everything that is painted.
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    Material GetMaterial() const { return material; }
    void SetMaterial(Material value) { material = value; }
    /// How far the gleam of `Material::Shine` has crossed, from 0 to 1. While negative, it sweeps by itself.
    float ShinePosition() const { return shinePosition; }
    void SetShinePosition(float position) { shinePosition = position; }

    MaskInteraction GetMaskInteraction() const { return maskInteraction; }
    void SetMaskInteraction(MaskInteraction value) { maskInteraction = value; }

    MeshModifier* GetMeshModifier() const { return meshModifier.Get(); }
    void SetMeshModifier(Ref<MeshModifier> modifier) { meshModifier = std::move(modifier); }

    /// What `Paint` covers, in the node's space; by default the node's rectangle.
    virtual Rect LocalBounds() const { return node->LocalRect(); }
    /// The same in the world. A renderer whose bounds are out of view is not painted.
    virtual Rect Bounds() const { return node->LocalToWorld().Apply(LocalBounds()); }
    /// What the gleam of `Material::Shine` crosses, in the world; by default the bounds.
    virtual Rect ShineBounds() const { return Bounds(); }
    /// Active, enabled and with its bounds in the camera's view. It needs no drawing.
    bool IsVisible() const;
    /// Raised at the end of a frame in which `IsVisible` changed, with the new answer.
    Signal<bool>& OnVisibilityChanged();

    /// Called only for a picture, between frames. It must not change the scene, and should not allocate.
    virtual void Paint(Painter& painter) = 0;
    /// Where a renderer that seldom changes keeps what it painted; null paints anew each time.
    virtual PaintedMesh* KeptMesh() { return nullptr; }

protected:
    explicit Renderer(Role role) : Sortable(role) {}

private:
    Color color;
    Material material = Material::Normal;
    MaskInteraction maskInteraction = MaskInteraction::None;
    float shinePosition = -1;
    Ref<MeshModifier> meshModifier;
    Signal<bool> visibilityChanged;
};
