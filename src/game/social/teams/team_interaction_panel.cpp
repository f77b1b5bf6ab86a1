/*
 * Keeps a team's chat in step with the server and sends the player's messages and life requests.
 * While the Team tab is open, a time listener adds up seconds until GetNextMessagesAsync runs;
 * that asks for the time of the last change and fetches a page only when the time has moved. Pages
 * from polls, sent messages and life requests all go through ParseGetNextMessagesResult, which
 * merges them by time into the one list held by the message service. Older pages are fetched as
 * reading nears the front of that list. Flags in requestState keep unforced fetches of the same
 * kind from overlapping.
 */
#include "game/social/teams/team_interaction_panel.h"

#include "engine/assets/phrases.h"
#include "engine/core/frame_loop.h"
#include "engine/core/strings.h"
#include "engine/text/text.h"
#include "game/economy/lives/life_system.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/message_service.h"
#include "game/server/services/team_service.h"
#include "game/server/services/time_service.h"
#include "game/server/services/user_life_service.h"
#include "game/server/services/zud_oriv_service.h"
#include "game/server/transport/error_codes.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/services/analytics/event_logger.h"
#include "game/social/avatars/avatar_image.h"
#include "game/social/teams/chat/team_chat_area.h"
#include "game/social/teams/team_content_panel.h"
#include "game/social/teams/team_removal.h"
#include "game/startup/time_controller.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(Menu::UI::Team::TeamInteractionPanel);

using namespace ZubZorphAPI::Models;

