/*
 * Opens the duel's panels from the menu, pays out a finished duel's reward and keeps the menu
 * button and its countdown in step with the duel. The duel object holds the state: the controller
 * and the button read it afresh on each call, while the time indicator keeps a copy of the last
 * duel state to notice when a finished duel gives way to a new one. ShowPanel() decides between
 * the duel, its info panel, the introduction and a warning. Claiming the reward is what starts the
 * next duel or ends an event that has run out.
 */
#include "game/events/duel_collection/zorph_duel/zorph_duel_ui_controller.h"

#include "engine/assets/phrases.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel_panel.h"
#include "game/foundation/commands/command_manager.h"
#include "game/level_ui/server_time.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::ZorphDuelEvent::ZorphDuelUIController);
REGISTER_TYPE(InGameEvents::ZorphDuelEventButton);
REGISTER_TYPE(InGameEvents::ZorphDuelTimeIndicator);

namespace InGameEvents {

namespace {

void Push(Ref<Panel> panel, bool interrupt) {
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(std::move(panel)), interrupt, true);
}

void WarnOfConnection() {
    WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
}

} // namespace

namespace ZorphDuelEvent {

void ZorphDuelUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("infoPanelPrefab", infoPanelPrefab);
}

// Takes the panel as it stands and can be null, while ZorphDuelPanel() goes through EventPanel(),
// which makes it when needed.
Ref<ZorphDuelPanel> ZorphDuelUIController::zorphDuelPanel() const {
    // Inside the class the method ZorphDuelPanel() hides the panel type of the same name, so the
    // type has to be written with its namespace.
    return panel.As<ZorphDuelEvent::ZorphDuelPanel>();
}

Ref<ZorphDuelPanel> ZorphDuelUIController::ZorphDuelPanel() {
    return EventPanel().As<ZorphDuelEvent::ZorphDuelPanel>();
}

Ref<Panel> ZorphDuelUIController::ZorphDuelInfoPanel() {
    if (!zorphDuelInfoPanel) {
        zorphDuelInfoPanel = CreatePanel(infoPanelPrefab, menuController->menuUIController->eventPanelsTransform);
    }
    return zorphDuelInfoPanel;
}

void ZorphDuelUIController::ShowPanel() {
    const Ref<ZorphDuel> duel = zorphDuel();
    if (!ZorphDuelPanel()->Displayable()) {
        WarningMessageText::Warning(Phrases::Get("ConnectionError"));
        return;
    }
    // Cleared once the panel can be shown, before the cases part, so the mark also goes when the
    // activation below is refused.
    SetNotificationObjectState(false, 0);
    // The duel is not being announced here, so nothing has to be activated. During its tutorial
    // the info panel is pushed after the duel panel.
    if (!duel->IsReadyToIntroduce()) {
        if (!duel->IsTutorialActiveNow()) {
            Push(ZorphDuelPanel(), true);
        } else {
            Push(ZorphDuelPanel(), false);
            Push(ZorphDuelInfoPanel(), true);
        }
        return;
    }
    // An announced duel starts by the player's own tap. Until the required level is reached, the
    // tap leads to the introduction panel and changes nothing in the event.
    if (duel->IsRequiredLevelReached()) {
        const InGameEventActivationInfo info =
            InGameEventSystem::Instance()->IsInGameEventReadyToActivation(duel->EventType());
        if (!info.isReady) {
            WarnOfConnection();
            return;
        }
        // The activation comes before the pushes, so that the panels are queued for a duel that is
        // already active.
        InGameEventSystem::ActivateEvent(duel, info, true);
        Push(ZorphDuelPanel(), false);
        Push(ZorphDuelInfoPanel(), true);
        return;
    }
    Push(IntroductionPanel(), true);
}

bool ZorphDuelUIController::ReadyToStart() const {
    if (!IsServerTimeKnown()) {
        WarnOfConnection();
        return false;
    }
    return true;
}

void ZorphDuelUIController::InitializeEventButton() {
    const Ref<ZorphDuel> duel = zorphDuel();
    if (duel->eventState != InGameEventState::Passive) {
        if (duel->duelState == DuelState::Finished) {
            SetNotificationObjectState(true, duel->IsReadyToClaimDuelReward() ? 1 : 0);
        } else {
            SetNotificationObjectState(duel->isReadyToActivation, 0);
        }
        SetEventButtonProgression(false);
    }
    // Done for a passive event as well, because an announced event shows its button while it is
    // still passive and perhaps locked.
    eventButton->CheckLockObjectState();
}

Task ZorphDuelUIController::SetEventButtonProgression(bool) {
    const Ref<ZorphDuel> duel = zorphDuel();
    // The check mark stands for an unclaimed reward, so a finished duel without one leaves it off.
    // Nothing is animated, hence the ignored flag and the empty task.
    eventButton->SetProgressionCheckerState(duel->duelState == DuelState::Finished && duel->IsReadyToClaimDuelReward());
    return {};
}

