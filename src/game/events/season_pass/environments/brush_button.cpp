/*
 * Places the brush button beside the next item of the season's scenery and decides what a click on
 * it does. On waking it registers with the environment system, which it asks to set the button up
 * again whenever the environment changes. SetButton then chooses whether it shows, where it stands
 * and whether it is on, and remembers the first available brush for the click. An on button opens
 * the full screen panel at that brush, an off one acts as the play button. Placement runs on its
 * own, as it may have to wait for the canvas's camera.
 */
#include "game/events/season_pass/environments/brush_button.h"

#include "engine/ui/canvas.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/environments/environment.h"
#include "game/events/season_pass/environments/environment_system.h"
#include "game/events/season_pass/ui/zud_oriv_full_screen_panel.h"
#include "game/events/season_pass/ui/zud_oriv_section.h"
#include "game/events/season_pass/ui/zud_oriv_ui_controller.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/extensions/rects.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/particle_modifiers.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/controls/custom_toggle.h"

REGISTER_TYPE(EnvironmentSystems::BrushButtonPosition);
REGISTER_TYPE(BrushButton);

namespace {

/// After this long on, the glow grows to catch the eye.
constexpr float INCREASE_EFFECT_SECONDS = 15;

} // namespace

void EnvironmentSystems::BrushButtonPosition::Describe(Fields& fields) {
    fields("position", position);
}

void BrushButton::Describe(Fields& fields) {
    fields.Required("button", button);
    fields("particle", particle);
    fields("particleModifier", particleModifier);
    fields.Operation("OnButtonClick", [this] { OnButtonClick(); });
}

void BrushButton::Awake() {
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        environments->brushButton = this;
        // The handler looks the system up again and captures nothing, so it holds no pointer to
        // this button; the subscription itself is ended in OnDestroy.
        environments->OnCurrentEnvironmentChanged.Subscribe(this, [] {
            if (const Ref<EnvironmentSystem> system = EnvironmentSystem::Instance()) {
                system->TryToSetTaskIconButton();
            }
        });
    }
}

void BrushButton::Start() {
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        // The subscription only tells of later changes, so the present environment is asked for
        // once here.
        environments->TryToSetTaskIconButton();
    }
}

void BrushButton::OnDestroy() {
    if (const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance()) {
        environments->OnCurrentEnvironmentChanged.Unsubscribe(this);
        // Another button may have registered since, and its entry must stay.
        if (environments->brushButton == this) {
            environments->brushButton = nullptr;
        }
    }
}

void BrushButton::OnDisable() {
    // The glow's delayed call must not outlive the button's time on screen.
    increaseEffectTween.Kill();
}

void BrushButton::SetButton(int zudOrivStageIndex, const AnyNode& canvas) {
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    const Ref<InGameEvents::ZudOriv> pass = environments ? environments->ZudOriv() : nullptr;
    const Ref<EnvironmentSystems::Item> next =
        environments && environments->currentEnvironment ? environments->currentEnvironment->GetNextItem() : nullptr;
    const Ref<EnvironmentSystems::BrushButtonPosition> position =
        next ? next->node->Get<EnvironmentSystems::BrushButtonPosition>() : nullptr;
    // The button needs a next item that carries a position, and a pass that is either the first
    // one or not passive. A position also implies that the environment system exists, so the code
    // below uses it unchecked.
    const bool isShown =
        position && pass && (pass->IsFirstZudOriv() || pass->eventState != InGameEvents::InGameEventState::Passive);
    node->SetActive(isShown);
    if (!isShown) {
        return;
    }
    // The point is in the page's design space; the page rides on the environments' parent.
    const Vec2 target = position->Position() + Vec2(0, environments->EnvironmentsParentY());
    // Not awaited: the toggle and the glow below are set while the placement may still be waiting.
    Place(target, Ref<Node>(canvas));

    const std::optional<std::vector<int>> brushes = pass->AvailableBrushStepIndexes();
    firstAvailableBrushIndex = brushes && !brushes->empty() ? std::optional<int>(brushes->front()) : std::nullopt;
    // On when the first available brush lies before the given stage: brush 2 at stage 3 is on,
    // brush 3 at stage 3 is off, and so is having no brush. Set without notifying, so the toggle's
    // listeners don't take it for a click.
    button->SetIsOnWithoutNotify(firstAvailableBrushIndex && *firstAvailableBrushIndex < zudOrivStageIndex);
    SetParticleState(button->IsOn());
}

