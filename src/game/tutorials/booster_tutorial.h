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
    /// The pop-up stands over the panel's title, clear of the goals; a panel pushed up by an event's bar would take it
    /// past the top of the screen, so it comes down as far as that needs.
    void KeepPopUpInView();

    /// Only dims: a touch goes through it to what it lands on, so that the tap that ends the introduction also plays.
    Ref<Image> mask;
    std::vector<Ref<CustomButton>> boosterButtons;
    /// Its image is the tray on which the boosters are lifted over the mask.
    Ref<Canvas> highlightedCanvas;
    Ref<Node> tutorialPopUp;
    /// Where the prefab puts the pop-up, before any move into view.
    std::optional<Vec2> popUpPlace;
};
