#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/component.h"

class CustomToggle;
class ParticleModifierOrganizer;

namespace EnvironmentSystems {

/// Where the brush button stands for the item that carries it, in the page's own space.
class BrushButtonPosition : public Component {
public:
    void Describe(Fields& fields) override;
    Vec2 Position() const { return position; }

private:
    Vec2 position{0};
};

} // namespace EnvironmentSystems

/// Stands over the next item to build. While a reached stage below the current one still holds a builder to claim, it
/// glows, and a tap opens the pass at that stage; otherwise a tap plays the next level.
class BrushButton : public Component {
public:
    void Describe(Fields& fields) override;

    /// Places the button over the page's next item, or hides it without one.
    void SetButton(int zudOrivStageIndex, const AnyNode& canvas);
    void SetParticleState(bool isActive);
    void OnButtonClick();
    std::optional<int> FirstAvailableBrushIndex() const { return firstAvailableBrushIndex; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task Place(Vec2 target, Ref<Node> canvas);
    /// A point under an event button down the side of the home page moves in beside the column.
    void KeepClearOfEventColumns();

    Ref<CustomToggle> button;
    Ref<Node> particle;
    Ref<ParticleModifierOrganizer> particleModifier;
    Tween increaseEffectTween;
    std::optional<int> firstAvailableBrushIndex;
};
