#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/gift.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/season_pass/masters_league/masters_league_data.h"
#include "game/events/season_pass/ui/menu_bar_field.h"
#include "game/events/season_pass/ui/section.h"
#include "game/ui/panels/info_panel.h"

class CanvasGroup;
class Image;
class GiftPackageUI;
class ScrollView;
class Text;

namespace Gifts::UI {
class GiftChestUI;
}

namespace InGameEvents {
class RacerRow;
class ZudOriv;
} // namespace InGameEvents

namespace ZudOrivScreens {

/// One league reward as its chest or box, with the avatar that it holds.
struct MastersLeagueRewardsField {
    void Describe(Fields& fields);
    /// The first place's reward, or the player's place's. Drawn once for each template of the pass.
    void Initialize(bool interactable, bool useGreatReward);
    /// Fades the field in or out, where it has a group to fade.
    Task SetActive(bool isActive);

    Ref<CanvasGroup> canvasGroup;
    Ref<Node> avatarParent;
    Ref<Gifts::UI::GiftChestUI> giftChest;
    Ref<GiftPackageUI> giftPackage;
    /// The template that the field was last drawn for.
    std::optional<std::string> cachedTemplateID;
};

/// The league's page of the pass screen: the racers by place, each with the reward of the place. Showing it is what
/// starts the race, once the device is online and enough of the pass is left.
class MastersLeagueSection : public Section {
public:
    NAMED_ENUM(Field, Racers, Error, Warning);

    void Describe(Fields& fields) override;

    ZudOrivFullScreenPanel::Section SectionType() const override {
        return ZudOrivFullScreenPanel::Section::MastersLeague;
    }
    void SetActive(bool isActive) override;
    /// Sorts and fills the rows, once enough of them have been made; aligned a frame later with `waitForAlignment`.
    Task SetRacerItemUIs(bool waitForAlignment);
    void RefreshRacerItemUI(const std::shared_ptr<InGameEvents::ZudOrivEvent::Racer>& racer);
    /// Pins the player's row to the top or bottom edge of the list while its place is scrolled out of view.
    void AlignCurrentRacerItemUI();
    /// A tap on the pinned row brings its place to the middle of the list.
    Task SnapToCurrentRacerItemUI();
    /// Puts the player's row back in its place, as when the pass screen closes.
    void ResetContentPanelPosition();
    /// Gift details opened from the player's row close once the player's place has moved since.
    void CloseGiftDetailsOfAnotherPlace();
    /// The pass screen closes: the rows give their rewards back to the pool and stay for the next opening.
    void OnClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The rows are made once for each pass screen; later showings only refresh them.
    Task Initialize();
    /// Shows what the page has to say, behind a spinner until the rows stand, and tries to start a race that waits.
    Task DisplayFields();
    Task TryToActivateMastersLeague();
    /// Takes rows from the pool until there is one for each racer, a few each frame.
    Task AddRacerItemUIs();
    void FillRacerItemUI(size_t index, const std::shared_ptr<InGameEvents::ZudOrivEvent::Racer>& racer);
    void SetFieldActive(Field type);
    void SetDescriptionText();
    /// The pool takes every object back, the rows among them.
    void ReleaseRacerItemUIs();
    Ref<Node> SlotOf(const Ref<InGameEvents::RacerRow>& row) const;

