#pragma once

#include "game/level_ui/bars/sliding_bar.h"
#include "game/ui/catalogs/map.h"

class PowerUp;
class SpriteRenderer;

/// The scenery at the foot of the level, where an environment has a prefab for it.
class Footer : public Component {
public:
    void Describe(Fields& fields) override;
    void FadeSprites(bool isFade, Color fadeColor);

private:
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
};

/// The power-up buttons, and the footer behind them.
class MainBottomBar : public SlidingBar {
public:
    void Describe(Fields& fields) override;

    void Move(bool display);
    void Reset() { Park(0); }
    /// Dims everything but a highlighted power-up.
    void FadeBar(bool isFade);

    void AlignFooter(Vec2 position);
    void SetActiveFooter(bool isActive);

    /// Pulses the power-up that would finish the level, if there is one.
    void TryToRemindPowerUp();
    void SetPowerUpPingAnimationState(bool isActive);

    std::vector<Ref<PowerUp>> powerUps;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveFooter(float yPos, float duration);

    std::vector<Ref<Image>> staticImages;
    Color fadeColor;
    /// Carries a sprite renderer, for footers that are just a sprite.
    Ref<Node> footerTransform;
    Vec2 footerDefaultPosition{0};
    Ref<Node> footer;
    EnvironmentType lastEnvironmentType = EnvironmentType::Canyon;
    Ref<PowerUp> highlightedPowerUp;
};
