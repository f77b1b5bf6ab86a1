#pragma once

#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/races/ladder/ladder_race.h"

class Text;

namespace InGameEvents {

class LadderRaceFullScreenPanel;

/// Beside a ladder race's event button: the player's place on a badge, and the tap that opens the race. Each race
/// places its own kind of it.
class LadderRaceEventButton : public Component {
public:
    void Describe(Fields& fields) override;

    void SetRank(int rank);
    void SetRankBarActive(bool isActive);
    /// Opens the race while the server's clock is known; an event still to be introduced opens anyway.
    void TryToOpenPanel();

private:
    Ref<Text> rankText;
    Ref<Node> rankBar;
};

/// Ties a ladder race to its button, its entry panel and its race page. Each race decides what a tap opens.
class LadderRaceUIController : public InGameEventUIController {
public:
    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void ShowFullScreenPanel() override;

    Ref<LadderRace> Race() const { return inGameEvent.As<LadderRace>(); }
    Ref<LadderRaceFullScreenPanel> RacePage();
    bool IsFullscreenPanelVisible() const { return IsFullScreenPanelVisible(); }

    /// Redraws whatever shows the standings, after a change of order or as the page opens.
    void SetUIObjects(bool waitForAlignment);
    void RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer);
    void RefreshPanelStates();
    void SetRankOnEventButton();

protected:
    /// For an event still to be introduced: before its level, its introduction; after it, the event starts at once
    /// and gives its entry panel, which is null when it cannot start now.
    Ref<Panel> Introduce();

private:
    Ref<LadderRaceEventButton> RaceButton() const;
};

} // namespace InGameEvents
