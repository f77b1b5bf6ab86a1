#include "engine/render/painter.h"

#include "engine/core/frame_loop.h"
#include "engine/render/batch.h"
#include "engine/render/draw_list.h"
#include "engine/render/polygon.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr float SHINE_PERIOD_SECONDS = 3;
constexpr float SHINE_SWEEP_SECONDS = 0.9f;
/// Half the gleam's width, as a part of the way that it crosses.
constexpr float SHINE_REACH = 0.18f;
constexpr Vec2 SHINE_DIRECTION{0.91f, -0.41f};
constexpr float MAX_TILES_PER_SIDE = 256;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::min(std::max(0.0f, channel), 1.0f) * 255 + 0.5f);
}

/// A stretch of one axis of a sliced sprite: where it is drawn, and the part of the sprite that it shows.
struct Strip {
    float from;
    float to;
    float uvFrom;
    float uvTo;
};

/// The first border, the middle and the last border along one axis.
std::array<Strip, 3> Slice(const Sprite& sprite, const Rect& rect, int axis, float scale) {
    const SpriteBorder& border = sprite.Border();
    const float first = axis == 0 ? border.left : border.bottom;
    const float last = axis == 0 ? border.right : border.top;
    const float uvFirst = first / sprite.Size()[axis];
    const float uvLast = 1 - last / sprite.Size()[axis];
    const float middleFrom = rect.min[axis] + first * scale;
    const float middleTo = rect.max[axis] - last * scale;
    return {{{rect.min[axis], middleFrom, 0, uvFirst},
             {middleFrom, middleTo, uvFirst, uvLast},
             {middleTo, rect.max[axis], uvLast, 1}}};
}

/// Both axes shrink alike, so that round corners stay round.
float ScaleThatFits(const SpriteBorder& border, Vec2 room, float scale) {
    const Vec2 borders(border.left + border.right, border.bottom + border.top);
    for (const int axis : {0, 1}) {
        if (borders[axis] * scale > room[axis]) {
            scale = room[axis] / borders[axis];
        }
    }
    return scale;
}

/// Calls `draw` with each repeat of a strip; a period of 0 stretches it instead.
template <class Draw>
void ForEachTile(const Strip& strip, float period, Draw draw) {
    const float length = strip.to - strip.from;
    if (length <= 0) {
        return;
    }
    period = period > 0 ? std::max(period, length / MAX_TILES_PER_SIDE) : length;
    const int count = static_cast<int>(std::ceil(length / period));
    for (int tile = 0; tile < count; ++tile) {
        const float from = strip.from + tile * period;
        const float to = tile + 1 == count ? strip.to : strip.from + (tile + 1) * period;
        draw(Strip{from, to, strip.uvFrom, Lerp(strip.uvFrom, strip.uvTo, (to - from) / period)});
    }
}

float DegreesOf(FillOrigin origin) {
    return 180 + 90 * static_cast<float>(origin);
}

Vertex VertexAt(const Rect& rect, Vec2 uv) {
    return {rect.min + rect.Size() * uv, uv};
}

/// Where a ray from the middle of the sprite leaves it.
Vec2 UvOnRim(float degrees) {
    const Vec2 direction = Rotated({1, 0}, degrees);
    return 0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

} // namespace

