#pragma once

#include "game/economy/gifts/gift.h"
#include "game/ui/panels/panel.h"

/// Thanks the player for updating the game, prefab economy/update_reward_panel.
class UpdateRewardPanel : public Panel {
public:
    NAMED_MEMBER_ENUM(RewardType, BigUpdate);

    struct UpdateReward {
        void Describe(Fields& fields);

        RewardType type = RewardType::BigUpdate;
        Gifts::Gift gift;
        std::string titleKey;
        std::string descriptionKey;
    };

    void Describe(Fields& fields) override;

    using Panel::Initialize;
    /// For the task of the command that shows the panel.
    void Initialize(RewardType type);

private:
    Task Claim(UpdateReward reward);

    Ref<Node> layout;
    std::vector<UpdateReward> rewards;
    Ref<Text> title;
    Ref<Text> description;
};
