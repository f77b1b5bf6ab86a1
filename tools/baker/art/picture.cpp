/*
 * Wraps cairo image surfaces as pictures that can be read from PNG, rendered from SVG, drawn onto
 * one another and written out. Loading and creating both end in the constructor that takes over a
 * cairo surface. Each drawing method makes a short-lived context for the target surface, while the
 * source picture is only read. Failures that cairo or librsvg report as a status or a GError
 * become exceptions through Check.
 */
#include "baker/art/picture.h"

#include <cstring>
#include <stdexcept>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "baker/art/packer.h"

namespace baker {

namespace {

using Pen = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Pen PenFor(cairo_surface_t* surface) {
    return {cairo_create(surface), cairo_destroy};
}

void Check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(status));
    }
}

// The message lives inside the error, so it is copied before the error is freed.
void Check(GError* error) {
    if (error) {
        const std::string message = error->message;
        g_error_free(error);
        throw std::runtime_error(message);
    }
}

} // namespace

Picture::Picture(glm::ivec2 size) : Picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y)) {}

// The pointer takes the surface before the check, so a surface in an error state is released too
// when the check throws.
Picture::Picture(cairo_surface_t* owned) : surface(owned, cairo_surface_destroy) {
    Check(cairo_surface_status(owned));
}

Picture Picture::Load(const Path& png) {
    return Picture(cairo_image_surface_create_from_png(png.c_str()));
}

Picture Picture::FromSvg(std::string_view svg, glm::ivec2 size) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    Check(error);

    Picture picture(size);
    const RsvgRectangle viewport{0, 0, static_cast<double>(size.x), static_cast<double>(size.y)};
    // The temporary context lives until the end of this statement, which is long enough for the
    // whole rendering.
    rsvg_handle_render_document(handle.get(), PenFor(picture.surface.get()).get(), &viewport, &error);
    Check(error);
    return picture;
}

void Picture::Save(const Path& png) const {
    Check(cairo_surface_write_to_png(surface.get(), png.c_str()));
}

void Picture::DrawExtruded(const Picture& sprite, glm::ivec2 position) {
    const Pen pen = PenFor(surface.get());
    const glm::ivec2 padded = PaddedSize(sprite.Size());
    cairo_set_source_surface(pen.get(), sprite.surface.get(), position.x, position.y);
    // Beyond its edges the source now yields its nearest edge texel. Without this the padding
    // would stay as it was.
    cairo_pattern_set_extend(cairo_get_source(pen.get()), CAIRO_EXTEND_PAD);
    // `position` is the corner of the sprite itself, so the rectangle starts PADDING texels before
    // it on both axes.
    cairo_rectangle(pen.get(), position.x - PADDING, position.y - PADDING, padded.x, padded.y);
    cairo_fill(pen.get());
}

void Picture::DrawPart(const Picture& source, const Box& from, const Box& to) {
    const Pen pen = PenFor(surface.get());
    // Translating before scaling keeps the target corner unscaled. With a `from` 10 wide and a
    // `to` 40 wide the scale is 4, and a point 5 units into `from` lands 20 texels right of
    // `to.corner`. `from.size` must not be zero.
    cairo_translate(pen.get(), to.corner.x, to.corner.y);
    cairo_scale(pen.get(), to.size.x / from.size.x, to.size.y / from.size.y);
    cairo_set_source_surface(pen.get(), source.surface.get(), -from.corner.x, -from.corner.y);
    cairo_rectangle(pen.get(), 0, 0, from.size.x, from.size.y);
    cairo_fill(pen.get());
}

glm::ivec2 Picture::Size() const {
    return {cairo_image_surface_get_width(surface.get()), cairo_image_surface_get_height(surface.get())};
}

uint32_t Picture::At(glm::ivec2 position) const {
    // Rows lie a stride apart, which can be more than width times 4 bytes. The position is not
    // checked, so it must lie inside the picture.
    const unsigned char* row =
        cairo_image_surface_get_data(surface.get()) + position.y * cairo_image_surface_get_stride(surface.get());
    uint32_t texel = 0;
    std::memcpy(&texel, row + position.x * sizeof(texel), sizeof(texel));
    return texel;
}

} // namespace baker
