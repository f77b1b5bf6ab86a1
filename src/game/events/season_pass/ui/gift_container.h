#pragma once

#include "engine/scene/component.h"
#include "game/ui/notifications/notification_center.h"

class CustomButton;
class ZudOrivStageIndexIndicator;

namespace InGameEvents {
class ZudOrivGift;
} // namespace InGameEvents

namespace ZudOrivScreens {

/// The engine's loose equality, by which a stage's ratio counts as complete.
bool IsApproximatelyOne(float ratio);

/// One side of a stage row: the free or the premium gift, with its claim button, info button, tick and lock.
class GiftSection : public Component, public Badges::INotificationSender {
public:
    void Describe(Fields& fields) override;
    Badges::NotificationType NotificationTypeToPush() const override { return notificationTypeToPush; }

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
    Badges::NotificationType notificationTypeToPush = Badges::NotificationType::None;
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

protected:
    void OnDestroy() override;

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
