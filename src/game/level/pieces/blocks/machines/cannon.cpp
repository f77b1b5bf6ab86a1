/*
 * Counts hits down to a shot, launches a volley of balloons, and closes with a stopper when the
 * spawn limit is reached. Hits pass through Pop, which either lowers the lives or starts Fire, a
 * coroutine that waits for the recoil before it spawns. Announced hits pass through SetChecked,
 * which reserves balloons in a count kept by the units controller, so that targeting sees what is
 * already due. Body animations run without end, so ResetTransformToDefault comes before each new
 * stage.
 */
#include "game/level/pieces/blocks/machines/cannon.h"

#include "engine/core/json.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/records/custom_data.h"
#include "game/level/content/spawning/unit_spawner.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/blocks/unit_throw.h"

namespace {

constexpr float SMOULDERING_RATE = 100;
constexpr float BURNING_RATE = 500;
constexpr float RECOIL_SECONDS = 0.2f;
constexpr float RECOIL_SQUASH = 0.75f;

constexpr Vec2 STOPPER_DEPTH{0, 0.85f};

int BalloonAllowance() {
    return UnitSpawner::GetMaxSpawnCount(UnitIdentity(UnitType::Balloon));
}

// Returned by reference because SetChecked writes to it. The count lives in the units controller,
// so cannons reserve from one common number.
int& WaitingBalloons() {
    return UnitsController::Instance()->waitingBalloonSpawnCountFromCannon;
}

} // namespace

REGISTER_TYPE(Cannon);

void Cannon::Describe(Fields& fields) {
    SpawningBlock::Describe(fields);
    fields.Required("gameUnitToSpawn", gameUnitToSpawn);
    fields("defaultSpawnAmount", defaultSpawnAmount);
    fields.Required("spawnRefPoint", spawnRefPoint);
    fields.Required("smokeRefPoint", smokeRefPoint);
    fields.Required("stopper", stopper);
    fields.Required("sparks", sparks);
    fields.Required("body", body);
    fields.Required("bodyPivot", bodyPivot);
}

void Cannon::Reset() {
    cachedShotCount = 0;
    SpawningBlock::Reset();
    ResetTransformToDefault();
    SetActiveStopper(false, false);
    bodyPivot->SetLocalPosition({});
    bodyPivot->SetLocalRotation(0);
}

void Cannon::OnPlaced(const std::vector<std::shared_ptr<GameUnit>>& related, const std::string& customData) {
    SetActiveStopper(!CanSpawn(), false);
    SpawningBlock::OnPlaced(related, customData);
}

void Cannon::ParseCustomData(const std::string& customData) {
    Json::Read<CannonData>(customData).childObjectsTransforms.at(0).Place(bodyPivot);
}

int Cannon::SpawnAmount() const {
    return std::min(defaultSpawnAmount, BalloonAllowance());
}

int Cannon::Durability() const {
    // Rounds up, so a partial volley counts. With 7 balloons allowed and 3 a shot, (7 + 2) / 3
    // gives 3 volleys; with 2 lives left of 3, durability is 2 + 3 * 2 = 8. No allowance gives
    // zero volleys, and a result of zero or less.
    const int volleysLeft = (BalloonAllowance() + defaultSpawnAmount - 1) / defaultSpawnAmount;
    return lives + defaultLives * (volleysLeft - 1);
}

bool Cannon::IsTargetable() const {
    return !disabled && waitingDamage < Durability() && BalloonAllowance() > WaitingBalloons();
}

void Cannon::SetChecked(bool checked, PopResource resource) {
    SpawningBlock::SetChecked(checked, resource);
    // The volleys that the announced damage will set off. With 2 lives left of 3, damage of 1
    // gives 0, 2 to 4 give 1, and 5 gives 2. The test for positive damage matters at zero lives,
    // where no damage would otherwise count as a volley.
    const int volleysDue = waitingDamage > 0 && waitingDamage >= lives ? 1 + (waitingDamage - lives) / defaultLives : 0;
    int& waiting = WaitingBalloons();
    if (volleysDue < cachedShotCount) {
        waiting = std::max(waiting - SpawnAmount(), 0);
    } else if (volleysDue > cachedShotCount) {
        // Reserves no more than is left: with 5 allowed and 3 waiting, a volley of 3 adds only 2.
        waiting += std::min(BalloonAllowance() - waiting, defaultSpawnAmount);
    }
    cachedShotCount = volleysDue;
}

void Cannon::Pop(bool, PopResource popResource) {
    if (!CanWorkOn(popResource)) {
        return;
    }
    // Ends the endless vibration and any recoil still running, so that the next animation starts
    // from the rest pose.
    ResetTransformToDefault();
    if (lives == 1) {
        Fire(popResource, WhileActive());
        return;
    }
    // The sound goes by the lives before the hit: 3 plays CannonStage1 and 2 plays CannonStage2.
    // Fire has already set zero, which plays CannonStage3.
    PlayPopSound();
    SetLives(lives - 1);
    SetLivesState();
    SetChecked(false, popResource);
}

