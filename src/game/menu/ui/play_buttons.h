#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"

class CustomButton;
class Image;
class ParticleSystem;
class PlayButtonRewardMultiplierIndicator;
class StylizedComponent;
class Text;
enum class LevelIndexType;
enum class LevelRank;

/// The big button of the home page. It shows the next level's number, wears its rank, and opens the level details.
class PlayButton : public Component {
public:
    void Describe(Fields& fields) override;

    /// With `checkForStateChange`, a button whose level-up is pending stays as it was and takes no taps.
    virtual void Initialize(bool checkForStateChange) = 0;
    virtual void UpdateRewardMultiplierIndicator() = 0;
    void InvokeOnClick();
    /// The level-up: a pulse, after which the button stands for the new level.
    void PlayAnimation(bool isParticleActive);

protected:
    void Start() override { Initialize(true); }

    virtual void OnClick();
    void Dress(LevelIndexType type, LevelRank rank, bool interactable);

    Ref<PlayButtonRewardMultiplierIndicator> rewardMultiplierIndicator;

private:
    std::vector<Ref<StylizedComponent>> components;
    Ref<Image> buttonImage;
    Ref<CustomButton> button;
    Ref<ParticleSystem> playButtonParticles;
    Ref<Text> levelText;
};

/// For authored and repeated levels. In bonus mode it only says that new levels are coming.
class PlayDefaultLevelButton : public PlayButton {
public:
    void Describe(Fields& fields) override;

    void Initialize(bool checkForStateChange) override;
    void UpdateRewardMultiplierIndicator() override;
    void SetActiveComingSoonBanner(bool isActive);

private:
    void OnClick() override;

    Ref<Text> levelRankText;
    Ref<Node> comingSoonBanner;
};

class PlayBonusLevelButton : public PlayButton {
public:
    void Initialize(bool checkForStateChange) override;
    void UpdateRewardMultiplierIndicator() override;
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