namespace Menu::UI::Team {

namespace {

void Warn(const std::string& key) {
    WarningMessageText::Warning(Phrases::Get(key));
}

// An ID alone does not identify an entry: a text message and a life request with the same ID are
// two entries, so the content type is compared as well.
bool SameEntry(const IChatMessage& a, const IChatMessage& b) {
    return a.ID() == b.ID() && a.MessageContentType() == b.MessageContentType();
}

/// The time of day in milliseconds, as a 32-bit number: two dates whole days apart count as one.
std::int32_t TimeOfDayMilliseconds(DateTime date) {
    // A day has 86,400,000 milliseconds, well within 32 bits, so the cast cannot overflow. The
    // fraction is dropped, so two times within the same millisecond compare equal.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(date.TimeOfDay().TotalMilliseconds()));
}

ZubZorphAPI::MessageService& Messages() {
    return ZubZorphServices::MessageService();
}

} // namespace

// The chat area, the input field and the header parts are used below without a null check, which
// is why they are required here.
void TeamInteractionPanel::Describe(Fields& fields) {
    fields.Required("contentPanel", contentPanel);
    fields("defaultChatRefreshPeriod", defaultChatRefreshPeriod);
    fields.Required("teamAvatarImage", teamAvatarImage);
    fields.Required("teamNameText", teamNameText);
    fields.Required("chatArea", chatArea);
    fields.Required("messageInputField", messageInputField);
    fields.Required("lifeRequestButton", lifeRequestButton);
    fields.Operation("RequestLives", [this] { RequestLives(); });
    fields.Operation("TryToShowTeamDetails", [this] { TryToShowTeamDetails(); });
    fields.Operation("TryToOpenKeyboard", [this] { TryToOpenKeyboard(); });
    fields.Operation("RemoveInvalidCharacters", [this] { RemoveInvalidCharacters(); });
    fields.Operation("ResetMessageInputField", [this] { ResetMessageInputField(); });
    fields.Operation("SendTypedMessage", [this] { SendTypedMessage(); });
}

// The list belongs to the message service, not to the panel, so it outlives a tab change and is
// emptied through ClearAllMessages. Entries stay sorted by received time, oldest first; the paging
// and the date lookups depend on that.
std::vector<TeamInteractionPanel::ChatMessage>& TeamInteractionPanel::AllChatMessages() {
    return Messages().allChatMessages;
}

void TeamInteractionPanel::OnEnable() {
    auto& lives = ZubZorphServices::UserLifeService();
    auto& passes = ZubZorphServices::ZudOrivService();
    // The order matters, because OnDisable picks these by position: 0 is lives, 1 is rewards, 2 is
    // the keyboard and 3, when there is a menu, is the tab. A new subscription put between them
    // would make it hand the wrong one back.
    subscriptions = {
        lives.OnAnyLifeResultUpdated.Subscribe(this, [this](const auto& result) { ResetLifeResult(result); }),
        passes.OnAnyPurchaseRewardUpdated.Subscribe(this,
                                                    [this](const auto& result) { ResetZudOrivPurchaseReward(result); }),
        messageInputField->onKeyboardStatusChanged.Subscribe(
            this, [this](KeyboardStatus status) { TryToSendNewMessage(status); }),
    };
    if (const Ref<MenuUIController> menu = TheMenu()) {
        subscriptions.push_back(menu->OnChangeTab.Subscribe(this, [this](MenuTabType tab) { OnChangeTab(tab); }));
        // The tab signal reports changes only. A panel enabled while the Team tab is already open
        // would get no signal, so the ticker is started here.
        if (menu->activeTabType == MenuTabType::Team) {
            if (chatRefreshPeriod == 0) {
                chatRefreshPeriod = defaultChatRefreshPeriod;
            }
            StartTicker();
        }
    }
}

void TeamInteractionPanel::OnDisable() {
    ZubZorphServices::UserLifeService().OnAnyLifeResultUpdated.Unsubscribe(subscriptions[0]);
    ZubZorphServices::ZudOrivService().OnAnyPurchaseRewardUpdated.Unsubscribe(subscriptions[1]);
    messageInputField->onKeyboardStatusChanged.Unsubscribe(this);
    // The fourth subscription exists only if there was a menu when the panel was enabled, and the
    // menu may be gone by now, so both are checked.
    if (subscriptions.size() > 3 && TheMenu()) {
        TheMenu()->OnChangeTab.Unsubscribe(subscriptions[3]);
    }
    subscriptions.clear();
    StopTicker();
}

// Stops any running listener first, so repeated calls, from OnEnable and then from a tab change,
// still leave a single listener and seconds are not counted twice.
void TeamInteractionPanel::StartTicker() {
    StopTicker();
    tickerSubscription =
        TimeController::Instance()->RegisterListener(this, [this](float seconds) { SyncChatRefreshTimer(seconds); });
}

void TeamInteractionPanel::StopTicker() {
    // The controller may already be gone. The handle is cleared even then, so a later stop does
    // nothing.
    if (tickerSubscription != Subscription::None && TimeController::Instance()) {
        TimeController::Instance()->RemoveListener(tickerSubscription);
    }
    tickerSubscription = Subscription::None;
}

void TeamInteractionPanel::OnChangeTab(MenuTabType tab) {
    // Leaving the tab stops polling and resets the view but keeps the held messages. Clearing the
    // timer makes a return wait a full period before its first poll.
    if (tab != MenuTabType::Team) {
        chatArea->Reset();
        chatRefreshTimer = 0;
        StopTicker();
        return;
    }
    if (chatRefreshPeriod == 0) {
        chatRefreshPeriod = defaultChatRefreshPeriod;
    }
    // The tab can open while this panel is hidden; polling then waits for OnEnable.
    if (node->IsActiveInHierarchy()) {
        StartTicker();
    }
}

// Hiding drops the chat itself, not just the view. The flags are cleared with it, or
// AllPreviousMessagesReceived would carry over and stop older pages from loading for the next chat
// shown.
void TeamInteractionPanel::SetState(bool isActive) {
    if (isActive) {
        SetHeader();
    } else {
        chatArea->Reset();
        Messages().ClearAllMessages();
        requestState = None;
    }
    node->SetActive(isActive);
}

// Messages already held are shown at once, without waiting for the server. The fetch that follows
// reports a lost connection, unlike the timed polls.
void TeamInteractionPanel::Initialize() {
    if (!AllChatMessages().empty()) {
        chatArea->Initialize(this);
    }
    GetNextMessagesAsync(false, true);
}

void TeamInteractionPanel::SetHeader() {
    teamAvatarImage->Initialize(ZubZorphServices::TeamService().TeamAvatar());
    teamNameText->SetText(ZubZorphServices::TeamService().TeamName());
}

void TeamInteractionPanel::SyncChatRefreshTimer(float seconds) {
    // Time spent waiting for an answer is not counted, so a slow server gets a full period between
    // the end of one poll and the start of the next.
    if (IsOn(GetNextMessages)) {
        return;
    }
    chatRefreshTimer += seconds;
    if (chatRefreshTimer >= chatRefreshPeriod) {
        GetNextMessagesAsync(false, false);
    }
}

Task TeamInteractionPanel::GetNextMessagesAsync(bool force, bool handleConnectionError) {
    if (IsOn(GetNextMessages) && !force) {
        co_return;
    }
    // The panel can be destroyed while the answer is awaited. The reference then tests false, and
    // no member may be touched after that; the other coroutines that use the panel after a wait
    // follow the same pattern.
    const Ref<TeamInteractionPanel> self = this;
    requestState |= GetNextMessages;
    chatRefreshTimer = 0;
    lastRefreshTime = Time::UnscaledElapsed();
    const auto answer = co_await GetMessagesAsync(std::nullopt, force, handleConnectionError);
    if (!self) {
        co_return;
    }
    // Passes false for connection errors because GetMessagesAsync has already reported a failed
    // time request if the caller wanted it. A page that fails to load only lengthens the polling
    // period.
    ParseGetNextMessagesResult(answer, false, false);
    requestState &= ~GetNextMessages;
}

// An empty result means there is nothing to merge, which differs from a failed one. Without force,
// the server's time of last change is asked first and the page is fetched only if it differs from
// the stored one. With force that step is skipped and time stays empty.
TaskOf<std::optional<MessageResults>> TeamInteractionPanel::GetMessagesAsync(std::optional<DateTime> referenceTime,
                                                                             bool force, bool handleConnectionError) {
    const Ref<TeamInteractionPanel> self = this;
    std::optional<GetSystemTimeResult> time;
    if (!force) {
        time = co_await ZubZorphServices::TimeService().GetSystemTime();
        if (!self) {
            co_return std::nullopt;
        }
        if (!time->Success() && handleConnectionError && ZubZorphServices::Instance()) {
            ZubZorphServices::Instance()->ChangeConnectionStatus(false);
        }
    }
    const bool refreshed = time && time->Success() && time->lastTeamRefreshMessageTime &&
                           TimeOfDayMilliseconds(*time->lastTeamRefreshMessageTime) !=
                               TimeOfDayMilliseconds(Messages().lastReceivedMessageDate);
    if (force || refreshed) {
        MessageResults answer = co_await Messages().GetMessagesInfiniteScrolling(referenceTime);
        if (!self) {
            co_return std::nullopt;
        }
        // Only the newest page, fetched after a time check, moves the stored date. An older page
        // carries a reference time and is forced, so it must not mark newer messages as received.
        // Here time is set, so the change was detected and its date has a value.
        if (!Messages().IsIgnoringMessages() && answer.Success() && time && !referenceTime) {
            chatRefreshPeriod = defaultChatRefreshPeriod;
            Messages().lastReceivedMessageDate = *time->lastTeamRefreshMessageTime;
        }
        co_return answer;
    }
    if (Messages().IsIgnoringMessages()) {
        co_return std::nullopt;
    }
    // A forced call has returned above, so time holds a value here. A failed request or an
    // unchanged date counts as a quiet poll and lengthens the period.
    if (!time->Success() || time->lastTeamRefreshMessageTime) {
        ResetChatRefreshPeriod(false);
        co_return std::nullopt;
    }
    // The server no longer places the player in a team.
    co_return Failed<MessageResults>(400, ErrorCodes::KICKED_FROM_TEAM);
}

// With showLastMessages, used after the player's own message or life request, held entries are
// kept even if the page does not meet them, and the view is rebuilt if it cannot move to the
// newest entry by itself.
void TeamInteractionPanel::ParseGetNextMessagesResult(const std::optional<MessageResults>& messageResults,
                                                      bool handleConnectionError, bool showLastMessages) {
    if (!messageResults || Messages().IsIgnoringMessages()) {
        return;
    }
    if (!messageResults->Success()) {
        ParseGetMessagesError(messageResults->error, handleConnectionError);
        return;
    }
    // Runs before the merge and is not awaited, so it asks only about life requests already held;
    // those in the new page bring their own data.
    GetLifeRequestDetail();
    const auto [continuous, count] = TryToAddNewMessages(*messageResults);
    if (!chatArea->IsInitialized()) {
        chatArea->Initialize(this);
    } else if (!showLastMessages && !continuous) {
        // The new page does not meet the held entries: the gap between them would never fill.
        auto& all = AllChatMessages();
        // Keeps the newest count entries. With 40 held and a page of 20 that matches none of them,
        // the list has 60 and the first 40 are erased. The flag set next stops older pages from
        // being asked for.
        all.erase(all.begin(), all.end() - std::min<std::ptrdiff_t>(count, std::ssize(all)));
        requestState |= AllPreviousMessagesReceived;
        chatArea->Reset();
        // The call comes first in the condition so that it runs on ordinary polls too; only its
        // failure after the player's own action forces a rebuild.
        chatArea->Initialize(this);
    } else if (!chatArea->TryToShowLastMessages() && showLastMessages) {
        chatArea->Reset();
        chatArea->Initialize(this);
    }
    chatArea->SyncContainersMessageTimes();
    if (count >= 1) {
        chatRefreshPeriod = defaultChatRefreshPeriod;
    }
}

// Returns whether the page joins up with the held entries, and how many were new. Entries already
// held are skipped, so overlapping pages add no duplicates.
std::pair<bool, int> TeamInteractionPanel::TryToAddNewMessages(const MessageResults& results) {
    int count = 0;
    bool continuous = false;
    const auto walk = [&](const auto& entries) {
        for (const auto& entry : entries) {
            if (IndexOf(std::make_shared<std::decay_t<decltype(entry)>>(entry)) >= 0) {
                continuous = true;
            } else {
                AddNewMessage(std::make_shared<std::decay_t<decltype(entry)>>(entry));
                ++count;
            }
        }
    };
    walk(results.messages);
    // Lives and rewards enter the list before their services are told, since ResetLifeResult and
    // ResetZudOrivPurchaseReward ignore an entry that is not in it.
    walk(results.lifes);
    ZubZorphServices::UserLifeService().TryToUpdateActiveRequests(results.lifes);
    walk(results.zudOrivRewards);
    ZubZorphServices::ZudOrivService().TryToUpdateRewards(results.zudOrivRewards);
    // A list that was empty counts as continuous: after 20 new entries its size and the count are
    // both 20, and there is no older part to leave a gap with.
    return {continuous || std::ssize(AllChatMessages()) == count, count};
}

// Walks back from the end, where new messages usually belong. An entry goes before those with the
// same time: adding 3 to times 1, 3, 3, 5 puts it at index 1.
void TeamInteractionPanel::AddNewMessage(const ChatMessage& entry) {
    auto& all = AllChatMessages();
    auto at = all.end();
    while (at != all.begin() && !((*(at - 1))->ReceivedTime() < entry->ReceivedTime())) {
        --at;
    }
    all.insert(at, entry);
}

int TeamInteractionPanel::IndexOf(const ChatMessage& message) const {
    if (!message) {
        return -1;
    }
    const auto& all = AllChatMessages();
    for (int index = 0; index < std::ssize(all); ++index) {
        if (SameEntry(*all[index], *message)) {
            return index;
        }
    }
    return -1;
}

// A null message starts from the end and gives the newest available entry; one no longer in the
// list has index -1 and gives null.
TeamInteractionPanel::ChatMessage TeamInteractionPanel::GetPreviousMessage(const ChatMessage& currentMessage) {
    const auto& all = AllChatMessages();
    if (all.empty()) {
        return nullptr;
    }
    int index = currentMessage ? IndexOf(currentMessage) : static_cast<int>(all.size());
    while (index > 0) {
        // Asks for older entries ahead of need. From index 3 the fetch starts and the entry at
        // index 2, if available, is returned without waiting. The flags keep later calls from
        // starting a second fetch.
        if (index <= 3 && !IsOn(AllPreviousMessagesReceived) && !IsOn(GetPreviousMessages)) {
            GetPreviousMessagesAsync();
        }
        --index;
        if (all[index]->IsAvailable()) {
            return all[index];
        }
    }
    return nullptr;
}

// A null message gives the first available entry, because its index of -1 makes the search start
// at 0.
TeamInteractionPanel::ChatMessage TeamInteractionPanel::GetNextMessage(const ChatMessage& currentMessage) {
    const auto& all = AllChatMessages();
    if (all.empty()) {
        return nullptr;
    }
    const int held = IndexOf(currentMessage);
    if (held < 0 && currentMessage) {
        // An entry that left the list, such as a filled life request, is followed by the first entry after its time.
        for (const ChatMessage& entry : all) {
            if (currentMessage->ReceivedTime() < entry->ReceivedTime() && entry->IsAvailable()) {
                return entry;
            }
        }
        return nullptr;
    }
    for (int index = held + 1; index < std::ssize(all); ++index) {
        if (all[index]->IsAvailable()) {
            return all[index];
        }
    }
    return nullptr;
}

Task TeamInteractionPanel::GetPreviousMessagesAsync() {
    if (IsOn(GetPreviousMessages) || AllChatMessages().empty()) {
        co_return;
    }
    const Ref<TeamInteractionPanel> self = this;
    requestState |= GetPreviousMessages;
    // The oldest held time marks where the older page should end. The call is forced, since the
    // time of last change says nothing about old messages.
    const DateTime reference = AllChatMessages().front()->ReceivedTime();
    const auto answer = co_await GetMessagesAsync(reference, true, false);
    if (!self) {
        co_return;
    }
    if (answer && !Messages().IsIgnoringMessages()) {
        if (answer->Success()) {
            // The list may have been cleared or cut during the wait. If its front is no longer the
            // reference entry's time, the page would not join on and is dropped.
            if (!AllChatMessages().empty() && AllChatMessages().front()->ReceivedTime() == reference) {
                const auto [continuous, count] = TryToAddNewMessages(*answer);
                // A short page means the start of the chat has been reached, so no further fetch
                // is made.
                if (std::ssize(answer->messages) <= LAST_PAGE_MESSAGE_COUNT) {
                    requestState |= AllPreviousMessagesReceived;
                }
                if (count > 0) {
                    chatArea->ScrollMoved();
                }
                chatArea->SyncContainersMessageTimes();
            }
        } else {
            ParseGetMessagesError(answer->error, false);
        }
    }
    requestState &= ~GetPreviousMessages;
}

void TeamInteractionPanel::OnChatAreaScrollRectEndDrag() {
    if (Time::UnscaledElapsed() > lastRefreshTime + 2) {
        // A zero period makes a quiet answer restore the default instead of multiplying, so
        // pulling the chat does not slow later polls.
        chatRefreshPeriod = 0;
        GetNextMessagesAsync(false, true);
    }
}

std::optional<DateTime> TeamInteractionPanel::LastSeenMessageDate() const {
    if (AllChatMessages().empty()) {
        return std::nullopt;
    }
    return AllChatMessages().back()->ReceivedTime();
}

// Falls back to the date the player joined when no message is held, so a request from an empty
// chat still carries a date if the player's own record is known.
std::optional<DateTime> TeamInteractionPanel::LastSeenOrAttendDate() const {
    if (const auto last = LastSeenMessageDate()) {
        return last;
    }
    if (const auto own = ZubZorphServices::TeamService().UserPreviewInfo()) {
        return own->attendDate;
    }
    return std::nullopt;
}

// Any other status, such as a cancelled entry, clears the field, as does a finished one where the
// keyboard is not supported.
void TeamInteractionPanel::TryToSendNewMessage(KeyboardStatus status) {
    if (status == KeyboardStatus::Done && InputField::IsKeyboardSupported()) {
        SendNewMessage();
    } else {
        messageInputField->SetText("");
    }
}

void TeamInteractionPanel::SendTypedMessage() {
    messageInputField->Submit();
}

std::string TeamInteractionPanel::CutToUtf16Units(std::string_view text, int units) {
    return Strings::Left(text, units);
}

void TeamInteractionPanel::SendNewMessage() {
    // Trimming comes before cutting, so leading spaces do not use up the allowed length. Text of
    // spaces only ends up empty and is not sent.
    const std::string text = CutToUtf16Units(Strings::Trim(messageInputField->GetText()), MAX_MESSAGE_LENGTH);
    messageInputField->SetTextWithoutNotify(text);
    if (!text.empty()) {
        SendNewMessageAsync(text);
    }
}

Task TeamInteractionPanel::SendNewMessageAsync(std::string message) {
    const Ref<TeamInteractionPanel> self = this;
    const MessageResults answer = co_await Messages().SendMessage(
        std::move(message), ZubZorphServices::TeamService().TeamID().value_or(0), LastSeenOrAttendDate());
    if (!self || Messages().IsIgnoringMessages()) {
        co_return;
    }
    if (answer.Success()) {
        EventLogger::LogChatActivity(EventLogger::TeamChatActivityLogType::SendMessage,
                                     ZubZorphServices::TeamService().TeamID());
        ParseGetNextMessagesResult(answer, true, true);
        // Moves the stored date to the newest entry, which now includes the player's own message,
        // so the next poll compares against that and not an older date.
        if (const auto last = LastSeenMessageDate()) {
            Messages().lastReceivedMessageDate = *last;
        }
    } else {
        ParseGetMessagesError(answer.error, true);
    }
}

void TeamInteractionPanel::RequestLives() {
    switch (ZubZorphServices::UserLifeService().CurrentLifeRequestState()) {
    case ZubZorphAPI::LifeRequestState::Active:
        RequestLivesAsync();
        break;
    case ZubZorphAPI::LifeRequestState::Passive:
        break;
    case ZubZorphAPI::LifeRequestState::PassiveDueToCooldown:
        Warn("Team/Warning/WaitForNewRequest");
        break;
    case ZubZorphAPI::LifeRequestState::PassiveDueToMaxLife:
        WarningMessageText::Warning(
            Strings::Replace(Phrases::Get("Team/Warning/LimitError"), "*",
                             std::to_string(LifeSystem::Instance()->GetLifeData().MaxLifeCountToRequestFromTeam())));
        break;
    }
}

Task TeamInteractionPanel::RequestLivesAsync() {
    const Ref<TeamInteractionPanel> self = this;
    Signals::Common::Signal::SetInputState(false);
    const RequestLifeFromTeamResult answer = co_await ZubZorphServices::UserLifeService().RequestLifeFromTeam(
        LifeSystem::Instance()->GetLifeData().MaxLifeCount(), LastSeenOrAttendDate());
    if (self) {
        if (answer.Success()) {
            EventLogger::LogChatActivity(EventLogger::TeamChatActivityLogType::SendLifeRequest,
                                         ZubZorphServices::TeamService().TeamID());
            ParseGetNextMessagesResult(answer.messageResults, true, true);
            if (const auto last = LastSeenOrAttendDate()) {
                Messages().lastReceivedMessageDate = *last;
            }
            LifeSystem::Instance()->SetLastLifeRequestExpireDate(answer.nextRequestDate);
        } else {
            ParseGetMessagesError(answer.error, true);
        }
    }
    // Stays outside the check on self: input was turned off before the wait and must come back
    // even if the panel was destroyed meanwhile.
    Signals::Common::Signal::SetInputState(true);
}

void TeamInteractionPanel::TryToShowTeamDetails() {
    if (const auto teamId = ZubZorphServices::TeamService().TeamID()) {
        contentPanel->ShowTeamDetails(*teamId);
    }
}

void TeamInteractionPanel::TryToOpenKeyboard() {
    if (ZubZorphServices::TeamService().IsChatAvailable()) {
        messageInputField->Select();
    } else {
        Warn("Team/Warning/ChatDisabled");
    }
}

void TeamInteractionPanel::RemoveInvalidCharacters() {
    // Set without notice, so the correction does not itself count as another edit.
    messageInputField->SetTextWithoutNotify(
        Extensions::RemoveNewLines(Extensions::RemoveHTMLTags(messageInputField->GetText())));
}

void TeamInteractionPanel::ResetMessageInputField() {
    messageInputField->SetText("");
}

// Uses only services after the wait, not the panel's own members, so it needs no check that the
// panel still exists. A failed, unreadable or empty answer changes nothing.
Task TeamInteractionPanel::GetLifeRequestDetail() {
    lifeRequestContainerIds.clear();
    for (const ChatMessage& entry : AllChatMessages()) {
        if (entry->MessageContentType() == MessageContentType::LifeMessages) {
            lifeRequestContainerIds.push_back(entry->ID());
        }
    }
    if (lifeRequestContainerIds.empty()) {
        co_return;
    }
    const ZubZorphResultCommon answer =
        co_await ZubZorphServices::UserLifeService().GetLifeRequestDetail(lifeRequestContainerIds);
    if (!answer.Success()) {
        co_return;
    }
    if (const auto list = Json::TryRead<std::vector<LifeResult>>(answer.customData); list && !list->empty()) {
        ZubZorphServices::UserLifeService().TryToUpdateActiveRequests(*list);
    }
}

void TeamInteractionPanel::ResetLifeResult(const std::optional<LifeResult>& result) {
    if (!result) {
        return;
    }
    auto& all = AllChatMessages();
    const int index = IndexOf(std::make_shared<LifeResult>(*result));
    if (index < 0) {
        return;
    }
    all[index] = std::make_shared<LifeResult>(*result);
    // A request without a status is treated like a finished one and leaves the list.
    // GetNextMessage can still continue from such an entry by its time.
    if (!result->requestStatus || *result->requestStatus != RequestStatus::Active) {
        all.erase(all.begin() + index);
    }
}

void TeamInteractionPanel::ResetZudOrivPurchaseReward(const ZudOriv::ZudOrivRewardInfo& result) {
    auto& all = AllChatMessages();
    const int index = IndexOf(std::make_shared<ZudOriv::ZudOrivRewardInfo>(result));
    if (index >= 0 && !ZubZorphServices::ZudOrivService().IsPurchaseRewardActive(result)) {
        all.erase(all.begin() + index);
    }
}

// Quiet polls and errors stretch the period by half: 10 becomes 15, then 22.5, up to the maximum.
// Multiplying zero would leave it at zero and poll on every tick, so zero goes back to the
// default.
void TeamInteractionPanel::ResetChatRefreshPeriod(bool newMessageReceived) {
    if (newMessageReceived || chatRefreshPeriod == 0) {
        chatRefreshPeriod = defaultChatRefreshPeriod;
    } else {
        chatRefreshPeriod = std::min(chatRefreshPeriod * 1.5f, MAX_CHAT_REFRESH_PERIOD);
    }
}

// Slows polling on any error, even when messages are being ignored. The known reasons are tried
// first; only an error matching none of them is reported as a lost connection, and only if the
// caller asked for that.
void TeamInteractionPanel::ParseGetMessagesError(const std::optional<Error>& error, bool handleConnectionError) {
    ResetChatRefreshPeriod(false);
    if (Messages().IsIgnoringMessages()) {
        return;
    }
    if (IsAboutRemoval(error)) {
        ForgetRemovedTeam();
    } else if (ErrorCodes::IsReasonOf(error, ErrorCodes::UNKNOWN_ERROR) ||
               ErrorCodes::IsReasonOf(error, ErrorCodes::CHAT_MESSAGE_CHARACTER_LIMIT_EXCEEDED)) {
        Warn("Warning/Unknown");
    } else if (ErrorCodes::IsReasonOf(error, ErrorCodes::WAIT_TO_REQUEST_FROM_TEAM)) {
        Warn("Team/Warning/WaitForNewRequest");
    } else if (handleConnectionError && ZubZorphServices::Instance()) {
        ZubZorphServices::Instance()->ChangeConnectionStatus(false);
    }
}

} // namespace Menu::UI::Team
