/*
 * Samples the easing functions at their ends, along their way and at known points, then reads
 * curves from asset data and evaluates them between and beyond their keys.
 */
#include "engine/animation/curve.h"
#include "engine/core/fields.h"
#include "engine/core/json.h"

#include <gmock/gmock.h>

TEST(Ease, EveryEaseRunsFromZeroToOneWithoutALeap) {
    constexpr int SAMPLES = 1000;
    // Walking the enum brings an ease added later under this test by itself.
    for (const Ease ease : EnumValues<Ease>()) {
        SCOPED_TRACE(EnumName(ease));
        float last = Eased(ease, 0);
        EXPECT_EQ(last, 0);
        for (int sample = 1; sample <= SAMPLES; ++sample) {
            const float value = Eased(ease, static_cast<float>(sample) / SAMPLES);
            // A thousandth of the time may move the value by 0.05 at most, which leaves room for
            // steep and overshooting eases but not for a jump.
            ASSERT_NEAR(value, last, 0.05f) << sample;
            last = value;
        }
        EXPECT_EQ(last, 1);
    }
}

TEST(Ease, HasTheUsualShapes) {
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::OutSine, 0.5f, 0.7071f},  {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InCirc, 0.6f, 0.2f},      {Ease::OutBack, 0.58f, 1.1f},
        {Ease::InBack, 0.42f, -0.1f},       {Ease::OutBounce, 0.5f, 0.7656f}};
    for (const auto& [ease, time, value] : cases) {
        EXPECT_NEAR(Eased(ease, time), value, 1e-3f) << EnumName(ease);
    }
}

TEST(Curve, IsReadFromKeysAndStaysLevelBeyondThem) {
    // The keys are out of order on purpose. An ease shapes the way to its own key: at time 1
    // InQuad has covered a quarter of the way from 2 to 10, giving 4.
    const auto curve = FromAsset<Curve>(Json::Parse(R"([[2, 10, "InQuad"], [0, 2], [3, 0]])"));
    for (const auto& [time, value] : {std::pair(-1.0f, 2.0f), {1, 4}, {2, 10}, {2.5f, 5}, {9, 0}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value) << time;
    }
    EXPECT_EQ(FromAsset<Curve>("OutBack"), Curve::FromEase(Ease::OutBack));
    // A key with a time but no value is refused.
    EXPECT_THROW(FromAsset<Curve>(Json::Parse("[[1]]")), ValueError);
}
