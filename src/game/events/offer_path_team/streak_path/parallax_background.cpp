/*
 * Moves background layers along with the streak path's scrolling, each at its own rate, and
 * recycles tiles so that a few of them cover a long path. The controller passes the panel's scroll
 * deltas to its layers and resets them whenever it is enabled. A layer shifts its node by the
 * scaled delta, then may carry a tile from one end to the other. The order of the tile list
 * mirrors the order on screen, top to bottom or left to right, and every wrap has to keep it so.
 */
#include "game/events/offer_path_team/streak_path/parallax_background.h"

#include "engine/core/fields.h"
#include "engine/scene/node.h"
#include "game/events/offer_path_team/streak_path/streak_path_screens.h"

#include <cmath>

REGISTER_TYPE(InGameEvents::StreakPathEvent::ParallaxObject);
REGISTER_TYPE(InGameEvents::StreakPathEvent::ParallaxController);

namespace InGameEvents::StreakPathEvent {

void ParallaxObject::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("moveMultiplier", moveMultiplier);
    fields("tileType", tileType);
    fields("objects", objects);
}

void ParallaxObject::Start() {
    // Reset does nothing until this position is recorded.
    initialPosition = node->AnchoredPosition();
    if (objects.size() < 2) {
        return;
    }
    if (tileType == TileType::Vertical) {
        // Only the first two tiles are measured, so all tiles of a layer need the same spacing.
        tileDistance = std::abs(objects[0]->Position().y - objects[1]->Position().y);
    } else if (tileType == TileType::Horizontal) {
        tileDistance = std::abs(objects[0]->Position().x - objects[1]->Position().x);
    }
}

Ref<Node> ParallaxObject::MiddleTile() const {
    return objects.empty() ? nullptr : objects[objects.size() / 2];
}

void ParallaxObject::OnValueChanged(Vec2 delta, bool isFirstAlignment) {
    // The opening moves the column by whole stages; a tiled layer keeps its place meanwhile.
    if (isFirstAlignment && IsTileActive()) {
        return;
    }
    node->SetAnchoredPosition(node->AnchoredPosition() + delta * moveMultiplier);
    Wrap();
}

void ParallaxObject::OnWorldValueChanged(Vec2 delta, bool isFirstAlignment) {
    if (isFirstAlignment && IsTileActive()) {
        return;
    }
    node->SetPosition(node->Position() + delta * moveMultiplier);
    Wrap();
}

// Compares the middle tile with where the middle stood after the last wrap, and moves at most one
// tile per call. Take three tiles at 100, 0 and -100, with the cached position at 0. After a move
// up by 120 they stand at 220, 120 and 20; the top one drops by the span of 300 to -80, and the
// tile at 20 becomes the middle.
void ParallaxObject::Wrap() {
    const Ref<Node> middle = MiddleTile();
    if (!IsTileActive() || !middle || tileDistance <= 0) {
        return;
    }
    const float span = tileDistance * static_cast<float>(objects.size());
    if (tileType == TileType::Vertical) {
        const float diff = middle->Position().y - cachedOffset.y;
        if (std::abs(diff) < tileDistance) {
            return;
        }
        if (diff > 0) {
            // Moved up: the top tile goes to the bottom.
            const Ref<Node> top = objects.front();
            top->SetPosition(top->Position() - Vec2(0, span));
            objects.erase(objects.begin());
            objects.push_back(top);
        } else {
            const Ref<Node> bottom = objects.back();
            bottom->SetPosition(bottom->Position() + Vec2(0, span));
            objects.pop_back();
            objects.insert(objects.begin(), bottom);
        }
    } else {
        const float diff = middle->Position().x - cachedOffset.x;
        if (std::abs(diff) < tileDistance) {
            return;
        }
        if (diff > 0) {
            // Moved right: the rightmost tile goes to the left end.
            const Ref<Node> right = objects.back();
            right->SetPosition(right->Position() - Vec2(span, 0));
            objects.pop_back();
            objects.insert(objects.begin(), right);
        } else {
            const Ref<Node> left = objects.front();
            left->SetPosition(left->Position() + Vec2(span, 0));
            objects.erase(objects.begin());
            objects.push_back(left);
        }
    }
    // Taken after the list has changed, so it belongs to the new middle tile; the next wrap is
    // measured from there.
    cachedOffset = MiddleTile()->Position();
}

void ParallaxObject::Reset() {
    if (!initialPosition) {
        return;
    }
    // The layer goes back first, because the tiles are then laid out around its world position.
    node->SetAnchoredPosition(*initialPosition);
    if (!IsTileActive()) {
        return;
    }
    // The middle tile sits at the layer's own origin, the others a tile apart above it or to its left and beyond.
    const Vec2 origin = node->Position();
    const Vec2 direction = tileType == TileType::Vertical ? Vec2(0, 1) : Vec2(-1, 0);
    // Rounds down to the same index that MiddleTile uses: three tiles give 1, four give 2.
    const int half = static_cast<int>(static_cast<float>(objects.size()) * 0.5f);
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        // For three vertical tiles 100 apart the offsets are 100, 0 and -100, which restores the
        // list's top-to-bottom order on screen.
        objects[i]->SetPosition(origin + direction * tileDistance * static_cast<float>(half - i));
    }
}

void ParallaxController::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("panel", panel);
    fields("parallaxObjects", parallaxObjects);
}

void ParallaxController::OnEnable() {
    for (const Ref<ParallaxObject>& layer : parallaxObjects) {
        layer->Reset();
    }
}

void ParallaxController::Start() {
    // Subscribing here and not in OnEnable keeps a page that is enabled again from adding a second
    // handler per layer.
    for (const Ref<ParallaxObject>& layer : parallaxObjects) {
        ParallaxObject* target = layer.Get();
        panel->OnScrollAnchorPosChanged.Subscribe(
            target, [target](Vec2 delta, bool isFirstAlignment) { target->OnValueChanged(delta, isFirstAlignment); });
        panel->OnScrollWorldPosChanged.Subscribe(target, [target](Vec2 delta, bool isFirstAlignment) {
            target->OnWorldValueChanged(delta, isFirstAlignment);
        });
    }
}

} // namespace InGameEvents::StreakPathEvent
