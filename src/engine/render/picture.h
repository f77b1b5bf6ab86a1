#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <filesystem>
#include <vector>

/// Pixels in memory: four bytes each (red, green, blue and straight alpha), the top row first.
struct Picture {
    static constexpr int CHANNELS = 4;

    Picture() = default;
    Picture(int width, int height, Color color = Color::Clear());

    /// Reads a PNG or JPEG file's bytes; nothing when they are neither, are damaged, or are too large to draw.
    static std::optional<Picture> Decode(std::string_view bytes);
    /// Creates the folders above the file. Throws when it cannot be written.
    void SavePng(const std::filesystem::path& file) const;

    Color At(int column, int row) const;
    void Set(int column, int row, Color color);

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};
