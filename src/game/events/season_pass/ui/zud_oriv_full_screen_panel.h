#pragma once

#include "engine/assets/prefab.h"
#include "game/events/framework/ui/in_game_event_panel.h"

class CustomButton;
class GiftContainerSeparator;
class ParticleSystem;
class Slider;
class Text;
class ZudOrivStageIndexIndicator;

namespace InGameEvents {
class ZudOriv;
class ZudOrivGift;
struct ZudOrivStageInfo;
} // namespace InGameEvents

namespace ZudOrivScreens {

class MastersLeagueContainer;
class MastersLeagueSection;

/// One side of a stage row: the free or the premium gift, with its claim button, info button, tick and lock.
class GiftSection : public Component {
public:
    void Describe(Fields& fields) override;

    void SetInfoButtonAction(Action action);
    void SetClaimButtonAction(Action action);
    void ScaleClaimButton(Vec2 scale);
    /// Pops the claim button in, which does not react meanwhile.
    Task ScaleClaimButton(float duration);
    void SetClaimButtonState(bool isActive);
    void SetLockImageState(bool isActive);
    void SetTickImageState(bool isActive);
    void SetInfoButtonInteractable(bool isInteractable);
    /// Lays a gift object into the section's row of gifts at the given side.
    void AddItem(const Ref<Node>& item, float layoutItemSize);
    /// The spacing of the section's row of gifts.
    void SetLayoutSpacing(float spacing);

    /// Where the claimed items fly up from.
    Ref<Node> parentTransform;
    Ref<CustomButton> claimButton;

private:
    Ref<Node> tickImage;
    Ref<Node> lockImage;
    Ref<CustomButton> infoButton;
    Ref<Node> layoutTransform;
};

/// A stage of the pass: its number, its free gift and its premium gift. A reached stage's gifts are claimed here.
class GiftContainer : public Component {
public:
    void Describe(Fields& fields) override;

    /// A stage whose ratio is about 1 and which the player has seen done shows without its shadow.
    void Initialize(int stageIndex, float completeRatio);
    /// Takes the objects of both sections' gifts from their pools, sized by how many each gift holds.
    void SetSectionGifts();
    /// Gives the gift objects back to their pools.
    void Reset();
    /// The shadow over a row not yet unlocked, drawn in (covering) or away over `duration`.
    void SetBackgroundShadowState(bool isActive, float duration);
    /// Brings the row up to date; safe on a row that was never shown.
    void CheckGiftContainer();
    void CheckClaimButtons();
    void CheckLockImage();
    void CheckTickImages();
    void CheckInfoButtons(bool purchased, float completeRatio);
    int StageIndex() const { return stageIndex; }
    Ref<GiftSection> GetSection(bool freeGift) const { return freeGift ? freeGiftSection : premiumGiftSection; }
    /// Both claim buttons at once, as before an unlock.
    void ScaleClaimButton(Vec2 scale);
    /// The row lights up and its claim buttons pop in; with `waitForClaimButton` over when the free one has.
    Task Unlock(bool waitForClaimButton);
    /// A tap on a section's claim or info button: claims a reached stage's gift, or offers the premium track.
    void TryToCollectStageGifts(bool isFreeSection);

    /// The side of one gift object when a section holds one gift.
    static constexpr float LAYOUT_ITEM_SIZE = 210;
    /// The spacing of a section's row of gifts when it holds one or two.
    static constexpr float SPACING = -10;
    /// Each gift beyond the first makes them all this much smaller.
    static constexpr float ITEM_SIZE_STEP = 25;
    /// Each gift beyond the second draws them this much closer.
    static constexpr float SPACING_STEP = 10;
    static float ItemSize(int itemCount);
    static float Spacing(int itemCount);

private:
    void FillSection(GiftSection& section, const std::shared_ptr<InGameEvents::ZudOrivGift>& gift);

