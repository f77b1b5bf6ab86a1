/*
 * Shows the team chat through a moving window of pooled containers, ordered from the oldest shown
 * entry at the front to the newest at the back. TeamChatArea asks the interaction panel for the
 * neighbour of the first or last entry whenever the viewport reaches past the content, and the
 * fitter places the new container and gives back those far out of view. The scroll rect serves as
 * a source of movement: Update applies the shift of its content panel to the fitter's node, or
 * eases the node back to an edge. Initialize must succeed before any of this runs, and Reset ends
 * it.
 */
#include "game/social/teams/chat/team_chat_area.h"

#include "engine/animation/tween.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/team_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/social/teams/chat/team_chat_containers.h"
#include "game/social/teams/team_content_panel.h"
#include "game/social/teams/team_interaction_panel.h"

REGISTER_TYPE(Menu::UI::Team::Chat::ChatAreaContentSizeFitter);
REGISTER_TYPE(Menu::UI::Team::Chat::TeamChatArea);

using namespace ZubZorphAPI::Models;

namespace Menu::UI::Team::Chat {

namespace {

constexpr float SLIDE_IN = 200;
constexpr float SLIDE_SECONDS = 0.25f;

std::optional<ObjectType> PooledTypeOf(MessageContentType type) {
    switch (type) {
    case MessageContentType::UserMessages:
        return ObjectType::TeamChatMessageContainer;
    case MessageContentType::SystemMessages:
        return ObjectType::TeamChatNotificationContainer;
    case MessageContentType::LifeMessages:
        return ObjectType::TeamChatLifeRequestContainer;
    case MessageContentType::ZudOrivRewardMessages:
        return ObjectType::TeamChatZudOrivContainer;
    default:
        return std::nullopt;
    }
}

} // namespace

void ChatAreaContentSizeFitter::Describe(Fields& fields) {
    fields.Required("teamChatArea", teamChatArea);
    fields("marginTop", marginTop);
    fields("marginBottom", marginBottom);
    fields("spacing", spacing);
}

// Null while no entry is shown. Initialize begins in that state, so its first request to the
// interaction panel passes null.
std::shared_ptr<IChatMessage> ChatAreaContentSizeFitter::FirstMessage() const {
    return allContainers.empty() ? nullptr : allContainers.front()->Message();
}

std::shared_ptr<IChatMessage> ChatAreaContentSizeFitter::LastMessage() const {
    return allContainers.empty() ? nullptr : allContainers.back()->Message();
}

Vec2 ChatAreaContentSizeFitter::GetTopPosition() const {
    if (allContainers.empty()) {
        return {};
    }
    const Rect rect = allContainers.front()->node->WorldRect();
    return {(rect.min.x + rect.max.x) / 2, rect.max.y + marginTop / 100};
}

Vec2 ChatAreaContentSizeFitter::GetBottomPosition() const {
    if (allContainers.empty()) {
        return {};
    }
    const Rect rect = allContainers.back()->node->WorldRect();
    return {(rect.min.x + rect.max.x) / 2, rect.min.y - marginBottom / 100};
}

void ChatAreaContentSizeFitter::SetHeight() {
    // Gaps lie between entries, one fewer than the entries. Margins of 10 and 10, spacing 5 and
    // three entries of 40 give 20 + 10 + 120 = 150. The size test also keeps the unsigned
    // subtraction from wrapping on an empty list.
    float total = marginBottom + marginTop + (allContainers.size() >= 2 ? spacing * (allContainers.size() - 1) : 0);
    for (const Ref<TeamChatContainer>& container : allContainers) {
        total += container->node->SizeDelta().y;
    }
    height = total;
}

// Gives the y of the new container's centre, hence the half heights. The first entry rests on the
// bottom margin: with an area 800 high, a margin of 10 and a container of 60 the result is 10 + 30
// - 400 = -360. Later ones attach to an end: above a front entry whose top is at 100, with spacing
// 5, the centre goes to 100 + 5 + 30 = 135.
float ChatAreaContentSizeFitter::GetTargetPositionY(float containerHeight, Direction direction) const {
    if (allContainers.empty()) {
        return marginBottom + containerHeight / 2 - teamChatArea->node->Size().y / 2;
    }
    if (direction == Direction::Top) {
        return allContainers.front()->TopPosition() + spacing + containerHeight / 2;
    }
    return allContainers.back()->BottomPosition() - spacing - containerHeight / 2;
}

void ChatAreaContentSizeFitter::AddObject(const std::shared_ptr<IChatMessage>& chatMessage, Direction direction) {
    const auto type = PooledTypeOf(chatMessage->MessageContentType());
    if (!type) {
        return;
    }
    const auto container = ObjectPoolController::Instance()->GetObject<TeamChatContainer>(*type);
    if (!container) {
        return;
    }
    // Lets a life request or a reward entry take itself out of the list. The check covers a call
    // that comes after the fitter is gone.
    const auto remove = [self = Ref(this)](const Ref<TeamChatContainer>& done) {
        if (self) {
            self->RemoveObject(done);
        }
    };
    if (const auto life = container.As<TeamChatLifeRequestContainer>()) {
        life->SetResetAction(remove);
    } else if (const auto reward = container.As<TeamChatZudOrivContainer>()) {
        reward->SetResetAction(remove);
    }
    // The message must be set before the height is read below, since the position depends on it.
    container->Initialize(chatMessage);
    container->node->SetParent(node, false);
    container->node->SetLocalScale(1);
    if (*type == ObjectType::TeamChatMessageContainer) {
        // A message's height follows its text.
        Layout::RebuildNow(container->node);
    }
    // Must come before the insertion: the position is measured from the present front or back
    // entry, which would otherwise be this container itself.
    container->node->SetAnchoredPosition({0, GetTargetPositionY(container->node->SizeDelta().y, direction)});
    if (direction == Direction::Top) {
        allContainers.insert(allContainers.begin(), container);
    } else {
        allContainers.push_back(container);
    }
    SetHeight();
    // A slide still running on this reused node would write the same x as the new one, so it is
    // ended first. Only x is animated; the y just computed stays. The player's own messages start
    // at 200, the others at -200.
    Tween::KillTarget(container->node);
    const float from = chatMessage->FromCurrentUser() ? SLIDE_IN : -SLIDE_IN;
    container->node->SetLocalPosition({from, container->node->LocalPosition().y});
    Tween::LocalMoveX(container->node, 0, SLIDE_SECONDS);
}

// Takes the limits in world coordinates and drops an entry only when it lies wholly outside them.
// With limits 10 and 0, an entry from 10.5 to 11.5 goes back to the pool, while one from 9 to 11
// stays.
void ChatAreaContentSizeFitter::ResetUnseenContainers(float topPosition, float bottomPosition) {
    std::erase_if(allContainers, [&](const Ref<TeamChatContainer>& container) {
        const Rect rect = container->node->WorldRect();
        if (rect.min.y > topPosition || rect.max.y < bottomPosition) {
            ObjectPoolController::Instance()->ResetObject(container);
            return true;
        }
        return false;
    });
    SetHeight();
}

void ChatAreaContentSizeFitter::RemoveObject(const Ref<TeamChatContainer>& container) {
    const auto at = std::ranges::find(allContainers, container);
    // A container that has already left the list is ignored, so a repeated call does not return it
    // to the pool twice.
    if (at == allContainers.end()) {
        return;
    }
    // The older entries close the whole gap, the spacing included. Were any of it left, the entries would reach
    // higher than the height says, and a chat short enough to be held at the bottom would keep its first entry
    // cut at the top, out of reach of a drag.
    const float shift = container->node->SizeDelta().y + spacing;
    // Newer entries keep their place and the older ones move down: removing an entry of height 60
    // with spacing 5 lowers each of them by 65.
    for (auto older = allContainers.begin(); older != at; ++older) {
        const Vec2 position = (*older)->node->AnchoredPosition();
        (*older)->node->SetAnchoredPosition({position.x, position.y - shift});
    }
    allContainers.erase(at);
    ObjectPoolController::Instance()->ResetObject(container);
    SetHeight();
    // The shift may have opened room at the top, which this fills with older messages.
    teamChatArea->ScrollMoved();
}

void ChatAreaContentSizeFitter::Reset() {
    for (const Ref<TeamChatContainer>& container : allContainers) {
        if (container) {
            ObjectPoolController::Instance()->ResetObject(container);
        }
    }
    allContainers.clear();
    node->SetLocalPosition({0, 0});
    SetHeight();
}

void TeamChatArea::Describe(Fields& fields) {
    fields.Required("contentSizeFitter", contentSizeFitter);
    fields.Required("scrollRectContentPanel", scrollRectContentPanel);
    fields.Required("viewportRectTransform", viewportRectTransform);
    fields.Required("emptyChatHint", emptyChatHint);
    fields.Required("scrollRect", scrollRect);
    fields("scrollRectMaxSpeed", scrollRectMaxSpeed);
    fields("scrollRectSnapThreshold", scrollRectSnapThreshold);
    fields("viewportMargin", viewportMargin);
}

void TeamChatArea::OnEnable() {
    scrollRect->onValueChanged.Subscribe(this, [this](Vec2) { ScrollMoved(); });
}

void TeamChatArea::OnDisable() {
    scrollRect->onValueChanged.Unsubscribe(this);
}

float TeamChatArea::ViewportTop() const {
    return viewportRectTransform->WorldRect().max.y;
}

float TeamChatArea::ViewportBottom() const {
    return viewportRectTransform->WorldRect().min.y;
}

void TeamChatArea::Initialize(const Ref<TeamInteractionPanel>& interactionPanel) {
    const Ref<MenuUIController> menu = TheMenu();
    // Does nothing unless the Team tab is the active one, and nothing on a repeated call until
    // Reset has run.
    if (isInitialized || !menu || menu->activeTabType != MenuTabType::Team) {
        return;
    }
    isInitialized = true;
    scrollRect->SetEnabled(true);
    teamInteractionPanel = interactionPanel;
    contentSizeFitter->Reset();
    // Adds older entries until the content reaches the top of the viewport or the interaction
    // panel has no more to give.
    while (TryToAddNewObjectToTop()) {
    }
}

void TeamChatArea::Reset() {
    if (!isInitialized) {
        return;
    }
    // Cleared first, so that a scroll event raised by the lines below adds no entries.
    isInitialized = false;
    scrollRect->SetEnabled(false);
    scrollRect->StopMovement();
    scrollRect->SetNormalizedPosition({0, 0});
    // Zeroed together with the content panel's position, so that the next Update does not see the
    // jump as a drag.
    cachedContentPanelPosition = {};
    scrollRectContentPanel->SetAnchoredPosition({});
    contentSizeFitter->Reset();
}

// Adds at most one entry and tells whether to try again, so callers loop on it. Each addition
// raises the content's top edge, which the next call measures afresh.
bool TeamChatArea::TryToAddNewObjectToTop() {
    if (ViewportTop() > contentSizeFitter->GetTopPosition().y || contentSizeFitter->AllContainers().empty()) {
        if (const auto entry = teamInteractionPanel->GetPreviousMessage(contentSizeFitter->FirstMessage())) {
            contentSizeFitter->AddObject(entry, ChatAreaContentSizeFitter::Direction::Top);
            return true;
        }
    }
    return false;
}

bool TeamChatArea::TryToAddNewObjectToBottom() {
    if (ViewportBottom() < contentSizeFitter->GetBottomPosition().y) {
        if (const auto entry = teamInteractionPanel->GetNextMessage(contentSizeFitter->LastMessage())) {
            contentSizeFitter->AddObject(entry, ChatAreaContentSizeFitter::Direction::Bottom);
            return true;
        }
    }
    return false;
}

void TeamChatArea::ScrollMoved() {
    if (isInitialized && teamInteractionPanel) {
        // Filling comes before trimming, while the entries at the edges are still there to
        // continue from.
        while (TryToAddNewObjectToTop()) {
        }
        while (TryToAddNewObjectToBottom()) {
        }
        ResetUnseenContainers();
    }
    const Vec2 velocity = scrollRect->Velocity();
    // Caps the speed but keeps the direction: with a maximum of 1000, a velocity of (0, 2000) is
    // halved to (0, 1000).
    if (const float speed = glm::length(velocity); speed > scrollRectMaxSpeed) {
        scrollRect->SetVelocity(velocity * (scrollRectMaxSpeed / speed));
    }
}

void TeamChatArea::ResetUnseenContainers() {
    // The margin is scaled to world units, so 100 at a scale of 0.01 becomes 1. Entries are added
    // at the viewport's edge but dropped only beyond the margin, so a small movement does not send
    // them back and forth to the pool.
    const float margin = viewportMargin * viewportRectTransform->WorldScale().y;
    contentSizeFitter->ResetUnseenContainers(ViewportTop() + margin, ViewportBottom() - margin);
}

// Returns false and moves nothing when there is no newer message or the content still reaches
// below the viewport.
bool TeamChatArea::TryToShowLastMessages() {
    if (!TryToAddNewObjectToBottom()) {
        return false;
    }
    do {
        // Lines up the content's bottom edge with the area's after each added entry: an area
        // bottom at -5 and a content bottom at -6 lift the content by 1.
        const float gap = node->WorldRect().min.y - contentSizeFitter->GetBottomPosition().y;
        contentSizeFitter->node->SetPosition(contentSizeFitter->node->Position() + Vec2(0, gap));
        ResetUnseenContainers();
    } while (TryToAddNewObjectToBottom());
    return true;
}

void TeamChatArea::SyncContainersMessageTimes() {
    const bool chat = ZubZorphServices::TeamService().IsChatAvailable();
    for (const Ref<TeamChatContainer>& container : contentSizeFitter->AllContainers()) {
        // While chat is unavailable, user messages keep the time they show; the other kinds are
        // still refreshed.
        if (chat || container->Message()->MessageContentType() != MessageContentType::UserMessages) {
            container->SetMessageTime();
        }
    }
}

void TeamChatArea::Update() {
    // Only once the server has answered: before that an empty list means nothing yet.
    const bool isEmpty = isInitialized && TeamInteractionPanel::AllChatMessages().empty();
    if (emptyChatHint->IsActiveSelf() != isEmpty) {
        emptyChatHint->SetActive(isEmpty);
    }
    if (!isInitialized) {
        return;
    }
    // The distance the scroll rect moved its content panel since the last frame, whether by a drag
    // or by its own momentum.
    Vec2 delta = scrollRectContentPanel->AnchoredPosition() - cachedContentPanelPosition;
    const float areaTop = node->WorldRect().max.y;
    const float areaBottom = node->WorldRect().min.y;
    const float fitterTop = contentSizeFitter->GetTopPosition().y;
    const float fitterBottom = contentSizeFitter->GetBottomPosition().y;
    const auto move = [this](Vec2 step) {
        contentSizeFitter->node->SetAnchoredPosition(contentSizeFitter->node->AnchoredPosition() + step);
    };
    if (Input::TouchHeld()) {
        if (areaBottom < fitterBottom) {
            // Pulled up past the newest entry: the band stiffens with the distance.
            getNewMessages = true;
            // A gap of 4 turns a step of 20 into 5. The lower bound of 1 avoids division by zero
            // and keeps gaps below 1 from enlarging the step.
            delta.y /= std::max(fitterBottom - areaBottom, 1.0f);
        } else if (areaTop > fitterTop) {
            delta.y /= std::max(areaTop - fitterTop, 1.0f);
        }
        move(delta);
    } else {
        // Tells the interaction panel once, on the first frame after release, that the player had
        // pulled past the newest entry.
        if (getNewMessages) {
            getNewMessages = false;
            teamInteractionPanel->OnChatAreaScrollRectEndDrag();
        }
        // Content no taller than the area is held at the bottom, whichever way it was pulled.
        // Taller content returns to the edge it was pulled away from, and between the edges it
        // follows the scroll rect.
        if (areaBottom < fitterBottom || node->Size().y >= contentSizeFitter->Height()) {
            if (areaBottom != fitterBottom) {
                LerpContentSizeFitter(contentSizeFitter->node->Position() + Vec2(0, areaBottom - fitterBottom));
            }
        } else if (areaTop > fitterTop) {
            LerpContentSizeFitter(contentSizeFitter->node->Position() + Vec2(0, areaTop - fitterTop));
        } else {
            move(delta);
        }
    }
    // Read last, so that any change the easing made to the scroll rect is not counted as movement
    // in the next frame.
    cachedContentPanelPosition = scrollRectContentPanel->AnchoredPosition();
}

void TeamChatArea::LerpContentSizeFitter(Vec2 targetPosition) {
    // The share of the remaining way covered in this frame: 0.08 for a frame of 0.016 seconds.
    // From 0.2 seconds on it is 1, so a long frame lands on the target and does not overshoot.
    const float t = std::clamp(Time::Delta() * 5, 0.0f, 1.0f);
    const Vec2 position = contentSizeFitter->node->Position();
    contentSizeFitter->node->SetPosition(position + (targetPosition - position) * t);
    // Leftover momentum would pull the content away from the target again.
    scrollRect->StopMovement();
    ScrollMoved();
    const Vec2 left = contentSizeFitter->node->Position() - targetPosition;
    // Compares the squared distance, so a threshold of 0.01 snaps within 0.1 units. Without the
    // snap the easing would only creep closer.
    if (glm::dot(left, left) < scrollRectSnapThreshold) {
        contentSizeFitter->node->SetPosition(targetPosition);
    }
}

} // namespace Menu::UI::Team::Chat
