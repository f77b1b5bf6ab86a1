#pragma once

#include "engine/core/math.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/events/races/trophy_race/trophy_race.h"

class Image;
class Text;

class CurrencyObject;

namespace InGameEvents {

class TrophyRaceBar;
class TrophyRacePanel;

/// One look of the trophy race, chosen by the race's template.
struct TrophyRacePanelStyle {
    void Describe(Fields& fields);

    std::string templateID;
    Sprite backgroundSprite;
    Sprite eventButtonSprite;
    Sprite headerSprite;
    Sprite collectibleSprite;
    Sprite playerIconSprite;
    Sprite racersPanelActiveBackgroundSprite;
    Sprite racersPanelWinBackgroundSprite;
    Sprite racersPanelFailBackgroundSprite;
    /// Phrases.
    std::string titleText;
    std::string infoMessage;
    std::string tutorialMessage;
    std::string barJoinMessage;
    std::string connectionErrorMessage;
    bool showShineEffectOnBar = false;
    Sprite barBackgroundSprite;
    Color activeTextColor;
    Color passiveTextColor;
    /// What flies from the heart at the start.
    std::shared_ptr<Gifts::ConsumableItem> lifeConsumableItem;
};

/// The trophy race's button: the player's place, and the tap that opens the race.
class TrophyRaceEventButton : public Component {
public:
    void Describe(Fields& fields) override;

    void SetBackground(const Sprite& sprite);
    void SetRank(int rank);
    void TryOpenTrophyRacePanel();

private:
    Ref<Image> background;
    Ref<Text> rankText;
    Ref<Node> rankBar;
};

/// Ties the trophy race to its button, its panel and its bar, all in the style of the race's template.
class TrophyRaceUIController : public InGameEventUIController {
public:
    void Describe(Fields& fields) override;

    void InitializeEventButton() override;
    Task SetEventButtonProgression(bool withAnimation) override;
    void ShowPanel() override;

    const TrophyRacePanelStyle& ActiveStyle() const;
    Ref<TrophyRace> GetTrophyRace() const { return inGameEvent.As<TrophyRace>(); }
    Ref<InGameEvents::TrophyRacePanel> TrophyRacePanel();
    std::string GetTutorialMessage() const override;
    void SetUIObjects();
    void SetRankOnEventButton();
    /// With the server's clock known; else the style's warning, and a request for the time.
    bool ReadyToStart();
    /// The style's life flies from the heart, and the race starts with its landing.
    void AnimateGiftTransform(Ref<Node> heartImage, bool interrupt);
    /// The panel opens on the racers, which pop in one after another.
    void ShowAndAnimateRacers();
    Ref<TrophyRaceBar> CreateTrophyRaceBar(const AnyNode& parent);

protected:
    void OnEnable() override { AttachTo<TrophyRace>(); }

private:
    Ref<TrophyRaceEventButton> RaceButton() const { return eventButton->node->Get<TrophyRaceEventButton>(); }
    Task FlyTheLife(Ref<CurrencyObject> picture, std::shared_ptr<Gifts::ConsumableItem> life);

    Prefab barPrefab;
    std::vector<TrophyRacePanelStyle> panelStyles;
    /// Chosen when first asked for, and kept for the run.
    mutable std::optional<size_t> activeStyle;
};

} // namespace InGameEvents
