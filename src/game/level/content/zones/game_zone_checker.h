#pragma once

#include "engine/physics/contact.h"

class CameraController;
enum class GameStatus;

/// An area under the view. A unit that falls through it has left the zone, and play moves on to the next.
class GameZoneChecker : public Component, public ContactListener {
public:
    void Describe(Fields& fields) override;

    /// Switching on waits for the level's first zone.
    Task SetTriggerActive(bool isActive);

protected:
    void Start() override;

private:
    void FollowInput(bool isActive);
    void FollowGameStatus(GameStatus);
    void OnTriggerStay(const Contact& contact) override;

    Ref<CameraController> cameraController;
    Ref<Collider> trigger;
};
