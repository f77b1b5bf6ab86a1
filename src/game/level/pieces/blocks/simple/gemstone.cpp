/*
 * Lets neighbouring pops hit the gemstone only at its last life, and sends a separate gem object
 * to each listening goal. CheckGoalListeners handles the whole pop when a goal is listening, and
 * otherwise returns false.
 */
#include "game/level/pieces/blocks/simple/gemstone.h"

#include "game/foundation/audio/sound_and_music.h"
#include "game/level/content/goals/goal_listener.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level/loop/units_controller.h"

REGISTER_TYPE(Gemstone);

namespace {

constexpr float GEM_SCALE = 0.75f;
constexpr float FLIGHT_SECONDS_PER_UNIT = 0.05f;

} // namespace

void Gemstone::NeighbourPopped(UnitColor) {
    // With 2 or more lives the shell is still closed, and a neighbour's pop does nothing.
    if (lives == 1) {
        TakeTouchHit();
    }
}

bool Gemstone::CheckGoalListeners() {
    const std::vector<Ref<GoalListener>> listeners = TryToGetListeners();
    if (listeners.empty()) {
        return false;
    }
    for (const Ref<GoalListener>& listener : listeners) {
        UpdateScore(listener, true);
    }
    // The gem is on its way to a goal, so the shell breaks without dust.
    PlayShellParticle(false);
    FinishPop();
    return true;
}

void Gemstone::UpdateScore(const Ref<GoalListener>& listener, bool) {
    listener->goal->UpdateScore(false);
    const float distance = Distance(node->Position(), listener->node->Position());
    // A gem 4 units away from its goal flies for 0.2 seconds.
    listener->MoveToGoalListener(CreateObject(), distance * FLIGHT_SECONDS_PER_UNIT, true);
}

Ref<Node> Gemstone::CreateObject() const {
    const Ref<Node> gem = ObjectPoolController::Instance()->GetObject(ObjectType::Gem);
    // The gem hangs from the common parent, not from this node, so its flight does not depend on
    // the gemstone. The position and local scale are set after the parent they relate to.
    gem->SetParent(UnitsController::Instance()->unitsParent, false);
    gem->SetPosition(node->Position());
    gem->SetLocalScale(GEM_SCALE);
    return gem;
}

void Gemstone::PlayPopParticle() {
    // Only a shell that breaks for good, with no gem to send, raises dust.
    PlayShellParticle(lives <= 1);
}

void Gemstone::PlayShellParticle(bool withDust) const {
    ObjectPoolController::Instance()->GetParticleEffect(ObjectType::ShellPopParticle, node->Position(), 0, true, true,
                                                        withDust);
}

void Gemstone::PlayPopSound() {
    PlaySound(lives == 1 ? SoundEffectType::LegoPop2 : SoundEffectType::LegoPop1);
}