    Ref<Text> mastersLeagueDescriptionText;
    /// The first place's reward, above the list.
    MastersLeagueRewardsField mastersLeagueRewardsField;
    Ref<Node> contentPanel;
    Ref<ScrollView> racersScrollRect;
    Ref<CanvasGroup> fieldsCanvasGroup;
    Ref<Node> topRacerItemUI;
    Ref<Node> bottomRacerItemUI;
    Ref<Node> racersField;
    Ref<Node> errorField;
    Ref<Node> warningField;
    Ref<Node> loadingIcon;
    bool isInitialized = false;
    bool isAddingRacerItemUIs = false;
    /// Each row's slot in the list, taken from the pool; the player's row moves out of it to be pinned.
    std::vector<Ref<Node>> rowSlots;
    std::vector<Ref<InGameEvents::RacerRow>> racerItemUIs;
    Ref<InGameEvents::RacerRow> currentRacerItemUI;
    /// Whether the open gift details are the player's row's, and the player's place when they opened.
    std::pair<bool, int> giftDetailsPanelState{false, -1};
};

/// The picture behind the league's screens: the template's own, or else a portrait cut from the reference picture,
/// which the template then keeps for the other screens.
class MastersLeagueBackgroundImage : public Component {
public:
    /// The share of the reference's height that the cut is wide.
    static constexpr float CUT_WIDTH_SHARE = 0.75f;

    void Describe(Fields& fields) override;

protected:
    void OnEnable() override;

private:
    Ref<Image> image;
    Sprite referenceBackground;
    /// Of the template's styled sprite.
    std::string assetID;
    bool isInitialized = false;
};

/// The league's entry at the end of the stage list: locked with a hint until the last stage is done.
class MastersLeagueContainer : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize();
    /// With the last shown score, only once the player has seen the last stage done.
    bool IsUnlocked(bool useLastShownScore) const;
    /// The lock falls and the hint fades away, the first time the player sees the last stage done.
    Task UnlockMastersLeagueContainer();
    void OnClick();

private:
    Ref<Text> descriptionText;
    Ref<Image> lockObject;
};

/// The league on the pass bar: an invitation while the player may still join, else the rank and the keys.
class MastersLeagueField : public MenuBarField {
public:
    void Describe(Fields& fields) override;

    /// Picks the invitation, the notice or the race, and fills it.
    void InitializeStylizedComponents() override;
    void SetTitleText() override;
    void SetTokenCount(int target, bool withAnimation);
    /// 1-based; the text pops when the place differs from the one shown before.
    void SetRank(int rank);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Node> joinField;
    Ref<Node> infoField;
    Ref<Node> raceField;
    Ref<Text> rankText;
    Ref<Text> tokenCountText;
    std::optional<int> shownRank;
};

} // namespace ZudOrivScreens

/// Invites the player to the league once the last stage is done, and goes away when the pass stops running.
class MastersLeaguePanel : public InGameEvents::InGameEventPanel {
public:
    void Describe(Fields& fields) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void OnClickActionButton();
    /// An ended pass still has its gifts to hand out, which its own complete panel does.
    bool CanDisableOnClose() const override { return false; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Text> rewardText;
    ZudOrivScreens::MastersLeagueRewardsField rewardsField;
};

/// Tells how the league is played, with the avatar that its winner gets.
class MastersLeagueInfoPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;
    Task Open(Action callback = {}) override;

private:
    Ref<Node> avatarImage;
};

/// The league's end: the player's place and, for a place with a reward, its chest or box.
class MastersLeagueCompletePanel : public InGameEvents::InGameEventPanel {
public:
    void Describe(Fields& fields) override;
    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void OnClickActionButton();
    std::shared_ptr<Gifts::Gift> Reward() const;
    bool RewardExist() const { return Reward() != nullptr; }
    /// The pass's gifts left unclaimed follow the league's result, on the pass's own complete panel.
    bool CanDisableOnClose() const override { return false; }

protected:
    void Awake() override;

private:
    /// Hands the reward over; a box or chest opens on the screen, anything else is shown as loose items.
    Task CollectReward(std::shared_ptr<Gifts::Gift> reward);
    void Settle();

    Ref<Text> descriptionText;
    Ref<Text> placeText;
    Ref<Text> actionButtonText;
    Ref<Node> rewardsFieldObject;
    ZudOrivScreens::MastersLeagueRewardsField rewardsField;
    Ref<Node> noRewardsField;
};