Task BrushButton::Place(Vec2 target, Ref<Node> canvas) {
    const Ref<BrushButton> self = this;
    // The wait also ends when the canvas is gone or its node has no Canvas, since no camera would
    // ever come then.
    co_await WaitUntil(
        [canvas] { return !canvas || canvas->Get<Canvas>() == nullptr || canvas->Get<Canvas>()->GetCamera(); },
        Lifetime());
    // The button, the canvas or the parent may have vanished during the wait, so they are tested
    // again.
    if (self && canvas && node->Parent()) {
        node->SetLocalPosition(Extensions::GetScreenPoint(target, node->Parent()));
        // Runs after the move, because it measures the button where it now stands.
        KeepClearOfEventColumns();
    }
}

void BrushButton::KeepClearOfEventColumns() {
    const Ref<MenuController> menu = GameManager::Instance()->menuController;
    if (!menu || !menu->menuUIController) {
        return;
    }
    const Rect brush = node->WorldRect();
    float shift = 0;
    for (const Ref<Node>& column :
         {menu->menuUIController->leftSideButtonsParent, menu->menuUIController->rightSideButtonsParent}) {
        // A column that is missing, hidden or clear of the button asks for no shift.
        if (!column || !column->IsActiveInHierarchy() || !column->WorldRect().Overlaps(brush)) {
            continue;
        }
        // Pushed towards the middle of the page, which lies between the two columns.
        const Rect taken = column->WorldRect();
        const bool isLeft = taken.Center().x < brush.Center().x;
        // The shift just brings the edges together: a left column ending at 120 and a button
        // starting at 100 give +20, a right column starting at 900 and a button ending at 930 give
        // -30.
        shift = isLeft ? taken.max.x - brush.min.x : taken.min.x - brush.max.x;
    }
    node->SetPosition(node->Position() + Vec2(shift, 0));
}

void BrushButton::SetParticleState(bool isActive) {
    // Killed first in either case, so switching on again restarts the count and two delayed calls
    // never run side by side.
    increaseEffectTween.Kill();
    if (particle) {
        particle->SetActive(isActive);
    }
    if (!isActive) {
        return;
    }
    const Ref<Node> shown = particle;
    const Ref<ParticleModifierOrganizer> modifiers = particleModifier;
    // The delay runs on unscaled time, so slowing or pausing the game's clock does not hold it.
    // What it needs is tested when it fires, as the particle may be hidden by then.
    increaseEffectTween = Tween::DelayedCall(this, INCREASE_EFFECT_SECONDS, [shown, modifiers] {
                              if (shown && shown->IsActiveInHierarchy() && modifiers) {
                                  modifiers->InvokeModifiers(1, ParticlePlayMode::ZubZorph);
                              }
                          }).Unscaled();
}

void BrushButton::OnButtonClick() {
    const Ref<GameManager> game = GameManager::Instance();
    const Ref<MenuUIController> menu = game && game->menuController ? game->menuController->menuUIController : nullptr;
    if (!button->IsOn()) {
        if (menu) {
            menu->InvokePlayButton();
        }
        return;
    }
    const Ref<EnvironmentSystem> environments = EnvironmentSystem::Instance();
    const Ref<InGameEvents::ZudOriv> pass = environments ? environments->ZudOriv() : nullptr;
    const Ref<ZudOrivUIController> controller = pass ? pass->GetUIController().As<ZudOrivUIController>() : nullptr;
    if (!controller) {
        return;
    }
    if (const Ref<ZudOrivFullScreenPanel> panel = controller->ZudOrivFullScreenPanel()) {
        // Handed over before the panel is shown, so the stage to focus is already there when it
        // opens. It is the index from the last SetButton that showed the button.
        panel->zudOrivSection->stageIndexToFocus = firstAvailableBrushIndex;
    }
    controller->ShowFullScreenPanel();
}
