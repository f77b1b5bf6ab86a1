#pragma once

#include "engine/core/per_run.h"
#include "game/foundation/singleton.h"

class HighlightSystem;

namespace PowerUpTutorials {

class PowerUpTutorial;

/// Chooses the tutorial of the power-up that a level unlocks, and queues it.
class PowerUpTutorialSystem : public Singleton<PowerUpTutorialSystem> {
public:
    void Describe(Fields& fields) override;

    /// The first that is due becomes `activePowerUpTutorial`.
    bool IsAnyPowerUpTutorialReadyToActivation();
    void ActivateCurrentPowerUpTutorial();
    bool IsAnyPowerUpTutorialInUse() const;

    /// While on, none is due.
    static inline PerRun<bool> isDebugMode;

    Ref<PowerUpTutorial> activePowerUpTutorial;
    Ref<HighlightSystem> highlightSystem;

private:
    std::vector<Ref<PowerUpTutorial>> powerUpTutorials;
};

} // namespace PowerUpTutorials
