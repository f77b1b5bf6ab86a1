/*
 * Holds the GLSL of the vertex and fragment stages. The first passes on texture coordinates, a
 * premultiplied tint, a brush of selectors and a shine position. The second works in a fixed
 * order: it samples a texture, may replace the sample with a coverage computed for the shape,
 * discards what is under the cutoff, tints, and last changes the colour by material. The cutoff
 * thus tests the shape before the tint's alpha counts.
 */
#pragma once

/// The one program that draws everything. It gives premultiplied colour, so that "additive" is simply no alpha.
/// `Gpu` puts the version before each text, and defines SLOTS as 1 or 8.
namespace Shaders {

// With a view centre of 576 and an inverse half size of 1/576, an x of 1152 lands on 1, the right
// edge. The brush is flat because its selectors are compared exactly, which interpolation could
// spoil.
inline constexpr const char* VERTEX = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec4 vertexBrush;
layout(location = 4) in float vertexShine;
uniform vec4 view; // its centre, and the inverse of half its size
out vec2 uv;
out vec4 tint;
flat out vec4 brush;
out float shine;

void main() {
    gl_Position = vec4((position - view.xy) * view.zw, 0.0, 1.0);
    uv = vertexUv;
    tint = vec4(vertexColor.rgb * vertexColor.a, vertexColor.a);
    brush = vertexBrush;
    shine = vertexShine;
}
)";

// `uvPerPixel` makes soft edges about one screen pixel wide: at 0.1 to a pixel, a rounded shape
// has a coverage of 0.5 where the length of `uv` is 0.95. Its floor prevents a division by zero.
// Shine mixes towards `color.aaa`, which is white in premultiplied colour.
inline constexpr const char* FRAGMENT = R"(
precision highp float;
const float PLAIN = 1.0, ROUNDED = 2.0, DISTANCE_FIELD = 3.0;
const float ADDITIVE = 1.0, GREY = 2.0, SHINE = 3.0, FLAT = 4.0;
// How much a distance field's value changes across its whole texture: its side over twice the glyphs' spread.
const float FIELD_SLOPE = 1024.0 / 28.0;
uniform sampler2D textures[SLOTS];
uniform float alphaCutoff;
in vec2 uv;
in vec4 tint;
flat in vec4 brush; // texture slot, shape, material, threshold
in float shine;
out vec4 result;

vec4 Sample(float slot) {
#if SLOTS == 1
    // A software driver reads one mip level only: lean to the sharper.
    return texture(textures[0], uv, -0.4);
#else
    if (slot < 4.0) {
        if (slot < 2.0) {
            return slot < 1.0 ? texture(textures[0], uv) : texture(textures[1], uv);
        }
        return slot < 3.0 ? texture(textures[2], uv) : texture(textures[3], uv);
    }
    if (slot < 6.0) {
        return slot < 5.0 ? texture(textures[4], uv) : texture(textures[5], uv);
    }
    return slot < 7.0 ? texture(textures[6], uv) : texture(textures[7], uv);
#endif
}

void main() {
    float shape = brush.y;
    float material = brush.z;
    vec2 alongX = dFdx(uv);
    vec2 alongY = dFdy(uv);
    float uvPerPixel = max(sqrt(max(dot(alongX, alongX), dot(alongY, alongY))), 1e-6);

    vec4 color = Sample(brush.x);
    if (shape == PLAIN) {
        color = vec4(1.0);
    } else if (shape == ROUNDED) {
        color = vec4(clamp((1.0 - length(uv)) / uvPerPixel, 0.0, 1.0));
    } else if (shape == DISTANCE_FIELD) {
        float coverage = (color.r - brush.w / 255.0) / (uvPerPixel * FIELD_SLOPE) + 0.5;
        color = vec4(clamp(min(coverage, color.r * 16.0), 0.0, 1.0));
    }
    if (color.a < alphaCutoff) {
        discard;
    }

    color = (material == FLAT ? color.aaaa : color) * tint;
    if (material == ADDITIVE) {
        color.a = 0.0;
    } else if (material == GREY) {
        color.rgb = vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11)));
    } else if (material == SHINE) {
        color.rgb = mix(color.rgb, color.aaa, 0.7 * (1.0 - smoothstep(0.2, 1.0, abs(shine))));
    }
    result = color;
}
)";

} // namespace Shaders
