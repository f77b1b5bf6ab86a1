#pragma once

#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/races/trophy_race/trophy_race.h"

class CustomButton;
class Image;
class Text;

namespace InGameEvents {

class TrophyRaceUIController;

/// A racer of the trophy race, in its panel or its bar, in the colours of the race's style.
class TrophyRacerItemUI : public Component {
public:
    void Describe(Fields& fields) override;

    void SetTrophyRacer(std::shared_ptr<RacerSystem::BotRacer> racer, int place);
    void SetTrophyCountText();
    void SetPlayerButtonAction(Action action);
    void SetGiftAmount(std::shared_ptr<Gifts::ConsumableItem> reward);
    const std::shared_ptr<RacerSystem::BotRacer>& GetTrophyRacer() const { return trophyRacer; }
    Ref<Node> GetGiftObject() const { return giftObject; }

private:
    std::shared_ptr<RacerSystem::BotRacer> trophyRacer;
    Ref<Text> placeText;
    Ref<Text> playerNameText;
    Ref<CustomButton> playerButton;
    Ref<Node> goldenName;
    Ref<Image> backgroundImage;
    Sprite backgroundActiveSprite;
    Sprite backgroundPassiveSprite;
    Ref<Node> giftObject;
    Ref<Image> giftImage;
    Ref<Text> giftAmountText;
    Ref<Image> trophyImage;
    Ref<Text> trophyCountText;
    int shortenName = 7;
};

/// The trophy race's pop-up: the invitation before the race, the racers during it, the result after it.
class TrophyRacePanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void RemoveAllListeners() override;
    void SetPanelStates();
    void SetTrophyRacerItemUIs();
    void AnimateRacerItemUIs();
    void RefreshTrophyRacerUI(const RacerSystem::BotRace::Entry& racer);
    void ClosePanel();
    Ref<Node> HeartImage() const { return heartImage; }

protected:
    void Awake() override { FindEvent<TrophyRace>(); }
    /// A prize still to take keeps the race going until the tap that takes it.
    bool CanDisableOnClose() const override;

private:
    TrophyRace& Race() const { return *inGameEvent.As<TrophyRace>(); }
    Ref<TrophyRaceUIController> Controller() const;
    void SetUIs();
    void OnStart();
    Task ClaimTrophyRaceRewards();

    Ref<CustomButton> claimButton;
    Ref<Text> claimButtonText;
    Ref<Image> headerImage;
    Ref<Text> headerTitleText;
    Ref<Node> heartImage;
    Ref<Image> backgroundImage;
    Ref<Text> infoPanelDescriptionText;
    Ref<Text> racersPanelRaceResultText;
    Ref<Image> racersPanelBackgroundImage;
    Ref<Node> infoPanel;
    Ref<Node> racersPanel;
    std::vector<Ref<TrophyRacerItemUI>> trophyRacerItemUIs;
};

/// The trophy race under the level's details: Start before the race, the racers during it, Claim after it.
class TrophyRaceBar : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void CheckFields();
    void Move(bool display);

protected:
    void Awake() override { FindEvent<TrophyRace>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    TrophyRace& Race() const { return *inGameEvent.As<TrophyRace>(); }
    Ref<TrophyRaceUIController> Controller() const;
    void SetInfoFields();
    void TryToActivateTrophyRace();
    void TryToClaimTrophyRaceRewards();

    Ref<Image> backgroundImage;
    Ref<Text> headerTitleText;
    Ref<Node> infoFields;
    Ref<Node> racersFields;
    Ref<Node> infoFieldStylizedImage;
    Ref<Node> infoFieldTrophyImage;
    Ref<Text> infoFieldTrophyText;
    Ref<Text> infoFieldDescription;
    Ref<Text> infoFieldButtonText;
    Ref<Node> infoFieldButtonImage;
    Ref<Node> shineEffect;
    Ref<Node> heartImageRectTransform;
    std::vector<Ref<TrophyRacerItemUI>> trophyRacerItemUIs;
    std::optional<int> cachedEventIndex;
    float height = 300;
};

} // namespace InGameEvents
