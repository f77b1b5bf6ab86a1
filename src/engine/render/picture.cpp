/*
 * Holds an image as rows of RGBA bytes, reads it from PNG or JPEG bytes and writes it as a PNG
 * file, with SDL surfaces in between. Decoding copies the pixels out of a surface, while saving
 * lends the picture's own bytes to one.
 */
#include "engine/render/picture.h"

#include <SDL_image.h>

namespace {

/// Every OpenGL ES 3 driver of a desktop or a recent phone takes this.
constexpr int MAX_SIDE = 4096;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Rounds to the nearest byte instead of cutting off: 0.5 gives 127.5, which becomes 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255));
}

/// Only these two decoders ever see bytes from outside.
SDL_Surface* DecodePngOrJpeg(std::string_view bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) {
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (IMG_isPNG(stream)) {
        surface = IMG_LoadPNG_RW(stream);
    } else if (IMG_isJPG(stream)) {
        surface = IMG_LoadJPG_RW(stream);
    }
    // The loaders leave the stream open, so this one close serves success, failure and an unknown
    // format alike.
    SDL_RWclose(stream);
    return surface;
}

} // namespace

Picture::Picture(int width, int height, Color color) : width(width), height(height), bytes(width * height * CHANNELS) {
    if (color == Color::Clear()) {
        return;
    }
    for (int pixel = 0; pixel < width * height; ++pixel) {
        Set(pixel % width, pixel / width, color);
    }
}

std::optional<Picture> Picture::Decode(std::string_view bytes) {
    Surface surface(DecodePngOrJpeg(bytes), SDL_FreeSurface);
    if (!surface || surface->w > MAX_SIDE || surface->h > MAX_SIDE) {
        return std::nullopt;
    }
    // RGBA32 names the order of the bytes in memory, so red comes first whatever the machine's
    // byte order. A failed conversion leaves the surface null, which the next check catches.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) {
        return std::nullopt;
    }
    Picture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    picture.bytes.assign(pixels, pixels + surface->pitch * surface->h);
    return picture;
}

void Picture::SavePng(const std::filesystem::path& file) const {
    // Made absolute first, so that a bare file name has a parent folder too.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes.data()), width, height,
                                                             CHANNELS * 8, width * CHANNELS, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), SDL_GetError()));
    }
}

Color Picture::At(int column, int row) const {
    // In a picture 10 pixels wide, column 3 of row 2 starts at byte (2 * 10 + 3) * 4 = 92. An
    // index past the end throws, but a column beyond the width lands in a later row.
    const std::uint8_t* pixel = &bytes.at((row * width + column) * CHANNELS);
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Picture::Set(int column, int row, Color color) {
    std::ranges::transform(std::array{color.r, color.g, color.b, color.a}, &bytes.at((row * width + column) * CHANNELS),
                           ToByte);
}
