#pragma once

#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/races/survival_road/survival_road.h"

namespace InGameEvents {

class SurvivalRoadPanel;
class SurvivalRoadEntryPanel;
class SurvivalRoadInfoPanel;

/// The road's menu button: a tap runs what the prefab binds.
class SurvivalRoadEventButton : public Component {
public:
    void Describe(Fields& fields) override;

    void TryToOpenPanel();

private:
    std::vector<Binding> clickAction;
};

/// Ties the road to its button, its pop-up, its entry, its information overlay and its road screen.
class SurvivalRoadUIController : public InGameEventUIController {
public:
    void Describe(Fields& fields) override;

    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void ShowPanel() override;

    Ref<SurvivalRoad> GetSurvivalRoad() const { return inGameEvent.As<SurvivalRoad>(); }
    Ref<InGameEvents::SurvivalRoadPanel> SurvivalRoadPanel();
    Ref<InGameEvents::SurvivalRoadInfoPanel> SurvivalRoadInfoPanel();
    Ref<InGameEvents::SurvivalRoadEntryPanel> SurvivalRoadEntryPanel();
    /// The overlay now, and the panel that it came from after it.
    void ShowInfoPanel(Ref<Panel> sourcePanel);
    /// The button waits out the half hour before the next race out of sight.
    void CheckUIsForStateChange(SurvivalRoadRaceState raceState);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Prefab infoPanelPrefab;
    Prefab entryPanelPrefab;
    Ref<InGameEvents::SurvivalRoadInfoPanel> infoPanel;
    Ref<InGameEvents::SurvivalRoadEntryPanel> entryPanel;
};

} // namespace InGameEvents
