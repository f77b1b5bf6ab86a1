#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "game/server/transport/models/chat_models.h"
#include "game/server/transport/models/zud_oriv_models.h"

class ColumnLayout;
class RowLayout;
class CustomButton;
class CustomSlider;
class CustomToggle;
class Image;
class Text;
class UserAvatarImage;

namespace Menu::UI::Team {

/// One entry of the team chat, pooled by the entry's kind.
class TeamChatContainer : public Component {
public:
    virtual void Initialize(std::shared_ptr<ZubZorphAPI::Models::IChatMessage> result) {
        chatMessage = std::move(result);
    }
    virtual void SetMessageTime() {}

    const std::shared_ptr<ZubZorphAPI::Models::IChatMessage>& Message() const { return chatMessage; }
    /// In the content's space.
    float TopPosition() const;
    float BottomPosition() const;

protected:
    std::shared_ptr<ZubZorphAPI::Models::IChatMessage> chatMessage;
};

namespace Chat {

/// Whether the sender shows with the season pass's golden name.
bool HasGoldenName(bool fromCurrentUser, std::optional<DateTime> zudOrivExpireDate);

/// The look of a chat bubble: entry 0 of a container's templates for other players, 1 for the player's own.
struct TeamChatMessageContainerTemplate {
    void Describe(Fields& fields);

    Sprite backgroundImage;
    /// The text styles whose outline the sender's name takes, without and with the season pass.
    std::string usernameDefaultOutlineMaterial;
    std::string usernameShineOutlineMaterial;
    Color messageColor;
    Color messageTimeColor;
    int layoutPaddingLeft = 0;
};

/// A chat bubble: the sender's own on the right, the others' on the left, with name, avatar and time.
class TeamChatMessageContainer : public TeamChatContainer {
public:
    void Describe(Fields& fields) override;
    void Initialize(std::shared_ptr<ZubZorphAPI::Models::IChatMessage> result) override;
    void SetMessageTime() override;

    /// The season pass's golden name, white without it.
    static Color GetUsernameColor(bool hasZudOriv);
    std::string GetUsernameOutlineMaterial(bool hasZudOriv) const;
    /// Puts the avatar and the bubble side by side, by their widths: the player's own bubble first and the avatar
    /// after it, the others' avatar first. Takes the padding of the template that was set last.
    void Align(bool fromCurrentUser);

private:
    void SetTemplate(bool fromCurrentUser, bool hasZudOriv);

    Ref<ColumnLayout> containerLayout;
    Ref<Node> bubble;
    Ref<Image> backgroundImage;
    Ref<Text> usernameField;
    Ref<Text> messageField;
    Ref<Text> messageTimeField;
    Ref<UserAvatarImage> userAvatarImage;
    std::vector<TeamChatMessageContainerTemplate> templates;
    const TeamChatMessageContainerTemplate* chosenTemplate = nullptr;
};

/// A notice of a change in the team, between the bubbles.
class TeamChatNotificationContainer : public TeamChatContainer {
public:
    void Describe(Fields& fields) override;
    void Initialize(std::shared_ptr<ZubZorphAPI::Models::IChatMessage> result) override;
    static std::string TextOf(const ZubZorphAPI::Models::SystemMessage& message);

private:
    Ref<Text> messageField;
};

/// The look of a request for lives: entry 0 of a container's templates without the season pass, 1 with it.
struct TeamChatLifeRequestContainerTemplate {
    void Describe(Fields& fields);

    Sprite headerBackgroundImage;
    Color headerTextColor;
    /// The text style whose outline the name and the progress take.
    std::string usernameFontMaterial;
};

/// A team mate's request for lives with its progress, and the button that sends one.
class TeamChatLifeRequestContainer : public TeamChatContainer {
public:
    static constexpr int HELP_REWARD_GOLD = 5;
    /// The left padding of the request's row: the player's own request has no help button, whose room it gives back.
    static constexpr int layoutPaddingLeft = -371;
    static constexpr int layoutPaddingLeftOtherUser = -5;

    void Describe(Fields& fields) override;
    void Initialize(std::shared_ptr<ZubZorphAPI::Models::IChatMessage> result) override;
    void SetResetAction(std::function<void(Ref<TeamChatContainer>)> action) { resetAction = std::move(action); }
    void UpdateResult(const std::optional<ZubZorphAPI::Models::LifeResult>& lifeResult);
    void TryToSendLife();
    /// As a message's, with the request's card turned over for the player's own.
    void Align(bool fromCurrentUser);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUI(const ZubZorphAPI::Models::LifeResult& lifeResult, bool withAnimation);
    void SetTemplate(bool hasZudOriv);
    /// The phrase's "*" stands for the name, which has a field of its own.
    void SetMessageTitle(const std::string& userNickname, const std::string& message);
    void SetProgressBar(const ZubZorphAPI::Models::LifeResult& lifeResult, bool withAnimation);
    void SetHelpButtonIsOn();
    void Reset();
    Task SendLife();

    ZubZorphAPI::Models::LifeResult result;
    /// What is placed beside the avatar, and the card in it that is turned over for the player's own request.
    Ref<Node> bubble;
    Ref<Node> containerBackground;
    Ref<Image> headerBackground;
    Ref<Node> headerZudOrivEffect;
    Ref<Text> usernameField;
    Ref<Text> headerText1;
    Ref<Text> headerText2;
    Ref<CustomSlider> progressBar;
    Ref<Text> progressBarText;
    Ref<Node> helpButtonParent;
    Ref<CustomToggle> helpButton;
    Ref<Node> lifeIcon;
    Ref<UserAvatarImage> userAvatarImage;
    std::vector<TeamChatLifeRequestContainerTemplate> templates;
    /// The row of the heart, the progress and the help button, centred in the card.
    Ref<RowLayout> containerLayout;
    bool isInitialized = false;
    bool hasAlreadyHelped = false;
    std::function<void(Ref<TeamChatContainer>)> resetAction;
};

/// A team mate's purchase of the season pass, with the gold that it leaves the rest of the team to claim once.
class TeamChatZudOrivContainer : public TeamChatContainer {
public:
    void Describe(Fields& fields) override;
    void Initialize(std::shared_ptr<ZubZorphAPI::Models::IChatMessage> result) override;
    void SetResetAction(std::function<void(Ref<TeamChatContainer>)> action) { resetAction = std::move(action); }
    void UpdateResult(const ZubZorphAPI::Models::ZudOriv::ZudOrivRewardInfo& rewardInfo);
    void TryToClaimReward();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUI(const ZubZorphAPI::Models::ZudOriv::ZudOrivRewardInfo& rewardInfo);
    Task ClaimReward();
    Task ClaimLocally();
    Task ClaimAnimation();

    ZubZorphAPI::Models::ZudOriv::ZudOrivRewardInfo result;
    Ref<Node> contentLayout;
    Ref<Text> nicknameText;
    Ref<Text> purchasedText;
    Ref<Node> rewardTextArea;
    Ref<Text> rewardAmount;
    Ref<CustomButton> claimButton;
    Ref<Node> goldenTicketIcon;
    std::function<void(Ref<TeamChatContainer>)> resetAction;
};

} // namespace Chat
} // namespace Menu::UI::Team
