#pragma once

#include "game/ui/panels/panel.h"

class Image;
class PowerUp;

/// Presents the power-up of the last tutorial in the menu, and flies three of it away. It grants nothing.
class PowerUpTutorialPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    void SetPowerUp(Ref<PowerUp> value);
    void Close(Action callback = {}, bool ignoreCommand = false) override;

private:
    Task Claim();

    Ref<Image> powerUpIcon;
    Ref<Text> powerUpHeader;
    Ref<Text> powerUpDescription;
    Ref<PowerUp> powerUp;
};
