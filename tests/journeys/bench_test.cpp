#include "driver/bench.h"

#include <gtest/gtest.h>

namespace {

TEST(Bench, TheAwakeFieldsHoldAllTheirPiecesAwakeInAPileWhileTheyAreMeasured) {
    // Level 40's first zone stands on a chain, which held nothing once every piece was taken off: the pile fell
    // through to the zones below and out, and the larger field measured a few pieces in free fall.
    constexpr int LEVEL = 40;
    constexpr float MEASURED_SECONDS = 30;
    for (const int count : {150, 600}) {
        Driver driver;
        driver.Launch({.level = LEVEL});
        driver.EnterLevel();
        MakeAwakeField(driver, count);
        driver.WaitSeconds(MEASURED_SECONDS);
        const FieldCensus census = CountField();
        EXPECT_EQ(census.pieces, count) << census.ToString();
        EXPECT_EQ(census.solver.awake, census.solver.bodies) << census.ToString();
        EXPECT_GT(census.solver.contacts, count) << "a pile, not pieces apart: " << census.ToString();
    }
}

} // namespace
