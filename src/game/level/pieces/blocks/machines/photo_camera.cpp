/*
 * Answers a goal with a photo that drops from the outlet, grows and flies off, while the camera
 * flashes and wobbles. The photo's tweens run on the photo, and the flash, the wobble and the
 * stopper have targets of their own, so one can be restarted without touching the others. When the
 * spawn limit closes the camera, the stopper is put on, and `Reset` takes it off again.
 */
#include "game/level/pieces/blocks/machines/photo_camera.h"

#include "engine/animation/tween.h"
#include "game/foundation/audio/sound_and_music.h"

namespace {

constexpr float FLIGHT_SECONDS_PER_UNIT = 0.05f;
constexpr float PHOTO_START_SCALE = 0.5f;
constexpr float PHOTO_FULL_SCALE = 1.1f;
constexpr float PHOTO_DROP = 0.5f;
constexpr float FLASH_ALPHA = 0.5f;
constexpr float CAP_SECONDS = 0.75f;
constexpr float PUNCH_SECONDS = 0.25f;
constexpr Vec2 PUNCH_WIDE{1.025f, 0.975f};
constexpr Vec2 PUNCH_TALL{0.975f, 1.025f};

} // namespace

REGISTER_TYPE(PhotoCamera);

void PhotoCamera::Describe(Fields& fields) {
    GoalDispenser::Describe(fields);
    fields.Required("stopper", stopper);
    fields.Required("flashRenderer", flashRenderer);
    fields.Required("renderObject", renderObject);
}

void PhotoCamera::Reset() {
    GoalDispenser::Reset();
    SetActiveStopper(false, false);
    // A running tween has to be killed before its value is set, or it would go on overwriting it.
    Tween::KillTarget(flashRenderer);
    flashRenderer->SetAlpha(0);
    Tween::KillTarget(renderObject);
    renderObject->SetLocalScale(1);
}

void PhotoCamera::Dispense(const Ref<GoalListener>& listener) {
    const Ref<Node> photo = TakeItem(ObjectType::Photo, PHOTO_START_SCALE);
    PlaySound(SoundEffectType::PhotoCamera);
    PlayFlashEffect();
    PlayPunchAnimation();
    Tween::MoveY(photo, spawnRefPoint->Position().y - PHOTO_DROP, 0.4f).SetEase(Ease::OutBack);
    // The delay of 0.1 and the growth of 0.3 seconds end with the drop of 0.4, so the photo flies
    // off from its lowest point.
    Tween::Scale(photo, PHOTO_FULL_SCALE, 0.3f)
        .SetEase(Ease::OutBack)
        .SetDelay(0.1f)
        .OnComplete(SendOff(photo, listener, FLIGHT_SECONDS_PER_UNIT));
}

void PhotoCamera::PlayFlashEffect() {
    Tween::KillTarget(flashRenderer);
    flashRenderer->SetAlpha(FLASH_ALPHA);
    Tween::Fade(flashRenderer, 0, 0.15f).SetEase(Ease::InCubic);
}

void PhotoCamera::PlayPunchAnimation() {
    // A new wobble replaces a running one and starts from whatever scale that had reached.
    Tween::KillTarget(renderObject);
    Tween::Sequence(this)
        .Append(Tween::Scale(renderObject, PUNCH_WIDE, PUNCH_SECONDS))
        .Append(Tween::Scale(renderObject, PUNCH_TALL, PUNCH_SECONDS))
        .Append(Tween::Scale(renderObject, 1, PUNCH_SECONDS))
        .SetTarget(renderObject);
}

void PhotoCamera::SetActiveStopper(bool isActive, bool withAnimation) {
    Tween::KillTarget(stopper);
    // Sets the resting pose first, which is final unless the stopper is put on with animation. A
    // scale of 0 hides it.
    stopper->SetLocalRotation(0);
    stopper->SetLocalScale(isActive ? 1 : 0);
    if (isActive && withAnimation) {
        stopper->SetLocalRotation(180);
        stopper->SetLocalScale(1.5f);
        // The stopper shrinks from 1.5 and turns back from 180 degrees in 0.75 seconds, as long as
        // the three steps of the wobble.
        Tween::Scale(stopper, 1, CAP_SECONDS).SetEase(Ease::InOutBack);
        Tween::LocalRotate(stopper, 0, CAP_SECONDS).SetEase(Ease::InOutBack);
        PlayPunchAnimation();
    }
}

void PhotoCamera::OnSpawnLimitReached(bool force) {
    if (MustClose(force)) {
        SetActiveStopper(true, true);
        disabled = true;
    }
}