Quad MakeQuad(const Rect& rect, const Rect& uv, Color color) {
    return {{{rect.min, uv.min, color},
             {{rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color},
             {rect.max, uv.max, color},
             {{rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color}}};
}

void Painter::Paint(Renderer& renderer, const DrawState& state) {
    transform = renderer.node->LocalToWorld();
    tint = renderer.GetColor().WithAlpha(renderer.Alpha() * state.alpha);
    material = renderer.GetMaterial();
    clip = state.clip ? &*state.clip : nullptr;
    modifier = renderer.GetMeshModifier();
    unmodified.clear();
    keeping = nullptr;
    if (material == Material::Shine) {
        AimShine(renderer);
    }
    // A gleam moves with the time, and a modifier may change the mesh whenever it likes.
    PaintedMesh* const kept = material == Material::Shine || modifier ? nullptr : renderer.KeptMesh();
    if (kept && Replays(*kept, state)) {
        return;
    }
    if (kept && IsWhereItWas(*kept, state)) {
        StartKeeping(*kept, state);
    } else if (kept) {
        // What moves paints anew in the next frame too: only where it was is noted, until it stays.
        kept->isKept = false;
        kept->transform = transform;
        kept->tint = tint;
        kept->material = material;
        kept->clip = state.clip;
    }
    renderer.Paint(*this);
    FlushModified();
    if (keeping && batch.CallsBegun() == callsBeforeFirstTexture) {
        keeping->isKept = true;
    }
    keeping = nullptr;
}

bool Painter::IsWhereItWas(const PaintedMesh& kept, const DrawState& state) const {
    return kept.transform == transform && kept.tint == tint && kept.material == material && kept.clip == state.clip;
}

bool Painter::Replays(PaintedMesh& kept, const DrawState& state) {
    if (!kept.isKept || !IsWhereItWas(kept, state)) {
        return false;
    }
    // The first texture may begin a call, as it did when the mesh was painted; after that each must find the slot
    // that it had, in the same call.
    int callsBegun = batch.CallsBegun();
    for (std::size_t texture = 0; texture < kept.slots.size(); ++texture) {
        const auto [which, slot] = kept.slots[texture];
        if (batch.SlotOf(which) != slot) {
            return false;
        }
        if (texture == 0) {
            callsBegun = batch.CallsBegun();
        }
    }
    if (batch.CallsBegun() != callsBegun) {
        return false;
    }
    batch.AddTriangles(kept.vertices, kept.indices, kept.place);
    return true;
}

void Painter::StartKeeping(PaintedMesh& kept, const DrawState& state) {
    kept.isKept = false;
    kept.transform = transform;
    kept.tint = tint;
    kept.material = material;
    kept.clip = state.clip;
    kept.vertices.clear();
    kept.indices.clear();
    kept.slots.clear();
    kept.place = {};
    keeping = &kept;
    callsBeforeFirstTexture = batch.CallsBegun();
}

void Painter::Keep(std::span<const BatchVertex> polygon, const Texture* texture, std::uint8_t slot) {
    if (texture) {
        const auto known = std::ranges::find(keeping->slots, texture, &std::pair<const Texture*, std::uint8_t>::first);
        if (known == keeping->slots.end()) {
            if (keeping->slots.empty()) {
                callsBeforeFirstTexture = batch.CallsBegun();
            }
            keeping->slots.emplace_back(texture, slot);
        } else if (known->second != slot) {
            keeping = nullptr;
            return;
        }
    }
    // A fan from the first corner, as the batch numbers a polygon.
    const auto first = static_cast<std::uint32_t>(keeping->vertices.size());
    for (std::uint32_t corner = 2; corner < polygon.size(); ++corner) {
        keeping->indices.insert(keeping->indices.end(), {first, first + corner - 1, first + corner});
    }
    keeping->vertices.insert(keeping->vertices.end(), polygon.begin(), polygon.end());
}

void Painter::AimShine(const Renderer& renderer) {
    float position = renderer.ShinePosition();
    if (position < 0) {
        position = static_cast<float>(std::fmod(Time::UnscaledElapsed(), SHINE_PERIOD_SECONDS)) / SHINE_SWEEP_SECONDS;
    }
    const Rect bounds = renderer.ShineBounds();
    const float way = std::max(glm::dot(bounds.Size(), glm::abs(SHINE_DIRECTION)), 1e-4f);
    const float reach = way * SHINE_REACH;
    const float gleam = glm::dot(bounds.Center(), SHINE_DIRECTION) + (Clamp01(position) - 0.5f) * (way + 2 * reach);
    shineAxis = SHINE_DIRECTION / reach;
    shineOffset = -gleam / reach;
}

void Painter::SetTransform(const Affine& toWorld) {
    FlushModified();
    transform = toWorld;
    // The renderer's own place no longer tells where it paints.
    keeping = nullptr;
}

float Painter::IgnoreRendererColor() {
    FlushModified();
    // What is kept stays right: it is replayed only under the same colour as it was painted with.
    tint = Color::White().WithAlpha(tint.a);
    return tint.a;
}

void Painter::DrawTriangles(const Sprite& sprite, std::span<const Vertex> vertices) {
    const Brush brush = BrushOf(sprite);
    for (std::size_t first = 0; first + 3 <= vertices.size(); first += 3) {
        Draw(brush, vertices.subspan(first, 3));
    }
}

void Painter::DrawRounded(const Quad& quad) {
    Draw({.shape = Shape::Rounded}, quad);
}

void Painter::DrawDistanceField(const Sprite& field, const Quad& quad, float threshold) {
    Draw({&field.Details(), Shape::DistanceField, threshold}, quad);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& rect, Color color) {
    DrawQuad(sprite, MakeQuad(rect, {{0, 0}, {1, 1}}, color));
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& rect, float scale, bool fillCenter) {
    DrawPatches(sprite, rect, scale, fillCenter, false);
}

void Painter::DrawTiled(const Sprite& sprite, const Rect& rect, float scale) {
    DrawPatches(sprite, rect, scale, true, true);
}

void Painter::DrawPatches(const Sprite& sprite, const Rect& rect, float scale, bool fillCenter, bool repeats) {
    if (rect.IsEmpty()) {
        return;
    }
    if (!sprite) {
        DrawSprite(sprite, rect);
        return;
    }
    constexpr int MIDDLE = 1;
    const float borderScale = ScaleThatFits(sprite.Border(), rect.Size(), scale);
    const std::array<Strip, 3> columns = Slice(sprite, rect, 0, borderScale);
    const std::array<Strip, 3> rows = Slice(sprite, rect, 1, borderScale);
    const Vec2 middleUv(columns[MIDDLE].uvTo - columns[MIDDLE].uvFrom, rows[MIDDLE].uvTo - rows[MIDDLE].uvFrom);
    const Vec2 period = repeats ? middleUv * sprite.Size() * scale : Vec2(0);

    for (int patch = 0; patch < 9; ++patch) {
        const int column = patch % 3;
        const int row = patch / 3;
        if (column == MIDDLE && row == MIDDLE && !fillCenter) {
            continue;
        }
        ForEachTile(rows[row], row == MIDDLE ? period.y : 0, [&](const Strip& up) {
            ForEachTile(columns[column], column == MIDDLE ? period.x : 0, [&](const Strip& across) {
                DrawQuad(sprite, MakeQuad({{across.from, up.from}, {across.to, up.to}},
                                          {{across.uvFrom, up.uvFrom}, {across.uvTo, up.uvTo}}));
            });
        });
    }
}

void Painter::DrawFilled(const Sprite& sprite, const Rect& rect, const Fill& fill) {
    if (fill.method == FillMethod::Radial) {
        DrawRadial(sprite, rect, fill);
        return;
    }
    const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
    Rect uv{{0, 0}, {1, 1}};
    if (fill.origin == FillOrigin::Right || fill.origin == FillOrigin::Top) {
        uv.min[axis] = 1 - Clamp01(fill.amount);
    } else {
        uv.max[axis] = Clamp01(fill.amount);
    }
    DrawQuad(sprite, MakeQuad({VertexAt(rect, uv.min).position, VertexAt(rect, uv.max).position}, uv));
}

void Painter::DrawRadial(const Sprite& sprite, const Rect& rect, const Fill& fill) {
    // A wedge of this angle never spans a corner of the sprite.
    constexpr float WEDGE_DEGREES = 45;
    const float start = DegreesOf(fill.origin);
    const float direction = fill.clockwise ? -1 : 1;
    const float sweep = 360 * Clamp01(fill.amount);
    for (float from = 0; from < sweep; from += WEDGE_DEGREES) {
        const float to = std::min(from + WEDGE_DEGREES, sweep);
        const std::array wedge{VertexAt(rect, Vec2(0.5f)), VertexAt(rect, UvOnRim(start + direction * from)),
                               VertexAt(rect, UvOnRim(start + direction * to))};
        DrawTriangles(sprite, wedge);
    }
}

void Painter::DrawModifiedOrClipped(const Brush& brush, std::span<const Vertex> polygon) {
    if (!modifier) {
        Emit(brush, polygon);
        return;
    }
    if (brush != unmodifiedBrush) {
        FlushModified();
        unmodifiedBrush = brush;
    }
    for (std::size_t corner = 2; corner < polygon.size(); ++corner) {
        unmodified.insert(unmodified.end(), {polygon[0], polygon[corner - 1], polygon[corner]});
    }
}

void Painter::FlushModified() {
    if (unmodified.empty()) {
        return;
    }
    modifier->ModifyMesh(unmodified);
    for (std::size_t first = 0; first + 3 <= unmodified.size(); first += 3) {
        Emit(unmodifiedBrush, std::span(unmodified).subspan(first, 3));
    }
    unmodified.clear();
}

void Painter::Emit(const Brush& brush, std::span<const Vertex> polygon) {
    if (clip) {
        EmitClipped(brush, polygon);
    } else {
        Write(brush, polygon, transform);
    }
}

// Cutting the geometry, rather than setting a scissor, keeps clipped things in the same draw call as the rest.
void Painter::EmitClipped(const Brush& brush, std::span<const Vertex> polygon) {
    ConvexPolygon inWorld(polygon);
    for (Vertex& vertex : inWorld.Corners()) {
        vertex.position = transform.Apply(vertex.position);
    }
    const Rect bounds = BoundsOf(inWorld.Corners());
    if (!clip->Overlaps(bounds)) {
        return;
    }
    if (!clip->Contains(bounds.min) || !clip->Contains(bounds.max)) {
        inWorld.ClipTo(*clip);
    }
    if (inWorld.Corners().size() >= 3) {
        Write(brush, inWorld.Corners(), {});
    }
}

void Painter::Write(const Brush& brush, std::span<const Vertex> polygon, const Affine& toWorld) {
    const Vec2 uvOrigin = brush.sprite ? brush.sprite->uvMin : Vec2(0);
    const Vec2 uvSize = brush.sprite ? brush.sprite->uvMax - uvOrigin : Vec2(1);
    const std::uint8_t textureSlot = brush.sprite ? batch.SlotOf(brush.sprite->texture.get()) : std::uint8_t(0);
    // The four bytes after the colour are the same for the whole polygon, and go in with one store.
    static_assert(offsetof(BatchVertex, textureSlot) == offsetof(BatchVertex, color) + 4 &&
                  offsetof(BatchVertex, threshold) == offsetof(BatchVertex, color) + 7);
    const std::array<std::uint8_t, 4> after{textureSlot, static_cast<std::uint8_t>(brush.shape),
                                            static_cast<std::uint8_t>(material), ToByte(brush.threshold)};
    std::uint32_t afterColor;
    std::memcpy(&afterColor, after.data(), sizeof afterColor);
    BatchVertex* const first = batch.AddPolygon(static_cast<int>(polygon.size()));
    // Copies, which the compiler may keep in registers: the vertices written could, for all it knows, overlap them.
    const Affine place = toWorld;
    const Color shade = tint;
    const Vec2 gleamAxis = shineAxis;
    const float gleamOffset = shineOffset;
    BatchVertex* target = first;
    const Color* packed = nullptr;
    // Packed at the first vertex.
    std::array<std::uint8_t, 4> colorBytes;
    for (const Vertex& vertex : polygon) {
        // Compared as bytes, which is cheaper and packs the same colour: the corners of a quad mostly share one.
        if (!packed || std::memcmp(packed, &vertex.color, sizeof(Color)) != 0) {
            const Color color = vertex.color * shade;
            colorBytes = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
            packed = &vertex.color;
        }
        const Vec2 position = place.Apply(vertex.position);
        target->position = position;
        target->uv = uvOrigin + uvSize * vertex.uv;
        target->color = colorBytes;
        std::memcpy(&target->textureSlot, &afterColor, sizeof afterColor);
        target->shine = glm::dot(position, gleamAxis) + gleamOffset;
        ++target;
    }
    if (keeping) {
        Keep({first, target}, brush.sprite ? brush.sprite->texture.get() : nullptr, textureSlot);
    }
}
