#pragma once

#include "engine/core/named_enum.h"
#include "engine/scene/binding.h"
#include "game/foundation/singleton.h"

NAMED_ENUM(QualityLevel, Low, Medium, High);

struct GameQualitySetting {
    void Describe(Fields& fields);

    QualityLevel level = QualityLevel::High;
    /// The lowest average frame rate that this setting tolerates.
    int minFPS = 0;
    /// Run when the setting is applied.
    std::vector<Binding> optimizationAction;
};

/// Watches the frame rate, and steps the quality down for good when the device cannot keep up.
class QualitySystem : public Singleton<QualitySystem> {
public:
    void Describe(Fields& fields) override;

    /// Since the last check; 0 when no time has passed.
    int AverageFPS() const;
    float GetAverageFPS() const;
    QualityLevel GetGameQualityLevel() const;
    /// Whether exactly this level is in force. Optional effects ask for `High`.
    bool EnableForQualityLevel(QualityLevel level) const;
    /// Forgets the slow checks so far, whatever the flag: a scene change says nothing about the device.
    void SetSystemState(bool isActive);
    void OptimizeFixedTime();

protected:
    void Start() override;
    void Update() override { ++frameCount; }
    void FixedUpdate() override;

private:
    /// What the checks since the last scene change have found.
    struct Findings {
        int milestoneAvgFPS = 0;
        /// A step down happened, and its effect is being watched.
        bool checkSystemAffect = false;
        int additionalCyclesToDisableSystem = 0;
        int cyclesToDecreaseLevel = 0;
    };

    Task WatchPerformance();
    void CheckGamePerformance();
    void CountSlowCheck(float averageFPS);
    void CountGoodCheck(float averageFPS);
    void StopSystem();
    void SetGameQualitySetting(const GameQualitySetting& setting);
    const GameQualitySetting& GetGameQualitySetting(QualityLevel level) const;
    const GameQualitySetting& GetGameQualitySetting(float averageFPS) const;

    std::vector<GameQualitySetting> qualitySettings;
    float checkPeriod = 10;

    std::optional<GameQualitySetting> currentQualitySetting;
    int frameCount = 0;
    double timer = 0;
    double lastCheckTime = 0;
    bool isStopped = false;
    Findings findings;
};
