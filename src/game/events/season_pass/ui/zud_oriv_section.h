#pragma once

#include "engine/assets/prefab.h"
#include "game/events/season_pass/ui/section.h"

class GiftContainerSeparator;
class NotificationObject;
class ParticleSystem;
class Slider;
class Text;
class ZudOrivStageIndexIndicator;

namespace InGameEvents {
class ZudOrivGift;
} // namespace InGameEvents

namespace ZudOrivScreens {

class GiftContainer;
class GiftSection;
class MastersLeagueContainer;

/// The pass screen's stages: the top bar with the stage and its keys, and a list of every stage's gifts, with the
/// league's entry at its end. What the player has not seen yet counts up and unlocks row by row on the next showing.
class ZudOrivSection : public Section, public Badges::INotificationListener, public Badges::INotificationViewer {
public:
    void Describe(Fields& fields) override;

    ZudOrivFullScreenPanel::Section SectionType() const override { return ZudOrivFullScreenPanel::Section::Default; }
    void SetActive(bool isActive) override;
    Badges::NotificationType NotificationTypeToListen() const override { return notificationTypeToListen; }
    Ref<NotificationObject> GetNotificationObject() const override { return notificationObject; }
    /// The stages tab counts the gifts waiting to be claimed, while the league is running.
    void HandleNotification() override;

    /// The refresh of each showing: the rows, the top bar, and what was reached since the last showing.
    Task Initialize();
    void SetHeaderText();
    /// The gift objects of every row, once an opening.
    void SetSectionGifts();
    /// The premium track was bought while the screen may be open.
    void OnZudOrivPurchase();
    void CheckActivationButtonState();
    /// Refreshes every row, as after a claim or a build; a section never shown has none.
    void CheckGiftContainers();
    void CheckMastersLeagueContainer();
    /// The rows give their gift objects back as the screen closes.
    void OnClose();
    /// After a claim: the rows and the bar catch up, and the gift's items rise from its section and fade.
    Task CollectGiftsAsync(const InGameEvents::ZudOrivGift& gift, Ref<Node> sectionTransform);

    // What the pass's tutorial and the brush lead the list by.
    /// The stage's row, once the list has been made.
    TaskOf<Ref<GiftContainer>> GetGiftContainer(int index);
    Ref<GiftSection> GetGiftSection(int sectionIndex, bool freeGiftSection) const;
    /// Brings the row before the stage to the list's top over `duration`.
    Task Slide(int stageIndex, float duration);
    void EnableScrollRect(bool enable);
    /// On the top edge of the stage's row; hidden with no row to divide from the one before.
    void SetSeparatorPosition(int stageIndex);
    Task SetSeparatorState(bool isActive, bool withAnimation);

    std::optional<int> stageIndexToFocus;
    bool sectionGiftsInitialized = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InstantiateGiftContainers();
    /// The pass that the rows were made for.
    std::string RowsPass() const;
    Task FocusOnCurrentStage();
    /// The counter and the slider run through every stage gained since the last showing.
    Task PlayTopBarAnimation();
    /// The rows newly reached light up one after another while the list slides down to the current stage.
    Task UnlockGiftContainers();
    Task AnimateCollectedConsumableItems(const InGameEvents::ZudOrivGift& gift, Ref<Node> sectionTransform);
    void InitializeTopBar();
    void SetCurrentStageIndexText(int targetStageIndex);
    void SetCollectedKeysText(int collected, int required);
    bool IsMastersLeagueContainerCanBeDisplayed() const;
    /// Half a second a stage, from 1.5 s to 2.5 s.
    float TopBarAnimationDuration() const;

    Ref<Slider> slider;
    Ref<Text> collectedKeysCountText;
    Ref<ZudOrivStageIndexIndicator> stageIndexIndicator;
    Ref<ParticleSystem> topBarStepIndexParticle;
    Ref<Text> headerText;
    Ref<Node> topBarFreePassField;
    Ref<Node> topBarPremiumPassField;
    Ref<GiftContainerSeparator> separator;
    Prefab giftContainerPrefab;
    Prefab mastersLeagueContainerPrefab;
    Ref<NotificationObject> notificationObject;
    Badges::NotificationType notificationTypeToListen = Badges::NotificationType::None;
    std::vector<Ref<GiftContainer>> giftContainers;
    Ref<MastersLeagueContainer> mastersLeagueContainer;
    Ref<Node> giftsLayout;
    std::string rowsPass;
    bool isInitialized = false;
};

} // namespace ZudOrivScreens
