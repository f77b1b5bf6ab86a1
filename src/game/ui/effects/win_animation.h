#pragma once

#include "engine/scene/component.h"

class Animator;

namespace Utilities::Text {
class CurvedTextAnimator;
}

/// The banner of a won level: the prefab ui/win_animation. Nothing can be tapped while it shows.
class WinAnimation : public Component {
public:
    void Describe(Fields& fields) override;

    /// Without a text the title keeps its own.
    void Play(const std::optional<std::string>& customText = std::nullopt);
    void Stop() { SetBannerActive(false); }

private:
    void SetBannerActive(bool isActive);

    /// Its parent is the banner.
    Ref<Animator> animator;
    Ref<Utilities::Text::CurvedTextAnimator> curvedTextAnimator;
};
