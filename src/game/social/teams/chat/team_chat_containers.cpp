/*
 * Fills and runs the entries of the team chat: typed messages, system notices, requests for lives
 * and ZudOriv purchase rewards. Each Initialize takes one chat message, casts it without a check
 * to the type its entry shows, and sets the look anew, since a recycled container still wears its
 * last entry. The request and reward entries also listen to their service while enabled, ignore
 * updates with another id, and leave the list through resetAction once they are over. Their
 * buttons start coroutines that switch input off, wait for the server, and check that the
 * container still exists before they touch it.
 */
#include "game/social/teams/chat/team_chat_containers.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_groups.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/game_economy.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/presentation/gift_system.h"
#include "game/event_face/season.h"
#include "game/event_face/season_pass.h"
#include "game/foundation/extensions/labels.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/message_service.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_life_service.h"
#include "game/server/services/zud_oriv_service.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/local_data.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/teams/team_removal.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/controls/custom_slider.h"
#include "game/ui/controls/custom_toggle.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(Menu::UI::Team::Chat::TeamChatMessageContainer);
REGISTER_TYPE(Menu::UI::Team::Chat::TeamChatNotificationContainer);
REGISTER_TYPE(Menu::UI::Team::Chat::TeamChatLifeRequestContainer);
REGISTER_TYPE(Menu::UI::Team::Chat::TeamChatZudOrivContainer);

using namespace ZubZorphAPI::Models;

namespace Menu::UI::Team {

namespace {

constexpr float BUBBLE_PADDING = 16;
/// The picture of a team's reward that rises from its button and fades.
constexpr int TEAM_REWARD_TEMPLATE = 6;

Color GoldenName() {
    return *Color::Parse("#FFDE69FF");
}

/// A font material: the outline and the underlay of a named style, on a text that keeps its own size and colour.
void SetFontMaterial(const Ref<Text>& text, const std::string& material) {
    // An empty name leaves the outline that the text already has, so a template without one does
    // not reset a recycled text.
    if (material.empty()) {
        return;
    }
    text->SetOutlineOf(material);
}

/// The moving gleam over a name, on exactly while the sender holds the season pass.
void SetShine(const Ref<Text>& text, bool on) {
    text->SetMaterial(on ? Material::Shine : Material::Normal);
}

void Warn(const char* key) {
    WarningMessageText::Warning(Phrases::Get(key));
}

std::optional<int> OwnAvatar() {
    return QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar);
}

/// Sets the avatar and the bubble side by side from their widths: the others' avatar first, the player's own after its
/// bubble, so that a bubble of another width takes its avatar along. The avatar is anchored at the entry's left edge by
/// its centre, the bubble half an avatar further in by its left edge.
void PlaceSideBySide(const Ref<Node>& avatar, const Ref<Node>& bubble, bool fromCurrentUser) {
    // With an avatar 100 wide and a bubble 400 wide, another player's avatar is centred at 50 and
    // the bubble is set to 50, which is 100 from the entry's edge. The player's own bubble is set
    // to -50, which is the edge itself, and the avatar is centred at 450, just past the bubble's
    // right end.
    const float avatarWidth = avatar->Size().x;
    const float bubbleWidth = bubble->SizeDelta().x;
    const float avatarX = fromCurrentUser ? std::abs(avatarWidth / 2 + bubbleWidth) : std::abs(avatarWidth / 2);
    avatar->SetAnchoredPosition({avatarX, avatar->AnchoredPosition().y});
    bubble->SetAnchoredPosition({fromCurrentUser ? -std::abs(avatarX - bubbleWidth) : avatarX, 0});
}

/// The player's own card is turned over; what it holds keeps its reading direction. A row in the card is turned over
/// with it, so that its parts change sides, and each part keeps its reading direction.
void Mirror(const Ref<Node>& card, const Ref<Node>& row, bool mirrored) {
    // Unmirrored entries get a scale of 1 written as well, which undoes the flip a recycled card
    // may still have.
    const Vec2 scale(mirrored ? -1.0f : 1.0f, 1.0f);
    card->SetLocalScale(scale);
    for (const Ref<Node>& child : card->Children()) {
        // The row is left out so that it takes the card's flip. Its parts are flipped once more
        // below, and -1 times -1 makes them readable again. Flipping the row here too would put
        // its parts back in their old order.
        if (child != row) {
            child->SetLocalScale(scale);
        }
    }
    for (const Ref<Node>& part : row->Children()) {
        part->SetLocalScale(scale);
    }
}

/// A team's reward rises from the button that earned it and fades.
void ShowRisingReward(const std::shared_ptr<Gifts::ConsumableItem>& reward, const Ref<Node>& button) {
    const Ref<CurrencyObject> coin =
        CurrencyObjectController::Instance()->GetCurrencyObject(TEAM_REWARD_TEMPLATE, reward);
    coin->node->SetPosition(button->Position());
    // The size follows the button's current scale, so the button has to be back at its normal
    // scale by now: 1 gives a coin of 1.5, while a button still shrunk to 0 would give a coin
    // nobody sees.
    coin->node->SetLocalScale(button->LocalScale().x * 1.5f);
    GiftSystem::Instance()->MoveUpCurrencyObjectAndFadeOut(coin, 1, 0.5f);
}

} // namespace

