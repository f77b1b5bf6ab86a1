#pragma once

#include "game/economy/gifts/gift.h"
#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"

namespace InGameEvents {
struct ZudOrivStageInfo;
}

namespace ZudOrivPictures {

/// Whether a gift of several items shows as a closed chest rather than a package.
bool ComesInChest(const Gifts::Gift& gift);
/// The gift as a closed chest in its own look; not yet placed.
Ref<Node> MakeGiftChest(const std::shared_ptr<Gifts::Gift>& gift, const Action& clickAction, bool interactable);
/// The gift as a closed package, in its own look when it comes in a box and in `defaultCollectionInfo`'s otherwise; not
/// yet placed.
Ref<Node> MakeGiftPackage(const std::shared_ptr<Gifts::Gift>& gift, const Gifts::CollectionInfo& defaultCollectionInfo,
                          const Action& clickAction, bool interactable);

} // namespace ZudOrivPictures

/// The next stage of the season pass in small: on the introductory pass the stage's free gift, on later passes its
/// number, with a lock that falls away the first time the pass unlocks.
class ProgressionTargetIndicator : public ZudOrivStageIndexIndicator {
public:
    void Describe(Fields& fields) override;

    Task Initialize(int stageIndex);
    /// Where the previewed gift sits.
    Ref<Node> GiftParent() const { return giftParent; }
    /// Gives the previewed gift back to its pool.
    void ResetIndicator();
    void PlayLockAnimation();

protected:
    void OnDisable() override;

private:
    void InitializeGiftArea(const InGameEvents::ZudOrivStageInfo& stageInfo);
    void InitializeUnpackedGiftUI(const std::shared_ptr<Gifts::IGiftItem>& item);
    void InitializeGiftChestUI(const std::shared_ptr<Gifts::Gift>& gift);
    void InitializeGiftPackageUI(const std::shared_ptr<Gifts::Gift>& gift);
    /// The preview takes the given size, or else the area's, and pops in when it shows another stage than last.
    void AlignGiftTransform(const Ref<Node>& rect, std::optional<Vec2> size = std::nullopt);
    /// The pop-over of what the previewed chest or package holds.
    Action ShowGiftDetailsAction(const std::shared_ptr<Gifts::Gift>& gift);
    Task SetStageIndexIndicator(int index);
    Task UnlockAnimation();

    Ref<Node> stageIndexObject;
    Gifts::CollectionInfo defaultCollectionInfo;
    Ref<Node> giftArea;
    Ref<Node> giftParent;
    Ref<Node> lockObjectParentTransform;
    Ref<Node> lockObjectTopPart;
    Ref<Node> poolObject;
    int stageIndex = 0;
    std::optional<int> cachedStageIndex;
};
