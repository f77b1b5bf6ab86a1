#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "baker/files.h"

struct _cairo_surface;

namespace baker {

struct Box {
    glm::dvec2 corner;
    glm::dvec2 size;
};

/// A bitmap with alpha. Copies share their pixels.
class Picture {
public:
    /// A clear picture.
    explicit Picture(glm::ivec2 size);

    static Picture Load(const Path& png);
    static Picture FromSvg(std::string_view svg, glm::ivec2 size);

    /// Writes a PNG with straight alpha.
    void Save(const Path& png) const;

    /// Draws a sprite and repeats its edge texels into the padding around it, so that filtering finds no neighbour.
    void DrawExtruded(const Picture& sprite, glm::ivec2 position);

    /// Stretches the part `from` of `source` over the part `to` of this picture.
    void DrawPart(const Picture& source, const Box& from, const Box& to);

    glm::ivec2 Size() const;

    /// One texel as premultiplied 0xAARRGGBB.
    uint32_t At(glm::ivec2 position) const;

private:
    explicit Picture(_cairo_surface* owned);

    std::shared_ptr<_cairo_surface> surface;
};

} // namespace baker
