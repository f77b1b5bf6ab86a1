#pragma once

#include "engine/core/named_enum.h"
#include "engine/render/batch.h"
#include "engine/render/sprite.h"

#include <array>
#include <span>

class Renderer;
struct DrawState;

/// `Grey` drains the colour, `Shine` adds a sweeping gleam, `Flat` keeps only the shape, in the renderer's colour.
NAMED_ENUM(Material, Normal, Additive, Grey, Shine, Flat);

NAMED_ENUM(FillMethod, Horizontal, Vertical, Radial);
NAMED_ENUM(FillOrigin, Left, Bottom, Right, Top);

/// The part of a filled sprite that shows.
struct Fill {
    FillMethod method = FillMethod::Horizontal;
    /// The side from which it grows, or at which a radial fill's hand starts.
    FillOrigin origin = FillOrigin::Left;
    float amount = 1;
    bool clockwise = true;
};

struct Vertex {
    Vec2 position;
    /// Within the sprite: (0, 0) is its lower left corner and (1, 1) its upper right.
    Vec2 uv;
    Color color;
};

/// Lower left, upper left, upper right, lower right.
using Quad = std::array<Vertex, 4>;

Quad MakeQuad(const Rect& rect, const Rect& uv = {{0, 0}, {1, 1}}, Color color = {});

/// Changes a renderer's geometry on its way to the screen: see `Renderer::SetMeshModifier`.
class MeshModifier {
public:
    /// Three vertices to a triangle, in the node's space. Called once for each sprite that the renderer uses.
    virtual void ModifyMesh(std::vector<Vertex>& triangles) = 0;

protected:
    ~MeshModifier() = default;
};

/// What a renderer painted, as it went into the batch, for a renderer whose geometry seldom changes. While the renderer
/// stays in place, with the same colour, material and clip, the painter copies it instead of painting it anew. The
/// renderer clears it whenever what it paints changes. One that has just moved is not kept: it would only be thrown
/// away again while it goes on moving.
class PaintedMesh {
public:
    void Clear() { isKept = false; }

private:
    friend class Painter;

    bool isKept = false;
    Affine transform;
    Color tint;
    Material material = Material::Normal;
    std::optional<Rect> clip;
    std::vector<BatchVertex> vertices;
    /// Three to a triangle, counted from the first vertex.
    std::vector<std::uint32_t> indices;
    /// Each texture with its slot, in the order of first use.
    std::vector<std::pair<const Texture*, std::uint8_t>> slots;
    /// Where the vertices were last copied to.
    BatchPlace place;
};

/// What a renderer paints with. Positions are in the node's space. The renderer's colour and material, and the alpha
/// and clip that it inherits, are applied here. The empty sprite paints plain colour.
class Painter {
public:
    explicit Painter(Batch& batch) : batch(batch) {}

    /// Runs a renderer's `Paint`.
    void Paint(Renderer& renderer, const DrawState& state);

    /// Takes the following positions from another space to the world; `{}` for positions that are there already.
    void SetTransform(const Affine& toWorld);

    /// Keeps the renderer's red, green and blue off what follows, and returns the alpha that still applies.
    float IgnoreRendererColor();

    void DrawQuad(const Sprite& sprite, const Quad& quad) { Draw(BrushOf(sprite), quad); }
    /// Three vertices to a triangle.
    void DrawTriangles(const Sprite& sprite, std::span<const Vertex> vertices);

    /// A rectangle with swapped sides mirrors a simple sprite.
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color color = {});
    /// `scale` is the length here of one canvas unit of the sprite. Borders that do not fit shrink.
    void DrawSliced(const Sprite& sprite, const Rect& rect, float scale = 1, bool fillCenter = true);
    /// As sliced, but what lies between the borders repeats, from the lower left.
    void DrawTiled(const Sprite& sprite, const Rect& rect, float scale = 1);
    void DrawFilled(const Sprite& sprite, const Rect& rect, const Fill& fill);

    /// Plain colour with a smooth edge where the length of uv reaches 1: discs and strokes.
    void DrawRounded(const Quad& quad);
    /// The part of a distance field whose value is above `threshold`, from 0 to 1.
    void DrawDistanceField(const Sprite& field, const Quad& quad, float threshold);

private:
    /// The shader knows these by number, and the materials too.
    enum class Shape : std::uint8_t { Textured, Plain, Rounded, DistanceField };

    /// What a run of triangles has in common.
    struct Brush {
        const Sprite::Data* sprite = nullptr;
        Shape shape = Shape::Plain;
        float threshold = 0;

        bool operator==(const Brush&) const = default;
    };

    static Brush BrushOf(const Sprite& sprite) { return sprite ? Brush{&sprite.Details(), Shape::Textured} : Brush{}; }
    /// Whether the renderer is painted with the same place, colour, material and clip as the last time.
    bool IsWhereItWas(const PaintedMesh& kept, const DrawState& state) const;
    bool Replays(PaintedMesh& kept, const DrawState& state);
    void StartKeeping(PaintedMesh& kept, const DrawState& state);
    void Keep(std::span<const BatchVertex> polygon, const Texture* texture, std::uint8_t slot);
    /// The polygon is convex, with at most four corners.
    void Draw(const Brush& brush, std::span<const Vertex> polygon) {
        // Most of what a frame paints goes straight into the batch.
        if (!modifier && !clip) {
            Write(brush, polygon, transform);
        } else {
            DrawModifiedOrClipped(brush, polygon);
        }
    }
    void DrawModifiedOrClipped(const Brush& brush, std::span<const Vertex> polygon);
    void FlushModified();
    void Emit(const Brush& brush, std::span<const Vertex> polygon);
    void EmitClipped(const Brush& brush, std::span<const Vertex> polygon);
    void Write(const Brush& brush, std::span<const Vertex> polygon, const Affine& toWorld);
    void DrawPatches(const Sprite& sprite, const Rect& rect, float scale, bool fillCenter, bool repeats);
    void DrawRadial(const Sprite& sprite, const Rect& rect, const Fill& fill);
    void AimShine(const Renderer& renderer);

    Batch& batch;
    Affine transform;
    Color tint;
    Material material = Material::Normal;
    const Rect* clip = nullptr;
    /// The signed distance of a world point from the gleam is `dot(point, shineAxis) + shineOffset`.
    Vec2 shineAxis;
    float shineOffset = 0;
    MeshModifier* modifier = nullptr;
    Brush unmodifiedBrush;
    std::vector<Vertex> unmodified;
    /// What the renderer being painted keeps, while what it paints can still be kept.
    PaintedMesh* keeping = nullptr;
    /// The batch's calls begun before the renderer's first texture took its slot.
    int callsBeforeFirstTexture = 0;
};
