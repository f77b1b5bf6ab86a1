#pragma once

#include "engine/scene/component.h"

class CustomButton;
class Image;
class Text;

namespace GameUI::ExtraLife {

/// Offers the received lives. In the menu it shows how many wait; in a level, how many of them would be used.
class UserLifeConsumeButton : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(bool initializeFromMenu, Action consumeCallback);

protected:
    void OnDisable() override;

private:
    void SetUI(bool initializeFromMenu);

    Ref<CustomButton> button;
    Ref<Image> heartImage;
    Ref<Text> consumableUserLifeCountText;
    Ref<Node> userLifeCountBackground;
    Ref<Text> totalUserLifeCountText;
};

} // namespace GameUI::ExtraLife
