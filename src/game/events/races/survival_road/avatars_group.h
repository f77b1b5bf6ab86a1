#pragma once

#include "engine/animation/ease.h"
#include "engine/core/cancellation.h"
#include "engine/scene/component.h"
#include "game/events/races/survival_road/survival_road.h"
#include "game/ui/tweens/animation_parameters.h"

class AvatarObject;

namespace InGameEvents::SurvivalRoadEvent {

/// A point of the road on its screen: the picture that shakes and falls, where the crowd stands on it, and how large
/// the avatars are there; further platforms take smaller ones.
struct Platform {
    void Describe(Fields& fields);

    Ref<Node> platform;
    Ref<Node> targetPosition;
    float targetScale = 1;
};

/// The crowd on the road: some of the racers as avatars, one a slot, on a platform. It hops them on to the next one,
/// pops newcomers in and lets the eliminated tumble off. The road screen says which.
class AvatarsGroup : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(int shownAvatarCount, const std::vector<Racer>& racers, const Platform& platform);
    void SetPlatform(const Platform& platform);
    Ref<AvatarObject> GetAvatarObject(int slot, float scale);
    /// The entries hop, the last of the list first; it ends after the pause that follows the last hop.
    Task StepForward(Platform platform, std::optional<float> delayBetweenItems,
                     std::optional<std::vector<int>> indexes);
    Task ShakeAvatar(Ref<Node> avatar);
    void PopulateGroup(const Platform& platform, const std::vector<Racer>& racers,
                       const std::optional<std::vector<int>>& slots);
    /// Starts the falls 10 ms apart; they go on after it ends.
    Task FallAvatars(Platform nextPlatform, std::optional<std::vector<int>> indexes);
    void PutAvatarsToBack(const std::optional<std::vector<int>>& indexes);
    void ResetObjects();
    void TryToTriggerCancellationToken();

    int MaxAvatarCount() const { return static_cast<int>(avatars.size()); }
    float DefaultAvatarScale() const;
    /// Falls that a reset cancelled never cancel later ones.
    CancellationToken CancellationTokenSource();
    const std::vector<Ref<AvatarObject>>& Avatars() const { return avatars; }

protected:
    void OnDisable() override { ResetObjects(); }

private:
    Task Fall(Ref<AvatarObject> avatar, Ref<Node> landing, CancellationToken cancellation);

    std::vector<Ref<Node>> positions;
    Ref<Node> frontPosition;
    Ref<Node> backPosition;
    std::vector<Ref<AvatarObject>> avatars;
    Platform currentPlatform;
    Ease jumpAnimation = Ease::InQuad;
    std::shared_ptr<AnimationParameters::AnimationFloat> jumpNextStepDuration;
    std::shared_ptr<AnimationParameters::AnimationFloat> avatarFallDuration;
    std::shared_ptr<AnimationParameters::AnimationFloat> fallenAvatarFadeValue;
    std::shared_ptr<AnimationParameters::AnimationFloat> fallenAvatarFadeDuration;
    std::shared_ptr<AnimationParameters::AnimationFloat> fallenAvatarDelayBeforeFade;
    std::optional<CancellationSource> cancellationTokenSource;
};

} // namespace InGameEvents::SurvivalRoadEvent
