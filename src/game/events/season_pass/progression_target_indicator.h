#pragma once

#include "game/economy/gifts/gift.h"
#include "game/events/season_pass/ui/zud_oriv_menu_bar.h"

namespace InGameEvents {
struct ZudOrivStageInfo;
}

namespace ZudOrivPictures {

/// The picture of a stage's gift under `parent`: the item itself when there is one, else a closed chest or package.
/// Empty for a gift without items.
Ref<Node> Make(const std::shared_ptr<Gifts::Gift>& gift, const AnyNode& parent, Vec2 singleSize, Vec2 packedSize,
               const Action& packedClick = {});

} // namespace ZudOrivPictures

/// The next stage of the season pass in small: on the introductory pass the stage's free gift, on later passes its
/// number, with a lock that falls away the first time the pass unlocks.
class ProgressionTargetIndicator : public ZudOrivStageIndexIndicator {
public:
    void Describe(Fields& fields) override;

    Task Initialize(int stageIndex);
    /// Gives the previewed gift back to its pool.
    void ResetIndicator();
    void PlayLockAnimation();

protected:
    void OnDisable() override;

private:
    void InitializeGiftArea(const InGameEvents::ZudOrivStageInfo& stageInfo);
    Task SetStageIndexIndicator(int index);
    Task UnlockAnimation();

    Ref<Node> stageIndexObject;
    Ref<Node> giftArea;
    Ref<Node> giftParent;
    Ref<Node> lockObjectParentTransform;
    Ref<Node> lockObjectTopPart;
    Ref<Node> poolObject;
    int stageIndex = 0;
    std::optional<int> cachedStageIndex;
};
