#pragma once

#include "engine/animation/curve.h"
#include "game/level_ui/styles/stylized_panel.h"

class ParticleSystem;
class Text;

namespace InGameEvents {
class PiggyBank;
}

namespace GameUI {

/// The bar of a won level over which the coins that the level earned fly into the piggy bank. The win waits until
/// its root is hidden again.
class PiggyBankGameplayAnimationBar : public StylizedPanel {
public:
    static constexpr float SHOWN_Y = 0;
    static constexpr float ABOVE_Y = 1500;
    static constexpr float BELOW_Y = -1800;

    void Describe(Fields& fields) override;

    /// The win's token: its cancellation hides the bar at once.
    void SetCancellationToken(CancellationToken cancellation);
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

protected:
    void Awake() override;

private:
    void CloseImmediately();
    void ResetUI();
    void ResetTurningCoins();
    Task Move(bool display);
    void SetUI();
    Task PlayAnimation();
    void PlayPiggyBankIncreaseAnimation();
    void PrepareTurningCoins();
    Task PlayTurningCoinsJumpAnimation();
    void Land(const Ref<Node>& coin);
    Task Closing(bool ignoreCommand);
    Task WatchCancellation(CancellationToken cancellation, CancellationToken watching);

    Ref<InGameEvents::PiggyBank> piggyBank;
    Ref<Node> safeIcon;
    std::vector<Ref<Node>> coinIcons;
    Ref<Text> coinAmountText;
    Ref<Node> targetCoinPosition;
    Curve coinPathCurve;
    Ref<Node> totalCoinIndicator;
    Ref<Text> totalCoinAmountText;
    std::vector<Ref<ParticleSystem>> particles;

    std::vector<Ref<Node>> turningCoins;
    CancellationToken cancellationToken;
    CancellationSource watcher;
};

} // namespace GameUI
