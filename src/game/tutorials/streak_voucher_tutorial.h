#pragma once

#include "engine/scene/component.h"

// NOT BUILT YET
/// Introduces the streak voucher on the level details.
class StreakVoucherTutorial : public Component {
public:
    bool IsReady() const { return false; }
    void Activate() {}
};
