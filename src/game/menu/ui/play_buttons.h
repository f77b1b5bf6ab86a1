#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"

class CustomButton;
class ParticleSystem;
class PlayButtonRewardMultiplierIndicator;
class Text;
enum class LevelIndexType;
enum class LevelRank;

/// The big button of the home page. It shows the next level's number, wears its rank, and opens the level details.
class PlayButton : public Component {
public:
    void Describe(Fields& fields) override;

    /// With `checkForStateChange`, a button whose level-up is pending stays as it was and takes no taps.
    virtual void Initialize(bool checkForStateChange) = 0;
    void UpdateRewardMultiplierIndicator();
    void InvokeOnClick() { OnClick(); }
    /// The level-up: a pulse, after which the button stands for the new level.
    void PlayAnimation(bool isParticleActive);

protected:
    void Start() override { Initialize(true); }

    virtual void OnClick();
    virtual bool IsRewardMultiplied() const = 0;
    void Dress(LevelIndexType type, LevelRank rank, bool interactable);

private:
    Ref<Node> buttonImage;
    Ref<CustomButton> button;
    Ref<ParticleSystem> playButtonParticles;
    Ref<Text> levelText;
    Ref<PlayButtonRewardMultiplierIndicator> rewardMultiplierIndicator;
};

/// For authored and repeated levels. In bonus mode it only says that new levels are coming.
class PlayDefaultLevelButton : public PlayButton {
public:
    void Describe(Fields& fields) override;

    void Initialize(bool checkForStateChange) override;
    void SetActiveComingSoonBanner(bool isActive);

private:
    void OnClick() override;
    bool IsRewardMultiplied() const override;

    Ref<Text> levelRankText;
    Ref<Node> comingSoonBanner;
};

class PlayBonusLevelButton : public PlayButton {
public:
    void Initialize(bool checkForStateChange) override;

private:
    bool IsRewardMultiplied() const override;
};

/// Holds both play buttons, and shows the bonus one in bonus mode.
class PlayButtonArea : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<PlayButton> ActivePlayButton() const;
    Ref<PlayButton> GetPlayButton(LevelIndexType type) const;
    void CheckButtons();

protected:
    void Start() override { CheckButtons(); }

private:
    Ref<PlayDefaultLevelButton> defaultLevelButton;
    Ref<PlayBonusLevelButton> bonusLevelButton;
};
