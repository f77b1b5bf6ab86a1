#pragma once

#include "engine/animation/tween.h"
#include "game/economy/currency_change_source.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/races/ladder/ladder_race.h"
#include "game/level/loop/pools/object_type.h"

class CustomButton;
class Image;
class ScrollView;
class Text;

namespace InGameEvents {

class LadderRacerItemUI;

/// Explains a ladder race and sends the player to the next level, whose win starts it. Opening it readies a first
/// run's race.
class LadderRaceEntryPanel : public InGameEventPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override { Awake(); }
    Task Open(Action callback = {}) override;

protected:
    LadderRace& Race() const { return *inGameEvent.As<LadderRace>(); }
    virtual void OnInfoButtonClicked() {}

    Ref<CustomButton> infoButton;
};

/// The race page of a ladder race: all twenty racers by place in a list that keeps the player's own row in view, and
/// once the race is over the final place, its gift and the claim.
class LadderRaceFullScreenPanel : public InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override;
    void ResetPanel() override {}

    virtual void SetPanelStates();
    /// Shows the racers in their present order; rows keep the gift of their place.
    Task SetRacerItemUIs(bool waitForAlignment);
    void RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer);
    /// Gift details opened from the player's row close once the player's place has moved since.
    void CloseGiftDetailsOfAnotherPlace();
    /// Pins the player's row to the top or bottom edge while it is scrolled out of view.
    void AlignCurrentRacerItemUI();
    /// Scrolls the list until the player's row lies in its middle.
    Task SnapToCurrentRacerItemUI();
    void TryToCollectRaceRewards();
    bool IsBuilt() const { return isBuilt; }
    /// The rows as they stand, in the order of the places.
    const std::vector<Ref<LadderRacerItemUI>>& Rows() const { return racerItemUIs; }

protected:
    static constexpr float SNAP_SECONDS = 0.25f;

    LadderRace& Race() const { return *inGameEvent.As<LadderRace>(); }
    virtual std::string PhrasePrefix() const = 0;
    virtual CurrencyChangeSource Source() const = 0;
    virtual void OnInfoButtonClicked() = 0;
    /// Shows the gift of the player's final place beside it; without a gift it shows none.
    virtual void SetPrizeImage(const std::shared_ptr<Gifts::Gift>& gift) = 0;
    /// Grants the gift of the player's place, and ends the event with the tap that takes it.
    virtual Task CollectGift(std::shared_ptr<Gifts::Gift> gift, Action end) = 0;
    /// Moves the content until the player's row lies in the middle of the list, realigning the pin on every step.
    virtual Tween ScrollToCurrentRacerItemUI();
    /// The pool that the race's rows come from.
    virtual ObjectType RowType() const = 0;
    /// Whether the rows of a running race are built after a short pause, as if they were fetched.
    virtual bool PausesBeforeBuildingRows() const { return true; }
    void SetActiveBottomBar(bool display);

    Ref<CustomButton> infoButton;
    Ref<Text> descriptionText;
    Ref<ScrollView> scrollView;
    Ref<Node> contentPanel;
    /// The player's row's content moves out of its row to be pinned.
    Ref<LadderRacerItemUI> currentRacerItemUI;

private:
    Task AddRacerItemUIs();
    /// With the gift area, the row shows the reward of its place; rows whose reward stays may leave it.
    void ShowRow(size_t index, int place, const RacerSystem::BotRace::Entry& racer, bool setGiftArea);
    void ResetContentPanelPosition();
    void SetLoadingImageState(bool isActive);

    Ref<Node> backgroundImage;
    Ref<Node> raceDetails;
    Ref<Text> currentUserRankText;
    Ref<Text> currentUserGiftText;
    Ref<Node> topRacerItemUI;
    Ref<Node> bottomRacerItemUI;
    Ref<Node> bottomBar;
    Ref<Text> actionButtonText;
    Ref<Node> loadingImage;
    float bottomBarHeight = 220;

    std::vector<Ref<LadderRacerItemUI>> racerItemUIs;
    /// Whether the open gift details are the player's row's, and the player's place when they opened.
    std::pair<bool, int> giftDetailsPanelState{false, -1};
    /// The list's lower edge and the bottom pin's height before the bar took room.
    std::optional<std::pair<float, float>> cachedListBottom;
    bool isBuilt = false;
};

} // namespace InGameEvents
