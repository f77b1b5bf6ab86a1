#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Button;
class Image;
class Text;

/// Keeps a button that offers lives for an ad up to date: grey while there is no video, and counting down to midnight
/// once the day's cap is reached.
class RewardedAdButton : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void Tick(float seconds);

    Ref<Button> button;
    Ref<Image> backgroundImage;
    Ref<Image> lifeImage;
    Ref<Image> watchImage;
    Ref<Text> descriptionText;
    Ref<Text> timerText;
    Sprite backgroundActiveSprite;
    Sprite backgroundPassiveSprite;
    bool isCapReached = false;
};
