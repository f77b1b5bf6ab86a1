#pragma once

#include "engine/assets/prefab.h"
#include "game/events/framework/ui/in_game_event_panel.h"

class CustomButton;
class GiftContainerSeparator;
class Image;
class Text;

namespace InGameEvents {
class ZudOriv;
class ZudOrivGift;
struct ZudOrivStageInfo;
} // namespace InGameEvents

namespace ZudOrivScreens {

class MastersLeagueContainer;
class MastersLeagueSection;

/// One side of a stage row: the free or the premium gift, with its claim button, tick and lock.
class GiftSlot : public Component {
public:
    void Describe(Fields& fields) override;

    void Show(const InGameEvents::ZudOrivGift& gift, bool isClaimed, bool isReached, bool isLocked);
    Ref<CustomButton> claimButton;

private:
    Ref<Image> icon;
    Ref<Text> amount;
    Ref<Node> tick;
    Ref<Node> lock;
    Sprite builderIcon;
};

/// A stage of the pass: its number, its free gift and its premium gift. A reached stage's gifts are claimed here.
class GiftContainer : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(int stageIndex);
    /// Brings the row up to date; safe on a row that was never shown.
    void CheckGiftContainer();
    int StageIndex() const { return stageIndex; }

private:
    void Claim(bool freeGift);

    Ref<Text> stageText;
    Ref<GiftSlot> freeSlot;
    Ref<GiftSlot> premiumSlot;
    Ref<Image> background;
    int stageIndex = -1;
};

} // namespace ZudOrivScreens

/// The season pass's own screen: the key count, the stages in a list and what each gives.
class ZudOrivFullScreenPanel : public InGameEvents::InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    Ref<InGameEvents::ZudOriv> ZudOriv() const;
    void ResetPanel() override;
    void SetState(bool active) override;
    void OnCloseButtonClick();
    /// The pass's or the league's info panel, after which this screen opens again on the same page.
    void ShowInfoPanel();
    /// The premium track's offer, over this screen.
    void OnBuyButtonClick();
    /// On the first row that is not reached yet; hidden once every stage is.
    void SetSeparatorPosition(int stageIndex);
    /// Refreshes every row, as after a build.
    void CheckGiftContainers();
    /// Flies a claimed gift from its row to the counters.
    Task CollectGiftsAsync(Ref<Node> row, const InGameEvents::ZudOrivGift& gift);

    bool giftClaimed = false;
    /// A stage to bring into view at the next opening, set by the brush button.
    std::optional<int> stageIndexToFocus;
    Ref<ZudOrivScreens::MastersLeagueSection> LeagueSection() const { return leagueSection; }
    /// The league's page once the player has joined it, else the stages.
    void ShowSection();

protected:
    void Awake() override;

private:
    void FocusOnStage();
    Ref<Text> headerText;
    Ref<Text> keyCountText;
    Ref<Node> buyButton;
    Ref<GiftContainerSeparator> separator;
    Ref<Node> rows;
    Prefab rowPrefab;
    Ref<Node> stageList;
    Ref<ZudOrivScreens::MastersLeagueSection> leagueSection;
    Prefab leagueRowPrefab;
    Ref<ZudOrivScreens::MastersLeagueContainer> leagueContainer;
    std::vector<Ref<ZudOrivScreens::GiftContainer>> containers;
};
