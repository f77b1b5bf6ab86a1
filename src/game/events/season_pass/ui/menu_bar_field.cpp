/*
 * Looks up the running pass anew on each call and uses it to fill the pass bar's title and styled
 * parts, so no field here holds a pass that could go stale. The lookups pass null along instead of
 * failing, and the title and styling steps are then skipped. The stage field hands its preview
 * work to the target indicator and lends its shine effect to other nodes, taking it back
 * afterwards.
 */
#include "game/events/season_pass/ui/menu_bar_field.h"

#include "engine/particles/particle_system.h"
#include "engine/text/text.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/progression_target_indicator.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"

REGISTER_TYPE(ProgressionField);

namespace {

constexpr int MS_PER_SECOND = 1000;

} // namespace

void MenuBarField::Describe(Fields& fields) {
    fields("menuBarType", menuBarType);
    fields("titleText", titleText);
    fields("StylizedComponents", stylizedComponents);
}

Ref<InGameEvents::ZudOriv> MenuBarField::ZudOriv() const {
    const Ref<InGameEvents::InGameEventSystem> events = InGameEvents::InGameEventSystem::Instance();
    return events ? events->GetInGameEvent<InGameEvents::ZudOriv>() : nullptr;
}

Ref<ZudOrivMenuBar> MenuBarField::ZudOrivMenuBar() const {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    const Ref<ZudOrivUIController> controller = pass ? pass->ZudOrivUIController() : nullptr;
    return controller ? controller->MenuBar() : nullptr;
}

// The title goes through the virtual SetTitleText, so a derived field can put its own text here
// and keep the styling that follows.
void MenuBarField::InitializeStylizedComponents() {
    SetTitleText();
    if (const Ref<InGameEvents::ZudOriv> pass = ZudOriv()) {
        pass->InitializeStylizedComponents(stylizedComponents);
    }
}

void MenuBarField::SetTitleText() {
    const Ref<InGameEvents::ZudOriv> pass = ZudOriv();
    if (titleText && pass) {
        titleText->SetText(pass->HeaderText());
    }
}

void ProgressionField::Describe(Fields& fields) {
    MenuBarField::Describe(fields);
    fields.Required("targetIndicator", targetIndicator);
    fields("shineEffect", shineEffect);
}

Task ProgressionField::Initialize(int stageIndex) {
    co_await targetIndicator->Initialize(stageIndex);
}

Ref<Node> ProgressionField::GiftParent() const {
    return targetIndicator->GiftParent();
}

void ProgressionField::SetShineEffect(const Ref<Node>& targetTransform) {
    if (!shineEffect || !targetTransform) {
        return;
    }
    // Position and scale are relative to the parent, so they are reset after the move: zero and
    // one centre the shine on the target's origin at the target's own scale.
    shineEffect->node->SetParent(targetTransform, false);
    shineEffect->node->SetSiblingIndex(0);
    shineEffect->node->SetLocalPosition(Vec2(0));
    shineEffect->node->SetLocalScale(Vec2(1));
    shineEffect->Play();
}

void ProgressionField::ResetShineEffect() {
    ReturnShineEffect();
}

Task ProgressionField::ReturnShineEffect() {
    if (!shineEffect) {
        co_return;
    }
    // The local copy keeps naming the same effect across the wait, whatever happens to the field's
    // own reference.
    const Ref<ParticleSystem> shine = shineEffect;
    shine->node->SetParent(GiftParent(), false);
    // The lifetime is in seconds and the delay in milliseconds: a longest life of 1.5 waits 1500.
    co_await Delay(shine->Settings().life.max * MS_PER_SECOND, Lifetime());
    // The effect may have been destroyed during the wait, so it is checked again before use.
    if (shine) {
        shine->Stop();
        shine->node->SetLocalPosition(Vec2(0));
    }
}