// The rect is measured from the pivot, so adding it to the anchored position gives the edge
// wherever the pivot lies. At y -100 with a rect from -40 to 40, the top is -60 and the bottom
// -140.
float TeamChatContainer::TopPosition() const {
    return node->AnchoredPosition().y + node->LocalRect().max.y;
}

float TeamChatContainer::BottomPosition() const {
    return node->AnchoredPosition().y + node->LocalRect().min.y;
}

namespace Chat {

// For the player the season's own state decides and the date passed in is ignored. For others the
// date that came with the message decides: no date means no golden name, and a date equal to the
// present moment has already run out.
bool HasGoldenName(bool fromCurrentUser, std::optional<DateTime> zudOrivExpireDate) {
    if (fromCurrentUser) {
        return InGameEvents::Season::HasOwnGoldenName();
    }
    return zudOrivExpireDate && *zudOrivExpireDate > Clock::UtcNow();
}

// Only the background is required. An outline name may stay empty, because SetFontMaterial then
// changes nothing.
void TeamChatMessageContainerTemplate::Describe(Fields& fields) {
    fields.Required("backgroundImage", backgroundImage);
    fields("usernameDefaultOutlineMaterial", usernameDefaultOutlineMaterial);
    fields("usernameShineOutlineMaterial", usernameShineOutlineMaterial);
    fields("messageColor", messageColor);
    fields("messageTimeColor", messageTimeColor);
    fields("layoutPaddingLeft", layoutPaddingLeft);
}

void TeamChatMessageContainer::Describe(Fields& fields) {
    fields.Required("containerLayout", containerLayout);
    fields.Required("bubble", bubble);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("usernameField", usernameField);
    fields.Required("messageField", messageField);
    fields.Required("messageTimeField", messageTimeField);
    fields.Required("userAvatarImage", userAvatarImage);
    fields.Required("templates", templates);
}

Color TeamChatMessageContainer::GetUsernameColor(bool hasZudOriv) {
    return hasZudOriv ? GoldenName() : Color::White();
}

// Reads chosenTemplate without a check, so SetTemplate has to choose one first.
std::string TeamChatMessageContainer::GetUsernameOutlineMaterial(bool hasZudOriv) const {
    return hasZudOriv ? chosenTemplate->usernameShineOutlineMaterial : chosenTemplate->usernameDefaultOutlineMaterial;
}

void TeamChatMessageContainer::SetTemplate(bool fromCurrentUser, bool hasZudOriv) {
    // Entry 0 is the look of other players' messages and entry 1 that of the player's own, so the
    // scene must supply both in this order. The pointer refers into templates, which must not be
    // rebuilt while it is in use.
    chosenTemplate = &templates.at(fromCurrentUser ? 1 : 0);
    usernameField->SetColor(GetUsernameColor(hasZudOriv));
    SetFontMaterial(usernameField, GetUsernameOutlineMaterial(hasZudOriv));
    SetShine(usernameField, hasZudOriv);
    messageField->SetColor(chosenTemplate->messageColor);
    messageTimeField->SetColor(chosenTemplate->messageTimeColor);
    backgroundImage->SetSprite(chosenTemplate->backgroundImage);
}

void TeamChatMessageContainer::Align(bool fromCurrentUser) {
    // The padding comes from the chosen template, so Align belongs after SetTemplate. Without a
    // template only the avatar and the bubble are placed.
    if (chosenTemplate) {
        Padding padding = containerLayout->GetPadding();
        padding.left = static_cast<float>(chosenTemplate->layoutPaddingLeft);
        containerLayout->SetPadding(padding);
    }
    PlaceSideBySide(userAvatarImage->node, bubble, fromCurrentUser);
}

void TeamChatMessageContainer::Initialize(std::shared_ptr<IChatMessage> result) {
    TeamChatContainer::Initialize(result);
    const auto& message = static_cast<const MessageInfo&>(*result);
    const bool own = message.FromCurrentUser();
    // The order matters here: the template is chosen before Align reads its padding, and the texts
    // are set before the layout is rebuilt, because the bubble's height is read straight
    // afterwards.
    SetTemplate(own, HasGoldenName(own, message.fromZudOrivExpireDate));
    Align(own);
    // What other players typed is shown as it stands, never as markup.
    usernameField->SetText(own ? LocalData::NickName() : message.fromNickName);
    messageField->SetText(message.message);
    SetMessageTime();
    // The player's own name and avatar come from local data and not from the message, so old
    // messages also show the present ones.
    userAvatarImage->Initialize(own ? OwnAvatar() : message.AvatarId);
    Layout::RebuildNow(bubble);
    // The entry is as tall as the taller of bubble and avatar, plus the padding. A bubble of 90
    // beside an avatar of 120 gives 136, so a short message cannot let the avatar reach into the
    // next entry.
    node->SetSizeDelta(
        {node->SizeDelta().x, std::max(bubble->Size().y, userAvatarImage->node->Size().y) + BUBBLE_PADDING});
}

// Can be called again on its own to bring the elapsed time up to date without refilling the entry.
// Before the first Initialize there is no message, and the call does nothing.
void TeamChatMessageContainer::SetMessageTime() {
    if (chatMessage) {
        messageTimeField->SetText(
            Extensions::GetElapsedTimeStr(chatMessage->ReceivedTime(), ZubZorphServices::TimeService().SystemTime()));
    }
}

void TeamChatNotificationContainer::Describe(Fields& fields) {
    fields.Required("messageField", messageField);
}

std::string TeamChatNotificationContainer::TextOf(const SystemMessage& message) {
    const std::string name(EnumName(message.systemMessageType));
    // The phrase key is built from the enumerator's name, so renaming an enumerator also means
    // renaming its phrase. A key with no phrase is shown itself, inside a marker text.
    const std::string key = "Team/Messaging/SystemMessage/" + name;
    std::string text = Phrases::Has(key) ? Phrases::Get(key) : "* EKSİK ÇEVİRİ: " + key + "*";
    const auto nameOf = [](const UserPreviewInfo& member) {
        // A member still in the team is shown by the nickname the team holds now; anyone else by
        // the one stored in the message.
        return ZubZorphServices::TeamService().TryToGetUserNicknameFromTeam(member.userId).value_or(member.nickName);
    };
    // Each name replaces the first star still left, so the order counts: with both set, "* removed
    // by *" gets the affected member first and the affecting one second. If only one is set, it
    // takes the first star.
    if (message.affected) {
        text = Extensions::ReplaceFirst(text, "*", nameOf(*message.affected));
    }
    if (message.affecting) {
        text = Extensions::ReplaceFirst(text, "*", nameOf(*message.affecting));
    }
    return text;
}

void TeamChatNotificationContainer::Initialize(std::shared_ptr<IChatMessage> result) {
    TeamChatContainer::Initialize(result);
    // A notice carries its content as JSON in the message text. Text that cannot be read gives an
    // empty entry, not the words of the container's last one.
    const auto parsed = Json::TryRead<SystemMessage>(static_cast<const MessageInfo&>(*result).message);
    messageField->SetText(parsed ? TextOf(*parsed) : "");
}

void TeamChatLifeRequestContainerTemplate::Describe(Fields& fields) {
    fields.Required("headerBackgroundImage", headerBackgroundImage);
    fields("headerTextColor", headerTextColor);
    fields("usernameFontMaterial", usernameFontMaterial);
}

void TeamChatLifeRequestContainer::Describe(Fields& fields) {
    fields.Required("bubble", bubble);
    fields.Required("containerBackground", containerBackground);
    fields.Required("headerBackground", headerBackground);
    fields.Required("headerZudOrivEffect", headerZudOrivEffect);
    fields.Required("usernameField", usernameField);
    fields.Required("headerText1", headerText1);
    fields.Required("headerText2", headerText2);
    fields.Required("progressBar", progressBar);
    fields.Required("progressBarText", progressBarText);
    fields.Required("helpButtonParent", helpButtonParent);
    fields.Required("helpButton", helpButton);
    fields.Required("lifeIcon", lifeIcon);
    fields.Required("userAvatarImage", userAvatarImage);
    fields.Required("templates", templates);
    fields.Required("containerLayout", containerLayout);
    fields.Operation("TryToSendLife", [this] { TryToSendLife(); });
}

void TeamChatLifeRequestContainer::OnEnable() {
    ZubZorphServices::UserLifeService().OnAnyLifeResultUpdated.Subscribe(
        this, [this](const std::optional<LifeResult>& lifeResult) { UpdateResult(lifeResult); });
}

void TeamChatLifeRequestContainer::OnDisable() {
    // The bar's tween and the delayed Reset, which has this container as its target, must not
    // outlive its time on screen: a late Reset would take away whatever entry the container shows
    // next.
    Tween::KillTarget(progressBar);
    Tween::KillTarget(this);
    ZubZorphServices::UserLifeService().OnAnyLifeResultUpdated.Unsubscribe(this);
}

void TeamChatLifeRequestContainer::Initialize(std::shared_ptr<IChatMessage> entry) {
    TeamChatContainer::Initialize(entry);
    result = static_cast<const LifeResult&>(*entry);
    // While this is false, SetProgressBar skips its comparison with the old value. A recycled bar
    // may happen to stand at the new entry's ratio, and the count beside it would then stay that
    // of the old entry.
    isInitialized = false;
    hasAlreadyHelped = result.givenLife;
    SetUI(result, false);
    userAvatarImage->Initialize(result.FromCurrentUser() ? OwnAvatar() : result.AvatarId);
    isInitialized = true;
}

void TeamChatLifeRequestContainer::SetUI(const LifeResult& lifeResult, bool withAnimation) {
    const bool own = lifeResult.FromCurrentUser();
    SetTemplate(HasGoldenName(own, lifeResult.fromZudOrivExpireDate));
    Align(own);
    // Players cannot help themselves, so their own request has no help button.
    helpButtonParent->SetActive(!own);
    if (!own) {
        SetHelpButtonIsOn();
    }
    SetMessageTitle(own ? LocalData::NickName() : lifeResult.nickName, Phrases::Get("Team/Messaging/Life/Ask"));
    SetProgressBar(lifeResult, withAnimation);
}

void TeamChatLifeRequestContainer::Align(bool fromCurrentUser) {
    Padding padding = containerLayout->GetPadding();
    padding.left = static_cast<float>(fromCurrentUser ? layoutPaddingLeft : layoutPaddingLeftOtherUser);
    containerLayout->SetPadding(padding);
    PlaceSideBySide(userAvatarImage->node, bubble, fromCurrentUser);
    // Only the player's own card is mirrored. The call also runs for other players' cards, to turn
    // a recycled one back.
    Mirror(containerBackground, containerLayout->node, fromCurrentUser);
}

// Index 0 is the plain look and index 1 the golden one. Unlike in the message entry, the choice
// depends on the sender's pass and not on whose entry it is.
void TeamChatLifeRequestContainer::SetTemplate(bool hasZudOriv) {
    const TeamChatLifeRequestContainerTemplate& look = templates.at(hasZudOriv ? 1 : 0);
    headerBackground->SetSprite(look.headerBackgroundImage);
    for (const Ref<Text>& text : {usernameField, progressBarText}) {
        text->SetColor(TeamChatMessageContainer::GetUsernameColor(hasZudOriv));
        SetFontMaterial(text, look.usernameFontMaterial);
        SetShine(text, hasZudOriv);
    }
    headerText1->SetColor(look.headerTextColor);
    headerText2->SetColor(look.headerTextColor);
    headerZudOrivEffect->SetActive(hasZudOriv);
}

void TeamChatLifeRequestContainer::SetMessageTitle(const std::string& userNickname, const std::string& message) {
    const std::vector<std::string> parts = Strings::Split(message, "*");
    // The star marks where the nickname stands between the two header texts. A phrase that begins
    // with the star leaves the first part empty, and that text is hidden so that it takes no room.
    // With no star or more than one, both header texts stay as they were and only the nickname is
    // set.
    if (parts.size() == 2) {
        const std::pair<const Ref<Text>&, std::string> shown[] = {{headerText1, Strings::Trim(parts[0])},
                                                                  {headerText2, Strings::Trim(parts[1])}};
        for (const auto& [text, part] : shown) {
            text->SetText(part);
            text->node->SetActive(!part.empty());
        }
    }
    usernameField->SetText(userNickname);
}

void TeamChatLifeRequestContainer::SetHelpButtonIsOn() {
    // The toggle is on while help can still be given. It is set without notifying, so that showing
    // the state does not count as a press.
    helpButton->SetIsOnWithoutNotify(!hasAlreadyHelped);
}

void TeamChatLifeRequestContainer::SetProgressBar(const LifeResult& lifeResult, bool withAnimation) {
    // Three lives sent of five asked for give 0.6. A request for none gives 0 and avoids dividing
    // by zero.
    const float ratio = lifeResult.requestedLifeCount > 0
                            ? static_cast<float>(lifeResult.sendLifeCount) / lifeResult.requestedLifeCount
                            : 0.0f;
    // An unchanged ratio ends the call here. The result of sending a life may arrive both from
    // SendLife and through the service's event, and the second arrival then does not restart the
    // animation.
    if (isInitialized && progressBar->NormalizedValue() == ratio) {
        return;
    }
    // New progress on the player's own request means lives have arrived, so the player's lives are
    // asked for again.
    if (lifeResult.FromCurrentUser()) {
        ZubZorphServices::UserLifeService().GetUserLife();
    }
    progressBarText->SetText(std::to_string(lifeResult.sendLifeCount) + "/" +
                             std::to_string(lifeResult.requestedLifeCount));
    const bool full = lifeResult.requestStatus == RequestStatus::Full;
    // A full request stays a quarter of a second after the bar is filled and then leaves the list.
    // The delay runs on unscaled time, and an entry that is not on screen does not start it.
    const auto afterBar = [this, full] {
        if (full && node->IsActiveInHierarchy()) {
            Tween::DelayedCall(this, 0.25f, [this] { Reset(); }).Unscaled();
        }
    };
    // An earlier animation would go on writing its own values, so it is stopped first. The new one
    // starts from wherever the bar stands, so two quick updates do not make it jump.
    Tween::KillTarget(progressBar);
    if (withAnimation) {
        Tween::Value(progressBar, progressBar->NormalizedValue(), ratio, 0.5f, [bar = progressBar](float value) {
            bar->SetNormalizedValue(value);
        }).OnComplete(this, afterBar);
    } else {
        progressBar->SetNormalizedValue(ratio);
        afterBar();
    }
}

void TeamChatLifeRequestContainer::Reset() {
    // What removal means is up to whoever set resetAction; without one the entry stays.
    if (resetAction) {
        resetAction(this);
    }
}

void TeamChatLifeRequestContainer::UpdateResult(const std::optional<LifeResult>& lifeResult) {
    // The event reports every life request, so those with another id are dropped, and so is an
    // empty result.
    if (!lifeResult || lifeResult->userLifeRequestId != result.userLifeRequestId) {
        return;
    }
    result = *lifeResult;
    // A passive request is over and leaves at once, with no last movement of the bar.
    if (lifeResult->requestStatus == RequestStatus::Passive) {
        Reset();
        return;
    }
    // Set before the bar is drawn, because SetProgressBar may return early when the count is
    // unchanged.
    if (lifeResult->givenLife != hasAlreadyHelped) {
        hasAlreadyHelped = lifeResult->givenLife;
        SetHelpButtonIsOn();
    }
    SetProgressBar(*lifeResult, true);
}

void TeamChatLifeRequestContainer::TryToSendLife() {
    // Both checks are made locally and spare a call to the server. The server can still refuse,
    // which SendLife handles.
    if (hasAlreadyHelped) {
        Warn("Team/Warning/AlreadyHelped");
    } else if (ZubZorphServices::TeamService().IsUserOldEnough(1)) {
        SendLife();
    } else {
        Warn("Team/Warning/WaitForHelp");
    }
}

Task TeamChatLifeRequestContainer::SendLife() {
    const Ref<TeamChatLifeRequestContainer> self = this;
    // Input stays off until the last line of this method. Every path has to reach it, so an early
    // return added in between must switch input on again.
    Signals::Common::Signal::SetInputState(false);
    const LifeResult answer =
        co_await ZubZorphServices::UserLifeService().SendLife(std::to_string(result.userLifeRequestId));
    // The container may be gone by the time the answer comes. Its members may be used only after
    // this check, and the answer is dropped while messages are being ignored.
    if (self && !ZubZorphServices::MessageService().IsIgnoringMessages()) {
        if (answer.Success()) {
            EventLogger::LogChatActivity(EventLogger::TeamChatActivityLogType::SendLife,
                                         ZubZorphServices::TeamService().TeamID());
            UpdateResult(answer);
            Tween::KillTarget(lifeIcon);
            // A stopped tween can leave the icon at any size, so it is set to 1 before the new
            // pulse. Two yoyo loops take it from 1 to 1.15 and back in 0.4 seconds.
            lifeIcon->SetLocalScale(1);
            Tween::Scale(lifeIcon, Vec2(1.15f), 0.2f).SetLoops(2, LoopType::Yoyo);
            const auto reward = Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, HELP_REWARD_GOLD);
            GameEconomy::Instance()->CollectItem(reward, CurrencyChangeSource::SendLifeToTeam);
            ShowRisingReward(reward, helpButton->node);
            ZubZorphServices::UserLifeService().TryToUpdateActiveRequest(answer);
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::CANT_GIVE_LIFE_OTHER_TEAM_MEMBER) ||
                   IsAboutRemoval(answer.error)) {
            ForgetRemovedTeam();
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::WAIT_TO_HELP_OTHERS)) {
            // The same warning as the local check gives, for when the server refuses what that
            // check let through.
            Warn("Team/Warning/WaitForHelp");
        } else if (ErrorCodes::IsReasonOf(answer.error, ErrorCodes::LIFE_REQUEST_INVALID)) {
            // The server no longer accepts this request, so its entry is removed before the
            // warning.
            Reset();
            Warn("Warning/Unknown");
        } else {
            Warn("Warning/Unknown");
        }
    }
    Signals::Common::Signal::SetInputState(true);
}

