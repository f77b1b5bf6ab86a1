#include "engine/ui/image.h"

#include "engine/assets/shorthand.h"
#include "engine/core/fields.h"
#include "engine/ui/layout.h"

REGISTER_TYPE(Image);
REGISTER_SHORTHAND("image", Image, "sprite");
REGISTER_SHORTHAND("color", Image, "color");
REGISTER_SHORTHAND("material", Image, "material");

void Image::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", sprite);
    fields("type", type);
    fields("fill", fill.amount);
    fields("fillMethod", fill.method);
    fields("fillOrigin", fill.origin);
    fields("clockwise", fill.clockwise);
    fields("borderScale", borderScale);
    fields("fillCenter", fillCenter);
    fields("preserveAspect", preserveAspect);
    fields("raycastTarget", raycastTarget);
}

void Image::Awake() {
    AdoptSpriteSize();
}

void Image::SetSprite(Sprite value) {
    const bool changesSize = sprite.Size() != value.Size();
    sprite = std::move(value);
    if (changesSize) {
        AdoptSpriteSize();
        Layout::MarkDirty(node);
    }
}

void Image::AdoptSpriteSize() {
    if (node->SizeDelta() == Vec2(0) && node->AnchorMin() == node->AnchorMax()) {
        SetNativeSize();
    }
}

void Image::SetNativeSize() {
    if (ShownSprite()) {
        node->SetSize(ShownSprite().Size());
    }
}

Image::Type Image::GetType() const {
    if (type != Type::Auto) {
        return type;
    }
    const SpriteBorder& border = ShownSprite().Border();
    const bool hasBorder = border.left + border.right + border.bottom + border.top > 0;
    return hasBorder && !preserveAspect ? Type::Sliced : Type::Simple;
}

void Image::SetFillAmount(float amount) {
    fill.amount = std::isnan(amount) ? 0 : Clamp01(amount);
    if (type == Type::Auto) {
        type = Type::Filled;
    }
}

PaintedMesh* Image::KeptMesh() {
    if (!LooksAsPainted()) {
        painted = {ShownSprite(), GetType(), node->LocalRect(), fill, borderScale, fillCenter, preserveAspect};
        paintedMesh.Clear();
    }
    return &paintedMesh;
}

bool Image::LooksAsPainted() const {
    const Fill& was = painted.fill;
    return painted.sprite == ShownSprite() && painted.type == GetType() && painted.rect == node->LocalRect() &&
           was.method == fill.method && was.origin == fill.origin && was.amount == fill.amount &&
           was.clockwise == fill.clockwise && painted.borderScale == borderScale && painted.fillCenter == fillCenter &&
           painted.preserveAspect == preserveAspect;
}

Rect Image::PictureRect() const {
    const Vec2 native = ShownSprite().Size();
    if (!preserveAspect || native.x <= 0 || native.y <= 0) {
        return node->LocalRect();
    }
    const Vec2 size = native * std::min(node->Size().x / native.x, node->Size().y / native.y);
    return {-size * node->Pivot(), size * (1.0f - node->Pivot())};
}

void Image::Paint(Painter& painter) {
    if (node->LocalRect().IsEmpty()) {
        return;
    }
    switch (GetType()) {
    case Type::Sliced:
        return painter.DrawSliced(ShownSprite(), node->LocalRect(), borderScale, fillCenter);
    case Type::Tiled:
        return painter.DrawTiled(ShownSprite(), node->LocalRect(), borderScale);
    case Type::Filled:
        return painter.DrawFilled(ShownSprite(), PictureRect(), fill);
    case Type::Auto:
    case Type::Simple:
        return painter.DrawSprite(ShownSprite(), PictureRect());
    }
}
