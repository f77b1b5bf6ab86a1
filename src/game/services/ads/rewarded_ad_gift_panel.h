#pragma once

#include "game/economy/gifts/gift.h"
#include "game/ui/panels/panel.h"

/// Shows what a watched ad has earned: lives, or a booster for the next level. It grants nothing.
class RewardedAdGiftPanel : public Panel {
public:
    /// Opens the game's one such panel with a gift; its button closes it.
    static std::shared_ptr<Commands::PanelCommand> CommandFor(std::shared_ptr<Gifts::Gift> gift);

    void Describe(Fields& fields) override;

    using Panel::Initialize;
    /// The callback is what the button does.
    void Initialize(std::shared_ptr<Gifts::Gift> gift, Action callback);
    /// An empty icon stands for extra moves.
    void Initialize(const Sprite& icon, const std::string& message, Action callback);
    void SetDescriptionText(const std::string& message);
    void Close(Action callback = {}, bool ignoreCommand = false) override;

private:
    Ref<Image> giftIcon;
    Ref<Text> txtGiftAmount;
    Ref<Text> descriptionText;
    Sprite lifeSprite;
    Sprite extraMoveSprite;
};
