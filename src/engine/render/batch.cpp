#include "engine/render/batch.h"

void Batch::Clear() {
    vertexCount = 0;
    indexCount = 0;
    calls.clear();
    current = {};
}

void Batch::SetStencil(StencilMode mode, int value) {
    if (current.stencilMode != mode || current.stencilValue != value) {
        BeginCall(mode, value);
    }
}

std::uint8_t Batch::SlotOf(const Texture* texture) {
    for (int slot = 0; slot < current.textureCount; ++slot) {
        if (current.textures[slot] == texture) {
            return slot;
        }
    }
    if (current.textureCount == DrawCall::MAX_TEXTURES) {
        BeginCall(current.stencilMode, current.stencilValue);
    }
    current.textures[current.textureCount] = texture;
    return current.textureCount++;
}

BatchVertex* Batch::AddPolygon(int corners) {
    const std::size_t first = vertexCount;
    const std::size_t firstIndex = indexCount;
    vertexCount += corners;
    indexCount += (corners - 2) * 3;
    if (vertexCount > vertices.size()) {
        vertices.resize(vertexCount * 2);
    }
    if (indexCount > indices.size()) {
        indices.resize(indexCount * 2);
    }
    std::uint32_t* index = &indices[firstIndex];
    for (int corner = 2; corner < corners; ++corner) {
        *index++ = first;
        *index++ = first + corner - 1;
        *index++ = first + corner;
    }
    return &vertices[first];
}

void Batch::Finish() {
    BeginCall(StencilMode::Off, 0);
}

void Batch::BeginCall(StencilMode mode, int value) {
    current.indexCount = static_cast<int>(indexCount) - current.firstIndex;
    // An empty write is kept, as it may be the one that clears the stencil.
    if (current.indexCount > 0 || current.stencilMode == StencilMode::Write) {
        calls.push_back(current);
    }
    current = {.stencilMode = mode, .stencilValue = value, .firstIndex = static_cast<int>(indexCount)};
}
