/*
 * Shows a set of coloured pieces in fixed slots and takes them away one per successful hit.
 * OnPlaced fills the slots and cachedPieces, whose size is the number of lives; Pop finds a
 * matching piece, removes it and reports to the goals. When the last one goes, the whole unit
 * pops.
 */
#include "game/level/pieces/blocks/multi_color_unit.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/blocks/paint/paint_effect.h"

void MultiColorUnit::Describe(Fields& fields) {
    Unit::Describe(fields);
    fields.Required("pieces", pieces);
}

void MultiColorUnit::Reset() {
    Unit::Reset();
    cachedPieces.clear();
    for (const Ref<SpriteRenderer>& slot : pieces) {
        slot->node->SetActive(false);
    }
}

void MultiColorUnit::OnPlaced(const std::vector<std::shared_ptr<GameUnit>>& related, const std::string&) {
    if (related.size() > pieces.size()) {
        throw std::invalid_argument(fmt::format("a {} holds at most {} pieces", EnumName(unitType), pieces.size()));
    }
    cachedPieces.clear();
    const int count = static_cast<int>(related.size());
    // Goes through all slots, not just the filled ones, so that those left over are hidden.
    for (int index = 0; index < std::ssize(pieces); ++index) {
        const Ref<SpriteRenderer>& slot = pieces[index];
        slot->node->SetActive(index < count);
        if (index < count) {
            slot->SetSprite(PieceSprite(related[index]->unitColor));
            slot->node->SetLocalPosition(PiecePosition(count, index));
            cachedPieces.push_back({slot, related[index]->unitColor});
        }
    }
}

// With three pieces left, a maxIndex of 2 searches indices 0 and 1, and 0 or 5 searches all three.
// Removing a piece moves the later ones down, which brings them within reach.
int MultiColorUnit::IndexOfColor(UnitColor color, int maxIndex) const {
    const int reach = maxIndex == 0 ? Lives() : std::min(maxIndex, Lives());
    for (int index = 0; index < reach; ++index) {
        if (color == UnitColor::None || cachedPieces[index].color == color) {
            return index;
        }
    }
    return -1;
}

void MultiColorUnit::NeighbourPopped(UnitColor checkColor) {
    if (ContainsUnitColor(checkColor, NeighbourReach())) {
        // Pop lands a reserved hit and releases it, so the reservation is made here first.
        SetChecked(true, PopResource::Touch);
        Pop(checkColor, PopResource::Touch, NeighbourReach());
    }
}

bool MultiColorUnit::Pop(UnitColor color, PopResource resource, int maxIndex) {
    if (GameManager::Instance()->IsGameFinished()) {
        return false;
    }
    const int index = IndexOfColor(color, maxIndex);
    // Losing a lock uses the hit up by itself.
    if (index >= 0 && !IsReadyToPop(resource)) {
        return false;
    }
    // Released before the colour result is checked, so a hit that finds no match doesn't stay
    // reserved.
    SetChecked(false, resource);
    if (index < 0) {
        return false;
    }

    PopPiece(index);
    OnPieceTaken();
    // The last piece ends the unit through PopIfReady; the score update and completion below are
    // for units that still hold something.
    if (cachedPieces.empty()) {
        PopIfReady(true, resource);
        return true;
    }
    for (const Ref<GoalListener>& listener : TryToGetListeners()) {
        UpdateScore(listener, false);
    }
    OnPopActionComplete();
    return true;
}

void MultiColorUnit::PopPiece(int index) {
    // A copy, because the erase below would leave a reference pointing at another piece or past
    // the end.
    const MultiColorPiece piece = cachedPieces[index];
    cachedPieces.erase(cachedPieces.begin() + index);
    piece.spriteRenderer->node->SetActive(false);
    PlayPaintEffect(ObjectType::CupCakePopParticle, piece.spriteRenderer->node->Position(), piece.color);
    PlaySound(SoundEffectType::CupCakePop1);
}

void MultiColorUnit::PlayPopSound() {
    PlaySound(SoundEffectType::CupCakePop2);
}
