/*
 * Ties each event to the menu: places its button, creates its panels when first asked for and
 * chooses what the player gets to see. InGameEventUIControllers starts this by instantiating the
 * controller prefabs of the catalog and handing them the menu. AttachTo then links a controller
 * with its event in both directions, and must run before Start, which passes that event to the
 * button. Panels are kept once created, so later requests return the same one.
 */
#include "game/events/framework/ui/in_game_event_ui_controller.h"

#include "engine/assets/phrases.h"
#include "game/event_face/in_game_event_catalog.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/tutorials/in_game_event_tutorial_manager.h"
#include "game/ui/messages/alignable_message_panel.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::InGameEventUIControllers);

namespace InGameEvents {

namespace {

constexpr float MESSAGE_SECONDS = 2;

} // namespace

void InGameEventUIController::Describe(Fields& fields) {
    fields("eventButton", eventButton);
    fields("column", column);
    fields("panelPrefab", panelPrefab);
    fields("fullScreenPanelPrefab", fullScreenPanelPrefab);
    fields("introductionPanelPrefab", introductionPanelPrefab);
    fields("inGameEventTutorial", inGameEventTutorial);
    fields.Operation("ShowPanel", [this] { ShowPanel(); });
    fields.Operation("ShowFullScreenPanel", [this] { ShowFullScreenPanel(); });
}

void InGameEventUIController::Awake() {
    // With the column None, the button stays where the prefab has it.
    if (eventButton && column != EventButtonColumn::None) {
        const MenuUIController& menu = *menuController->menuUIController;
        const bool isLeft = column == EventButtonColumn::Left;
        eventButton->node->SetParent(isLeft ? menu.leftSideButtonsParent : menu.rightSideButtonsParent, false);
    }
}

void InGameEventUIController::AttachTo(const Ref<InGameEvent>& event) {
    inGameEvent = event;
    // Subscribed before the event learns of its controller, so a state change that follows from
    // SetUIController is heard as well.
    event->InGameEventStateChanged.Subscribe(this, &InGameEventUIController::OnEventStateChanged);
    event->SetUIController(this);
}

void InGameEventUIController::Start() {
    if (eventButton) {
        eventButton->AddClickListenerForEventClickLog(inGameEvent);
    }
}

void InGameEventUIController::OnDisable() {
    // A controller that was never attached has no event to unsubscribe from.
    if (inGameEvent) {
        inGameEvent->InGameEventStateChanged.Unsubscribe(this, &InGameEventUIController::OnEventStateChanged);
    }
}

void InGameEventUIController::SetEventButtonState(bool isActive) {
    if (eventButton) {
        eventButton->SetState(isActive);
    }
}

Task InGameEventUIController::SetEventButtonProgressionFillAmount(MenuButton::Progression progression) {
    return eventButton->SetProgressionIndicator(std::move(progression));
}

void InGameEventUIController::SetNotificationObjectState(bool isActive, int claimableGiftCount) {
    if (eventButton) {
        eventButton->SetNotificationObjectState(isActive, claimableGiftCount);
    }
}

bool InGameEventUIController::TryToDisplayButtonMessage() {
    // An empty message means that there is nothing to tell. False lets the caller know that no
    // bubble was shown.
    const std::string message = GetButtonMessage();
    if (message.empty()) {
        return false;
    }
    using Bubble = AlignableMessagePanel;
    const Ref<Bubble> bubble = ObjectPoolController::Instance()->GetObject<Bubble>(ObjectType::AlignableMessagePanel);
    bubble->Show(GetEventButtonOrigin(), message, Bubble::Position::AutoHorizontal,
                 menuController->menuUIController->eventButtonsParent, GetEventButtonOrigin(),
                 Bubble::CloseOption::Time, MESSAGE_SECONDS, true, Bubble::TemplateType::Gold);
    return true;
}

Ref<InGameEventPanel> InGameEventUIController::EventPanel() {
    // The prefab is instantiated at the first request, so a panel that nobody asks for costs
    // nothing. The same pattern serves the other two kinds.
    if (!panel) {
        panel = CreatePanel(panelPrefab, menuController->menuUIController->panelsTransform).As<InGameEventPanel>();
    }
    return panel;
}

Ref<InGameEventFullScreenPanel> InGameEventUIController::EventFullScreenPanel() {
    if (!fullScreenPanel) {
        const Ref<Node> parent = menuController->menuUIController->eventPanelsTransform;
        fullScreenPanel = CreatePanel(fullScreenPanelPrefab, parent).As<InGameEventFullScreenPanel>();
    }
    return fullScreenPanel;
}

Ref<InGameEventIntroductionPanel> InGameEventUIController::IntroductionPanel() {
    if (!introductionPanel) {
        const Ref<Node> parent = menuController->menuUIController->panelsTransform;
        introductionPanel = CreatePanel(introductionPanelPrefab, parent).As<InGameEventIntroductionPanel>();
        introductionPanel->node->SetLocalScale(0);
    }
    return introductionPanel;
}

// Decides what a request for the given panel leads to. An event that is not waiting to be
// introduced gets the panel itself. One that is waiting gets the introduction panel while its
// level is not reached. With the level reached, it is activated and the panel returned, or, if
// activation is not ready, a connection warning appears and the result is null. Callers must
// therefore expect null, and must expect that asking can start the event.
Ref<Panel> InGameEventUIController::IntroduceOr(Ref<Panel> panel) {
    if (!inGameEvent->IsReadyToIntroduce()) {
        return panel;
    }
    if (!inGameEvent->IsRequiredLevelReached()) {
        return IntroductionPanel();
    }
    const InGameEventActivationInfo info =
        InGameEventSystem::Instance()->IsReadyToActivateAtPlayersTap(inGameEvent->EventType());
    if (!info.isReady) {
        WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
        return nullptr;
    }
    // Activation precedes the return, so the caller opens the panel on an event that has already
    // been activated.
    InGameEventSystem::ActivateEvent(inGameEvent, info, true);
    return panel;
}

Ref<Panel> InGameEventUIController::CreatePanel(const Prefab& prefab, const Ref<Node>& parent) const {
    const Ref<Panel> created = Instantiate<Panel>(prefab, parent);
    // A new panel starts inactive and stays out of sight until it is opened, since a request for
    // it alone must not show it.
    created->node->SetActive(false);
    created->Initialize(menuController);
    return created;
}

void InGameEventUIControllers::Describe(Fields& fields) {
    fields.Required("menuController", menuController);
}

void InGameEventUIControllers::Awake() {
    const auto introduceMenu = [this](Node& root) {
        // The controller's own Awake reaches through menuController to place its button, so the
        // menu is handed over in this callback, not after Instantiate returns.
        root.Get<InGameEventUIController>()->menuController = menuController;
    };
    for (const InGameEventCatalog::Entry& entry : InGameEventCatalog::Entries()) {
        // Entries without a controller prefab are passed over, so such an event gets no controller
        // from here.
        if (entry.uiController) {
            Instantiate(entry.uiController, node, introduceMenu);
        }
    }
}

} // namespace InGameEvents
