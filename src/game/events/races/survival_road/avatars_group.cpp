/*
 * Animates a crowd of pooled avatars along the road: it places them on a platform, hops them to
 * the next, pops newcomers in, lets some fall and returns them all to the pool. The methods share
 * one list of avatars, which grows in the order of creation and is indexed by the hops, the falls
 * and the move to the back. Initialize must come before a fall, because it records the platform
 * that the falling avatars leave. ResetObjects ends a round: it cancels waiting falls, restores
 * the pictures and empties the list, and it also runs when the component is disabled.
 */
#include "game/events/races/survival_road/avatars_group.h"

#include "engine/animation/tween.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "game/events/races/survival_road/survival_road_info_panels.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/avatars/avatar_object.h"

REGISTER_TYPE(InGameEvents::SurvivalRoadEvent::AvatarsGroup);

namespace InGameEvents::SurvivalRoadEvent {

namespace {

constexpr float AVATAR_SIDE = 256;
constexpr float JUMP_HEIGHT = 1.2f;
constexpr float TILT_DEGREES = 10;
constexpr int FALL_INTERVAL_MS = 10;
/// Where on its way a fall passes its first point: the short rise is about a tenth of the path.
constexpr float RISE_SHARE = 0.12f;

Ref<Image> PictureOf(const Ref<AvatarObject>& avatar) {
    return avatar->Avatar()->node->Get<Image>();
}

} // namespace

void Platform::Describe(Fields& fields) {
    fields.Required("platform", platform);
    fields.Required("targetPosition", targetPosition);
    fields("targetScale", targetScale);
}

void AvatarsGroup::Describe(Fields& fields) {
    fields.Required("positions", positions);
    fields.Required("frontPosition", frontPosition);
    fields.Required("backPosition", backPosition);
    fields("jumpAnimation", jumpAnimation);
    fields.Required("jumpNextStepDuration", jumpNextStepDuration);
    fields.Required("avatarFallDuration", avatarFallDuration);
    fields.Required("fallenAvatarFadeValue", fallenAvatarFadeValue);
    fields.Required("fallenAvatarFadeDuration", fallenAvatarFadeDuration);
    fields.Required("fallenAvatarDelayBeforeFade", fallenAvatarDelayBeforeFade);
}

// Without positions the scale is 1, which also keeps PopulateGroup from dividing by zero.
float AvatarsGroup::DefaultAvatarScale() const {
    return positions.empty() ? 1 : positions.front()->LocalScale().x;
}

// Calls between two resets share one source, so a single cancel reaches all the falls started
// since the last one. A cancelled source is replaced here, not reused.
CancellationToken AvatarsGroup::CancellationTokenSource() {
    if (!cancellationTokenSource || cancellationTokenSource->IsCancelled()) {
        cancellationTokenSource.emplace();
    }
    return cancellationTokenSource->Token();
}

void AvatarsGroup::TryToTriggerCancellationToken() {
    if (cancellationTokenSource && !cancellationTokenSource->IsCancelled()) {
        cancellationTokenSource->Cancel();
    }
}

// Adds to the list without clearing it, so a new round needs ResetObjects first; otherwise the old
// avatars stay and the indexes no longer match the slots.
void AvatarsGroup::Initialize(int shownAvatarCount, const std::vector<Racer>& racers, const Platform& platform) {
    SetPlatform(platform);
    currentPlatform = platform;
    // The smallest number wins: 12 avatars asked for, 10 positions and 7 racers give 7 avatars.
    const int count = std::min(shownAvatarCount, static_cast<int>(positions.size()));
    // A racer list shorter than the road asks for shows the racers that there are.
    for (int slot = 0; slot < count && slot < static_cast<int>(racers.size()); ++slot) {
        GetAvatarObject(slot, platform.targetScale)->Initialize(ShownAvatarOf(racers[slot]), {}, false);
    }
}

void AvatarsGroup::SetPlatform(const Platform& platform) {
    node->SetParent(platform.targetPosition, false);
    node->SetLocalPosition(Vec2(0));
}

Ref<AvatarObject> AvatarsGroup::GetAvatarObject(int slot, float scale) {
    const Ref<AvatarObject> avatar =
        ObjectPoolController::Instance()->GetObject<AvatarObject>(ObjectType::AvatarObject);
    // The list index equals the slot only for avatars that Initialize put into an empty list.
    // Those that PopulateGroup adds later go to the end, whatever their slot.
    avatars.push_back(avatar);
    avatar->node->SetParent(positions[slot], false);
    avatar->node->SetLocalPosition(Vec2(0));
    avatar->node->SetLocalScale(Vec2(scale));
    avatar->node->SetSize(Vec2(AVATAR_SIDE));
    return avatar;
}

Task AvatarsGroup::StepForward(Platform platform, std::optional<float> delayBetweenItems,
                               std::optional<std::vector<int>> indexes) {
    if (!indexes) {
        co_return;
    }
    const Ref<AvatarsGroup> self = this;
    // The group changes its parent but keeps its place on the screen, so the distance from it to
    // the target is still the way that each avatar has to go. The group itself does not follow,
    // and PopulateGroup makes up for that.
    node->SetParent(platform.targetPosition, true);
    const float pause = delayBetweenItems.value_or(jumpNextStepDuration->value);
    for (auto entry = indexes->rbegin(); entry != indexes->rend(); ++entry) {
        // The group may be destroyed during a pause, so the reference is tested first, before the
        // list is read. Skipped entries cost no pause.
        if (!self || *entry < 0 || *entry >= MaxAvatarCount() || !avatars[*entry]) {
            continue;
        }
        const Ref<Node> avatar = avatars[*entry]->node;
        const Vec2 distance = platform.targetPosition->Position() - node->Position();
        const Vec2 goal = avatar->Position() + distance;
        const float target = platform.targetScale;
        const Vec2 scale = avatar->LocalScale();
        // A short crouch before the jump: an avatar at scale 1 bound for a target scale of 0.8
        // goes to 0.88 by 0.744 and back to 1. It is awaited, so the jump starts from the restored
        // scale.
        co_await Tween::Scale(avatar, Vec2(scale.x * 1.1f * target, scale.y * 0.93f * target), 0.05f)
            .SetLoops(2, LoopType::Yoyo);
        if (!avatar) {
            continue;
        }
        const Vec2 settled = avatar->LocalScale();
        // Stretch, change to the new platform's scale and landing squash take 0.2 + 0.2 + 0.1 =
        // 0.5 seconds, as does the tilt below. Both run beside the jump without being awaited.
        // Their times are fixed while the jump's is set in data, so a jump much longer or shorter
        // than half a second falls out of step with them.
        Tween::Sequence(avatar)
            .Append(Tween::Scale(avatar, Vec2(settled.x * 0.93f, settled.y * 1.1f), 0.2f))
            .Append(Tween::Scale(avatar, Vec2(target), 0.2f))
            .Append(Tween::Scale(avatar, Vec2(target * 1.1f, target * 0.93f), 0.05f).SetLoops(2, LoopType::Yoyo));
        Tween::Jump(avatar, goal, JUMP_HEIGHT, 1, jumpNextStepDuration->value);
        // The avatar leans one way and then the other by the direction of travel; a hop straight
        // up counts as one to the right.
        const float direction = distance.x >= 0 ? 1.0f : -1.0f;
        Tween::Sequence(avatar)
            .Append(Tween::LocalRotate(avatar, TILT_DEGREES * direction, 0.125f).SetEase(Ease::OutQuad))
            .Append(Tween::LocalRotate(avatar, -TILT_DEGREES * direction, 0.25f).SetEase(Ease::InOutCubic))
            .Append(Tween::LocalRotate(avatar, 0, 0.125f).SetEase(Ease::OutQuad))
            .OnComplete(this, [this, avatar] { ShakeAvatar(avatar); });
        co_await Delay(Numbers::RoundToInt(pause * 1000));
    }
}

// Also called when a tween completes, by which time the avatar may be gone, hence the test. The
// swings shrink from 3 to -2 to 1 degree and end upright.
Task AvatarsGroup::ShakeAvatar(Ref<Node> avatar) {
    if (!avatar) {
        co_return;
    }
    co_await Tween::Sequence(avatar)
        .Append(Tween::LocalRotate(avatar, 3, 0.1f))
        .Append(Tween::LocalRotate(avatar, -2, 0.1f))
        .Append(Tween::LocalRotate(avatar, 1, 0.1f))
        .Append(Tween::LocalRotate(avatar, 0, 0.1f));
}

void AvatarsGroup::PopulateGroup(const Platform& platform, const std::vector<Racer>& racers,
                                 const std::optional<std::vector<int>>& slots) {
    if (!slots) {
        return;
    }
    // Where a slot would be if the group stood right on the platform, though it stayed where its hop left it.
    const Vec2 offset = -node->AnchoredPosition() / DefaultAvatarScale();
    for (const int slot : *slots) {
        // Newcomers are taken from the end of the racer list: with 10 racers, slot 0 takes record
        // 9 and slot 3 takes record 6. A slot beyond the list gives a negative record and is
        // skipped.
        const int record = static_cast<int>(racers.size()) - 1 - slot;
        if (slot < 0 || slot >= static_cast<int>(positions.size()) || record < 0) {
            continue;
        }
        // Starts at scale 0 so that the tween below makes it pop up from nothing.
        const Ref<AvatarObject> avatar = GetAvatarObject(slot, 0);
        avatar->node->SetAnchoredPosition(avatar->node->AnchoredPosition() + offset);
        avatar->Initialize(racers[record].avatarId, {}, false);
        const Ref<Node> picture = avatar->node;
        Tween::Scale(picture, platform.targetScale, 0.25f).SetEase(Ease::OutBack).OnComplete(this, [this, picture] {
            ShakeAvatar(picture);
        });
    }
}

Task AvatarsGroup::FallAvatars(Platform nextPlatform, std::optional<std::vector<int>> indexes) {
    if (!indexes) {
        co_return;
    }
    // One token serves the whole batch, so a reset stops the falls still waiting as well as the
    // starting of further ones.
    const CancellationToken cancellation = CancellationTokenSource();
    for (const int entry : *indexes) {
        // The range is tested anew for each entry because a reset during the delay empties the
        // list. Fallen avatars stay in the list until then, so the remaining indexes do not shift.
        if (entry < 0 || entry >= MaxAvatarCount()) {
            continue;
        }
        Fall(avatars[entry], nextPlatform.platform, cancellation);
        co_await Delay(FALL_INTERVAL_MS, cancellation);
    }
}

// Throws one avatar off its platform, hands it to the landing platform on the way, and fades its
// picture. Without an avatar or a platform to leave, nothing happens.
Task AvatarsGroup::Fall(Ref<AvatarObject> avatar, Ref<Node> landing, CancellationToken cancellation) {
    const Ref<Node> left = currentPlatform.platform;
    if (!avatar || !left) {
        co_return;
    }
    const Ref<Node> falling = avatar->node;
    falling->SetParent(frontPosition, true);
    const float reach = Random::Range(0.75f, 1.25f);
    // Away from the middle of the platform that the avatar stood on; it ends on the one the crowd jumped to.
    const float side = falling->Position().x > left->Position().x ? 1.0f : -1.0f;
    const Vec2 start = falling->Position();
    // With a reach of 1 to the right, the path rises to 1.5 across and 0.25 up, then drops to 3.5
    // across and 13 down. The random reach changes only the sideways part, so the end lies between
    // 2.625 and 4.375 across and the avatars spread out.
    const std::vector<Vec2> path{start, start + Vec2(1.5f * reach * side, 0.25f),
                                 start + Vec2(3.5f * reach * side, -13)};
    const float seconds = avatarFallDuration->value;
    Tween::Path(falling, path, seconds, PathType::CatmullRom).SetEase(jumpAnimation);
    // A fall of one second changes parent after 0.12 seconds, just past the rise, and then shrinks
    // to about half its size. Either node may have gone by then.
    Tween::DelayedCall(falling, seconds * RISE_SHARE, [falling, landing] {
        if (falling && landing) {
            falling->SetParent(landing, true);
            const Vec2 scale = falling->LocalScale();
            Tween::Scale(falling, Vec2(scale.x * 0.53f, scale.y * 0.6f), 0.2f);
        }
    });
    // The delay counts from the start of the fall, not from its end, because the path above is not
    // awaited.
    co_await Delay(Numbers::RoundToInt(fallenAvatarDelayBeforeFade->value * 1000), cancellation);
    if (avatar) {
        co_await Tween::Fade(PictureOf(avatar), fallenAvatarFadeValue->value, fallenAvatarFadeDuration->value)
            .Await(cancellation);
    }
}

void AvatarsGroup::PutAvatarsToBack(const std::optional<std::vector<int>>& indexes) {
    if (!indexes) {
        return;
    }
    for (const int entry : *indexes) {
        if (entry >= 0 && entry < MaxAvatarCount() && avatars[entry]) {
            avatars[entry]->node->SetParent(backPosition, true);
        }
    }
}

void AvatarsGroup::ResetObjects() {
    if (avatars.empty()) {
        return;
    }
    // Cancelled before the avatars go back, so that no waiting fall goes on to fade an avatar that
    // the pool has handed out again.
    TryToTriggerCancellationToken();
    const Ref<ObjectPoolController> pools = ObjectPoolController::Instance();
    for (const Ref<AvatarObject>& avatar : avatars) {
        if (!avatar) {
            continue;
        }
        const Ref<Image> picture = PictureOf(avatar);
        // The running fade must be killed before the alpha is restored, or it would go on changing
        // the picture. The pool's next user would then get a faded avatar.
        Tween::KillTarget(picture);
        picture->SetAlpha(1);
        // Without a pool controller the avatars are only dropped from the list.
        if (pools) {
            pools->ResetObject(avatar);
        }
    }
    avatars.clear();
}

} // namespace InGameEvents::SurvivalRoadEvent
