/*
 * Animates a dispenser that throws a slice toward a goal listener on each dispensed hit, while its
 * lever and the slice in the slot play their own sequence. Once the limit is reached and nothing
 * is left to make, it marks itself disabled and pops after a delay.
 */
#include "game/level/pieces/blocks/machines/toaster.h"

#include "game/foundation/audio/sound_and_music.h"

namespace {

constexpr float FLIGHT_SECONDS_PER_UNIT = 0.065f;
constexpr float SLICE_SCALE = 1.05f;
constexpr float SLICE_RISE = 0.3f;
constexpr float RISE_SECONDS = 0.1f;
constexpr float PULL_SECONDS = 0.2f;
constexpr float REFILL_SECONDS = 0.15f;
constexpr float LEVER_DIP = 0.025f;
constexpr float BURST_DELAY = 0.6f;

} // namespace

REGISTER_TYPE(Toaster);

void Toaster::Describe(Fields& fields) {
    GoalDispenser::Describe(fields);
    fields.Required("handle", handle);
    fields.Required("handleDefaultPos", handleDefaultPos);
    fields.Required("handlePulledPos", handlePulledPos);
    fields.Required("toast", toast);
}

void Toaster::Reset() {
    GoalDispenser::Reset();
    // Killed before the handle and toast are put back, or a running sequence would move them
    // again.
    leverAnimation.Kill();
    handle->SetLocalPosition(handleDefaultPos->LocalPosition());
    toast->SetLocalScale(1);
}

void Toaster::PlayPopSound() {
    PlaySound(SoundEffectType::ToasterPop);
}

void Toaster::Dispense(const Ref<GoalListener>& listener) {
    const Ref<Node> slice = TakeItem(ObjectType::Toast, SLICE_SCALE);
    PlaySound(SoundEffectType::ToastSpawn);
    DoToasterAnimation();
    // The flight to the listener starts only when the rise is complete.
    Tween::MoveY(slice, spawnRefPoint->Position().y + SLICE_RISE, RISE_SECONDS)
        .SetEase(Ease::OutBack)
        .OnComplete(SendOff(slice, listener, FLIGHT_SECONDS_PER_UNIT));
}

void Toaster::DoToasterAnimation() {
    const float restY = handleDefaultPos->LocalPosition().y;
    // A new hit can come while the lever still moves. The steps go to absolute positions and
    // scales, so a restart from halfway ends at rest all the same.
    leverAnimation.Kill();
    leverAnimation =
        Tween::Sequence(this)
            .Append(
                Tween::LocalMoveY(handle, handlePulledPos->LocalPosition().y, PULL_SECONDS).SetEase(Ease::InOutExpo))
            .Join(Tween::ScaleY(toast, 0, PULL_SECONDS))
            .Append(Tween::LocalMoveY(handle, restY, PULL_SECONDS).SetEase(Ease::InOutExpo))
            .Append(Tween::ScaleY(toast, 1, REFILL_SECONDS))
            .Join(Tween::LocalMoveY(handle, restY - LEVER_DIP, 0.075f))
            .Append(Tween::LocalMoveY(handle, restY, 0.05f));
}

void Toaster::OnSpawnLimitReached(bool) {
    // Setting disabled before the wait keeps a repeated call from starting a second burst.
    if (!disabled && !CanSpawn()) {
        disabled = true;
        Burst(WhileActive());
    }
}

Task Toaster::Burst(CancellationToken cancellation) {
    co_await DelaySeconds(BURST_DELAY, cancellation);
    // The qualified call runs Unit's own Pop, whatever the classes between override.
    Unit::Pop(true, PopResource::Touch);
}