Task Cannon::Fire(PopResource popResource, CancellationToken cancellation) {
    SetLives(0);
    popAnimation = Tween::Sequence(this)
                       .Append(Tween::ScaleY(body, RECOIL_SQUASH, RECOIL_SECONDS))
                       .Append(Tween::ScaleY(body, 1, RECOIL_SECONDS).SetEase(Ease::OutBack))
                       .OnComplete([this] { SetLivesState(); });
    // Registered across the wait below and removed after the launch, so the game manager knows of
    // the shot while it is pending.
    GameManager::Instance()->AddWaitingObjectsToFinishGame(this);
    // As long as the first half of the recoil, so the shot leaves when the body is squashed the
    // most.
    co_await DelaySeconds(RECOIL_SECONDS, cancellation);
    PlayPopParticle();
    PlayPopSound();
    SetChecked(false, popResource);
    SpawnObject();
    GameManager::Instance()->RemoveFromWaitingObjectsToFinishGame(this);
}

void Cannon::PlayPopParticle() {
    ObjectPoolController::Instance()
        ->GetParticleEffect(ObjectType::CannonPopParticle, smokeRefPoint->Position())
        ->node->SetRotation(bodyPivot->Rotation());
}

void Cannon::PlayPopSound() {
    using enum SoundEffectType;
    PlaySound(lives == 3 ? CannonStage1 : lives == 2 ? CannonStage2 : CannonStage3);
}

void Cannon::SpawnObject() {
    // The game can end during the recoil. The smoke and sound have played by then, but no balloons
    // are launched.
    if (!GameManager::Instance()->IsGameFinished()) {
        const UnitThrow volley{.gameUnit = gameUnitToSpawn,
                               .from = spawnRefPoint->Position(),
                               .grows = true,
                               .bowsAwayFrom = bodyPivot->Position()};
        volley.Launch(SpawnAmount());
    }
}

void Cannon::SetLivesState() {
    if (lives == 1 || lives == 2) {
        sparks->Settings().rate = lives == 1 ? BURNING_RATE : SMOULDERING_RATE;
        sparks->Play();
    }
    if (lives == 1) {
        Vibrate();
    }
}

void Cannon::Vibrate() {
    constexpr float BEAT_SECONDS = 0.015f;
    Tween::ScaleX(body, 1.05f, 0.1f);
    Tween::ScaleY(body, 0.975f, BEAT_SECONDS).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
    // Starting at -1 and swinging to 1 keeps the rocking even about the upright position.
    body->SetLocalRotation(-1);
    Tween::LocalRotate(body, 1, BEAT_SECONDS).SetEase(Ease::Linear).SetLoops(Tween::ENDLESS, LoopType::Yoyo);
}

void Cannon::ResetTransformToDefault() {
    popAnimation.Kill();
    sparks->Stop();
    Tween::KillTarget(body);
    // Killing a tween leaves the body in whatever pose it had reached, so scale and rotation are
    // put back by hand.
    body->SetLocalScale(1);
    body->SetLocalRotation(0);
}

void Cannon::SetActiveStopper(bool isActive, bool withAnimation) {
    const Vec2 seat = spawnRefPoint->LocalPosition() - STOPPER_DEPTH;
    Tween::KillTarget(stopper);
    stopper->SetActive(isActive);
    stopper->SetLocalPosition(seat);
    stopper->SetLocalScale(1);
    // Without animation the stopper is already in its seat. Otherwise it starts at the smoke point
    // and slides down into the barrel.
    if (!isActive || !withAnimation) {
        return;
    }
    stopper->SetLocalPosition(smokeRefPoint->LocalPosition());
    Tween::Scale(stopper, 1, 0.1f).From(Vec2(0)).SetEase(Ease::OutBack);
    Tween::LocalMove(stopper, seat, 0.5f).SetEase(Ease::InOutBack);
    popAnimation = Tween::Sequence(this)
                       .AppendInterval(0.2f)
                       .Append(Tween::ScaleY(body, 0.85f, 0.15f))
                       .Append(Tween::ScaleY(body, 1, 0.15f).SetEase(Ease::OutBack));
}

void Cannon::OnSpawnLimitReached(bool force) {
    if (MustClose(force)) {
        // The reset must come first, because it kills popAnimation, which SetActiveStopper then
        // uses for the squash of the body.
        ResetTransformToDefault();
        SetActiveStopper(true, true);
        disabled = true;
    }
}

void Cannon::CheckSpawnLimit() {
    // Balloons already reserved count here too, because IsTargetable compares the allowance with
    // the shared waiting count.
    if (!IsTargetable() || !HasGoal()) {
        OnSpawnLimitReached(true);
    }
}
