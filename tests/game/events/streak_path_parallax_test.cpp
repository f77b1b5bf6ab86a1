#include "engine/scene/node.h"
#include "game/events/offer_path_team/streak_path/parallax_background.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

using InGameEvents::StreakPathEvent::ParallaxObject;

namespace {

/// A layer of three tiles, a hundred apart from the top one down, that follows the column by the multiplier. The middle
/// one stands at the world's origin, or as far above it as told.
Ref<Node> Layer(const char* tileType, float moveMultiplier = 1, float middle = 0) {
    const Ref<Node> layer = BuildNodes(fmt::format(R"(
components: [{{InGameEvents::StreakPathEvent::ParallaxObject: {{moveMultiplier: {}, tileType: {}, objects: [Top, Middle, Bottom]}}}}]
children:
  - {{name: Top, size: [10, 10], at: [0, {}]}}
  - {{name: Middle, size: [10, 10], at: [0, {}]}}
  - {{name: Bottom, size: [10, 10], at: [0, {}]}})",
                                                   moveMultiplier, tileType, middle + 100, middle, middle - 100));
    RunFrames();
    return layer;
}

float Y(const Ref<Node>& layer, const char* tile) {
    return layer->Find(tile)->Position().y - layer->Position().y;
}

TEST(StreakPathParallax, ALayerFollowsTheColumnByItsMultiplierAndATiledOneKeepsStillWhileThePageOpens) {
    const Ref<Node> hills = Layer("None", 0.5f);
    hills->Get<ParallaxObject>()->OnValueChanged({0, 80}, false);
    EXPECT_FLOAT_EQ(hills->AnchoredPosition().y, 40);
    hills->Get<ParallaxObject>()->OnValueChanged({0, 80}, true);
    EXPECT_FLOAT_EQ(hills->AnchoredPosition().y, 80);

    const Ref<Node> sky = Layer("Vertical", 0.5f);
    sky->Get<ParallaxObject>()->OnValueChanged({0, 80}, true);
    EXPECT_FLOAT_EQ(sky->AnchoredPosition().y, 0);
    sky->Get<ParallaxObject>()->OnWorldValueChanged({0, 80}, false);
    EXPECT_FLOAT_EQ(sky->AnchoredPosition().y, 40);
}

TEST(StreakPathParallax, ATiledLayerWrapsOneTileAMoveAndLaysItsTilesOutAgainOnReset) {
    const Ref<Node> sky = Layer("Vertical");
    const auto layer = sky->Get<ParallaxObject>();
    layer->OnValueChanged({0, 120}, false);
    // Up by more than a tile: the top tile goes below the bottom one, once.
    EXPECT_FLOAT_EQ(Y(sky, "Top"), 100 - 300);
    EXPECT_FLOAT_EQ(Y(sky, "Middle"), 0);
    EXPECT_FLOAT_EQ(Y(sky, "Bottom"), -100);
    layer->OnValueChanged({0, -50}, false);
    EXPECT_FLOAT_EQ(Y(sky, "Top"), -200) << "less than a tile from the last wrap";

    // Back at the start, the tiles are a tile apart about the layer's origin again, in the order they now have.
    layer->Reset();
    EXPECT_FLOAT_EQ(sky->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(Y(sky, "Middle"), 100);
    EXPECT_FLOAT_EQ(Y(sky, "Bottom"), 0);
    EXPECT_FLOAT_EQ(Y(sky, "Top"), -100);
}

TEST(StreakPathParallax, TheFirstWrapMeasuresFromTheWorldsOrigin) {
    // Laid out away from the origin, the first move of the column counts the whole way from there.
    const Ref<Node> sky = Layer("Vertical", 1, 150);
    sky->Get<ParallaxObject>()->OnValueChanged({0, 1}, false);
    EXPECT_FLOAT_EQ(Y(sky, "Top"), 250 - 300);
    EXPECT_FLOAT_EQ(Y(sky, "Middle"), 150);
    EXPECT_FLOAT_EQ(Y(sky, "Bottom"), 50);
}

} // namespace
