/*
 * Hides one bird for each hit and brings one back after a turn without a hit. Lives decide which
 * birds show, through NextBird, so the order of changing lives and choosing a bird matters in both
 * directions. The last hit only marks the box and starts the hiding animation; the real pop runs
 * when that ends. Disabling the box stops its tweens and its turn subscription.
 */
#include "game/level/pieces/blocks/machines/bird_box.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"

namespace {

constexpr float BIRD_HEIGHT = 1.4f;
constexpr Vec2 STARTLED_SCALE{0.8f, 1.2f};
constexpr Vec2 EMERGING_SCALE{0.75f, 1};

/// A turn in degrees, over so many beats.
struct Swing {
    float degrees;
    float beats;
};

struct ShakeStep {
    Swing box;
    Swing birds;
};

constexpr float BEAT_SECONDS = 0.06f;
// Turns are relative, and both columns add up to zero (5 - 5 + 2 - 2 for the box), so a full shake
// ends at the angle where it began. Changed steps must keep that sum.
constexpr ShakeStep SHAKE[] = {
    {{5, 1}, {0, 1}}, {{-5, 2}, {6.5f, 1}}, {{2, 1}, {-6.5f, 2}}, {{-2, 1}, {4.5f, 1}}, {{0, 1}, {-4.5f, 1}}};

Tween Turn(const Ref<Node>& part, Swing swing) {
    return Tween::LocalRotate(part, swing.degrees, swing.beats * BEAT_SECONDS).SetRelative();
}

void SetHeight(const Ref<SpriteRenderer>& bird, float height) {
    bird->SetSize({bird->Size().x, height});
}

Tween Stretch(const Ref<SpriteRenderer>& bird, float to, float seconds) {
    // The starting height is read when the tween is built, so a bird caught halfway out shrinks
    // from where it is.
    return Tween::Value(bird, bird->Size().y, to, seconds, [bird](float height) { SetHeight(bird, height); });
}

/// Takes the place of whatever the bird was doing.
Tween NewMove(const Ref<SpriteRenderer>& bird) {
    Tween::KillTarget(bird);
    return Tween::Sequence(bird).SetTarget(bird);
}

} // namespace

REGISTER_TYPE(BirdBox);

void BirdBox::Describe(Fields& fields) {
    Block::Describe(fields);
    fields("birdSpriteRenderers", birdSpriteRenderers);
    fields("birdParents", birdParents);
    fields.Required("boxTransform", boxTransform);
    fields("animationCurve", animationCurve);
}

void BirdBox::OnEnable() {
    Block::OnEnable();
    LevelSignals::OnTurnComplete.Subscribe(this, &BirdBox::OnTurnComplete);
}

void BirdBox::OnDisable() {
    Block::OnDisable();
    LevelSignals::OnTurnComplete.Unsubscribe(this);
    shakeSeq.Kill();
    // This also drops a pop still waiting on a hiding bird, so it cannot run on a disabled box.
    for (const Ref<SpriteRenderer>& bird : birdSpriteRenderers) {
        Tween::KillTarget(bird);
    }
}

void BirdBox::Initialize(const std::shared_ptr<GameUnit>& unit) {
    consecutivePop = false;
    aboutToPop = false;
    defaultLives = unit->unitDefaultLives;
    // Lives are set before the loop because NextBird depends on them. With three birds and two
    // lives, NextBird is 1: bird 0 is hidden, and birds 1 and 2 look out.
    SetLives(defaultLives);
    boxTransform->SetLocalRotation(0);
    for (int index = 0; index < std::ssize(birdSpriteRenderers); ++index) {
        birdParents.at(index)->SetLocalRotation(0);
        birdSpriteRenderers[index]->node->SetLocalScale(1);
        SetHeight(birdSpriteRenderers[index], index < NextBird() ? 0 : BIRD_HEIGHT);
    }
}

void BirdBox::PlayPopSound() {
    PlaySound(lives == 1 ? SoundEffectType::BirdBoxPop2 : SoundEffectType::BirdBoxPop1);
}

void BirdBox::Pop(bool isParticlesNeeded, PopResource popResource) {
    if (aboutToPop || GameManager::Instance()->IsGameFinished()) {
        CancelHit(popResource);
        return;
    }
    // A power-up takes no turn, so it does not keep the birds in.
    consecutivePop = popResource != PopResource::PopOne && popResource != PopResource::PopArea;
    if (IsReadyToPop(popResource)) {
        ScareBird(isParticlesNeeded, popResource);
    }
}

void BirdBox::ScareBird(bool isParticlesNeeded, PopResource popResource) {
    // The bird is chosen before SetLives, which would move NextBird on to the following one.
    DoShakeAnimation(NextBird());
    const Tween hiding = MoveTheBirdIn(NextBird());
    if (lives > 1) {
        if (isParticlesNeeded) {
            // The sound depends on lives, so it plays before they drop: here at least two remain,
            // which gives BirdBoxPop1.
            PlayPopSound();
        }
        SetLives(lives - 1);
        SetChecked(false, popResource);
        return;
    }
    // Lives stay at 1 during the 0.4 seconds of hiding, so this flag is what turns away further
    // hits, targeting and the bird due at the end of a turn.
    aboutToPop = true;
    GameManager::Instance()->AddWaitingObjectsToFinishGame(this);
    hiding.OnComplete([this, isParticlesNeeded, popResource] {
        if (!isParticlesNeeded) {
            PlayPopSound();
        }
        OnPopActionStart();
        Unit::Pop(isParticlesNeeded, popResource);
    });
}

void BirdBox::OnTurnComplete() {
    if (!IsUnlocked() || !IsVisible() || aboutToPop) {
        return;
    }
    // The exchange comes first in the condition so that the flag is cleared even when no bird is
    // missing. Otherwise an old hit would count against the next turn.
    if (!std::exchange(consecutivePop, false) && lives < defaultLives) {
        // Lives rise before the bird is chosen, so the last one to hide returns first: with three
        // birds, going from 1 life to 2 makes NextBird 1.
        SetLives(lives + 1);
        MoveTheBirdOut(NextBird());
    }
}

void BirdBox::DoShakeAnimation(int hidingBird) {
    // The running shake is brought to its end first. As the turns are relative, starting from a
    // half-finished one would leave the box tilted.
    shakeSeq.Kill(true);
    shakeSeq = Tween::Sequence(this);
    for (const ShakeStep& step : SHAKE) {
        shakeSeq.Append(Turn(boxTransform, step.box));
        for (int index = 0; index < std::ssize(birdParents); ++index) {
            if (index != hidingBird) {
                shakeSeq.Join(Turn(birdParents[index], step.birds));
            }
        }
    }
}

Tween BirdBox::MoveTheBirdIn(int index) {
    const Ref<SpriteRenderer>& bird = birdSpriteRenderers.at(index);
    return NewMove(bird)
        .Append(Tween::Scale(bird, STARTLED_SCALE, 0.05f).SetEase(Ease::OutElastic))
        .Append(Tween::ScaleY(bird, 0.9f, 0.15f).SetEase(Ease::InQuart))
        .Append(Stretch(bird, 0, 0.2f).SetEase(Ease::OutQuint));
}

void BirdBox::MoveTheBirdOut(int index) {
    const Ref<SpriteRenderer>& bird = birdSpriteRenderers.at(index);
    bird->node->SetLocalScale(EMERGING_SCALE);
    NewMove(bird)
        .Append(Stretch(bird, BIRD_HEIGHT, 0.6f).SetEase(animationCurve))
        .Join(Tween::Scale(bird, 1, 0.175f).SetEase(Ease::InCirc));
    PlayPopSound();
}
