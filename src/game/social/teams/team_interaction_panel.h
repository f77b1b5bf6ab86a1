#pragma once

#include "engine/scene/component.h"
#include "engine/ui/input_field.h"
#include "game/menu/menu_tab_type.h"
#include "game/server/transport/models/chat_models.h"

class TeamAvatarImage;
class Text;

namespace Menu::UI::Team {

namespace Chat {
class TeamChatArea;
}

class TeamContentPanel;

/// The own team's page: its header, its chat, the message field and the request for lives. It keeps the shared list
/// of chat entries in step with the server: it polls, backing off while nothing happens, pages older entries in,
/// sends, and forgets the team when the server no longer places the player in it.
class TeamInteractionPanel : public Component {
public:
    enum MessageRequestState {
        None = 0,
        AllPreviousMessagesReceived = 1,
        GetPreviousMessages = 2,
        GetNextMessages = 4
    };

    using ChatMessage = std::shared_ptr<ZubZorphAPI::Models::IChatMessage>;

    static constexpr int MAX_MESSAGE_LENGTH = 250;
    static constexpr float MAX_CHAT_REFRESH_PERIOD = 30;
    /// A page this short holds the oldest entries.
    static constexpr int LAST_PAGE_MESSAGE_COUNT = 14;

    void Describe(Fields& fields) override;

    void SetState(bool isActive);
    void Initialize();
    void SetHeader();

    static std::vector<ChatMessage>& AllChatMessages();
    ChatMessage GetPreviousMessage(const ChatMessage& currentMessage);
    ChatMessage GetNextMessage(const ChatMessage& currentMessage);
    void OnChatAreaScrollRectEndDrag();

    void RequestLives();
    void TryToShowTeamDetails();
    void TryToOpenKeyboard();
    void RemoveInvalidCharacters();
    void ResetMessageInputField();
    void TryToSendNewMessage(KeyboardStatus status);
    void SendNewMessage();
    /// The send button beside the typed text: it ends the typing as the keyboard's send key does, so that the message
    /// goes the same way.
    void SendTypedMessage();
    void SyncChatRefreshTimer(float seconds);

    /// Whole characters only: a character that would be cut in half is left out.
    static std::string CutToUtf16Units(std::string_view text, int units);
    /// The merge: whether the answer joins the held entries, and how many it added.
    std::pair<bool, int> TryToAddNewMessages(const ZubZorphAPI::Models::MessageResults& results);
    void ResetChatRefreshPeriod(bool newMessageReceived);
    float ChatRefreshPeriod() const { return chatRefreshPeriod; }
    int RequestState() const { return requestState; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TaskOf<std::optional<ZubZorphAPI::Models::MessageResults>> GetMessagesAsync(std::optional<DateTime> referenceTime,
                                                                                bool force, bool handleConnectionError);
    Task GetNextMessagesAsync(bool force, bool handleConnectionError);
    Task GetPreviousMessagesAsync();
    Task SendNewMessageAsync(std::string message);
    Task RequestLivesAsync();
    Task GetLifeRequestDetail();
    void ParseGetNextMessagesResult(const std::optional<ZubZorphAPI::Models::MessageResults>& messageResults,
                                    bool handleConnectionError, bool showLastMessages);
    void ParseGetMessagesError(const std::optional<ZubZorphAPI::Models::Error>& error, bool handleConnectionError);
    void AddNewMessage(const ChatMessage& entry);
    int IndexOf(const ChatMessage& message) const;
    std::optional<DateTime> LastSeenMessageDate() const;
    std::optional<DateTime> LastSeenOrAttendDate() const;
    void OnChangeTab(MenuTabType tab);
    void ResetLifeResult(const std::optional<ZubZorphAPI::Models::LifeResult>& result);
    void ResetZudOrivPurchaseReward(const ZubZorphAPI::Models::ZudOriv::ZudOrivRewardInfo& result);
    void StartTicker();
    void StopTicker();
    bool IsOn(MessageRequestState state) const { return (requestState & state) != 0; }

    int requestState = None;
    Ref<TeamContentPanel> contentPanel;
    float chatRefreshTimer = 0;
    float chatRefreshPeriod = 0;
    float defaultChatRefreshPeriod = 2;
    double lastRefreshTime = -1000;
    Ref<TeamAvatarImage> teamAvatarImage;
    Ref<Text> teamNameText;
    Ref<Chat::TeamChatArea> chatArea;
    Ref<InputField> messageInputField;
    Ref<Node> lifeRequestButton;
    std::vector<int> lifeRequestContainerIds;
    Subscription tickerSubscription{};
    std::vector<Subscription> subscriptions;
};

} // namespace Menu::UI::Team
