#pragma once

#include "engine/scene/component.h"

class CanvasGroup;
class ParticleSystem;
class Text;

namespace Utilities::Text {
class CurvedTextAnimator;
}

/// The title over a presented gift, with an optional level badge and description, and its confetti. Prefab
/// economy/gift_heading.
class GiftHeading : public Component {
public:
    void Describe(Fields& fields) override;

    /// Sets the texts and hides them. An empty description is left out, as is the badge without a level.
    void Prepare(const std::string& title, const std::string& description, std::optional<int> level = std::nullopt);
    /// Pops the parts in, one after another.
    Task Show(bool withConfetti);
    void Hide(float fadeSeconds);
    void PlayConfetti();

private:
    Ref<CanvasGroup> topField;
    Ref<Utilities::Text::CurvedTextAnimator> titleTextAnimator;
    Ref<Text> descriptionText;
    Ref<Node> levelRewardBadge;
    Ref<Text> levelRewardBadgeText;
    Ref<ParticleSystem> confetti;
};
