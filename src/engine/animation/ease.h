#pragma once

#include "engine/core/named_enum.h"

/// How a change is spread over its time. `In` starts gently, `Out` ends gently.
NAMED_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
           OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
           InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce);

/// Takes a `Back` ease a tenth past its end.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

/// The share of the change that is done at a share of the time: exactly 0 up to 0, and exactly 1 from 1 on.
/// `overshoot` is the swing of the `Back` eases and the amplitude of the `Elastic` ones.
float Eased(Ease ease, float ratio, float overshoot = DEFAULT_OVERSHOOT);
