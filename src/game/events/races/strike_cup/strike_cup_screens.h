#pragma once

#include "game/events/races/ladder/ladder_race_screens.h"
#include "game/events/races/ladder/ladder_race_ui_controller.h"
#include "game/events/races/strike_cup/strike_cup.h"

class Image;

namespace Gifts::UI {
class GiftChestUI;
}

namespace InGameEvents {

/// Explains the strike cup; its win starts the cup. Opening it counts the present level's tries from 0.
class StrikeCupPanel : public LadderRaceEntryPanel {
public:
    Task Open(Action callback = {}) override;

protected:
    void Awake() override { FindEvent<StrikeCup>(); }
};

/// The strike cup's page. Its gift is shown and opened as the box or the chest that it comes in; loose gifts are shown
/// in a plain box and granted as they are.
class StrikeCupFullScreenPanel : public LadderRaceFullScreenPanel {
public:
    void Describe(Fields& fields) override;

protected:
    void Awake() override { FindEvent<StrikeCup>(); }
    std::string PhrasePrefix() const override { return "InGameEvents/StrikeCup/"; }
    CurrencyChangeSource Source() const override { return CurrencyChangeSource::StrikeCup; }
    void OnInfoButtonClicked() override;
    void SetPrizeImage(const std::shared_ptr<Gifts::Gift>& gift) override;
    Task CollectGift(std::shared_ptr<Gifts::Gift> gift, Action end) override;
    /// Slides the content itself, keeping it within the list's ends.
    Tween ScrollToCurrentRacerItemUI() override;
    ObjectType RowType() const override { return ObjectType::StrikeCupRacerItemUI; }
    bool PausesBeforeBuildingRows() const override { return false; }

private:
    Ref<Node> giftParentObject;
    Ref<Gifts::UI::GiftChestUI> chestUI;
    Ref<Image> packageTopImage;
    Ref<Image> packageBottomImage;
};

/// The factor of the coming win, shown as a level starts: a badge for the first or the second try.
class StrikeCupPin : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize();
    void SetBadge(int tryCount);

private:
    Ref<Image> icon;
    Ref<Text> descriptionText;
    Ref<Image> multiplierBadge;
    Ref<Text> multiplierText;
    std::vector<Sprite> badgeSprites;
    /// The factor's outline for each try, as the named text styles that carry it.
    std::vector<std::string> multiplierTextOutlineMaterials;
    int cachedTryCount = -1;
};

/// The strike cup's menu button, with the player's place.
class StrikeCupEventButton : public LadderRaceEventButton {
public:
    void Describe(Fields& fields) override;
    void TryOpenStrikeCupPanel() { TryToOpenPanel(); }
};

/// Opens the strike cup from its button: its introduction, its entry panel, the life that starts it, or its page.
class StrikeCupUIController : public LadderRaceUIController {
public:
    void ShowPanel() override;

    Ref<StrikeCup> GetStrikeCup() const { return inGameEvent.As<StrikeCup>(); }
    Ref<StrikeCupPanel> StrikeCupPanel();
    Ref<StrikeCupFullScreenPanel> StrikeCupFullScreenPanel();
    /// The life flies in, and its tap starts the cup; the page follows.
    void CollectLifeGift();

protected:
    void OnEnable() override { AttachTo<StrikeCup>(); }

private:
    Task CollectLife();
};

} // namespace InGameEvents
