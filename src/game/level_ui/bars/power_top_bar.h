#pragma once

#include "game/level_ui/bars/sliding_bar.h"

class PowerUp;

/// Takes the place of the top bar while a power-up is aimed, and says what it does.
class PowerTopBar : public SlidingBar {
public:
    void Describe(Fields& fields) override;

    using StylizedPanel::Initialize;
    void Initialize(const Ref<PowerUp>& power);
    void Move(bool display);
    void Reset() { Park(ABOVE_SCREEN); }

private:
    Ref<Text> description;
    Ref<Image> powerIcon;
};
