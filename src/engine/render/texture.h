#pragma once

#include "engine/render/picture.h"

#include <functional>
#include <memory>

/// Where the graphics card gets an image from. Nothing is loaded until the image is first drawn, and no copy is kept.
struct Texture : std::enable_shared_from_this<Texture> {
    /// Gives the pixels of a colour texture, again whenever the card has dropped them.
    std::function<Picture()> load;

    /// A texture without `load` is a square distance field, one byte a texel, that grows while the game runs.
    static constexpr int FIELD_SIDE = 1024;
    std::vector<std::uint8_t> field;
    /// Rises with each change to `field`.
    int revision = 0;
};
