/*
 * Chooses what an animator plays: a trigger, a random integer, a random clip or the state for a
 * mood. Describe offers the trigger, the integer and the mood as operations for assets to call,
 * while the clip shuffler watches its animator in Update. Both random choices come from a shuffle
 * bag, a queue of indexes that is refilled before it runs dry.
 */
#include "game/ui/effects/animation_pickers.h"

#include "engine/animation/animator.h"
#include "game/foundation/extensions/collections.h"

REGISTER_TYPE(AnimationTrigger);
REGISTER_TYPE(IntParameterRandomSetter);
REGISTER_TYPE(AnimationShuffleController);
REGISTER_TYPE(ZudOrivCharacterAnimation);

int ShuffleBag::Draw(int count) {
    // With a count of 3 and the series 2 0 1, the third draw finds only 1 waiting. It adds a
    // shuffle of 0 and 2 behind it and returns 1, so 1 cannot follow itself.
    if (waiting.size() <= 1) {
        std::vector<int> series(count);
        std::iota(series.begin(), series.end(), 0);
        Extensions::ShuffleWithoutSeed(series);
        // The one that is left stays in front, and the new series leaves it out.
        if (!waiting.empty()) {
            std::erase(series, waiting.front());
        }
        waiting.insert(waiting.end(), series.begin(), series.end());
    }
    // A count of 0 leaves the queue empty, and at() then throws.
    const int drawn = waiting.at(0);
    waiting.erase(waiting.begin());
    return drawn;
}

void AnimationTrigger::Describe(Fields& fields) {
    fields.OperationWith<std::string>("PlayAnimation", [this](const std::string& trigger) { PlayAnimation(trigger); });
}

void AnimationTrigger::PlayAnimation(const std::string& trigger) {
    node->Get<Animator>()->SetTrigger(trigger);
}

void IntParameterRandomSetter::Describe(Fields& fields) {
    fields.Required("intParameterName", intParameterName);
    fields.Required("stateCount", stateCount);
    fields.Operation("Draw", [this] { Draw(); });
}

void IntParameterRandomSetter::Draw() {
    node->Get<Animator>()->SetInteger(intParameterName, bag.Draw(stateCount));
}

void AnimationShuffleController::Describe(Fields& fields) {
    fields.Required("graphic", graphic);
    fields.Required("clips", clips);
}

void AnimationShuffleController::Update() {
    // The exchange yields false just once after enabling, which starts a clip without waiting for
    // the running state to end.
    if (!std::exchange(isClipChosen, true) || graphic->NormalizedTime() >= 1) {
        graphic->Play(clips.at(bag.Draw(static_cast<int>(clips.size()))));
    }
}

void ZudOrivCharacterAnimation::Describe(Fields& fields) {
    fields.Required("skeletonGraphic", skeletonGraphic);
    fields("animations", animations);
    fields.OperationWith<Animation>("SetAnimation", [this](Animation animation) { SetAnimation(animation); });
}

void ZudOrivCharacterAnimation::SetAnimation(Animation animation) {
    if (const auto found = animations.find(animation); found != animations.end()) {
        skeletonGraphic->Play(found->second);
    }
}
