#pragma once

#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/races/weekly_contest/weekly_contest.h"

namespace InGameEvents {

namespace WeeklyContestEvent {

class BarRacerItemUI;

/// The weekly contest under the level's details: the first places, and the player in the last row when the player is
/// not among them. It is filled each time that it is shown.
class WeeklyContestBar : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void RefreshRacerItemUIs();
    /// Slides in or out, whatever the game's time scale.
    void Move(bool display);
    /// Grows by the screen's unsafe strip at the bottom, and waits below its place.
    void CheckResolution();
    Ref<InGameEvents::WeeklyContest> WeeklyContest() const { return inGameEvent.As<InGameEvents::WeeklyContest>(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::vector<Ref<BarRacerItemUI>> racerItemUIs;
    float height = 300;
};

} // namespace WeeklyContestEvent

} // namespace InGameEvents
