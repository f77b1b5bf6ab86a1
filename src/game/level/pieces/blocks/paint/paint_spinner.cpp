/*
 * Counts hits toward a painting and bubbles toward the end of the piece. SetChecked turns reserved
 * hits into waitingPaintings, so that IsTargetable can refuse hits once enough bubbles are spoken
 * for. Trigger passes the filling hits straight to Pop and the painting hit through the base
 * trigger; Pop then paints, lowers the bubble count, starts the next round and pops the unit when
 * the count reaches zero.
 */
#include "game/level/pieces/blocks/paint/paint_spinner.h"

#include "engine/animation/animator.h"
#include "engine/core/json.h"
#include "engine/text/text.h"
#include "game/foundation/audio/sound_and_music.h"
#include "game/level/loop/game_manager.h"
#include "game/level/pieces/blocks/paint/paint_effect.h"
#include "game/level/pieces/visuals/paint_spinner_animator.h"

#include <numeric>

namespace {

/// Missiles leave it until last, and more so for each painting that is on its way.
constexpr int IDLE_MARGIN = 100;
constexpr int PAINTING_MARGIN = 1000;

} // namespace

REGISTER_TYPE(PaintSpinner);

void PaintSpinner::Describe(Fields& fields) {
    TriggerColorUnit::Describe(fields);
    fields.Required("spinnerAnimator", spinnerAnimator);
    fields.Required("paintAnimator", paintAnimator);
    fields.Required("targetBubbleCountText", targetBubbleCountText);
    fields.Required("waterTopSprite", waterTopSprite);
    fields.Required("waterBottomSprite", waterBottomSprite);
}

void PaintSpinner::Reset() {
    TriggerColorUnit::Reset();
    spinnerAnimator->Rebind();
    waitingPaintings.clear();
    SetTargetBubbleCount(0);
}

void PaintSpinner::Initialize(const std::shared_ptr<GameUnit>& unit) {
    TriggerColorUnit::Initialize(unit);
    lives = defaultLives = unit->unitDefaultLives;
}

void PaintSpinner::OnPlaced(const std::vector<std::shared_ptr<GameUnit>>& related, const std::string& customData) {
    // A spinner needs a paint template: at() throws when the list is empty.
    const GameUnit& paint = *related.at(0);
    targetColor = paint.unitColor;
    const auto [bodyColor, topColor] = paint.GetWaterColors();
    paintAnimator->Initialize(bodyColor);
    waterBottomSprite->SetColor(bodyColor);
    waterTopSprite->SetColor(topColor);
    if (!customData.empty()) {
        SetTargetBubbleCount(Json::Read<int>(customData));
    }
}

void PaintSpinner::SetTargetBubbleCount(int count) {
    targetBubbleCount = std::max(count, 0);
    targetBubbleCountText->SetText(std::to_string(targetBubbleCount));
}

// With lives 2, defaultLives 3, paintCount 10 and 25 bubbles left, this is 2 + 3 * (24 / 10) = 8
// hits: two for the first painting and three for each of the next two. The zero check also guards
// the division.
int PaintSpinner::Durability() const {
    return PaintCount() == 0 ? 0 : lives + defaultLives * ((targetBubbleCount - 1) / PaintCount());
}

int PaintSpinner::DurabilityMargin() const {
    return waitingDamage < lives ? IDLE_MARGIN : PAINTING_MARGIN * (1 + (waitingDamage - lives) / defaultLives);
}

int PaintSpinner::WaitingBubbleCount() const {
    return std::reduce(waitingPaintings.begin(), waitingPaintings.end());
}

bool PaintSpinner::IsTargetable() const {
    return waitingDamage < Durability() && WaitingBubbleCount() < targetBubbleCount;
}

// With lives 1 and defaultLives 3, four reserved hits make 1 + 3 / 3 = 2 paintings. At 25 bubbles
// and paintCount 10 they claim 10 each, and a third would claim the remaining 5. The oldest claim
// is dropped first, as its painting is the first to land.
void PaintSpinner::SetChecked(bool checked, PopResource resource) {
    TriggerColorUnit::SetChecked(checked, resource);
    const bool willPaint = waitingDamage > 0 && waitingDamage >= lives;
    const int paintings = willPaint ? 1 + (waitingDamage - lives) / defaultLives : 0;
    while (std::ssize(waitingPaintings) > paintings) {
        waitingPaintings.erase(waitingPaintings.begin());
    }
    while (std::ssize(waitingPaintings) < paintings) {
        waitingPaintings.push_back(Clamp(targetBubbleCount - WaitingBubbleCount(), 0, paintCount));
    }
}

void PaintSpinner::Trigger(float, PopResource resource) {
    if (GameManager::Instance()->IsGameFinished() || !IsReadyToPop(resource)) {
        return;
    }
    lives == 1 ? TriggerColorUnit::Trigger(0, resource) : Pop(true, resource);
}

void PaintSpinner::Pop(bool isParticlesNeeded, PopResource resource) {
    if (GameManager::Instance()->IsGameFinished() || !IsReadyToPop(resource)) {
        return;
    }
    OnPopActionStart();
    // Read before SetLives changes lives, as the steps below depend on it.
    const bool paints = lives == 1;
    const PopResource hit = paints ? popResource : resource;
    if (paints) {
        PaintTargets();
        // PaintCount is capped by the bubbles left, so the last painting brings the count to
        // exactly 0.
        SetTargetBubbleCount(targetBubbleCount - PaintCount());
    }
    SetLives(paints ? defaultLives : lives - 1);
    // Must follow both updates, since SetChecked recounts the paintings from the new lives and
    // bubble count.
    SetChecked(false, hit);
    if (targetBubbleCount == 0) {
        Unit::Pop(isParticlesNeeded, hit);
    }
}

void PaintSpinner::SetLives(int value) {
    lives = value;
    const bool isFilling = lives != defaultLives;
    // The opposite trigger is cleared so that Rise and Fall are not both pending.
    spinnerAnimator->ResetTrigger(isFilling ? "Fall" : "Rise");
    spinnerAnimator->SetTrigger(isFilling ? "Rise" : "Fall");
    paintAnimator->SetAnimationState(isFilling);
    // The count is already lowered here, so the painting that spends the spinner makes no fall
    // sound.
    if (targetBubbleCount > 0) {
        PlaySound(isFilling ? SoundEffectType::PaintSpinnerRise : SoundEffectType::PaintSpinnerFall);
    }
}

void PaintSpinner::PlayPopParticle() {
    PlaySound(SoundEffectType::PaintSpinnerPop);
    PlayPaintEffect(ObjectType::PaintSpinnerPopParticle, node->Position(), targetColor);
}
