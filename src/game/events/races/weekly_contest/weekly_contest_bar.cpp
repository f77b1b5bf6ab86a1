/*
 * Fills a fixed set of rows from the sorted list of racers and slides the bar in and out. Awake
 * finds the contest and settles the height, enabling the bar fills its rows again, and without a
 * contest the rows stay as they are.
 */
#include "game/events/races/weekly_contest/weekly_contest_bar.h"

#include "game/events/races/ui/race_screens.h"
#include "game/events/races/weekly_contest/weekly_contest_racer_item_ui.h"
#include "game/foundation/extensions/rects.h"

REGISTER_TYPE(InGameEvents::WeeklyContestEvent::WeeklyContestBar);

namespace InGameEvents::WeeklyContestEvent {

void WeeklyContestBar::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("racerItemUIs", racerItemUIs);
    fields("height", height);
}

void WeeklyContestBar::Awake() {
    FindEvent<InGameEvents::WeeklyContest>();
    CheckResolution();
}

void WeeklyContestBar::OnEnable() {
    RefreshRacerItemUIs();
}

void WeeklyContestBar::CheckResolution() {
    const float unsafe = ::Extensions::GetSafeAreaBottomOffset();
    if (unsafe > 0) {
        // With a height of 300 and a strip of 34, the height becomes 334 and the bar waits at
        // -334. Move slides by this same height, so the two have to agree.
        height += unsafe;
        node->SetSizeDelta(node->SizeDelta() + Vec2(0, unsafe));
    }
    node->SetAnchoredPosition({0, -height});
}

void WeeklyContestBar::RefreshRacerItemUIs() {
    if (!WeeklyContest()) {
        return;
    }
    const auto [changed, racers] = WeeklyContest()->GetRacers();
    const size_t shown = std::min(racers.size(), racerItemUIs.size());
    bool playerShown = false;
    for (size_t row = 0; row < racerItemUIs.size(); ++row) {
        // A row without a racer would show its template.
        racerItemUIs[row]->node->SetActive(row < shown);
        if (row >= shown) {
            continue;
        }
        size_t index = row;
        const bool isLastRow = row + 1 == racerItemUIs.size();
        // With five rows and the player at index 7, row 4 shows the player as place 8. A player
        // already shown higher up is not repeated, and a list without the player keeps its own
        // racer here.
        if (isLastRow && !playerShown && !racers[row]->isCurrentPlayer) {
            // The last row is the player's own, at the player's place.
            const auto player = std::ranges::find_if(racers, [](const auto& racer) { return racer->isCurrentPlayer; });
            if (player != racers.end()) {
                index = static_cast<size_t>(player - racers.begin());
            }
        }
        playerShown |= racers[index]->isCurrentPlayer;
        racerItemUIs[row]->SetRacer(static_cast<int>(index) + 1, racers[index]);
    }
}

void WeeklyContestBar::Move(bool display) {
    RaceScreens::SlideBar(node, display, height);
}

} // namespace InGameEvents::WeeklyContestEvent
