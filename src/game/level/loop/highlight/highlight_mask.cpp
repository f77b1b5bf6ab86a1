/*
 * Keeps a pooled sprite mask aligned with one part of a piece. SetTarget binds the part, Follow
 * copies its look and placement each late update, and Reset lets go of it and returns the node to
 * the pool.
 */
#include "game/level/loop/highlight/highlight_mask.h"

#include "engine/core/fields.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/pieces/unit.h"

void HighlightableGraphics::Describe(Fields& fields) {
    fields.Required("spriteRenderer", spriteRenderer);
    fields("customMask", customMask);
}

void HighlightMask::Describe(Fields& fields) {
    fields.Required("mask", mask);
}

void HighlightMask::SetTarget(const HighlightableGraphics& graphics, Ref<Unit> unit) {
    part = graphics;
    // Tied to the part's present time on the field: if its renderer is later reused, the mask
    // stays off.
    partInPlay = part.spriteRenderer->WhileActive();
    linkedUnit = std::move(unit);
    Follow();
}

void HighlightMask::CheckLayerForMasking(bool shadowMaskActive) {
    if (shadowMaskActive == isShadowMaskActive) {
        return;
    }
    isShadowMaskActive = shadowMaskActive;
    mask->SetFrontSortingLayer(shadowMaskActive ? "UI" : "Particle");
}

void HighlightMask::Reset() {
    // Only the mask of the first part holds the unit, so the piece is told once.
    if (linkedUnit && isShadowMaskActive) {
        linkedUnit->HighlightStateObjects(false);
    }
    linkedUnit = nullptr;
    part = {};
    ObjectPoolController::Instance()->ResetObject(node);
}

void HighlightMask::Follow() {
    const Ref<SpriteRenderer>& renderer = part.spriteRenderer;
    mask->SetEnabled(renderer && renderer->IsActiveAndEnabled() && !partInPlay.IsCancelled());
    if (!mask->IsEnabled()) {
        return;
    }
    mask->SetSprite(part.GetMaskSprite());
    mask->SetDrawMode(renderer->DrawMode());
    // The custom shape's own size applies only in simple draw mode; sliced or tiled parts need the
    // renderer's size.
    const bool isStretched = !part.customMask || renderer->DrawMode() != SpriteDrawMode::Simple;
    mask->SetSize(isStretched ? renderer->Size() : part.customMask.WorldSize());
    mask->SetFlipX(renderer->FlipX());
    mask->SetFlipY(renderer->FlipY());
    node->SetPosition(renderer->node->Position());
    node->SetRotation(renderer->node->Rotation());
    node->SetLocalScale(renderer->node->WorldScale());
}

REGISTER_TYPE(HighlightMask);
