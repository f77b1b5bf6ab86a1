#pragma once

#include "game/events/races/racers/bot_race.h"
#include "game/events/races/ui/racer_item_ui_base.h"

namespace InGameEvents {

/// A racer's row of a ladder race's list. A racer without points has no place to show yet, so the row hides until
/// its racer's first win.
class LadderRacerItemUI : public RacerItemUIBase {
public:
    /// At a 1-based place; with the gift area, that place's reward too.
    virtual void SetRacer(int rank, RacerSystem::BotRace::Entry shown, bool setGiftArea = true) = 0;
    void SetScoreText(bool isCurrentPlayer) override;
    /// A tap on the reward calls `onTapped` first, then opens the reward's details within `reference`.
    void SetGiftDetails(Action onTapped, Ref<Node> reference);
    const RacerSystem::BotRace::Entry& GetRacer() const { return ShownRecord(); }

protected:
    /// Records the tap, and answers the list that the details open within.
    Ref<Node> OnGiftTapped() const;

private:
    Action onGiftTapped;
    Ref<Node> giftDetailsReference;
};

} // namespace InGameEvents
