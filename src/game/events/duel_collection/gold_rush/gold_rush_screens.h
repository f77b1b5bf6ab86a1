#pragma once

#include "engine/assets/prefab.h"
#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "game/events/framework/ui/in_game_event_panel.h"
#include "game/events/framework/ui/stage_track_ui_controller.h"

class CustomSlider;
class Image;
class ParticleSystem;
class ScrollView;
class Text;

namespace InGameEvents::GoldRushEvent {

/// A coin picture and its size; the panel spreads its list over the stages, the smallest first.
struct RewardIconTemplate {
    void Describe(Fields& fields);

    Sprite icon;
    Vec2 size{160};
};

/// One stage of the column: its gold, its progress in won levels and its lock. Taken from the pool.
class GoldRushStageContainer : public Component {
public:
    static constexpr float UNLOCK_ANIMATION_SECONDS = 1.55f;

    void Describe(Fields& fields) override;

    /// A stage with any progress shows at least 7 % of its bar.
    static float GetCompleteRatio(int currentScore, int requiredScore);

    void Reset();
    Task Initialize(int lastShownScore, int currentScore, int requiredScore, int coinAmount, bool isPurchased,
                    bool isCollected, int stageIndex, const RewardIconTemplate& iconTemplate);
    void SetButtonClick(bool isPurchased, bool isCollected, Action collectAction);
    Task UpdateProgressBar(int lastShownScore, int currentScore, int requiredScore, bool isPurchased);
    Task UnlockAnimation(int delayMilliseconds, float topBorder);
    void SetUnpurchasedState(int lastShownScore, int currentScore, int requiredScore, bool stageDone,
                             bool timeToPlayCompleteAnimation, bool purchased);
    void SetClaimedState(bool stateTransition);
    void SetPurchasedClaimableState();
    void SetUnpurchasedClaimableState();
    void DisplayTooltip(std::string_view messageKey);

    Ref<Node> CoinRect() const;
    bool IsLockShown() const;
    bool IsClaimedTickShown() const;

    float CompleteRatio = 0;
    int StageIndex = 0;
    int RequiredScore = 0;
    bool ProgressAnimationWillBePlayed = false;

private:
    void SetLook(bool green);

    Ref<Node> greenBG;
    Ref<Node> creamBG;
    Ref<Node> lockRect;
    Ref<Node> particlePosition;
    Ref<CustomSlider> progressBar;
    Ref<Text> progressText;
    Ref<Node> coinParent;
    Ref<Text> coinText;
    Ref<Image> coinImage;
    Ref<Node> claimedTick;
    Ref<Text> descriptionText;
    Ref<Node> claimText;
    Ref<CustomButton> button;
    Ref<ParticleSystem> particle;
};

/// The rush's own page: the column of stages, last stage on top, the upgrade's tile, and once the run has ended a bar
/// that claims what is left.
class GoldRushFullScreenPanel : public InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    void Initialize(Ref<MenuController> menu = nullptr) override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    bool CanDisableOnClose() const override;
    void ResetPanel() override {}

    void SetUIs();
    void SetDescriptionText();
    void OnEventStateChanged(InGameEventState newState);
    void SetBottomBarButtonText();
    void OnBottomBarButtonClicked();

    const std::vector<Ref<GoldRushStageContainer>>& Containers() const { return containers; }
    bool GiftClaimed = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GoldRush& Rush() const { return *inGameEvent.As<GoldRush>(); }
    const RewardIconTemplate& IconTemplateOf(int stage, int stageCount) const;
    Task PlayScrollAnimation();
    Task UnlockItemUIs();
    void UpdateItemUIs(int lastShownScore, int currentScore);
    Task CollectCoinGift(Ref<Node> coinRect, int stage);
    Task DisplayBottomBar();
    /// Without the upgrade's tile the description takes its room, and the stages reach down as far.
    void FitStagesToOffer(bool isOfferShown);
    void OnPurchaseComplete(const std::string& id, bool isSucceeded);

    Ref<Node> itemUIsLayout;
    Ref<ScrollView> scrollRect;
    Ref<Text> descriptionText;
    Ref<::InAppProducts::ItemUI> goldRushItemUI;
    Ref<Text> topDescriptionText;
    Ref<Node> bottomBar;
    Ref<CustomButton> bottomBarButton;
    Ref<Text> bottomBarButtonText;
    std::vector<RewardIconTemplate> rewardIconTemplates;
    std::vector<Ref<GoldRushStageContainer>> containers;
    /// The stages' bottom and the description's height as laid out above the tile, and how far both move without it.
    float stagesBottom = 0;
    float descriptionY = 0;
    float offerRoom = 0;
    bool initialized = false;
};

} // namespace InGameEvents::GoldRushEvent

namespace InGameEvents {

/// The rush's button in the menu (progress, claim look, dot) and its page.
class GoldRushUIController : public StageTrackUIController {
public:
    Ref<GoldRush> GoldRush() const { return inGameEvent.As<InGameEvents::GoldRush>(); }
    Ref<GoldRushEvent::GoldRushFullScreenPanel> GoldRushFullScreenPanel();

    void ShowPanel() override;
    void OnEventStateChanged(InGameEventState state) override;

protected:
    void OnEnable() override { AttachTo<InGameEvents::GoldRush>(); }
    int ClaimableGiftCount() const override;
    /// A newly reached stage, bought or not.
    bool HasNewsBesidesGifts() override;
    /// The bar counts the levels of the whole track, up to the end of the stage.
    MenuButton::Progression ProgressOfStage(int stage, int pending, bool withTarget) const override;
};

} // namespace InGameEvents
