#pragma once

#include "game/events/races/survival_road/survival_road.h"
#include "game/ui/panels/info_panel.h"

class Text;
class UserAvatarImage;

namespace InGameEvents {

/// How the road is played, with the grand reward and some of the racers of the present race.
class SurvivalRoadInfoPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;

protected:
    void SetUITexts() override;

private:
    SurvivalRoad& Road();

    Ref<SurvivalRoad> survivalRoad;
    Ref<Text> prizeText;
    std::vector<Ref<UserAvatarImage>> avatars;
};

/// Beside the framework's introduction: the grand reward that the road offers.
class SurvivalRoadIntroductionPanel : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Awake() override;

private:
    Ref<Text> prizeText;
};

/// The player's avatar as the prefab ui avatars show it; a bot's is its own.
int ShownAvatarOf(const SurvivalRoadEvent::Racer& racer);
/// The amount of the grand reward's gold.
int GrandPrizeAmount(const std::shared_ptr<Gifts::Gift>& grandReward);

} // namespace InGameEvents
