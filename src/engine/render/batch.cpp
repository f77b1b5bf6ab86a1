/*
 * Gathers a frame's triangles into shared vertex and index arrays, and cuts them into draw calls.
 * Clear starts the frame, additions extend the current call, and BeginCall closes it when the
 * stencil changes or its texture slots are full. Finish must come last, or the final call stays
 * out of the list.
 */
#include "engine/render/batch.h"

#include "engine/core/per_run.h"

#include <cstring>

namespace {
PerRun<std::uint64_t> framesBegun;
}

// Resets the counts but leaves the arrays as they are: triangles kept from the last frame are
// found there again.
void Batch::Clear(int slots) {
    textureSlots = slots;
    previousFrame = std::exchange(frame, ++*framesBegun);
    vertexCount = 0;
    indexCount = 0;
    calls.clear();
    current = {};
    callsBegun = 0;
}

void Batch::ChangeStencil(StencilMode mode, int value) {
    BeginCall(mode, value);
    current.clearsStencil = mode == StencilMode::Write && value == 1;
}

std::uint8_t Batch::AddSlot(const Texture* texture) {
    // With 8 slots, the ninth texture opens a call with the same stencil and gets slot 0.
    if (current.textureCount == textureSlots) {
        BeginCall(current.stencilMode, current.stencilValue);
    }
    current.textures[current.textureCount] = texture;
    return current.textureCount++;
}

void Batch::AddTriangles(std::span<const BatchVertex> added, std::span<const std::uint32_t> addedIndices) {
    if (added.empty()) {
        // A kept mesh of nothing (a text with no letters that show) has no triangles either.
        return;
    }
    const auto first = static_cast<std::uint32_t>(vertexCount);
    const std::size_t firstIndex = indexCount;
    Grow(added.size(), addedIndices.size());
    // A plain copy: as a loop the compiler moves the vertices field by field.
    std::memcpy(&vertices[first], added.data(), added.size_bytes());
    std::uint32_t* const index = &indices[firstIndex];
    for (std::size_t place = 0; place < addedIndices.size(); ++place) {
        index[place] = first + addedIndices[place];
    }
}

void Batch::AddTriangles(std::span<const BatchVertex> added, std::span<const std::uint32_t> addedIndices,
                         BatchPlace& place) {
    const BatchPlace here{this, frame, vertexCount, indexCount};
    if (place.batch == here.batch && place.frame == previousFrame && place.firstVertex == here.firstVertex &&
        place.firstIndex == here.firstIndex) {
        Grow(added.size(), addedIndices.size());
    } else {
        AddTriangles(added, addedIndices);
    }
    // Noted after a copy as well as a reuse, so that the next frame can match it.
    place = here;
}

void Batch::MakeRoom() {
    // Twice the need, so growth is rare. Resizing can move the array, so pointers from AddPolygon
    // do not outlast it.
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
    // A call that clears the stencil is kept even without triangles, or the clearing would be
    // lost.
    if (current.indexCount > 0 || current.clearsStencil) {
        calls.push_back(current);
    }
    current = {.stencilMode = mode, .stencilValue = value, .firstIndex = static_cast<int>(indexCount)};
}