    Ref<ZudOrivStageIndexIndicator> stageIndexIndicator;
    Ref<GiftSection> freeGiftSection;
    Ref<GiftSection> premiumGiftSection;
    Ref<Node> backgroundShadow;
    std::vector<Ref<Node>> poolObjects;
    int stageIndex = -1;
    bool isUnlocked = false;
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
    /// After a claim: the rows and the bar catch up, and the gift's items rise from its section and fade.
    Task CollectGiftsAsync(Ref<Node> row, const InGameEvents::ZudOrivGift& gift);

    // What the pass's tutorial shows of the screen.
    /// The stage's row, once the list has been made.
    TaskOf<Ref<ZudOrivScreens::GiftContainer>> GetGiftContainer(int stageIndex);
    /// The claim button of a stage's free or premium gift; empty before the list is made.
    Ref<Node> GetGiftSection(int stageIndex, bool freeGift) const;
    /// Brings the stage's row into the middle of the list; over when it is there.
    Task SlideToStage(int stageIndex, float seconds);
    void EnableScrollRect(bool isEnabled);
    /// The separator's look where `SetSeparatorPosition` put it.
    Task SetSeparatorState(bool isActive, bool withAnimation);
    /// How the pass is played, over this screen, which stays open beneath it.
    void ShowInfoPanelOverScreen();

    bool giftClaimed = false;
    /// A stage to bring into view at the next opening, set by the brush button.
    std::optional<int> StageIndexToFocus() const { return stageIndexToFocus; }
    void SetStageIndexToFocus(std::optional<int> stageIndex) { stageIndexToFocus = stageIndex; }
    Ref<ZudOrivScreens::MastersLeagueSection> LeagueSection() const { return leagueSection; }
    /// The league's page once the player has joined it, else the stages.
    void ShowSection();
    /// The tabs between the stages and the league, shown once the player has joined the league.
    void SetSectionButtonActive(bool isActive);
    Ref<CustomButton> LeagueSectionButton() const { return leagueSectionButton; }
    void ShowLeagueSection(bool isLeague);

protected:
    void Awake() override;

private:
    /// The stages' opening: what the player has not seen yet counts up on the top bar and unlocks row by row, and is
    /// remembered as seen.
    Task InitializeStages();
    Task FocusOnCurrentStage();
    /// The counter and the slider run through every stage gained since the last showing.
    Task PlayTopBarAnimation();
    /// The rows newly reached light up one after another while the list slides down to the current stage.
    Task UnlockGiftContainers();
    Task AnimateCollectedConsumableItems(const InGameEvents::ZudOrivGift& gift, Ref<Node> sectionTransform);
    void InitializeTopBar();
    void SetCurrentStageIndexText(int stageIndex);
    void SetCollectedKeysText(int collected, int required);
    /// Half a second a stage, from 1.5 s to 2.5 s.
    float TopBarAnimationDuration() const;
    void CheckActivationButtonState();

    Ref<Text> headerText;
    Ref<ZudOrivStageIndexIndicator> stageIndexIndicator;
    Ref<Slider> slider;
    Ref<Text> collectedKeysCountText;
    Ref<ParticleSystem> topBarStepIndexParticle;
    Ref<Node> premiumPassField;
    Ref<Node> buyButton;
    Ref<GiftContainerSeparator> separator;
    Ref<Node> rows;
    Prefab rowPrefab;
    Ref<Node> stageList;
    Ref<Node> sectionButtons;
    Ref<CustomButton> stagesSectionButton;
    Ref<CustomButton> leagueSectionButton;
    Ref<ZudOrivScreens::MastersLeagueSection> leagueSection;
    Prefab leagueRowPrefab;
    Ref<ZudOrivScreens::MastersLeagueContainer> leagueContainer;
    std::vector<Ref<ZudOrivScreens::GiftContainer>> containers;
    std::optional<int> stageIndexToFocus;
    bool hasInvitedToLeague = false;
};
