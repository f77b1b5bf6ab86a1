#pragma once

#include "engine/core/per_run.h"
#include "engine/scene/component.h"

class Canvas;
class CustomButton;
class Image;

/// Introduces the boosters on the level's details as they unlock, until the next touch. The panel has turned the input
/// off for their unlocking, and this turns it back on.
class BoosterTutorial : public Component {
public:
    void Describe(Fields& fields) override;

    void Activate();
    /// Step 0 lifts the boosters and shows the pop-up until a touch; any later step ends the introduction.
    void SetBoosterTutorialActive(int step);
    void SetMaskState(bool isShown);

    bool isActive = false;
    /// Unlocks the boosters without the introduction.
    static inline PerRun<bool> isDebugMode;

private:
    Ref<Image> mask;
    std::vector<Ref<CustomButton>> boosterButtons;
    /// Its image is the tray on which the boosters are lifted over the mask.
    Ref<Canvas> highlightedCanvas;
    Ref<Node> tutorialPopUp;
};
