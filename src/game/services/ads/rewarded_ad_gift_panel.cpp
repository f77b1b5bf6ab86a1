/*
 * Shows the gift won by a video, with its icon, a message and a button that closes the panel.
 * CommandFor wraps this in a panel command, and both kinds of gift end in the Initialize that
 * takes an icon and a message.
 */
#include "game/services/ads/rewarded_ad_gift_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/fields.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/game_ui_controller.h"

REGISTER_TYPE(RewardedAdGiftPanel);

std::shared_ptr<Commands::PanelCommand> RewardedAdGiftPanel::CommandFor(std::shared_ptr<Gifts::Gift> gift) {
    const Ref<RewardedAdGiftPanel> giftPanel = GameManager::Instance()->gameUIController->RewardedAdGiftPanel();
    // The panel is filled only when the command runs this function; the captured pointer keeps the
    // gift alive until then.
    return Commands::PanelCommand::Create(giftPanel, [giftPanel, gift] {
        giftPanel->Initialize(gift, [giftPanel] { giftPanel->Close(); });
        return Task();
    });
}

void RewardedAdGiftPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("giftIcon", giftIcon);
    fields.Required("txtGiftAmount", txtGiftAmount);
    fields.Required("descriptionText", descriptionText);
    fields("lifeSprite", lifeSprite);
    fields("extraMoveSprite", extraMoveSprite);
}

void RewardedAdGiftPanel::Initialize(std::shared_ptr<Gifts::Gift> gift, Action callback) {
    const Gifts::ConsumableItem& item = *gift->consumableItems.at(0);
    if (item.Is(Gifts::ConsumableItemType::Life, Gifts::ConsumableItemAmountType::CountBased)) {
        const std::string amount = std::to_string(item.Amount());
        // The amount is set after this call, because the shared Initialize hides it. For 3 lives,
        // the "*" in the phrase becomes 3 and the amount reads "+3".
        Initialize(lifeSprite, Strings::Replace(Phrases::Get("ExtraLifeAd"), "*", amount), std::move(callback));
        txtGiftAmount->SetText("+" + amount);
        txtGiftAmount->node->SetActive(true);
    } else {
        // The enumerator's name is part of the phrase key, so renaming a booster type also changes
        // the key looked up.
        const std::string booster = Phrases::Get(fmt::format("Booster/Title/{}", EnumName(item.giftType)));
        const std::string message =
            Strings::Replace(Phrases::Get("RewardedAd/YouWillStartThisLevelWith"), "*", booster);
        Initialize(item.GetIconSprite(), message, std::move(callback));
    }
}

void RewardedAdGiftPanel::Initialize(const Sprite& icon, const std::string& message, Action callback) {
    actionButton->SetOnClick(this, std::move(callback));
    // An empty sprite falls back to the extra move icon.
    giftIcon->SetSprite(icon ? icon : extraMoveSprite);
    // Needed on each showing, since Close hides the icon.
    giftIcon->node->SetActive(true);
    txtGiftAmount->node->SetActive(false);
    SetDescriptionText(message);
}

void RewardedAdGiftPanel::SetDescriptionText(const std::string& message) {
    descriptionText->SetText(message);
}

void RewardedAdGiftPanel::Close(Action callback, bool ignoreCommand) {
    giftIcon->node->SetActive(false);
    Panel::Close(std::move(callback), ignoreCommand);
}
