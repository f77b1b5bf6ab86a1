#pragma once

#include "engine/assets/prefab.h"
#include "game/economy/gifts/gift.h"
#include "game/events/framework/ui/in_game_event_panel.h"

class Text;

namespace Utilities::Text {
class CurvedTextAnimator;
}

namespace InGameEvents {
class ZudOriv;
}

/// Shown when a pass has ended with gifts left: it lists them, grants them all at once and, once tapped, flies them to
/// their counters and ends the pass.
class ZudOrivCompletePanel : public InGameEvents::InGameEventFullScreenPanel {
public:
    void Describe(Fields& fields) override;

    bool Displayable() override;
    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    void ResetPanel() override {}

protected:
    void Awake() override;

private:
    /// A tile for a consumable, the avatar itself for an avatar; nothing for the rest.
    Ref<Node> Show(const std::shared_ptr<Gifts::IGiftItem>& gift);
    /// Grants them, in their order on show, and marks them collected.
    void CollectClaimableGifts(const Gifts::GiftItems& gifts);
    Task Finish(Action callback, bool ignoreCommand);

    Ref<Text> titleText;
    /// The arched heading, whose letters pop as the panel opens.
    Ref<Utilities::Text::CurvedTextAnimator> headerTextAnimator;
    Ref<Node> rewardsLayout;
    Ref<Node> rewardPanelClaimTransform;
    Prefab rewardPrefab;
    std::shared_ptr<Gifts::Gift> granted;
    bool isClosing = false;
};
