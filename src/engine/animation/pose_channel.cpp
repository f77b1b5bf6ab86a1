/*
 * Ties one animated property of a node to the component that holds it. The constructor looks up
 * the components and stores the value at rest; ValueAt then combines that value with a track's
 * curve, and Write puts a number back on the node. Every property travels as one float: a flag as
 * 0 or 1, a sprite as its index in the track.
 */
#include "engine/animation/pose_channel.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

using Property = AnimatedProperty;

namespace {

// Changes a copy and keeps the other axis, so that channels for X and Y of one node don't undo
// each other.
Vec2 WithAxis(Vec2 vector, bool isX, float value) {
    (isX ? vector.x : vector.y) = value;
    return vector;
}

// Gives a reference, so it serves both reading and writing. Whatever isn't red, green or blue
// counts as alpha.
float& PartOf(Color& color, Property property) {
    switch (property) {
    case Property::Red:
        return color.r;
    case Property::Green:
        return color.g;
    case Property::Blue:
        return color.b;
    default:
        return color.a;
    }
}

} // namespace

// The target is moved into the node first, so the lookups go through the node. This relies on the
// node being declared before the component fields.
PoseChannel::PoseChannel(Ref<Node> target, Property property)
    : node(std::move(target)), property(property), renderer(node->Get<Renderer>()), image(node->Get<Image>()),
      spriteRenderer(node->Get<SpriteRenderer>()) {
    // Where the group stays null, alpha is read from and written to the renderer's colour. A node
    // that draws and also has a canvas group fades by the group.
    if (property == Property::Alpha) {
        // A node that draws nothing itself fades what is under it.
        group = renderer ? node->Get<CanvasGroup>() : node->GetOrAdd<CanvasGroup>();
    }
    if (image) {
        image->AdoptSpriteSize();
        restingSprite = image->GetSprite();
    } else if (spriteRenderer) {
        restingSprite = spriteRenderer->GetSprite();
    } else if (property == Property::Sprite) {
        throw std::runtime_error(node->Path() + " has no sprite to animate");
    }
    // Must come after the group is chosen, because Read takes alpha from it.
    rest = Read();
}

float PoseChannel::Read() const {
    switch (property) {
    case Property::X:
    case Property::Y:
        // The comparison is 0 for x and 1 for y, which picks the axis.
        return node->AnchoredPosition()[property == Property::Y];
    case Property::Rotation:
        return node->LocalRotation();
    case Property::ScaleX:
    case Property::ScaleY:
        return node->LocalScale()[property == Property::ScaleY];
    case Property::Width:
    case Property::Height:
        return node->SizeDelta()[property == Property::Height];
    case Property::Red:
    case Property::Green:
    case Property::Blue:
    case Property::Alpha: {
        Color color = group ? Color().WithAlpha(group->Alpha()) : renderer->GetColor();
        return PartOf(color, property);
    }
    case Property::Fill:
        return image->FillAmount();
    case Property::Active:
        return node->IsActiveSelf() ? 1 : 0;
    case Property::Sprite:
        // A sprite has no number at rest; Write without a track falls back on the resting sprite
        // instead.
        return 0;
    }
}

// Position and rotation are offsets from rest, scale is a factor and the others replace the value.
// A key of 20 on a node resting at x 100 gives 120; a key of 1.5 on a scale of 2 gives 3.
float PoseChannel::ValueAt(const AnimationClip::Track* track, float seconds) const {
    if (!track) {
        return rest;
    }
    const float keyed = track->curve.Evaluate(seconds);
    switch (property) {
    case Property::X:
    case Property::Y:
    case Property::Rotation:
        return rest + keyed;
    case Property::ScaleX:
    case Property::ScaleY:
        return rest * keyed;
    default:
        return keyed;
    }
}

void PoseChannel::Write(float value, const AnimationClip::Track* track) const {
    if (!node) {
        return;
    }
    switch (property) {
    case Property::X:
    case Property::Y:
        return node->SetAnchoredPosition(WithAxis(node->AnchoredPosition(), property == Property::X, value));
    case Property::Rotation:
        return node->SetLocalRotation(value);
    case Property::ScaleX:
    case Property::ScaleY:
        return node->SetLocalScale(WithAxis(node->LocalScale(), property == Property::ScaleX, value));
    case Property::Width:
    case Property::Height:
        return node->SetSizeDelta(WithAxis(node->SizeDelta(), property == Property::Width, value));
    case Property::Red:
    case Property::Green:
    case Property::Blue:
    case Property::Alpha:
        return WriteColor(value);
    case Property::Fill:
        return image->SetFillAmount(value);
    case Property::Active:
        return node->SetActive(value != 0);
    case Property::Sprite:
        // The cast drops the fraction, so 1.9 picks sprite 1. The value must come from this same
        // track, as the index means nothing in another one.
        return WriteSprite(track ? track->sprites[static_cast<std::size_t>(value)] : restingSprite);
    }
}

void PoseChannel::WriteColor(float value) const {
    if (group) {
        group->SetAlpha(value);
        return;
    }
    // Starts from the present colour, so that the channels for the other parts keep what they
    // wrote.
    Color color = renderer->GetColor();
    PartOf(color, property) = Clamp01(value);
    renderer->SetColor(color);
}

void PoseChannel::WriteSprite(const Sprite& sprite) const {
    image ? image->SetSprite(sprite) : spriteRenderer->SetSprite(sprite);
}
