#pragma once

#include "game/events/races/racers/bot_race.h"
#include "game/events/races/ui/racer_item_ui_base.h"

namespace Gifts {
class Gift;
}

namespace InGameEvents {

class LadderRace;

/// A racer's row of a ladder race's list. A racer without points has no place to show yet, so the row hides until
/// its racer's first win.
class LadderRacerItemUI : public RacerItemUIBase {
public:
    /// At a 1-based place, with its name; with the gift area, that place's reward too.
    void SetRacer(int rank, RacerSystem::BotRace::Entry shown, bool setGiftArea = true);
    void SetScoreText(bool isCurrentPlayer) override;
    /// A tap on the reward calls `onTapped` first, then opens the reward's details within `reference`.
    void SetGiftDetails(Action onTapped, Ref<Node> reference);
    const RacerSystem::BotRace::Entry& GetRacer() const { return ShownRecord(); }

protected:
    /// Records the tap, and answers the list that the details open within.
    Ref<Node> OnGiftTapped() const;
    /// Shows the reward of the 1-based place.
    virtual void SetReward(int rank) = 0;
    /// Whether the row shows its place's reward even when the gift area is not asked for.
    virtual bool AlwaysShowsReward() const { return false; }
    /// The gift of the 1-based place; null beyond the list, or while the race is not there.
    std::shared_ptr<Gifts::Gift> PlaceGift(int rank);
    /// The race whose list the row is in, or null while it is not there.
    virtual Ref<LadderRace> FindRace() const = 0;

private:
    Ref<LadderRace> race;
    Action onGiftTapped;
    Ref<Node> giftDetailsReference;
};

} // namespace InGameEvents
