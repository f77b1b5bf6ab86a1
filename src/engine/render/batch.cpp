#include "engine/render/batch.h"

void Batch::Clear(int slots) {
    textureSlots = slots;
    vertexCount = 0;
    indexCount = 0;
    calls.clear();
    current = {};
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
    if (current.indexCount > 0 || current.clearsStencil) {
        calls.push_back(current);
    }
    current = {.stencilMode = mode, .stencilValue = value, .firstIndex = static_cast<int>(indexCount)};
}
