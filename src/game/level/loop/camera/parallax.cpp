/*
 * Gives background sprites a stretch and flip per level, then shifts them vertically by how far
 * the camera stands between two limits. Setting the limits dresses and places the items; later
 * calls to place them read the camera's position afresh.
 */
#include "game/level/loop/camera/parallax.h"

#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/render/sprite_shape.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/loop/game_manager.h"
#include "game/ui/catalogs/game_ui_template_catalog.h"

void Parallax::Describe(Fields& fields) {
    fields.Required("cameraTransform", cameraTransform);
    fields("backgroundItems", backgroundItems);
    fields("backgroundItemsMarginLimit", backgroundItemsMarginLimit);
}

void Parallax::SetParallaxLimits(float maxPosition, float minPosition) {
    topPosition = maxPosition;
    bottomPosition = minPosition;
    RandomizeBackgroundItems();
    SetBackgroundItemPositions();
}

void Parallax::RandomizeBackgroundItems() {
    int seed = UserDataController::Instance()->levelIndex;
    for (const Ref<Node>& item : backgroundItems) {
        item->Get<SpriteShape>()->SetProfile(GameManager::Instance()->UiTemplate().parallaxBackground);
        // Each item takes the next seed, so level 7 uses 7, 8, 9 and so on. The flip is drawn
        // before the stretch; swapping the two draws would change how the levels look.
        SeededRandom generator(seed++);
        const bool isFlipped = generator.NextDouble() > 0.5;
        const float stretch = 1 + static_cast<float>(generator.NextDouble());
        item->SetLocalScale({item->LocalScale().x, isFlipped ? -stretch : stretch});
    }
}

void Parallax::SetBackgroundItemPositions() {
    // Limits that are equal, as both are at first, would divide by zero below.
    if (topPosition <= bottomPosition) {
        return;
    }
    const float height = (cameraTransform->Position().y - bottomPosition) / (topPosition - bottomPosition);
    for (const Ref<Node>& item : backgroundItems) {
        // With a margin of 4, the items sit at -2 at the bottom limit, 0 halfway and 2 at the top.
        // Nothing clamps a camera beyond the limits.
        Extensions::SetLocalPositionY(item, backgroundItemsMarginLimit * (height - 0.5f));
    }
}

REGISTER_TYPE(Parallax);
