#pragma once

#include "engine/scene/component.h"

/// What a stand-in shows in place of a screen of the device or of another vendor. It lies over the game, outlasts its
/// scenes, and takes touches even while the game has switched its own input off.
class SystemScreen : public Component {
protected:
    void Awake() override;
};
