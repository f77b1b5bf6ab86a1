#pragma once

#include "engine/scene/component.h"
#include "game/server/transport/models/chat_message.h"

class ScrollView;

namespace Menu::UI::Team {

class TeamChatContainer;
class TeamInteractionPanel;

namespace Chat {

class TeamChatArea;

/// The chat's content: it places each entry above or below those shown and keeps the content's height.
class ChatAreaContentSizeFitter : public Component {
public:
    enum class Direction { None, Bottom, Top };

    void Describe(Fields& fields) override;

    std::shared_ptr<ZubZorphAPI::Models::IChatMessage> FirstMessage() const;
    std::shared_ptr<ZubZorphAPI::Models::IChatMessage> LastMessage() const;
    /// World points; (0, 0) while nothing shows.
    Vec2 GetTopPosition() const;
    Vec2 GetBottomPosition() const;
    void SetHeight();
    float Height() const { return height; }
    void AddObject(const std::shared_ptr<ZubZorphAPI::Models::IChatMessage>& chatMessage, Direction direction);
    void ResetUnseenContainers(float topPosition, float bottomPosition);
    void RemoveObject(const Ref<TeamChatContainer>& container);
    void Reset();
    const std::vector<Ref<TeamChatContainer>>& AllContainers() const { return allContainers; }

private:
    float GetTargetPositionY(float containerHeight, Direction direction) const;

    Ref<TeamChatArea> teamChatArea;
    float marginTop = 20;
    float marginBottom = 20;
    float spacing = 20;
    std::vector<Ref<TeamChatContainer>> allContainers;
    float height = 0;
};

/// The chat's recycled list: only the entries near the view exist, taken from the pool as the player scrolls, with a
/// rubber band at both ends; a pull past the newest entry asks for news.
class TeamChatArea : public Component {
public:
    void Describe(Fields& fields) override;

    bool IsInitialized() const { return isInitialized; }
    void Initialize(const Ref<TeamInteractionPanel>& interactionPanel);
    void Reset();
    bool TryToAddNewObjectToTop();
    bool TryToAddNewObjectToBottom();
    void ScrollMoved();
    void ResetUnseenContainers();
    bool TryToShowLastMessages();
    void SyncContainersMessageTimes();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void LerpContentSizeFitter(Vec2 targetPosition);
    float ViewportTop() const;
    float ViewportBottom() const;

    bool isInitialized = false;
    Ref<TeamInteractionPanel> teamInteractionPanel;
    Ref<ChatAreaContentSizeFitter> contentSizeFitter;
    Ref<Node> scrollRectContentPanel;
    Ref<Node> viewportRectTransform;
    /// Says what the chat is for while the team has nothing in it, as a new team has.
    Ref<Node> emptyChatHint;
    Ref<ScrollView> scrollRect;
    Vec2 cachedContentPanelPosition{};
    bool getNewMessages = false;
    float scrollRectMaxSpeed = 3000;
    float scrollRectSnapThreshold = 1;
    float viewportMargin = 300;
};

} // namespace Chat
} // namespace Menu::UI::Team
