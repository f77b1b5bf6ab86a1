#pragma once

#include "engine/ui/image.h"

/// An image that spins a loading picture until its sprite has come.
class AddressableImage : public Image {
public:
    void Describe(Fields& fields) override;

    using Image::SetSprite;
    /// It goes on spinning when the load gives nothing. It rests at the angle, in degrees.
    Task SetSprite(TaskOf<std::shared_ptr<Sprite>> spriteLoadTask, float defaultAngle = 0);

private:
    void Rest(float angle);

    Sprite loadingImage;
};
