#pragma once

#include "engine/animation/ease.h"
#include "engine/core/fields.h"

/// Catalogs of one tuning value each, for what several panels share.
namespace AnimationParameters {

template <class T>
class AnimationValue : public Object {
public:
    void Describe(Fields& fields) override { fields("value", value); }

    T value{};
};

class AnimationFloat : public AnimationValue<float> {};
class AnimationInt : public AnimationValue<int> {};
class AnimationVector3 : public AnimationValue<Vec2> {};

class AnimationEase : public Object {
public:
    void Describe(Fields& fields) override { fields("ease", type); }

    Ease type = Ease::OutQuad;
};

} // namespace AnimationParameters