Task ZorphDuelUIController::ClaimZorphDuelReward() {
    const Ref<ZorphDuel> duel = zorphDuel();
    const Ref<ZorphDuelUIController> self(this);
    // The grant and the new duel, or the end of an event that is over, are saved in the frame of the tap, so that a
    // restart can only find one or the other.
    const auto startOver = [duel] {
        // The event's time can run out while a reward waits to be claimed. The claim then closes
        // the event instead of starting another duel.
        if (duel->eventState == InGameEventState::Completed) {
            duel->DisableEvent(true);
            return;
        }
        duel->StartOver();
    };
    co_await GiftSystem::Instance()->nonPackedGiftsUIController->CollectGifts(
        duel->Reward(), CurrencyChangeSource::ZorphDuel,
        {.forceIncrease = false, .activateGameUIEventSystem = true, .title = "", .onClick = startOver});
    // The controller may be gone when the gift screen is done. The tap handler does not depend on
    // it, as it holds the duel itself.
    if (self) {
        InitializeEventButton();
    }
}

Task ZorphDuelUIController::OnDuelFinished(bool isWon) {
    // Uses the accessor that makes no panel, so a duel that ends while the player is elsewhere
    // just marks the button.
    const Ref<ZorphDuelEvent::ZorphDuelPanel> shown = zorphDuelPanel();
    if (!shown || !IsPanelVisible()) {
        SetEventButtonState(true);
        InitializeEventButton();
        co_return;
    }
    co_await shown->PlayDuelAnimation(isWon ? "Win" : "Lose", 917);
    // Checked again because the panel can disappear while the animation plays. The refresh waits
    // for the animation, so the result does not show early.
    if (shown) {
        shown->SetDuelPanelUI();
    }
}

void ZorphDuelUIController::ClosePanels() {
    if (IsPanelVisible()) {
        panel->Close();
    }
}

} // namespace ZorphDuelEvent

void ZorphDuelEventButton::Describe(Fields& fields) {
    fields("clickAction", clickAction);
    fields.Operation("TryToOpenZorphDuelPanel", [this] { TryToOpenZorphDuelPanel(); });
}

Ref<ZorphDuel> ZorphDuelEventButton::Duel() const {
    return InGameEventSystem::Instance()->GetInGameEvent<ZorphDuel>();
}

void ZorphDuelEventButton::TryToOpenZorphDuelPanel() {
    const Ref<ZorphDuel> duel = Duel();
    // An announced duel passes without server time, since the activation rules check the time
    // themselves. A missing duel ends in the warning.
    if (duel && (duel->IsReadyToIntroduce() || IsServerTimeKnown())) {
        for (const Binding& action : clickAction) {
            action();
        }
        return;
    }
    WarnOfConnection();
    // Asks for the time after a refused tap, so that a later tap can pass once it has arrived.
    ZubZorphServices::TimeService().GetSystemTime();
}

void ZorphDuelTimeIndicator::OnEnable() {
    InGameEventTimeIndicator::OnEnable();
    if (const Ref<ZorphDuel> duel = Duel()) {
        duel->OnDuelUpdated.Subscribe(this, &ZorphDuelTimeIndicator::OnDuelUpdated);
        // Without this copy, a duel already finished when the indicator is enabled would be taken
        // for ReadyToStart, and the next duel would not restart the countdown.
        cachedDuelState = duel->duelState;
    }
}

void ZorphDuelTimeIndicator::OnDisable() {
    RemoveListener();
    if (const Ref<ZorphDuel> duel = Duel()) {
        duel->OnDuelUpdated.Unsubscribe(this);
    }
}

void ZorphDuelTimeIndicator::RegisterListener() {
    // Removing first keeps a repeated registration from leaving two listeners.
    RemoveListener();
    InGameEventTimeIndicator::RegisterListener();
}

void ZorphDuelTimeIndicator::SetTimer(int seconds) {
    InGameEventTimeIndicator::SetTimer(seconds);
    // The base has set the text by now, so the ticks can stop and the result stays in place.
    if (Duel()->duelState == DuelState::Finished) {
        RemoveListener();
    }
}

void ZorphDuelTimeIndicator::OnDuelUpdated(ZorphDuel::DuelUpdatedInfoType type) {
    if (type != ZorphDuel::DuelUpdatedInfoType::DuelState) {
        return;
    }
    const DuelState state = Duel()->duelState;
    // Reaching Finished sets the text once more and stops the ticks through SetTimer(); leaving it
    // registers the listener again. A change between two unfinished states just updates the copy.
    if (state == DuelState::Finished) {
        SetTimer(inGameEvent->TimerSeconds());
    } else if (cachedDuelState == DuelState::Finished) {
        RegisterListener();
    }
    cachedDuelState = state;
}

} // namespace InGameEvents
