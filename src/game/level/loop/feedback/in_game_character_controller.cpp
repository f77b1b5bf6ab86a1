/*
 * Drives the mascot's animator through a mood kept in currentState. A reaction claims the mood
 * first, may wait for the animator to reach idle, and fires its trigger only if no other reaction
 * has claimed the mood meanwhile. Entry begins a new appearance and ends the waits of the one
 * before. Passing time leads from idle to boredom, and popped units wake the mascot again.
 */
#include "game/level/loop/feedback/in_game_character_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/fields.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/startup/time_controller.h"

namespace {

constexpr int ENTRY_DELAY_MILLISECONDS = 1500;
constexpr int IDLE_BUFFER_MILLISECONDS = 50;
constexpr float FIRST_PATIENCE_FACTOR = 1.5f;
constexpr float LENGTH_WITHOUT_CLIP = 0.2f;
constexpr char WORRIED_LOOK[] = "WorriedLook";

} // namespace

void InGameCharacterController::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Required("animator", animator);
    fields("idleAnimations", idleAnimations);
    fields("idleDurationMax", idleDurationMax);
}

void InGameCharacterController::OnEnable() {
    LevelSignals::OnAnyUnitPop.Subscribe(this, [this](const UnitIdentity&) { Wakes(); });
    TimeController::Instance()->RegisterListener(this, &InGameCharacterController::SyncIdleDuration);
}

void InGameCharacterController::OnDisable() {
    currentState = State::None;
    LevelSignals::OnAnyUnitPop.Unsubscribe(this);
    // The time controller may be gone before the mascot at teardown, so it is tested before use.
    if (TimeController::Instance()) {
        TimeController::Instance()->RemoveListener(this);
    }
}

Task InGameCharacterController::Entry() {
    SetState(false);
    // With no mood set, ticks and unit pops start no reaction while the mascot is hidden during
    // the entry delay.
    currentState = State::None;
    // IdleBeforeTransition clears this only as its last step, so a transition cut short could
    // leave it set and hold up the reactions of the new level.
    ongoingTransitionToIdle = false;
    // The first boredom takes longer: 15 seconds with the default of 10, counted only once the
    // mood is Idle.
    idleDuration = FIRST_PATIENCE_FACTOR * idleDurationMax;
    co_await Delay(ENTRY_DELAY_MILLISECONDS, appearance.Renew());
    currentState = State::Idle;
    SetState(true);
    animator->Rebind();
    animator->Play("Enter");
}

void InGameCharacterController::SetState(bool isActive) {
    animator->node->SetActive(isActive);
}

void InGameCharacterController::SyncIdleDuration(float seconds) {
    if (currentState != State::Idle) {
        return;
    }
    idleDuration -= seconds;
    if (idleDuration <= 0) {
        idleDuration = idleDurationMax;
        // No next state is given, so the mascot stays bored, with the countdown standing still,
        // until a unit pops or another reaction takes over.
        TriggerAnimation({.state = State::Bored, .trigger = "Bored"});
    }
}

Task InGameCharacterController::Wakes() {
    co_await BlinkEye(State::Bored);
    // A pop in any mood but Bored skips the animation and just refills the patience.
    idleDuration = idleDurationMax;
}

Task InGameCharacterController::BlinkEye(State currentStateRequirement) {
    if (currentState == currentStateRequirement) {
        co_await TriggerAnimation({State::BlinkingEye, State::Idle, "Happiness", true});
    }
}

void InGameCharacterController::LookingBubbles(State currentStateRequirement) {
    if (currentState == currentStateRequirement) {
        TriggerAnimation({State::ComboAnimation, State::Idle, "LookingBubbles"});
    }
}

void InGameCharacterController::Surprised(State currentStateRequirement) {
    if (currentState == currentStateRequirement) {
        TriggerAnimation({State::ComboAnimation, State::Idle, "Surprised"});
    }
}

Task InGameCharacterController::Worried() {
    return TriggerAnimation({State::Worried, State::Worried, WORRIED_LOOK, true, true});
}

void InGameCharacterController::Clapping() {
    if (currentState == State::Worried && animator->CurrentState() == WORRIED_LOOK) {
        animator->Play("WorriedIdle");
        // Exit as the mood makes the applause the last reaction: later ones stop at the first
        // check of TriggerAnimation until Entry clears the mood.
        TriggerAnimation({State::Exit, State::Exit, "WorriedToClapping", false, true});
    } else {
        TriggerAnimation({State::Exit, State::Exit, "Clapping", true, true});
    }
}

void InGameCharacterController::Exit() {
    // A worried mascot keeps its mood, so a forced reaction such as Clapping can still get through
    // afterwards.
    if (currentState != State::Worried) {
        currentState = State::Exit;
    }
    animator->SetTrigger("Exit");
}

Task InGameCharacterController::TriggerAnimation(Reaction reaction) {
    if (currentState == State::Exit) {
        co_return;
    }
    if (currentState != State::Worried || reaction.isForced) {
        currentState = reaction.state;
    }
    const CancellationToken thisLevel = CancellationSource::LinkedTo({appearance.Token(), Lifetime()}).Token();
    // Only one transition to idle runs at a time. A reaction that arrives during it waits for its
    // end instead of starting a second one.
    if (ongoingTransitionToIdle) {
        co_await WaitWhile([this] { return ongoingTransitionToIdle; }, thisLevel);
    } else if (reaction.idlesFirst && !IsCurrentPlayingClipIdle()) {
        co_await IdleBeforeTransition(thisLevel);
    }
    const bool isWon = GameManager::Instance()->IsGameStatusMatch(GameStatus::Success);
    // The mood may have changed during the wait, and the latest claim wins. Worry is also dropped
    // if the level has been won by now.
    if (currentState != reaction.state || (reaction.state == State::Worried && isWon)) {
        co_return;
    }
    animator->SetTrigger(reaction.trigger);
    // Only whole seconds are waited: a clip of 2.7 seconds gives 2, and one of 0.9 gives no wait.
    if (const float wholeSeconds = std::floor(GetCurrentAnimationLength()); wholeSeconds > 0) {
        co_await DelaySeconds(wholeSeconds, thisLevel);
    }
    // A reaction that ends late must not pull the mascot out of worry or exit.
    if (reaction.nextState && currentState != State::Worried && currentState != State::Exit) {
        currentState = *reaction.nextState;
    }
}

Task InGameCharacterController::IdleBeforeTransition(CancellationToken cancellation) {
    ongoingTransitionToIdle = true;
    // Waits for the rest of the current clip: at 0.75 of a 2 second clip, that is 0.5 seconds. A
    // normalized time past 1 gives no wait.
    co_await DelaySeconds(std::max(1 - animator->NormalizedTime(), 0.0f) * GetCurrentAnimationLength(), cancellation);
    if (!IsCurrentPlayingClipIdle() && currentState != State::Exit) {
        animator->SetTrigger("Idle");
        // The pause lets the idle trigger take effect before the caller sets its own.
        co_await Delay(IDLE_BUFFER_MILLISECONDS, cancellation);
    }
    ongoingTransitionToIdle = false;
}

bool InGameCharacterController::IsCurrentPlayingClipIdle() const {
    return std::ranges::find(idleAnimations, animator->CurrentState()) != idleAnimations.end();
}

float InGameCharacterController::GetCurrentAnimationLength() const {
    return animator->IsActiveAndEnabled() ? animator->CurrentLength() : LENGTH_WITHOUT_CLIP;
}

REGISTER_TYPE(InGameCharacterController);
