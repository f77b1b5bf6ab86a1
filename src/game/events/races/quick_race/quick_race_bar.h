#pragma once

#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/races/quick_race/quick_race.h"

class GiftArea;
class Text;

namespace InGameEvents {

class RacerRow;

/// The quick race in the pre-level panel: the five racers while it runs; before, the invitation to start it; after,
/// the player's gift with Claim.
class QuickRaceBar : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void CheckFields();
    void RefreshRacerItemUIs();
    void SetInfoFields();
    /// Slides in or out, whatever the game's time scale.
    void Move(bool display);
    void TryToActivateQuickRace();
    void TryToClaimQuickRaceRewards();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    QuickRace& Race() const { return *inGameEvent.As<QuickRace>(); }

    Ref<Node> infoFields;
    Ref<Node> racersFields;
    Ref<Node> infoFieldStylizedImage;
    Ref<Text> infoFieldDescription;
    Ref<Text> infoFieldButtonText;
    Ref<Node> infoFieldButtonImage;
    Ref<Node> shineEffect;
    Ref<GiftArea> giftArea;
    std::vector<Ref<RacerRow>> racerItemUIs;
    float height = 300;
};

} // namespace InGameEvents
