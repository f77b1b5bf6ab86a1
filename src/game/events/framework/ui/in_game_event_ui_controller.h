#pragma once

#include "engine/assets/prefab.h"
#include "game/events/framework/ui/in_game_event_button.h"
#include "game/events/framework/ui/in_game_event_panel.h"

class InGameEventTutorial;

namespace InGameEvents {

/// Where in the menu an event's button goes. With `None` the controller places it itself.
NAMED_ENUM(EventButtonColumn, None, Left, Right);

/// The base of what ties an event to its button and panels in the menu. It dies with the menu; its event lives on.
/// A subclass decides what the button shows and which panel a tap opens. Assets can bind `ShowPanel` and
/// `ShowFullScreenPanel`.
class InGameEventUIController : public Component {
public:
    void Describe(Fields& fields) override;

    InGameEventType GetEventType() const { return inGameEvent->EventType(); }
    virtual void OnEventStateChanged(InGameEventState state) {}

    /// Fills the button, whenever it is shown.
    virtual void InitializeEventButton() = 0;
    virtual void SetEventButtonState(bool isActive);
    /// Brings the bar up to date, such as when the tokens of a win have landed on the button.
    virtual Task SetEventButtonProgression(bool withAnimation) { return {}; }
    virtual Task SetEventButtonProgressionFillAmount(MenuButton::Progression progression);
    virtual void SetNotificationObjectState(bool isActive, int claimableGiftCount = 0);
    bool IsNotificationIconActive() const { return eventButton && eventButton->IsNotificationIconActive(); }
    /// Where bubbles start and tokens land; empty without a button.
    virtual Ref<Node> GetEventButtonOrigin() const { return AnyNode(eventButton); }
    /// The button that opens the event, which a tutorial points at; empty for an event without one of its own.
    Ref<Node> EventButton() const { return AnyNode(eventButton); }

    /// For a bubble beside the button when the menu opens; empty for none.
    virtual std::string GetButtonMessage() const { return ""; }
    /// What the event's first-run tutorial says beside the button; empty for nothing.
    virtual std::string GetTutorialMessage() const { return ""; }
    virtual bool TryToDisplayButtonMessage();

    virtual void ShowPanel() {}
    virtual void ShowFullScreenPanel() {}
    bool IsPanelVisible() const { return panel && panel->node->IsActiveInHierarchy(); }
    bool IsFullScreenPanelVisible() const { return fullScreenPanel && fullScreenPanel->isActive; }
    bool IsFullScreenPanelExist() const { return bool(fullScreenPanel); }
    /// Each is made from its prefab, hidden, on first use.
    Ref<InGameEventPanel> EventPanel();
    Ref<InGameEventFullScreenPanel> EventFullScreenPanel();
    Ref<InGameEventIntroductionPanel> IntroductionPanel();
    /// What the event's button opens for an event that waits for its introduction: the introduction before its
    /// level, else the run starts now and `panel` opens. Null, with a warning, when the run cannot start.
    Ref<Panel> IntroduceOr(Ref<Panel> panel);

    Ref<MenuController> menuController;
    Ref<InGameEventTutorial> inGameEventTutorial;

protected:
    void Awake() override;
    /// A subclass calls `AttachTo` with its event's class.
    void OnEnable() override = 0;
    void Start() override;
    void OnDisable() override;

    template <class Event>
    void AttachTo() {
        AttachTo(InGameEventSystem::Instance()->GetInGameEvent<Event>());
    }
    /// A hidden and initialised panel, for an event that has more than the three above.
    Ref<Panel> CreatePanel(const Prefab& prefab, const Ref<Node>& parent) const;

    Ref<InGameEvent> inGameEvent;
    Ref<InGameEventButton> eventButton;
    Ref<InGameEventPanel> panel;
    Ref<InGameEventFullScreenPanel> fullScreenPanel;

private:
    void AttachTo(const Ref<InGameEvent>& event);

    EventButtonColumn column = EventButtonColumn::Left;
    Prefab panelPrefab;
    Prefab fullScreenPanelPrefab;
    Prefab introductionPanelPrefab;
    Ref<InGameEventIntroductionPanel> introductionPanel;
};

/// Makes the controllers of the `InGameEventCatalog` when the menu opens.
class InGameEventUIControllers : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Awake() override;

private:
    Ref<MenuController> menuController;
};

} // namespace InGameEvents
