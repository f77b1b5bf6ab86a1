/*
 * Two constant records hold what differs between Facebook and Instagram, and the panel draws
 * itself from the record and the look that its social type selects. The type has to be set before
 * `Initialize` and `Open`, since both read it; otherwise it stays Instagram. Opening marks the
 * network's pop-up as seen, closing asks the menu flow to play the reward flight, and
 * `ShowPageAddress` reveals a line that `Initialize` has hidden.
 */
#include "game/menu/panels/social_follow_panel.h"

#include "engine/assets/phrases.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/gifts/consumable_item_ui.h"
#include "game/foundation/constants.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/menu/flow/menu_flow_controller.h"
#include "game/services/analytics/event_logger.h"

REGISTER_TYPE(SocialFollowPanel);

namespace {

constexpr SocialNetwork FACEBOOK{.seenKey = PlayerprefKeys::facebookPopupSeen,
                                 .followedKey = PlayerprefKeys::facebookFollowClicked,
                                 .pageSetting = "links.facebookPage",
                                 .popUpStartLevel = Constants::FACEBOOK_FOLLOW_POPUP_START_LEVEL,
                                 .reward = Gifts::GiftCollectionType::FacebookLike,
                                 .logFollow = EventLogger::LogFacebookLike};

constexpr SocialNetwork INSTAGRAM{.seenKey = PlayerprefKeys::instagramPopupSeen,
                                  .followedKey = PlayerprefKeys::instagramFollowClicked,
                                  .pageSetting = "links.instagramPage",
                                  .popUpStartLevel = Constants::INSTAGRAM_FOLLOW_POPUP_START_LEVEL,
                                  .reward = Gifts::GiftCollectionType::InstagramFollow,
                                  .logFollow = EventLogger::LogInstagramFollow};

} // namespace

// Whatever is not Facebook gets the Instagram record, so a third network would need its own case
// here. The records are constants, so the reference stays valid as long as the program runs.
const SocialNetwork& SocialNetwork::Of(SocialType type) {
    return type == SocialType::Facebook ? FACEBOOK : INSTAGRAM;
}

bool SocialNetwork::IsFollowed() const {
    return QZPlayerPrefs::GetBool(followedKey);
}

// The network's gift collection must hold at least one item, because `at(0)` throws on an empty
// one. Further items of the reward do not appear on this panel.
std::shared_ptr<Gifts::ConsumableItem> SocialNetwork::Prize() const {
    return Gifts::CommonGiftCollections::Instance()->GetGifts(reward).at(0);
}

std::string SocialNetwork::PrizeText() const {
    return Prize()->AmountString();
}

void SocialFollowPanel::Look::Describe(Fields& fields) {
    fields("phraseGroup", phraseGroup);
    fields("buttonPhrase", buttonPhrase);
    fields("icon", icon);
    fields("buttonBackground", buttonBackground);
    fields("buttonTextStyle", buttonTextStyle);
}

void SocialFollowPanel::Describe(Fields& fields) {
    Panel::Describe(fields);
    fields.Required("prize", prize);
    fields.Required("prizeText", prizeText);
    fields.Required("headerText", headerText);
    fields.Required("descriptionText", descriptionText);
    fields.Required("networkIcon", networkIcon);
    fields.Required("pageAddressText", pageAddressText);
    fields.Required("looks", looks);
}

void SocialFollowPanel::Initialize(Ref<MenuController>) {
    // Throws if the panel's data has no look for the type, so `looks` needs an entry for each
    // network that can be set.
    const Look& look = looks.at(socialType);
    const SocialNetwork& network = SocialNetwork::Of(socialType);
    const std::shared_ptr<Gifts::ConsumableItem> item = network.Prize();
    const std::string amount = network.PrizeText();
    networkIcon->SetSprite(look.icon);
    prize->SetUI(item->giftType, item->Amount(), item->GetIconSprite());
    // As the description writes it, whatever kind of item the reward is.
    prizeText->SetText(amount);
    headerText->SetPhrase(look.phraseGroup + "/Title");
    // The phrase marks the place of the amount with "*": with an amount of "100", "Get * gold"
    // becomes "Get 100 gold".
    descriptionText->SetText(Strings::Replace(Phrases::Get(look.phraseGroup + "/Description"), "*", amount));
    actionButton->node->Get<Image>()->SetSprite(look.buttonBackground);
    actionButton->Label()->SetStyle(look.buttonTextStyle);
    actionButton->Label()->SetPhrase(look.buttonPhrase);
    // The parent is switched off, not just the text, so whatever else belongs to the line is
    // hidden with it.
    pageAddressText->node->Parent()->SetActive(false);
}

Task SocialFollowPanel::Open(Action callback) {
    // Written before the panel shows, so the pop-up counts as seen even if the player leaves
    // without following. `IsFollowed` reads a different key, which stays untouched here.
    QZPlayerPrefs::SetBool(SocialNetwork::Of(socialType).seenKey, true);
    return Panel::Open(std::move(callback));
}

void SocialFollowPanel::Close(Action callback, bool ignoreCommand) {
    // Queued before the panel's command completes, the flight comes before whatever else waits; on a return from the
    // page it is on its way already.
    if (const Ref<MenuFlowController> flow = Scene::FindFirst<MenuFlowController>()) {
        flow->TryToPlaySocialRewardAnimation(false);
    }
    // Outside the condition, so the panel also closes where the scene has no menu flow.
    Panel::Close(std::move(callback), ignoreCommand);
}

void SocialFollowPanel::ShowPageAddress(const std::string& address) {
    pageAddressText->SetText(
        Strings::Replace(Phrases::Get(looks.at(socialType).phraseGroup + "/PageAt"), "*", address));
    // Comes after the text is set, so the line appears with its address already in it.
    pageAddressText->node->Parent()->SetActive(true);
}
