#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;

namespace InGameEvents::MenuButton {

/// Switches a menu button between its usual look and the one that says that a gift waits.
class ProgressionChecker : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void SetState(bool isClaimable);

protected:
    Ref<Node> claimObject;
    Ref<Node> defaultObject;
    Ref<Image> backgroundImage;
    Sprite defaultBackgroundSprite;
    Sprite claimBackgroundSprite;
};

} // namespace InGameEvents::MenuButton
