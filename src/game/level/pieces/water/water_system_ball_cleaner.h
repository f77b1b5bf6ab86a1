#pragma once

#include "engine/physics/contact.h"
#include "engine/scene/component.h"

/// Keeps the bottom of a watery level moving. A piece that is pressed down into its trigger drops in again from above,
/// and between two rises a current stirs the lowest pieces now and then.
class WaterSystemBallCleaner : public Component, public ContactListener {
public:
    static constexpr int SECONDS_BETWEEN_PUSHES = 5;

    void Initialize() { SetCheckCoroutineDelay(0); }
    /// The seconds until the next push; with 0 there is none.
    void SetCheckCoroutineDelay(int seconds) { delay = static_cast<float>(seconds); }

private:
    void Update() override;
    void OnTriggerBegin(const Contact& contact) override;
    static void PushLowestPieces();

    float delay = 0;
};
