#pragma once

#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/races/quick_race/quick_race.h"

class Text;

namespace InGameEvents {

class QuickRacePanel;
class QuickRaceFullScreenPanel;

/// Beside the quick race's event button: the player's place on a badge, and the tap that opens the race.
class QuickRaceEventButton : public Component {
public:
    void Describe(Fields& fields) override;

    void SetRank(int rank);
    void SetRankBarActive(bool isActive);
    /// Opens the race once the server's clock is known; an event still to be introduced opens anyway.
    void TryToOpenQuickRacePanel();

private:
    Ref<Text> rankText;
    Ref<Node> rankBar;
};

/// Ties the quick race to its button, its entry panel, its race page and its information overlay.
class QuickRaceUIController : public InGameEventUIController {
public:
    void Describe(Fields& fields) override;

    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void ShowPanel() override;
    void ShowFullScreenPanel() override;

    Ref<QuickRace> GetQuickRace() const { return inGameEvent.As<QuickRace>(); }
    Ref<QuickRacePanel> QuickRacePanel();
    Ref<QuickRaceFullScreenPanel> QuickRaceFullScreenPanel();
    Ref<Panel> QuickRaceInfoPanel();

    /// Redraws whatever shows the standings.
    void SetUIObjects(bool waitForAlignment);
    void RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer);
    void RefreshPanelStates();
    /// Queues the overlay, then the panel that it came from.
    void ShowInfoPanel(Ref<Panel> sourcePanel);
    /// The life of the start flies in, and its tap starts the race; the race page follows.
    void CollectLifeGift(std::string raceActivationSource);
    /// The same as a command's task of its own, for a start whose life the player has not tapped yet.
    Task ClaimTheLifeOfTheStart(std::string raceActivationSource);
    void SetRankOnEventButton();

protected:
    void OnEnable() override { AttachTo<QuickRace>(); }

private:
    Ref<QuickRaceEventButton> RaceButton() const {
        return eventButton ? eventButton->node->Get<QuickRaceEventButton>() : nullptr;
    }

    Prefab infoPanelPrefab;
    Ref<Panel> infoPanel;
};

} // namespace InGameEvents