void TeamChatZudOrivContainer::Describe(Fields& fields) {
    fields.Required("contentLayout", contentLayout);
    fields.Required("nicknameText", nicknameText);
    fields.Required("purchasedText", purchasedText);
    fields.Required("rewardTextArea", rewardTextArea);
    fields.Required("rewardAmount", rewardAmount);
    fields.Required("claimButton", claimButton);
    fields.Required("goldenTicketIcon", goldenTicketIcon);
}

void TeamChatZudOrivContainer::OnEnable() {
    ZubZorphServices::ZudOrivService().OnAnyPurchaseRewardUpdated.Subscribe(
        this, [this](const ZudOriv::ZudOrivRewardInfo& rewardInfo) { UpdateResult(rewardInfo); });
}

void TeamChatZudOrivContainer::OnDisable() {
    ZubZorphServices::ZudOrivService().OnAnyPurchaseRewardUpdated.Unsubscribe(this);
}

void TeamChatZudOrivContainer::Initialize(std::shared_ptr<IChatMessage> entry) {
    TeamChatContainer::Initialize(entry);
    result = static_cast<const ZudOriv::ZudOrivRewardInfo&>(*entry);
    SetUI(result);
}

void TeamChatZudOrivContainer::SetUI(const ZudOriv::ZudOrivRewardInfo& rewardInfo) {
    const bool own = rewardInfo.FromCurrentUser();
    nicknameText->SetText(own ? LocalData::NickName() : rewardInfo.nickName);
    // A reward from a pass of an earlier season names that season; the current one is named by its own look.
    const std::string title = SeasonPass::SeasonTitle(rewardInfo.expireDate);
    purchasedText->SetText(Strings::Replace(Phrases::Get("Team/Messaging/ZudOrivRewardMessage/Purchased"), "*", title));
    // The reward can be claimed only from another player's purchase, not yet claimed and still
    // open to this player. In every other case the golden ticket takes the place of the button and
    // the amount.
    const bool claimable = !own && !rewardInfo.isClaimed && rewardInfo.canClaim;
    rewardTextArea->SetActive(claimable);
    claimButton->node->SetActive(claimable);
    goldenTicketIcon->SetActive(!claimable);
    if (claimable) {
        rewardAmount->SetText(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold,
                                                             ZubZorphAPI::ZudOrivService::PURCHASE_REWARD_GOLD)
                                  ->AmountString());
        claimButton->SetOnClick(this, [this] { TryToClaimReward(); });
    }
    // Parts have been shown or hidden and texts changed, so the layout is worked out at once
    // instead of showing the old arrangement first.
    Layout::RebuildNow(contentLayout);
}

