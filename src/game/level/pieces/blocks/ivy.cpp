/*
 * Lays a vine of pooled links between two anchors, changes its look as lives fall, and hands the
 * links back at the end. SetLives supplies the sprite that CreatePieces measures, so it has to
 * come before ParseCustomData. The shared list of pieces runs from first anchor to last, and the
 * effects read it, so it may be emptied only after they have played.
 */
#include "game/level/pieces/blocks/ivy.h"

#include "engine/core/json.h"
#include "engine/core/numbers.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/records/custom_data.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"

namespace {

/// The part of a link's length that the next one does not cover.
constexpr float STEP_RATIO = 0.69f;
constexpr int FLOWERING_LIVES = 4;

} // namespace

REGISTER_TYPE(Ivy);

void Ivy::Reset() {
    ReleasePieces();
    LinkedUnit::Reset();
}

void Ivy::ReleasePieces() {
    for (const Ref<LinkedUnitPiece>& link : Links()) {
        // A reset of all pools has taken the links already, and another vine may have them by now.
        if (link->node->Parent() == node) {
            ObjectPoolController::Instance()->ResetObject(link->node);
        }
    }
    pieces.clear();
    highlightableGraphics.clear();
    // The anchors are not pooled. They are only switched off here, and AddPiece switches them on
    // again.
    firstPiece->node->SetActive(false);
    lastPiece->node->SetActive(false);
}

void Ivy::ParseCustomData(const std::string& customData) {
    // An earlier layout has to go first: AddPiece hinges onto the back of the list, so a leftover
    // last anchor would hold the new first one.
    ReleasePieces();
    CreatePieces(Json::Read<LinkedUnitData>(customData));
}

void Ivy::CreatePieces(const LinkedUnitData& data) {
    isLastPieceKinematic = data.isLastPieceKinematic;
    const Vec2 direction = Normalized(data.lastPosition - data.firstPosition);
    const float length = currentPieceSprite.WorldSize().x;
    const float pivotOffset = currentPieceSprite.Pivot().x * length;
    const float step = STEP_RATIO * length;
    const float span = Distance(data.firstPosition + direction * pivotOffset, data.lastPosition);
    const int count = std::max(Numbers::RoundToInt(span / step), 1);

    // The links are stretched to fill the span exactly.
    const auto links = static_cast<float>(count);
    // With length 1, pivot 0 and a span of 3, the step is 0.69 and 3 / 0.69 rounds to 4 links.
    // They cover 2.76, so each grows by 0.24 / 4 and the scale is 1.06. A single link keeps its
    // size.
    const float scale = count == 1 ? 1 : 1 + (span - links * step) / links / length;
    const Vec2 start = data.firstPosition + direction * (pivotOffset * scale);
    // The last link starts one scaled step short of the last anchor. The divisor is held at 1 or
    // more, so a single link does not divide by zero.
    const Vec2 spacing = (data.lastPosition - direction * (step * scale) - start) / std::max(links - 1, 1.0f);

    AddPiece(firstPiece, data.firstPosition, direction);
    for (int index = 0; index < count; ++index) {
        const Ref<LinkedUnitPiece> link = TakeLink();
        link->node->SetParent(node, false);
        link->node->SetLocalScale(scale);
        link->SetSprite(currentPieceSprite);
        AddPiece(link, start + spacing * static_cast<float>(index), direction);
    }
    AddPiece(lastPiece, data.lastPosition, direction);
    // Bodies are released only once every piece is placed and hinged.
    SetRigidbodyState(true);
}

Ref<LinkedUnitPiece> Ivy::TakeLink() {
    const auto link = ObjectPoolController::Instance()->GetObject<LinkedUnitPiece>(ObjectType::IvyPiece);
    link->spriteRenderer->SetSortingOrder(UnitsController::Instance()->linkedUnitPieceSortingIndex++);
    return link;
}

void Ivy::AddPiece(const Ref<LinkedUnitPiece>& piece, Vec2 position, Vec2 direction) {
    piece->node->SetPosition(position);
    piece->node->SetRotation(AngleOf(direction));
    piece->node->SetActive(true);
    // The first anchor finds the list empty, so its missing hinge is not touched. Pieces must
    // therefore be added in rope order.
    if (!pieces.empty()) {
        piece->hinge->SetConnectedBody(pieces.back()->linkedUnitRigidbody);
    }
    pieces.push_back(piece);
    highlightableGraphics.push_back({.spriteRenderer = piece->spriteRenderer});
}

void Ivy::SetLives(const std::shared_ptr<GameUnit>& gameUnit) {
    lives = gameUnit->unitDefaultLives;
    currentPieceSprite = gameUnit->GetMainSprite();
    for (const Ref<LinkedUnitPiece>& link : Links()) {
        link->SetSprite(currentPieceSprite);
    }
}

void Ivy::Pop(bool isParticlesNeeded, PopResource popResource) {
    if (lives > 1) {
        LoseLife(isParticlesNeeded, popResource);
        return;
    }
    OnPopActionStart();
    // The particles are placed on the links, so they must play before ReleasePieces empties the
    // list. Unit::Pop then gets false, as the effect has already been shown.
    PlayPopParticle();
    PlayPopSound();
    ReleasePieces();
    Unit::Pop(false, popResource);
}

void Ivy::PlayPopParticle() {
    const ObjectType effect = lives == FLOWERING_LIVES ? ObjectType::IvyPopParticle_1 : ObjectType::IvyPopParticle_2;
    for (const Ref<LinkedUnitPiece>& link : Links()) {
        if (link->IsRendering(true)) {
            ObjectPoolController::Instance()->GetParticleEffect(effect, link->node->Position(), 0, true, true,
                                                                lives > 1);
        }
    }
}

void Ivy::PlayPopSound() {
    constexpr std::array VOLUME_BY_LIVES = {1.0f, 0.65f, 0.8f, 1.0f};
    // Lives are clamped to the table: 2 lives give index 1 and volume 0.65, and 7 lives count as 4
    // and give 1.
    PlaySound(lives > 1 ? SoundEffectType::IvyPop2 : SoundEffectType::IvyPop1,
              VOLUME_BY_LIVES[Clamp(lives, 1, FLOWERING_LIVES) - 1]);
}
