/*
 * Fills a progress bar with three chests and checks that each one unlocks when the fill passes it,
 * not when the fill is ordered.
 */
#include "engine/assets/prefab.h"
#include "game/economy/presentation/gift_chest_ui.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/widgets/progress_field.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

TEST(ProgressField, LightsEachChestAsTheFillingPassesIt) {
    Instantiate("managers/gift_system");
    const Ref<Node> bar = BuildNodes(R"(
use: ui/progress_bar
components:
  - ProgressField:
      progressBar: .
      icon: Fill
      giftChestUIs: [Stage1, Stage2, Stage3]
      uiConstants: [{}, {padding: 0.02, stageWidthRatio: 0.9}, {}]
children: [{name: Stage$n, repeat: 3, use: economy/stage_chest_tile}])");
    const auto field = bar->Get<UI::ProgressField>();
    const auto chest = [&](const char* name) { return bar->Find(name)->Get<Gifts::UI::InteractableGiftChestUI>(); };
    const std::vector scores{10, 20, 30};

    field->Initialize({15, 1, 0.5f, scores}, {3, Gifts::Gift::Of({})}, {}, {0}, {}, {}, false);
    // Each stage is a third of the bar. Stage 2 starts at 1/3, its padding adds 0.02, and half of
    // its 0.9 share adds 0.5 * 0.9 / 3 = 0.15.
    EXPECT_FLOAT_EQ(bar->Get<CustomSlider>()->Value(), 1.0f / 3 + 0.02f + 0.15f);
    EXPECT_FALSE(chest("Stage2")->IsUnlocked());

    field->FillTo({30, 2, 1, scores}, {0}, 1);
    // Halfway through the one-second fill; the later 0.6 seconds bring the total to 1.1, past its
    // end.
    RunSeconds(0.5f);
    EXPECT_TRUE(chest("Stage2")->IsUnlocked());
    EXPECT_FALSE(chest("Stage3")->IsUnlocked());
    RunSeconds(0.6f);
    EXPECT_TRUE(chest("Stage3")->IsUnlocked());
    EXPECT_TRUE(chest("Stage1")->IsClaimed());
}
