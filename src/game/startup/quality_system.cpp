/*
 * Measures the average frame rate in windows of about checkPeriod seconds and applies a lower
 * setting after repeated slow checks. Update counts frames and FixedUpdate adds up time;
 * WatchPerformance closes a window at each check and passes the average to the slow or the good
 * branch. Both branches share the findings, which link a step down to the gain that is looked for
 * afterwards. The level is saved, so the next start begins with it.
 */
#include "game/startup/quality_system.h"

#include "engine/core/frame_loop.h"
#include "engine/core/numbers.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/services/analytics/event_logger.h"

#include <algorithm>

REGISTER_TYPE(QualitySystem);

namespace {

constexpr int WARM_UP_MS = 2000;
constexpr int SLOW_CHECKS_TO_STEP_DOWN = 3;
constexpr int CHECKS_AT_LOW_TO_GIVE_UP = 2;
constexpr int NOTABLE_FPS_GAIN = 5;
constexpr float RELAXED_FIXED_STEP = 0.02f;

} // namespace

void GameQualitySetting::Describe(Fields& fields) {
    fields("level", level);
    fields("minFPS", minFPS);
    fields("optimizationAction", optimizationAction);
}

void QualitySystem::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("qualitySettings", qualitySettings);
    fields("checkPeriod", checkPeriod);
    fields.Operation("OptimizeFixedTime", [this] { OptimizeFixedTime(); });
}

void QualitySystem::Start() {
    // Both lookups need this order, highest minFPS first, so the sort comes before the first of
    // them.
    std::ranges::stable_sort(qualitySettings, std::greater(), &GameQualitySetting::minFPS);
    SetGameQualitySetting(
        GetGameQualitySetting(QZPlayerPrefs::GetEnum(PlayerprefKeys::gameQuality, QualityLevel::High)));
    WatchPerformance();
}

void QualitySystem::FixedUpdate() {
    timer += Time::Delta();
}

int QualitySystem::AverageFPS() const {
    return Numbers::RoundToInt(GetAverageFPS());
}

// For example, 300 frames in 10 seconds give 30.
float QualitySystem::GetAverageFPS() const {
    const double elapsed = timer - lastCheckTime;
    return elapsed > 0 ? static_cast<float>(frameCount / elapsed) : 0;
}

QualityLevel QualitySystem::GetGameQualityLevel() const {
    return currentQualitySetting ? currentQualitySetting->level : QualityLevel::High;
}

bool QualitySystem::EnableForQualityLevel(QualityLevel level) const {
    return currentQualitySetting && currentQualitySetting->level == level;
}

void QualitySystem::SetSystemState(bool) {
    findings = {};
}

// The loop in WatchPerformance ends at its next test of the flag. The quality level stays as it
// is.
void QualitySystem::StopSystem() {
    findings = {};
    isStopped = true;
}

void QualitySystem::OptimizeFixedTime() {
    if (GetGameQualityLevel() != QualityLevel::High) {
        Time::SetFixedDelta(RELAXED_FIXED_STEP);
    }
}

Task QualitySystem::WatchPerformance() {
    co_await Delay(WARM_UP_MS, Lifetime());
    // A device that starts at Low has no lower level to go to, so it is not watched.
    isStopped = EnableForQualityLevel(QualityLevel::Low);
    while (!isStopped) {
        co_await DelaySeconds(checkPeriod, Lifetime());
        CheckGamePerformance();
    }
}

void QualitySystem::CheckGamePerformance() {
    if (timer < checkPeriod / 2) {
        return;
    }
    // The average has to be taken before the next two lines open a new window, because it is
    // computed from both values.
    const float averageFPS = GetAverageFPS();
    lastCheckTime = timer;
    frameCount = 0;
    // Counts checks made at Low, slow or good. The check that steps down to Low is not among them,
    // since the level changes later in that call.
    if (EnableForQualityLevel(QualityLevel::Low)) {
        ++findings.additionalCyclesToDisableSystem;
    }
    if (averageFPS < static_cast<float>(currentQualitySetting->minFPS)) {
        CountSlowCheck(averageFPS);
    } else {
        CountGoodCheck(averageFPS);
    }
}

// Slow checks need not be consecutive: slow, slow, good, slow reaches 3, while slow, good, slow is
// back at 1. With minFPS values of 50, 30 and 0, a third slow check at 35 selects the setting with
// 30, and one at 10 goes straight to the setting with 0.
void QualitySystem::CountSlowCheck(float averageFPS) {
    const GameQualitySetting& target = GetGameQualitySetting(averageFPS);
    if (++findings.cyclesToDecreaseLevel == SLOW_CHECKS_TO_STEP_DOWN && !EnableForQualityLevel(target.level)) {
        SetGameQualitySetting(target);
        findings.checkSystemAffect = true;
        findings.milestoneAvgFPS = Numbers::ToInt(averageFPS);
        findings.cyclesToDecreaseLevel = 0;
    }
}

void QualitySystem::CountGoodCheck(float averageFPS) {
    // A single slow check is forgiven; two are not.
    if (findings.cyclesToDecreaseLevel == 1) {
        findings.cyclesToDecreaseLevel = 0;
        return;
    }
    if (!findings.checkSystemAffect) {
        return;
    }
    const int wholeFPS = Numbers::ToInt(averageFPS);
    // After a step down at 24, an average of 29 is a gain of 5 and is logged. At Low the watch
    // then ends.
    if (const int gain = wholeFPS - findings.milestoneAvgFPS; gain >= NOTABLE_FPS_GAIN) {
        EventLogger::LogFrameCountIncreased(gain);
        findings.checkSystemAffect = false;
        if (EnableForQualityLevel(QualityLevel::Low)) {
            StopSystem();
        }
    } else if (findings.additionalCyclesToDisableSystem == CHECKS_AT_LOW_TO_GIVE_UP) {
        StopSystem();
        EventLogger::LogLowFPS(wholeFPS);
    }
}

void QualitySystem::SetGameQualitySetting(const GameQualitySetting& setting) {
    // Set before the actions run, so that one that asks for the level, such as OptimizeFixedTime,
    // sees the new one.
    currentQualitySetting = setting;
    for (const Binding& action : setting.optimizationAction) {
        action();
    }
    QZPlayerPrefs::SetEnum(PlayerprefKeys::gameQuality, setting.level);
}

// at(0) throws on an empty list, so at least one setting must be configured.
const GameQualitySetting& QualitySystem::GetGameQualitySetting(QualityLevel level) const {
    const auto found = std::ranges::find(qualitySettings, level, &GameQualitySetting::level);
    return found != qualitySettings.end() ? *found : qualitySettings.at(0);
}

const GameQualitySetting& QualitySystem::GetGameQualitySetting(float averageFPS) const {
    const auto found = std::ranges::find_if(qualitySettings, [&](const GameQualitySetting& setting) {
        return static_cast<float>(setting.minFPS) <= averageFPS;
    });
    // Slower than every setting allows: the first, as for a stored level that no setting has.
    return found != qualitySettings.end() ? *found : qualitySettings.at(0);
}
