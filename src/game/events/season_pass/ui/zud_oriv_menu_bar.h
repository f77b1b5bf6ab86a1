#pragma once

#include "game/events/framework/ui/in_game_event_button.h"
#include "game/events/season_pass/zud_oriv_data.h"
#include "game/level_ui/styles/stylized_component.h"

class Image;
class MenuBarField;
class ProgressionField;
class Text;

namespace InGameEvents {
class ZudOriv;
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

/// The season pass on the home page: its header, stage, keys and the next gift, or the league once the player is in it.
/// For the introductory pass it also hands out the stage gifts, and so builds the environment.
class ZudOrivMenuBar : public InGameEvents::InGameEventButton, public IStylizedComponentInitializer {
public:
    NAMED_MEMBER_ENUM(MenuBarType, Classic, MastersLeague);

    void Describe(Fields& fields) override;
    const std::vector<Ref<StylizedComponent>>& StylizedComponents() const override { return stylizedComponents; }
    void SetStylizedComponents(std::vector<Ref<StylizedComponent>> components) override {
        stylizedComponents = std::move(components);
    }

    Ref<InGameEvents::ZudOriv> ZudOriv() const;
    /// The league's field while the league's page is the menu's, else the stages'.
    Ref<MenuBarField> ActiveMenuBarField() const;
    /// Where the previewed gift of the stages' field sits.
    Ref<Node> CurrentGiftArea() const;
    void SetState(bool isActive) override;
    /// The stages' field fills its bar and then previews that stage; the league's field counts its keys and shows the
    /// player's place, and runs no callback.
    Task SetProgressionIndicator(InGameEvents::MenuButton::Progression progression) override;
    /// After a won level: the gift collection of the introductory pass, or the filling of a calendar pass.
    Task InitializeAsync();
    void Initialize();
    /// The pass's look: the field on show in its own, the frame and badge of a bought pass.
    void InitializeStylizedComponents() override;
    /// Shows the active field only.
    void CheckFields();
    /// The lock of a locked pass shakes, as when the bar is tapped.
    void PlayLockAnimation();

    Task CollectAccumulatedGifts();

    /// Near the end of a calendar pass the bar shows how long is left.
    void CheckTimerTextField();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Builders = std::vector<std::shared_ptr<Gifts::EnvironmentItemBuilder>>;

    void OnPurchaseComplete(const std::string& productId, bool isSucceeded);
    Ref<ProgressionField> Progression() const;
    /// Walks from the stage last shown, filling the bar stage by stage and gathering each completed stage's gift.
    Task TryToCollectGifts(std::optional<int> lastShownStage = std::nullopt);
    /// The win that unlocks the first calendar pass has been counted on the bar: seen unlocked from now on.
    Task SettleUnlockedPass(InGameEvents::MenuButton::Progression progression);
    void SyncGiftCollectData();
    void SyncLastShownStage();
    Task CollectSingleGift();
    Task CollectMultipleGift();
    /// Every gift's items in one gift of that look, and every gift's builders in order.
    static std::pair<std::shared_ptr<Gifts::Gift>, Builders>
    MergeZudOrivGifts(const std::optional<Gifts::CollectionInfo>& collectionInfo,
                      const std::vector<std::shared_ptr<InGameEvents::ZudOrivGift>>& gifts);
    Task BuildWith(std::shared_ptr<Gifts::EnvironmentItemBuilder> builder);
    Task CollectPacked(std::shared_ptr<Gifts::Gift> gift, Gifts::CollectionSource source, bool fromGiftArea,
                       bool muteIndicator);
    Task FlySingleItem(std::shared_ptr<Gifts::IGiftItem> item);
    InGameEvents::MenuButton::Progression StageProgression(int stageIndex, int fromScore, int toScore) const;

    std::vector<Ref<MenuBarField>> menuBarFields;
    std::vector<Ref<StylizedComponent>> stylizedComponents;
    /// Takes the premium frame once the pass is bought.
    Ref<Image> frameImage;
    Ref<Node> zudOrivBadge;
    Ref<Node> timerTextField;
    /// Sprites of the template's style bundle.
    std::string defaultFrameImage;
    std::string premiumFrameImage;
    std::vector<std::shared_ptr<InGameEvents::ZudOrivGift>> waitingGifts;
};
