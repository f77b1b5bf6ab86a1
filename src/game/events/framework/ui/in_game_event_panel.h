#pragma once

#include "engine/scene/binding.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/ui/panels/panel.h"

class CanvasGroup;
class Text;

namespace InGameEvents {

/// The base of an event's pop-ups, on the prefab events/panel. Closing one ends a completed event and stores the
/// events' records, so that what the look cleared outlives a game that is killed before it pauses.
class InGameEventPanel : public Panel {
public:
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    virtual bool CanDisableOnClose() const { return inGameEvent->eventState == InGameEventState::Completed; }

    /// For subclasses to use as they like.
    Action OnCollectGiftAction;

protected:
    /// A subclass calls `FindEvent` with its event's class.
    void Awake() override = 0;
    template <class Event>
    Ref<Event> FindEvent() {
        inGameEvent = InGameEventSystem::Instance()->GetInGameEvent<Event>();
        return inGameEvent.As<Event>();
    }

    static void StoreWhatItCleared();

    Ref<InGameEvent> inGameEvent;
};

/// The base of an event's pages, on the prefab events/full_screen_panel. It acts as a `FullScreenPanel` does. Opening
/// it counts as having seen the run's start; closing it never ends the event.
class InGameEventFullScreenPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    /// Rebuilds the content, each time that the panel is shown.
    virtual void ResetPanel() = 0;
    virtual void SetState(bool active);

    bool isActive = false;

protected:
    Ref<CanvasGroup> canvasGroup;
};

/// Tells of an event whose level the player has not reached, and leads on to play: the prefab
/// events/introduction_panel.
class InGameEventIntroductionPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override { menuController = menu; }
    Task Open(Action callback = {}) override;
    bool CanDisableOnClose() const override { return false; }
    void OnClickActionButton();

protected:
    void Awake() override;

private:
    InGameEventType inGameEventType{};
    Ref<Text> descriptionText;
    /// Run each time that it opens.
    std::vector<Binding> customInitializationOperations;
    Ref<MenuController> menuController;
};

} // namespace InGameEvents
