/*
 * Runs a bar into a machine at a steady speed while hits lower the lives at once. A hit sets the
 * new lives, and `Crush` restarts the tween from the length the bar has at that moment, so quick
 * hits join into one longer run. The last hit marks the machine as spent and scores, but the pop
 * itself waits for the tween to end. The hum and the product particles last from the first hit of
 * a run until `StopCrushing`.
 */
#include "game/level/pieces/blocks/machines/crusher.h"

#include "engine/core/json.h"
#include "engine/particles/particle_system.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/goals/padlock.h"
#include "game/level/content/records/custom_data.h"
#include "game/level/loop/game_manager.h"

namespace {

constexpr float FEED_SPEED = 2;
constexpr float HUM_VOLUME = 0.5f;

} // namespace

REGISTER_TYPE(Crusher);

void BarCrusher::Describe(Fields& fields) {
    FixedBlock::Describe(fields);
    fields.Required("rawMaterialSpriteRenderer", rawMaterialSpriteRenderer);
    fields("productEffect", productEffect);
    fields("popEffect", popEffect);
    fields("machineSize", machineSize);
}

// Leaves no lives and no bar, so `ParseCustomData` has to come after it.
void BarCrusher::Reset() {
    FixedBlock::Reset();
    isSpent = false;
    SetLives(0);
    SetBarLength(0);
}

void BarCrusher::OnDisable() {
    FixedBlock::OnDisable();
    rawMaterialTween.Kill();
    StopCrushing();
}

void BarCrusher::ParseCustomData(const std::string& customData) {
    SetLives(Json::Read<CrusherData>(customData).rawMaterialAmount);
    SetBarLength(static_cast<float>(lives));
}

void BarCrusher::PlayPopSound() {
    PlaySound(SoundEffectType::CandyCrusherStage2);
}

void BarCrusher::Pop(bool, PopResource popResource) {
    // The spent machine stays on the board while its bar runs in, and hits that land in that time
    // are called off.
    if (isSpent) {
        CancelHit(popResource);
        return;
    }
    if (!AcceptsHit(popResource)) {
        return;
    }
    isSpent = lives <= 1;
    if (isSpent) {
        OnPopActionStart();
        CountForGoals();
    } else {
        SetChecked(false, popResource);
    }
    SetLives(lives - 1);
    Crush(popResource);
}

void BarCrusher::CountForGoals() {
    // The machine goes on the waiting lists of the game and of a lock before the score changes,
    // since its pop is still to come.
    GameManager::Instance()->AddWaitingObjectsToFinishGame(this);
    for (const Ref<GoalListener>& listener : TryToGetListeners()) {
        if (const Ref<Itemlock> lock = listener.As<Itemlock>()) {
            lock->AddWaitingUnit(this);
        }
        UpdateScore(listener, false);
    }
}

void BarCrusher::Crush(PopResource popResource) {
    if (!productParticle) {
        SoundAndMusic::Instance()->PlayLoopSoundEffect(SoundEffectType::CandyCrusherStage1, HUM_VOLUME);
        productParticle = PlayEffect(productEffect);
    }
    const auto length = static_cast<float>(lives);
    // A bar of 3 with 2 lives left takes (3 - 2) / 2 = 0.5 seconds. If another hit lands when it
    // is at 2.5, the new run takes (2.5 - 1) / 2 = 0.75.
    const float seconds = (BarLength() - length) / FEED_SPEED;
    OnCrushing();

    rawMaterialTween.Kill();
    rawMaterialTween = Tween::Value(this, BarLength(), length, seconds, [this](float left) { SetBarLength(left); });
    rawMaterialTween.SetEase(Ease::Linear).OnComplete([this, popResource] {
        StopCrushing();
        if (isSpent) {
            PlayPopParticle();
            PlayPopSound();
            FinishPop();
            TryToAddUnitDataOnSpawnerQueue(popResource);
        }
    });
}

void BarCrusher::StopCrushing() {
    // The exchange empties the field, so a second call does nothing and the next hit starts the
    // effects anew.
    if (const Ref<ParticleSystem> product = std::exchange(productParticle, nullptr)) {
        product->Stop();
        if (const Ref<SoundAndMusic>& audio = SoundAndMusic::Instance()) {
            audio->PauseLoopSoundEffect(SoundEffectType::CandyCrusherStage1);
        }
        OnCrushingStopped();
    }
}

void BarCrusher::SetBarLength(float length) {
    rawMaterialSpriteRenderer->SetSize({length, rawMaterialSpriteRenderer->Size().y});
    // The left edge stays put. With a machine size of 1 and a bar of 3, the box is 4 wide around
    // 1.5, from -0.5 to 3.5.
    SetColliderBox({length / 2, 0}, machineSize + Vec2(length, 0));
}
