#pragma once

#include "engine/render/sprite.h"
#include "game/economy/gifts/display_in_collected_objects_field.h"
#include "game/events/races/racers/bot_race_event.h"

namespace InGameEvents {

/// A race against bots whose won levels earn the event's token: the quick, speed, trophy and ladder races. It shows its
/// token among a level's collected objects, keeps the window's last hour for a race that begins late, and leaves its
/// first run to a tutorial. A race overrides only what differs.
class TokenRace : public BotRaceEvent, public Interfaces::ICollectable, public IDisplayInCollectedObjectsField {
public:
    static constexpr int MINUTES_KEPT_FOR_THE_RACE = 60;

    explicit TokenRace(RacerSystem::BotRules rules);

    /// The token's icon, which every token race's prefab gives.
    void Describe(Fields& fields) override;

    int RequiredRemainingTimeInMinutesToStart() const override { return MINUTES_KEPT_FOR_THE_RACE; }
    /// The first run waits for its tutorial, which the menu gives at its next visit: also while the game is still
    /// loading, when the manager would otherwise start the race before the menu could introduce it.
    bool HasActivationTutorial() const override;
    /// The manager's answer for the first run, held back for a calendar window too short for a tutorial.
    InGameEventActivationInfo IsReadyToActivateTutorial() override;
    /// A tutorial needs its time besides the hour kept for the race.
    bool IsRemainingTimeLongEnoughToActivateTutorial(DateTime finishDate) const override;

    Sprite TokenIcon() const override { return tokenIcon; }
    bool CanBeCollectedAsGift() const override { return CanScoreBeIncreased(); }
    bool IsReadyToShownInCollectedObjectsField() const override { return true; }
    Sprite ContinuePanelCollectedObjectsFieldIcon() const override { return tokenIcon; }

protected:
    /// Activates the window without its last hour, which is kept for a race that starts at its very end.
    void ActivateKeepingTheRaceTime(DateTime currentDate, const InGameEventActivationInfo& activationInfo,
                                    bool checkUIController);

    Sprite tokenIcon;
};

} // namespace InGameEvents
