#pragma once

#include "engine/scene/component.h"

class CustomSlider;
class Image;
class Text;

namespace InGameEvents::MenuButton {

class ProgressionChecker;

/// What a bar is to show.
struct Progression {
    bool IsAnimated() const { return target && current < *target; }
    /// Where the bar ends, as a share of `max`. With a `max` of 0 it is full.
    float EndRatio() const;

    int current = 0;
    int max = 0;
    /// Above `current`, the bar moves there.
    std::optional<int> target;
    /// Written as it is.
    int stageIndex = 0;
    /// Whether a full bar switches the button to its claim look.
    bool showClaim = false;
    /// Waited for after the filling, before the claim look. It may be empty.
    std::function<Task()> callback;
    float duration = 0.5f;
};

/// The progress display of a menu button.
class ProgressionBar : public Component {
public:
    /// Replaces a filling that is under way. The checker may be empty.
    virtual Task SetFillAmount(Ref<ProgressionChecker> checker, Progression progression) { return {}; }

protected:
    /// Runs the callback and sets the claim look, in the order that suits a bar that has moved or jumped.
    Task Finish(Ref<ProgressionChecker> checker, Progression progression, bool hasEndedFull);
};

/// A ring, whose gap at the bottom closes only when the goal is reached.
class RadialBar : public ProgressionBar {
public:
    void Describe(Fields& fields) override;

    Task SetFillAmount(Ref<ProgressionChecker> checker, Progression progression) override;
    void MoveProgressHead(float fill);

private:
    Ref<Image> filledImage;
    /// Turned to the end of the filling.
    Ref<Node> progressHeadTransform;
};

class StageIndexIndicator : public Component {
public:
    void Describe(Fields& fields) override;

    virtual void SetStageIndexText(int index);

protected:
    Ref<Image> backgroundImage;
    Ref<Text> innerText;
};

/// A straight bar that reads "3/10".
class SliderBar : public ProgressionBar {
public:
    void Describe(Fields& fields) override;

    Task SetFillAmount(Ref<ProgressionChecker> checker, Progression progression) override;
    void SetInnerText(const std::string& text);

private:
    void ShowCount(int count, int max);

    Ref<StageIndexIndicator> stageIndexIndicator;
    Ref<CustomSlider> customSlider;
    Ref<Text> innerText;
    int shownCount = 0;
};

} // namespace InGameEvents::MenuButton
