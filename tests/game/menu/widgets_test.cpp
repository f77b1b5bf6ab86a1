#include "game/menu/widgets/notification_animation.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

namespace {

/// Whether the badge is swollen at each of the moments, in seconds since it appeared. Moments where a swell ends on
/// its rest size are left out.
std::vector<bool> SwollenAt(const Ref<Node>& badge, const std::vector<float>& moments) {
    std::vector<bool> swollen;
    float seconds = 0;
    for (const float moment : moments) {
        RunSeconds(moment - seconds);
        seconds = moment;
        swollen.push_back(badge->LocalScale().x > 1.02f);
    }
    return swollen;
}

TEST(PulsingBadge, WaitsASecondWhenItAppearsAndThenPulsesOnWithoutAPause) {
    const Ref<Node> badge = BuildNodes("components: [NotificationAnimation]");
    // Two pulses take 0.8 s: the first pair ends at 1.8 s, and the next begins at once.
    const std::vector<float> moments{0.5f, 0.9f, 1.1f, 1.7f, 1.9f, 2.1f, 2.3f, 2.5f, 2.7f, 2.9f};
    EXPECT_EQ(SwollenAt(badge, moments),
              std::vector<bool>({false, false, true, true, true, true, true, true, true, true}));

    badge->SetActive(false);
    RunSeconds(0.5f);
    badge->SetActive(true);
    EXPECT_EQ(badge->LocalScale(), Vec2(1)) << "shown again, it starts from its rest size";
    EXPECT_EQ(SwollenAt(badge, {0.9f, 1.1f}), std::vector<bool>({false, true})) << "and waits its second again";
}

} // namespace
