#pragma once

#include "game/economy/gifts/gift.h"
#include "game/ui/panels/info_panel.h"

class UserAvatarImage;

namespace Utilities::Text {
class CurvedTextAnimator;
}

/// The pop-ups that tell of a change of level mode, and settle what goes with it.
namespace UI::MenuPanels {

/// Welcomes the player to bonus mode, and turns it on.
class BonusModeInfoPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;

private:
    Ref<::Text> title;
    Ref<Utilities::Text::CurvedTextAnimator> titleCurve;
};

/// Announces new authored levels, and leaves bonus mode.
class NewLevelsPanel : public Panel {
public:
    Task Open(Action callback = {}) override;
};

struct UltimateModeReward {
    void Describe(Fields& fields);

    int minUltimateModeLevel = 0;
    /// It holds at least one avatar.
    std::shared_ptr<Gifts::Gift> gift;
    int bonusLevelTokenAmount = 0;
};

/// Rewards, once, a player whose stored count of repeated levels lies beyond the limit. Closing it claims the reward.
class UltimateModeRewardPanel : public Menu::UI::InfoPanel {
public:
    void Describe(Fields& fields) override;

    Task Open(Action callback = {}) override;
    void Close(Action callback = {}, bool ignoreCommand = false) override;

private:
    UltimateModeReward ChooseReward() const;
    void ShowReward();
    static Task Claim(UltimateModeReward reward);

    Ref<Utilities::Text::CurvedTextAnimator> titleCurve;
    /// In ascending order.
    std::vector<UltimateModeReward> rewards;
    Ref<UserAvatarImage> avatarImage;
    Ref<Node> bonusLevelTokenParent;
    Ref<Node> coinParent;
    Ref<Node> currencyObjectsParent;
    Ref<::Text> rewardsDescription;

    UltimateModeReward earnedReward;
};

} // namespace UI::MenuPanels
