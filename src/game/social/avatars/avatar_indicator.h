#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// The player's avatar on the home page.
class AvatarIndicator : public Component {
public:
    void SetAvatarImage() {}
};
