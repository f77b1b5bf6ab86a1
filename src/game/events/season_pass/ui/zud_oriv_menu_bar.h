#pragma once

#include "game/events/framework/ui/in_game_event_button.h"
#include "game/events/season_pass/zud_oriv_data.h"

class Image;
class Text;

namespace InGameEvents {
class ZudOriv;
}

namespace ZudOrivScreens {
class MastersLeagueField;
}

/// The stage number of the pass: the introductory pass counts from 1, the calendar passes from a star at stage 0.
class ZudOrivStageIndexIndicator : public InGameEvents::MenuButton::StageIndexIndicator {
public:
    void Describe(Fields& fields) override;
    /// The number, counted from 1 on the introductory pass; calendar passes show a star for stage 0. A stage the player
    /// has seen done wears the unlocked look.
    void SetStageIndexText(int index) override;
    /// The badge and the number's underlay in the unlocked or the locked look of the template's style bundle; a look
    /// the bundle lacks leaves the widget as it is.
    void SetStylizedComponents(bool isUnlocked);

private:
    Ref<Node> star;
    std::string activeBackgroundImageAssetID;
    std::string passiveBackgroundImageAssetID;
    std::string activeStageIndexTextUnderlayAssetID;
    std::string passiveStageIndexTextUnderlayAssetID;
};

/// The season pass on the home page: its header, stage, keys and the next gift. For the introductory pass it also
/// hands out the stage gifts, and so builds the environment.
class ZudOrivMenuBar : public InGameEvents::InGameEventButton {
public:
    void Describe(Fields& fields) override;

    Ref<InGameEvents::ZudOriv> ZudOriv() const;
    void SetState(bool isActive) override;
    /// After a won level: the gift collection of the introductory pass, or the filling of a calendar pass.
    Task InitializeAsync();
    void Initialize();
    /// The pass's look: its header, the frame and badge of a bought pass, and the league's field while its page is
    /// the menu's.
    void InitializeStylizedComponents();
    Ref<Node> CurrentGiftArea() const { return giftParent; }
    /// The first calendar pass stays locked until the next won level.
    void ShowLock(bool isLocked);
    /// The lock shakes, as when the locked bar is tapped.
    void PlayLockAnimation();

    Task CollectAccumulatedGifts();

    /// Near the end of a calendar pass the bar shows how long is left.
    void CheckTimerTextField();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPurchaseComplete(const std::string& productId, bool isSucceeded);
    Task TryToCollectGifts(int lastShownStage);
    /// The win that unlocks the first calendar pass has been counted on the bar.
    Task DropLock();
    void SyncGiftCollectData();
    void SyncLastShownStage();
    Task CollectSingleGift();
    Task CollectMultipleGift();
    Task BuildWith(const Gifts::EnvironmentItemBuilder& builder);
    Task Fill(int stageIndex, int fromScore, int toScore);
    void ShowNextGift(int stageIndex);
    /// Gives whether the league shows.
    bool ShowMastersLeague(bool withAnimation);

    Ref<Text> titleText;
    Ref<Node> giftParent;
    Ref<Image> giftIcon;
    Ref<Text> giftAmount;
    Ref<Node> zudOrivBadge;
    /// Takes the premium frame once the pass is bought.
    Ref<Image> frameImage;
    Sprite defaultFrameImage;
    Sprite premiumFrameImage;
    Ref<Node> timerTextField;
    /// Takes the place of the stages once the player has joined the league.
    Ref<ZudOrivScreens::MastersLeagueField> mastersLeagueField;
    Ref<Node> stageField;
    /// What the next gift shows when it builds.
    Sprite builderIcon;
    std::vector<std::shared_ptr<InGameEvents::ZudOrivGift>> waitingGifts;
};
