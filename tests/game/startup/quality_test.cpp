/*
 * Steps the quality system at a steady simulated frame rate and checks where it settles: 40 misses
 * High's 50 but meets Medium's 35.
 */
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/startup/quality_system.h"
#include "support/frames.h"
#include "support/inline_prefab.h"

#include <gmock/gmock.h>

namespace {

/// Three checks at this frame rate, from the top setting.
QualityLevel LevelAfterThreeChecksAt(int fps) {
    // The settings are listed out of order, so the result cannot hang on their position.
    BuildNodes(R"(
components:
  - QualitySystem:
      qualitySettings: [{level: Low, minFPS: 20}, {level: High, minFPS: 50}, {level: Medium, minFPS: 35}]
)");
    const int frames = static_cast<int>((2 + 3 * 10 + 1) * fps);
    for (int frame = 0; frame < frames; ++frame) {
        FrameLoop::Step(1.0f / static_cast<float>(fps));
    }
    return QualitySystem::Instance()->GetGameQualityLevel();
}

TEST(QualitySystem, StepsDownToTheSettingThatTheFrameRateFitsAndToTheTopOneWhenItFitsNone) {
    const std::pair<int, QualityLevel> cases[] = {
        {60, QualityLevel::High}, {40, QualityLevel::Medium}, {25, QualityLevel::Low}, {10, QualityLevel::High}};
    for (const auto& [fps, level] : cases) {
        EXPECT_EQ(LevelAfterThreeChecksAt(fps), level) << fps;
        // Ending the run and deleting the stored quality lets the next rate start from the top
        // again.
        FrameLoop::EndRun();
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::gameQuality);
    }
}

} // namespace