void TeamChatZudOrivContainer::UpdateResult(const ZudOriv::ZudOrivRewardInfo& rewardInfo) {
    // An update never redraws this entry: it either removes it, when this purchase's reward is no
    // longer active, or does nothing.
    if (rewardInfo.zudOrivPurchaseId == result.zudOrivPurchaseId &&
        !ZubZorphServices::ZudOrivService().IsPurchaseRewardActive(rewardInfo) && resetAction) {
        resetAction(this);
    }
}

void TeamChatZudOrivContainer::TryToClaimReward() {
    // Starts the claim and returns without waiting for it. ClaimReward switches input off before
    // its first wait.
    ClaimReward();
}

Task TeamChatZudOrivContainer::ClaimReward() {
    const Ref<TeamChatZudOrivContainer> self = this;
    Signals::Common::Signal::SetInputState(false);
    const ZudOriv::ZudOrivClaimRewardResult answer =
        co_await ZubZorphServices::ZudOrivService().ClaimZudOrivReward(result.zudOrivPurchaseId);
    if (self && !ZubZorphServices::MessageService().IsIgnoringMessages()) {
        if (answer.Success()) {
            co_await ClaimLocally();
        } else if (IsAboutRemoval(answer.error)) {
            // The pass was bought while the player was a team mate, so its reward is still theirs.
            co_await ClaimLocally();
            // Comes after the local claim, which still reads the team's id for its log entry.
            ForgetRemovedTeam();
        } else {
            Warn("Warning/Unknown");
        }
    }
    // Uses no member, so input comes back even if the container was destroyed during the wait.
    Signals::Common::Signal::SetInputState(true);
}

