#include "game/events/framework/ui/gift_container_separator.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

namespace {

/// Drawing in tilts the pin first and then pulls each line back to half the separator's width; drawing out does the
/// reverse. Without animation both reach their look at once.
TEST(GiftContainerSeparator, ClosesItsLinesByHalfItsWidthAndTiltsItsPin) {
    const Ref<Node> root = BuildNodes(R"(
use: events/season_pass/separator
size: [300, 80])");
    const auto separator = root->Get<GiftContainerSeparator>();
    const Ref<Node> pin = root->Find("Pin");
    const Ref<Node> left = root->Find("Left");
    const Ref<Node> right = root->Find("Right");

    separator->SetState(false, false);
    RunFrames(2);
    EXPECT_FLOAT_EQ(pin->LocalRotation(), GiftContainerSeparator::TILTED_DEGREES);
    EXPECT_FLOAT_EQ(left->SizeDelta().x, -150);
    EXPECT_FLOAT_EQ(right->SizeDelta().x, -150);
    EXPECT_FLOAT_EQ(right->SizeDelta().y, 12) << "the height is kept";

    separator->SetState(true, true);
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(pin->LocalRotation(), GiftContainerSeparator::TILTED_DEGREES) << "the lines come first";
    RunSeconds(1.2f);
    EXPECT_NEAR(pin->LocalRotation(), 0, 0.01f);
    EXPECT_NEAR(left->SizeDelta().x, 0, 0.01f);
    EXPECT_NEAR(right->SizeDelta().x, 0, 0.01f);

    separator->SetState(false, true);
    RunSeconds(0.25f);
    EXPECT_NEAR(right->SizeDelta().x, 0, 0.01f) << "the pin tilts first";
    RunSeconds(1.2f);
    EXPECT_NEAR(pin->LocalRotation(), GiftContainerSeparator::TILTED_DEGREES, 0.01f);
    EXPECT_NEAR(right->SizeDelta().x, -150, 0.01f);
}

} // namespace
