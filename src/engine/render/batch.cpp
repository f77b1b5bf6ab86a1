#include "engine/render/batch.h"

void Batch::Clear(int slots) {
    textureSlots = slots;
    vertexCount = 0;
    indexCount = 0;
    calls.clear();
    current = {};
    callsBegun = 0;
}

void Batch::SetStencil(StencilMode mode, int value) {
    if (current.stencilMode != mode || current.stencilValue != value) {
        BeginCall(mode, value);
        current.clearsStencil = mode == StencilMode::Write && value == 1;
    }
}

std::uint8_t Batch::SlotOf(const Texture* texture) {
    for (int slot = 0; slot < current.textureCount; ++slot) {
        if (current.textures[slot] == texture) {
            return slot;
        }
    }
    if (current.textureCount == textureSlots) {
        BeginCall(current.stencilMode, current.stencilValue);
    }
    current.textures[current.textureCount] = texture;
    return current.textureCount++;
}

BatchVertex* Batch::AddPolygon(int corners) {
    const std::size_t first = vertexCount;
    const std::size_t firstIndex = indexCount;
    Grow(corners, (corners - 2) * 3);
    std::uint32_t* index = &indices[firstIndex];
    for (int corner = 2; corner < corners; ++corner) {
        *index++ = first;
        *index++ = first + corner - 1;
        *index++ = first + corner;
    }
    return &vertices[first];
}

void Batch::AddPolygons(std::span<const BatchVertex> added, std::span<const std::uint8_t> corners) {
    std::size_t first = vertexCount;
    std::size_t indexTotal = 0;
    for (const std::uint8_t count : corners) {
        indexTotal += (count - 2) * 3;
    }
    const std::size_t firstIndex = indexCount;
    Grow(added.size(), indexTotal);
    std::ranges::copy(added, &vertices[first]);
    std::uint32_t* index = &indices[firstIndex];
    for (const std::uint8_t count : corners) {
        for (std::uint32_t corner = 2; corner < count; ++corner) {
            *index++ = first;
            *index++ = first + corner - 1;
            *index++ = first + corner;
        }
        first += count;
    }
}

void Batch::Grow(std::size_t addedVertices, std::size_t addedIndices) {
    vertexCount += addedVertices;
    indexCount += addedIndices;
    if (vertexCount > vertices.size()) {
        vertices.resize(vertexCount * 2);
    }
    if (indexCount > indices.size()) {
        indices.resize(indexCount * 2);
    }
}

void Batch::Finish() {
    BeginCall(StencilMode::Off, 0);
}

void Batch::BeginCall(StencilMode mode, int value) {
    ++callsBegun;
    current.indexCount = static_cast<int>(indexCount) - current.firstIndex;
    if (current.indexCount > 0 || current.clearsStencil) {
        calls.push_back(current);
    }
    current = {.stencilMode = mode, .stencilValue = value, .firstIndex = static_cast<int>(indexCount)};
}
