#pragma once

#include "engine/animation/curve.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel_panel.h"

class Image;
class Text;
class UserAvatarImage;

namespace InGameEvents::ZorphDuelEvent {

/// One side's avatar, name and score, sliding across the screen at a level's start.
class ZorphDuelLabel : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(int avatarId, int currentScore, const std::string& username, bool isCurrentPlayer, bool hasZudOriv);
    void SetPlayerNameTextStyle(bool isCurrentPlayer, bool hasZudOriv);
    /// From x to -x; then it hides and goes back to where it started.
    void Move(float duration);

protected:
    void Awake() override;

private:
    Ref<Text> usernameText;
    Ref<Text> countText;
    Ref<UserAvatarImage> userAvatarImage;
    Curve animationCurve;
    Ref<Node> usernameShineEffect;
    PassNameStyle nameStyle;
    Vec2 initialPosition;
};

/// The versus intro of a level played during a duel. Input is blocked while it plays.
class ZorphDuelLabelAnimationController : public Component {
public:
    void Describe(Fields& fields) override;

    /// Ends when the labels have crossed.
    Task Initialize();
    Task VersusImageAnimation();
    Task DisableInputDuringAnimation(float delay);

private:
    Ref<ZorphDuelLabel> currentUserLabel;
    Ref<ZorphDuelLabel> opponentLabel;
    Ref<Image> versusImage;
    float animationDuration = 2.5f;
};

} // namespace InGameEvents::ZorphDuelEvent
