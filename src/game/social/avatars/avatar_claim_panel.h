#pragma once

#include "game/ui/panels/panel.h"

// NOT BUILT YET
class AvatarClaimPanel : public Panel {
public:
    void SetAvatar(int id) {}
};
