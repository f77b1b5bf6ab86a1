#pragma once

#include "game/economy/gifts/gift_catalogs.h"
#include "game/menu/menu_tab_type.h"
#include "game/ui/panels/panel.h"

class ConsumableItemUI;

/// What differs between the two networks on which the player can follow the game.
struct SocialNetwork {
    static const SocialNetwork& Of(SocialType type);

    bool IsFollowed() const;
    /// The first item of the network's reward.
    std::shared_ptr<Gifts::ConsumableItem> Prize() const;
    std::string PrizeText() const;

    const char* seenKey;
    const char* followedKey;
    const char* pageSetting;
    int popUpStartLevel;
    Gifts::GiftCollectionType reward;
    void (*logFollow)();
};

/// Invites the player to follow the game, for gold that comes when they return. The menu binds its action button.
class SocialFollowPanel : public Panel {
public:
    void Describe(Fields& fields) override;

    void SetSocialType(SocialType type) { socialType = type; }
    void Initialize(Ref<MenuController> menuController = nullptr) override;
    Task Open(Action callback = {}) override;
    /// A player who followed is back once the panel closes, left for the page or not: the gold flies next.
    void Close(Action callback = {}, bool ignoreCommand = false) override;
    /// Says where the network's page is, which the follow has opened: a desktop that has no browser set opens
    /// nothing, and the player can still find the page.
    void ShowPageAddress(const std::string& address);

private:
    struct Look {
        void Describe(Fields& fields);

        /// The phrases "Title", "Description" and "PageAt" lie under it.
        std::string phraseGroup;
        std::string buttonPhrase;
        Sprite icon;
        Sprite buttonBackground;
        std::string buttonTextStyle;
    };

    /// Draws the reward's item; its amount is `prizeText`.
    Ref<ConsumableItemUI> prize;
    Ref<Text> prizeText;
    Ref<Text> headerText;
    Ref<Text> descriptionText;
    Ref<Image> networkIcon;
    /// The line that tells where the page is, shown from the follow on.
    Ref<Text> pageAddressText;
    std::map<SocialType, Look> looks;
    SocialType socialType = SocialType::Instagram;
};
