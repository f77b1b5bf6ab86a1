/*
 * Stretches a padlock's chain picture between two nodes: AlignChain moves the ends, and the next
 * Update fits the sprite to them.
 */
#include "game/level/content/authoring/editor_chain.h"

#include "engine/render/sprite_renderer.h"
#include "game/level/content/authoring/editor_padlock.h"

REGISTER_TYPE(LevelEditor::Chain);

namespace LevelEditor {

void Chain::Describe(Fields& fields) {
    fields("padlocks", padlocks);
    fields.Required("targetPosition", targetPosition);
    fields.Required("chainSprite", chainSprite);
}

void Chain::Start() {
    node->SetName("Chain");
}

void Chain::AlignChain(Vec2 chainPosition, Vec2 targetPoint) {
    // The near end goes first, since a far end below it in the tree would be carried along.
    node->SetPosition(chainPosition);
    targetPosition->SetPosition(targetPoint);
}

Vec2 Chain::GetPivotPosition() const {
    return (node->Position() + targetPosition->Position()) / 2.0f;
}

void Chain::AlignSprite() {
    const Vec2 span = targetPosition->Position() - node->Position();
    chainSprite->node->SetRotation(AngleOf(span));
    // Only the width follows the span: ends (3, 4) apart give a width of 5.
    chainSprite->SetSize({Length(span), chainSprite->Size().y});
}

} // namespace LevelEditor
