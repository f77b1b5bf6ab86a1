#pragma once

#include "engine/animation/tween.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/races/survival_road/avatars_group.h"
#include "game/ui/tweens/animation_parameters.h"

class CustomButton;
class EventTrigger;
class SurvivalRoadFullscreenPanelTutorial;
class Text;

namespace InGameEvents {

/// The road screen: platforms receding into the distance, the crowd on the one reached, and the counters. After a won
/// level the crowd hops on and the last avatars fall off with the platform left behind; after a lost one the player's
/// own avatar falls. Past the last step it hands over to the reward.
class SurvivalRoadFullScreenPanel : public InGameEventFullScreenPanel {
public:
    using Platform = SurvivalRoadEvent::Platform;

    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override;
    void ResetPanel() override;

    void UpdatePanel(SurvivalRoadRaceState state);
    void SetButtonStates();
    /// The reward panel has closed: the road takes its touches again.
    void OnRewardPanelClosed();
    void SetTopBarContent();
    std::string GetLevelsText(int stepIndex);
    static std::string GetPlayersText(int playerCount);
    /// 1 to 4 avatars fall a step, by the racers that it removed.
    static int GetFallenAvatarCount(int racerDifference);
    /// The crowd's entries from the last to the player's; after a loss the player's is the last of those that fall.
    static std::vector<int> GetAvatarIndexes(int avatarCount, int fallenAvatarCount, bool failed);

    Ref<Node> Avatars() const { return avatars; }
    Ref<Node> Prize() const { return prize; }
    Ref<Node> Steps() const { return steps; }

protected:
    void Awake() override { FindEvent<SurvivalRoad>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    SurvivalRoad& Road() const { return *inGameEvent.As<SurvivalRoad>(); }
    bool IsInMenu() const;
    Task OpenRoad();
    Task SetEventTrigger(bool isActive, bool withAnimation);
    void OnEventTriggerClicked();
    void OnActionButtonClicked();
    void DisplayRewardInfo();
    Task DisplayRewardPanel(float delay);
    void ShowRewardPanel();
    void SetAvatarsGroupPosition();
    void SetPlatformStates();
    Task PlayStepForwardAnimation(int racerDifference);
    Task UpdateLevelsText();
    Task UpdatePlayersText(int racerDifference);
    static void PlayPunchParticle(const Ref<Node>& target);
    Task PlayPlatformStepEffect(Platform platform);
    Task PlayPlatformFallEffect(Platform platform);
    Task FallPlatform(Platform platform);
    std::vector<int> Slice(const std::vector<int>& list, int from, int count) const;

    Ref<Node> topBar;
    Ref<CustomButton> infoButton;
    Ref<Text> descriptionText;
    Ref<Text> levelsText;
    Ref<Text> playersText;
    Ref<Node> eventInfoField;
    Ref<Node> timer;
    Ref<Text> prizeText;
    Ref<Text> tapToContinueText;
    Ref<EventTrigger> eventTrigger;
    Ref<CustomButton> prizeInfoButton;
    Ref<Node> prize;
    Ref<Node> steps;
    Ref<Node> avatars;
    Ref<SurvivalRoadFullscreenPanelTutorial> tutorial;
    std::optional<int> remainingRacerCount;
    bool isRewardPanelShown = false;
    std::vector<Platform> platforms;
    Ref<SurvivalRoadEvent::AvatarsGroup> avatarsGroup;
    std::shared_ptr<AnimationParameters::AnimationFloat> delayBetweenJumps;
    std::shared_ptr<AnimationParameters::AnimationVector3> platformShakeValueBeforeFall;
    std::shared_ptr<AnimationParameters::AnimationFloat> platformShakeDurationBeforeFall;
    std::shared_ptr<AnimationParameters::AnimationInt> platformShakeCountBeforeFall;
    std::shared_ptr<AnimationParameters::AnimationFloat> delayBeforeFall;
    std::shared_ptr<AnimationParameters::AnimationVector3> platformRotationMultiplierBeforeFall;
    std::shared_ptr<AnimationParameters::AnimationFloat> platformRotationDurationBeforeFall;
    Tween platformFallEffectSequence;
};

} // namespace InGameEvents
