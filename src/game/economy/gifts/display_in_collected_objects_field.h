#pragma once

#include "engine/render/sprite.h"

/// Something that a level earns, and that the continue panel lists as being at stake.
class IDisplayInCollectedObjectsField {
public:
    virtual ~IDisplayInCollectedObjectsField() = default;

    virtual bool IsReadyToShownInCollectedObjectsField() const = 0;
    virtual Sprite ContinuePanelCollectedObjectsFieldIcon() const = 0;
};
