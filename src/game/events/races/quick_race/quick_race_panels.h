#pragma once

#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/races/quick_race/quick_race.h"

class CanvasGroup;
class CustomButton;
class GiftArea;
class Text;

namespace InGameEvents {

class RacerRow;
class RaceTrack;

/// Offers the race: Start, after a name has been chosen, grants the life and begins the hour.
class QuickRacePanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override { FindEvent<QuickRace>(); }
    Task Open(Action callback = {}) override;

protected:
    void Awake() override { FindEvent<QuickRace>(); }

private:
    void OnActionButtonClicked();

    Ref<CustomButton> infoButton;
};

/// The race page: the track and the five rows while the race runs, and the player's place and gift once it is over.
class QuickRaceFullScreenPanel : public InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override { FindEvent<QuickRace>(); }
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override;
    void ResetPanel() override {}

    void SetPanelStates();
    void SetRacerItemUIs(bool animate);
    void RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer);
    /// Details of a gift opened from the player's own row belong to the place it held then: they close when the
    /// player moves to another.
    void CloseGiftDetailsOfAnotherPlace();
    void OnActionButtonClicked();

protected:
    void Awake() override { FindEvent<QuickRace>(); }

private:
    QuickRace& Race() const { return *inGameEvent.As<QuickRace>(); }
    Task ClaimGift();
    /// The rows come in once a scene, with the spinner over the button until they are filled.
    Task BuildRacerItemUIs();
    void SetLoadingImageState(bool isActive);

    Ref<Node> background;
    Ref<CustomButton> infoButton;
    Ref<Text> descriptionText;
    Ref<Node> raceResults;
    Ref<Text> currentUserRankText;
    Ref<Text> currentUserGiftText;
    Ref<GiftArea> giftArea;
    Ref<Node> giftParticles;
    Ref<Text> actionButtonText;
    Ref<RaceTrack> track;
    std::vector<Ref<RacerRow>> racerItemUIs;
    Ref<CanvasGroup> rowsGroup;
    Ref<Node> loadingImage;
    bool areRowsBuilt = false;
    /// Whether the open gift details were asked for on the player's row, and at which 0-based place.
    std::pair<bool, int> giftDetailsPanelState{false, -1};
};

} // namespace InGameEvents
