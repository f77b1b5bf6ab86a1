#pragma once

#include "engine/render/texture.h"

#include <array>
#include <span>

/// A vertex as the shader reads it.
struct BatchVertex {
    Vec2 position;
    Vec2 uv;
    std::array<std::uint8_t, 4> color;
    std::uint8_t textureSlot;
    std::uint8_t shape;
    std::uint8_t material;
    std::uint8_t threshold;
    float shine;
};

/// `Write` marks the stencil with a value and draws no colour; the last two draw where it has, or has not, that value.
enum class StencilMode { Off, Write, Inside, Outside };

struct DrawCall {
    static constexpr int MAX_TEXTURES = 8;

    StencilMode stencilMode = StencilMode::Off;
    int stencilValue = 0;
    bool clearsStencil = false;
    int firstIndex = 0;
    int indexCount = 0;
    int textureCount = 0;
    std::array<const Texture*, MAX_TEXTURES> textures{};
};

/// Where a run of triangles went in a batch, so that the next frame can find them still there.
struct BatchPlace {
    const void* batch = nullptr;
    std::uint64_t frame = 0;
    std::size_t firstVertex = 0;
    std::size_t firstIndex = 0;
};

/// The triangles of one frame, in the world. A new draw call begins only when the stencil changes or the textures of
/// the current one run out.
class Batch {
public:
    /// Begins a frame whose calls have up to so many textures.
    void Clear(int slots);
    /// The values are to be written in turn, from 1; beginning to write 1 clears the stencil.
    void SetStencil(StencilMode mode, int value = 0);

    /// The slot of a texture in the call that the next polygon joins.
    std::uint8_t SlotOf(const Texture* texture);
    /// Adds a convex polygon, and returns its corners to be filled in.
    BatchVertex* AddPolygon(int corners);
    /// Adds the vertices and the triangles between them, three indices to each, counted from the first of the vertices.
    void AddTriangles(std::span<const BatchVertex> vertices, std::span<const std::uint32_t> indices);
    /// The same for triangles that do not change from frame to frame. Where the frame before this one added them at the
    /// very same place, they are still there and are not copied again: each frame writes from the start, and nothing
    /// after them has reached back. `place` is where they went, and must be cleared when they change.
    void AddTriangles(std::span<const BatchVertex> vertices, std::span<const std::uint32_t> indices, BatchPlace& place);
    /// Ends the frame.
    void Finish();
    /// How many calls have begun since the frame began, also those that stayed empty.
    int CallsBegun() const { return callsBegun; }

    std::span<const BatchVertex> Vertices() const { return {vertices.data(), vertexCount}; }
    std::span<const std::uint32_t> Indices() const { return {indices.data(), indexCount}; }
    std::span<const DrawCall> Calls() const { return calls; }

private:
    void BeginCall(StencilMode mode, int value);
    /// Makes room for so many more vertices and indices, and counts them in.
    void Grow(std::size_t addedVertices, std::size_t addedIndices);
    void MakeRoom();
    void ChangeStencil(StencilMode mode, int value);
    std::uint8_t AddSlot(const Texture* texture);

    // These two only grow; the counts say how much of them this frame has used.
    std::vector<BatchVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    std::vector<DrawCall> calls;
    DrawCall current;
    int callsBegun = 0;
    /// This frame's number and the last one's. One count numbers the frames of all batches, so that a batch that comes
    /// to the address of another never takes a place in the other for one of its own.
    std::uint64_t frame = 0;
    std::uint64_t previousFrame = 0;
    int textureSlots = DrawCall::MAX_TEXTURES;
    /// The slot that `SlotOf` found last, in the current call if that has so many.
    std::uint8_t lastSlot = 0;
};

// Here, as they run for each polygon of a frame.

inline void Batch::SetStencil(StencilMode mode, int value) {
    if (current.stencilMode != mode || current.stencilValue != value) {
        ChangeStencil(mode, value);
    }
}

inline std::uint8_t Batch::SlotOf(const Texture* texture) {
    // Runs of polygons mostly share a texture. The textures of a call are all different, so the last one found, while
    // the call still has it, is the answer.
    if (lastSlot < current.textureCount && current.textures[lastSlot] == texture) {
        return lastSlot;
    }
    for (int slot = 0; slot < current.textureCount; ++slot) {
        if (current.textures[slot] == texture) {
            lastSlot = slot;
            return slot;
        }
    }
    lastSlot = AddSlot(texture);
    return lastSlot;
}

inline BatchVertex* Batch::AddPolygon(int corners) {
    const std::size_t first = vertexCount;
    const std::size_t firstIndex = indexCount;
    Grow(corners, (corners - 2) * 3);
    std::uint32_t* index = &indices[firstIndex];
    if (corners == 4) [[likely]] {
        // A quad, as most are: the loop below, written out.
        const auto at = static_cast<std::uint32_t>(first);
        index[0] = at;
        index[1] = at + 1;
        index[2] = at + 2;
        index[3] = at;
        index[4] = at + 2;
        index[5] = at + 3;
        return &vertices[first];
    }
    for (int corner = 2; corner < corners; ++corner) {
        *index++ = first;
        *index++ = first + corner - 1;
        *index++ = first + corner;
    }
    return &vertices[first];
}

inline void Batch::Grow(std::size_t addedVertices, std::size_t addedIndices) {
    vertexCount += addedVertices;
    indexCount += addedIndices;
    if (vertexCount > vertices.size() || indexCount > indices.size()) [[unlikely]] {
        MakeRoom();
    }
}
