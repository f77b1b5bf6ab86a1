#pragma once

#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/races/survival_road/survival_road.h"
#include "game/ui/panels/info_panel.h"
#include "game/ui/tweens/animation_parameters.h"

class AvatarObject;
class Text;

namespace InGameEvents {

/// The road's pop-up: Start while a race can begin, and otherwise word that the road is closed for now.
class SurvivalRoadPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override { FindEvent<SurvivalRoad>(); }
    Task Open(Action callback = {}) override;
    Task ActionButtonOnClick();
    void SetUIs();
    void SetLoadingImageState(bool isActive);

    Ref<SurvivalRoad> Road() const { return inGameEvent.As<SurvivalRoad>(); }

protected:
    void Awake() override { FindEvent<SurvivalRoad>(); }

private:
    Ref<Text> actionButtonText;
    Ref<Text> descriptionText;
    Ref<Node> readyToStartField;
    Ref<Node> failField;
    Ref<Text> rewardText;
    Ref<Node> loadingIcon;
    Ref<Node> defaultTimer;
    CancellationSource request;
};

/// The line-up of a new race: the counter runs to a hundred while the thirty shown racers drop onto their places,
/// the player's first. A tap then opens the road.
class SurvivalRoadEntryPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    Task PlayPlayerCountIncreaseAnimation();
    Task InitializeAvatars();
    /// The wait after the drop of avatar `index` of thirty: the gaps shrink towards the end, so that the arrivals speed
    /// up.
    static int ArrivalGapMilliseconds(float totalDuration, int index);

protected:
    void SetUITexts() override;

private:
    SurvivalRoad& Road();
    Task DropAvatar(Ref<AvatarObject> avatar);
    static std::string CountText(int count);

    Ref<SurvivalRoad> survivalRoad;
    Ref<Text> prizeText;
    Ref<Text> playerCountText;
    Ref<Node> punchParticlePos;
    std::vector<Ref<Node>> avatarPositions;
    std::vector<Ref<AvatarObject>> avatars;
    std::shared_ptr<AnimationParameters::AnimationFloat> totalDuration;
    std::shared_ptr<AnimationParameters::AnimationFloat> countTextPunchScale;
    std::shared_ptr<AnimationParameters::AnimationInt> countTextPunchCount;
    std::shared_ptr<AnimationParameters::AnimationFloat> avatarScaleDuration;
    std::shared_ptr<AnimationParameters::AnimationFloat> avatarYOffset;
    std::shared_ptr<AnimationParameters::AnimationFloat> avatarMoveDownDuration;
    std::shared_ptr<AnimationParameters::AnimationVector3> avatarShrinkValue;
    std::shared_ptr<AnimationParameters::AnimationFloat> avatarShrinkDuration;
};

} // namespace InGameEvents