Task TeamChatZudOrivContainer::ClaimLocally() {
    const Ref<TeamChatZudOrivContainer> self = this;
    // The entry is marked and the gold collected before the first wait. Closing the chat during
    // the animation therefore costs the player only the picture, not the reward.
    result.isClaimed = true;
    result.canClaim = false;
    // The list keeps the entry for when the container shows it again.
    if (auto* shown = dynamic_cast<ZudOriv::ZudOrivRewardInfo*>(chatMessage.get())) {
        shown->isClaimed = true;
        shown->canClaim = false;
    }
    const auto reward = Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold,
                                                       ZubZorphAPI::ZudOrivService::PURCHASE_REWARD_GOLD);
    GameEconomy::Instance()->CollectItem(reward, CurrencyChangeSource::ZudOrivRewardFromTeam);
    EventLogger::LogChatActivity(EventLogger::TeamChatActivityLogType::ClaimZudOrivReward,
                                 ZubZorphServices::TeamService().TeamID());
    co_await ClaimAnimation();
    // The animation takes time and the container may have gone meanwhile, and claimButton with it.
    if (self) {
        ShowRisingReward(reward, claimButton->node);
    }
}

Task TeamChatZudOrivContainer::ClaimAnimation() {
    const Ref<TeamChatZudOrivContainer> self = this;
    Tween::KillTarget(rewardTextArea);
    // Runs alongside the steps below: the text shrinks for 0.5 seconds while the button shrinks
    // for 0.25 and the ticket then grows for 0.25. The layout is rebuilt on each update so that
    // the neighbours close the gap smoothly.
    Tween::Scale(rewardTextArea, 0, 0.5f)
        .OnUpdate([layout = contentLayout] { Layout::RebuildNow(layout); })
        .OnComplete(this, [this] {
            // Hidden first and only then set back to full size, so that it does not flash up and
            // the next entry to use this container finds it at scale 1.
            rewardTextArea->SetActive(false);
            rewardTextArea->SetLocalScale(1);
        });
    // Set to 0 while still hidden, so that the icon grows from nothing when it is switched on.
    goldenTicketIcon->SetLocalScale(0);
    co_await Tween::Scale(claimButton->node, 0, 0.25f).SetEase(Ease::Linear).Await(Lifetime());
    // Every wait is followed by such a check before members are used again, because the container
    // can be destroyed in between.
    if (!self) {
        co_return;
    }
    claimButton->node->SetActive(false);
    // The scale has to be restored here not only for reuse: ShowRisingReward sizes the coin by
    // this button once the animation is done.
    claimButton->node->SetLocalScale(1);
    goldenTicketIcon->SetActive(true);
    co_await Tween::Scale(goldenTicketIcon, 1, 0.25f).SetEase(Ease::Linear).Await(Lifetime());
    if (!self) {
        co_return;
    }
    co_await Extensions::Punch(goldenTicketIcon, true, 0, Lifetime());
    co_await DelaySeconds(0.075, Lifetime());
}

} // namespace Chat
} // namespace Menu::UI::Team
