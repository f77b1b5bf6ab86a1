/*
 * Opens and closes the pop-ups and pages of events and keeps the event's state in step with them.
 * Closing a pop-up may end its event, while opening a page clears the event's ready-to-activate
 * flag. Both ways of closing finish by saving the events' records, after the changes that the save
 * has to contain. The introduction panel finds its event by type in Awake and sends the player on
 * to the play button.
 */
#include "game/events/framework/ui/in_game_event_panel.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/services/analytics/event_logger.h"
#include "game/ui/panels/full_screen_panel.h"

REGISTER_TYPE(InGameEvents::InGameEventIntroductionPanel);

namespace InGameEvents {

void InGameEventPanel::Close(Action callback, bool ignoreCommand) {
    Panel::Close(std::move(callback), ignoreCommand);
    // A panel that was never shown has not looked for its event.
    if (inGameEvent && CanDisableOnClose()) {
        // Comes before the save below, so that the ended state is what gets stored.
        inGameEvent->DisableEvent(true);
    }
    StoreWhatItCleared();
}

void InGameEventPanel::StoreWhatItCleared() {
    // The run that its first look began and the look itself are stored: a player who closed the panel and then the
    // game does not meet it again at the next start.
    InGameEventSystem::Instance()->SaveEventDatas();
}

void InGameEventFullScreenPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("canvasGroup", canvasGroup);
}

// Replaces the base's opening without calling it, and leaves the callback unused. The event must
// have been found by now, since the flag is cleared on it.
Task InGameEventFullScreenPanel::Open(Action) {
    SetState(true);
    RecordOpening();
    inGameEvent->SetIsReadyToActivation(false);
    co_return;
}

void InGameEventFullScreenPanel::Close(Action, bool ignoreCommand) {
    SetState(false);
    EndCommand(ignoreCommand);
    StoreWhatItCleared();
}

void InGameEventFullScreenPanel::SetState(bool active) {
    // Set ahead of ResetPanel, so a subclass that reads isActive while it rebuilds sees the new
    // state. Hiding leaves the content as it is.
    isActive = active;
    FullScreenPanel::FadeInOrHide(canvasGroup, active);
    if (active) {
        ResetPanel();
    }
}

void InGameEventIntroductionPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("inGameEventType", inGameEventType);
    fields.Required("descriptionText", descriptionText);
    fields("customInitializationOperations", customInitializationOperations);
}

void InGameEventIntroductionPanel::Awake() {
    inGameEvent = InGameEventSystem::Instance()->GetInGameEvent(inGameEventType);
    // The level index counts from 0 and players count from 1: index 9 puts "10" in place of the
    // asterisk.
    descriptionText->SetText(Strings::Replace(Phrases::Get("InGameEvents/IntroductionPanel/Description"), "*",
                                              std::to_string(inGameEvent->requiredLevelIndex + 1)));
    actionButton->SetOnClick(this, [this] { OnClickActionButton(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
}

Task InGameEventIntroductionPanel::Open(Action callback) {
    // The base's task is not awaited, so the custom operations do not wait for the opening to
    // finish.
    InGameEventPanel::Open(std::move(callback));
    for (const Binding& operation : customInitializationOperations) {
        operation();
    }
    EventLogger::LogIntroductionPanelImpression(inGameEventType);
    co_return;
}

void InGameEventIntroductionPanel::OnClickActionButton() {
    // The menu comes from Initialize, which has to be given one before this button can be tapped.
    menuController->menuUIController->InvokePlayButton();
}

} // namespace InGameEvents
