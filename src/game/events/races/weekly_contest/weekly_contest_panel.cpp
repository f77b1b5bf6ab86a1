/*
 * Shows the contest in the leaderboard tab: a podium for the first places, a pooled list for the
 * rest, and a bottom bar whose button claims the gift or goes on to the next contest. Initialize
 * fills the rows, then opens the bar or presses the button itself, depending on the contest's
 * state. While the player's row is scrolled out of sight its content hangs on a pin at the top or
 * bottom, so it has to go back before rows are refilled, slid or released. Coroutines test a Ref
 * to the panel after waiting, as the panel may be gone.
 */
#include "game/events/races/weekly_contest/weekly_contest_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/economy/presentation/gift_area.h"
#include "game/events/races/ui/race_screens.h"
#include "game/events/races/weekly_contest/weekly_contest_ui_controller.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/local_data.h"
#include "game/social/avatars/avatar_image.h"
#include "game/ui/catalogs/layout_item_catalog.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

#include <cmath>

REGISTER_TYPE(InGameEvents::WeeklyContestItemUI);
REGISTER_TYPE(InGameEvents::WeeklyContestTopItemUI);
REGISTER_TYPE(InGameEvents::WeeklyContestPanel);

namespace InGameEvents {

using Menu::UI::LayoutItemCatalog;

namespace {

constexpr float FADE_SECONDS = 0.25f;
constexpr float BAR_HEIGHT = 334.8f;
constexpr float BAR_SECONDS = 0.25f;
constexpr float BAR_DELAY = 0.25f;
constexpr float SNAP_SECONDS = 0.25f;

int Milliseconds(float seconds) {
    // Rounding to the nearest whole keeps a product that falls just short of one from losing a
    // millisecond to the cast: 0.15 s gives 150.
    return static_cast<int>(std::nearbyint(seconds * 1000));
}

} // namespace

void WeeklyContestItemUI::Describe(Fields& fields) {
    fields.Required("userAvatarImage", userAvatarImage);
    fields.Required("usernameText", usernameText);
    fields("uiShiny", uiShiny);
    fields("scoreLabelText", scoreLabelText);
    fields.Required("scoreText", scoreText);
    fields("rankText", rankText);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("contentPanel", contentPanel);
}

void WeeklyContestItemUI::Initialize(std::shared_ptr<WeeklyContestEvent::Racer> shown, int rank) {
    // The racer is stored first because the name and avatar setters read it from the member. The
    // rank is the 1-based place, as it is printed.
    racer = std::move(shown);
    SetUsername();
    SetUserAvatar();
    SetScore(racer->score, racer->isCurrentPlayer);
    SetRank(rank, racer->isCurrentPlayer);
    SetBackgroundImage(racer->isCurrentPlayer);
}

void WeeklyContestItemUI::SetUsername() {
    const std::string name = racer->isCurrentPlayer ? LocalData::NickName() : racer->nickname;
    // Rich text is switched off before the name goes in, so tags inside a nickname are drawn as
    // plain characters. The player's own name and avatar come from local storage, not from the
    // contest's entry.
    usernameText->SetRichText(false);
    if (usernameText->GetText() != name) {
        usernameText->SetText(name);
    }
    SetUserNameTextStyleSetStyle();
}

void WeeklyContestItemUI::SetUserAvatar() {
    userAvatarImage->Initialize(racer->isCurrentPlayer
                                    ? std::optional<int>(QZPlayerPrefs::GetInt(PlayerprefKeys::selectedAvatar, 0))
                                    : racer->avatarId);
}

void WeeklyContestItemUI::SetScore(double score, bool isHighlighted) {
    scoreText->SetText(std::to_string(static_cast<int>(score)));
    scoreText->SetOutlineColor(LayoutItemCatalog::GetTextOutlineColor(isHighlighted));
    if (scoreLabelText) {
        scoreLabelText->SetColor(LayoutItemCatalog::GetInnerTextColor(isHighlighted));
    }
}

void WeeklyContestItemUI::SetRank(int rank, bool isHighlighted) {
    if (rankText) {
        rankText->SetText(std::to_string(rank));
        rankText->SetOutlineColor(LayoutItemCatalog::GetTextOutlineColor(isHighlighted));
    }
}

void WeeklyContestItemUI::SetBackgroundImage(bool isHighlighted) {
    backgroundImage->SetSprite(LayoutItemCatalog::GetBackgroundImage(isHighlighted));
}

void WeeklyContestItemUI::SetUserNameTextStyleSetStyle() {
    const bool hasPassLook = RaceScreens::ShowsGoldenName(*racer);
    SetNameStyle(hasPassLook, LayoutItemCatalog::GetMainTextColor(racer->isCurrentPlayer, hasPassLook));
}

void WeeklyContestItemUI::SetNameStyle(bool hasPassLook, Color color) {
    if (uiShiny) {
        uiShiny->SetActive(hasPassLook);
    }
    RaceScreens::SetRowNameStyle(*usernameText, hasPassLook, color);
}

// Takes the content back from a pin, at the origin of its own row. It does nothing when the
// content is already there, so callers need not know whether it was pinned.
void WeeklyContestItemUI::ResetContentPanelPosition() {
    if (contentPanel->Parent() != node) {
        contentPanel->SetParent(node, false);
        contentPanel->SetLocalPosition({0, 0});
    }
}

void WeeklyContestTopItemUI::Describe(Fields& fields) {
    WeeklyContestItemUI::Describe(fields);
    fields("defaultTextColor", defaultTextColor);
    fields.Required("highlightedFrame", highlightedFrame);
    fields("chestBackgroundParticle", chestBackgroundParticle);
    fields("avatarImageBackgroundParticle", avatarImageBackgroundParticle);
    fields.Required("giftArea", giftArea);
}

void WeeklyContestTopItemUI::Initialize(std::shared_ptr<WeeklyContestEvent::Racer> shown, int) {
    racer = std::move(shown);
    SetUsername();
    SetUserAvatar();
    SetScore(racer->score, racer->isCurrentPlayer);
    // This reads whether the gift area is active, so SetGifts has to run before Initialize;
    // otherwise the particle would follow the gift area's earlier state.
    SetChestBackgroundState(true);
    SetAvatarBackgroundState(racer->isCurrentPlayer);
    SetActiveHighlightedFrame(racer->isCurrentPlayer);
}

void WeeklyContestTopItemUI::SetScore(double score, bool isHighlighted) {
    scoreText->SetText(std::to_string(static_cast<int>(score)));
    scoreText->SetOutlineColor(LayoutItemCatalog::GetTextOutlineColor(isHighlighted));
    if (scoreLabelText) {
        scoreLabelText->SetText(Phrases::Get("Score") + ":");
    }
}

void WeeklyContestTopItemUI::SetUserNameTextStyleSetStyle() {
    const bool hasPassLook = RaceScreens::ShowsGoldenName(*racer);
    SetNameStyle(hasPassLook,
                 hasPassLook ? LayoutItemCatalog::GetMainTextColor(racer->isCurrentPlayer, true) : defaultTextColor);
}

void WeeklyContestTopItemUI::SetChestBackgroundState(bool isActive) {
    if (chestBackgroundParticle) {
        chestBackgroundParticle->SetActive(isActive && giftArea->node->IsActiveSelf());
    }
}

void WeeklyContestTopItemUI::SetAvatarBackgroundState(bool isActive) {
    if (avatarImageBackgroundParticle) {
        avatarImageBackgroundParticle->SetActive(isActive);
    }
}

void WeeklyContestTopItemUI::SetActiveHighlightedFrame(bool isActive) {
    highlightedFrame->SetActive(isActive);
}

// A null gift, for a place that wins nothing, hides the whole area, and the chest particle then
// stays off as well.
void WeeklyContestTopItemUI::SetGifts(std::shared_ptr<Gifts::Gift> gift) {
    giftArea->Reset();
    giftArea->node->SetActive(gift != nullptr);
    if (gift) {
        giftArea->Initialize(gift);
    }
}

void WeeklyContestPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("infoButton", infoButton);
    fields.Required("inGameEventTimeIndicator", inGameEventTimeIndicator);
    fields.Required("topRanksArea", topRanksArea);
    fields.Required("topRanksParent", topRanksParent);
    fields.Required("contentPanel", contentPanel);
    fields.Required("racersCanvasGroup", racersCanvasGroup);
    fields.Required("scrollRect", scrollRect);
    fields.Required("topRankingItemUIs", topRankingItemUIs);
    fields.Required("topRacerItemUI", topRacerItemUI);
    fields.Required("bottomRacerItemUI", bottomRacerItemUI);
    fields.Required("bottomBar", bottomBar);
    fields.Required("actionButtonText", actionButtonText);
    fields("transitionParticle", transitionParticle);
    fields("speed", speed);
    fields("overshoot", overshoot);
    fields("delayBetweenItems", delayBetweenItems);
    fields("delayBeforeParticle", delayBeforeParticle);
    fields("moveInEase", moveInEase);
    fields("moveOutEase", moveOutEase);
}

void WeeklyContestPanel::Awake() {
    FindEvent<WeeklyContest>();
    scrollRect->onValueChanged.Subscribe(this, [this](Vec2 position) { OnScroll(position); });
    // Once the rows are released the list is empty, which makes the next Initialize fetch new ones
    // from the pool instead of refilling those it had.
    CommonSignals::OnBeforeObjectPoolReset.Subscribe(this, [this] { ReleaseRacerItemUIs(); });
}

void WeeklyContestPanel::OnEnable() {
    if (const Ref<MenuUIController> menu = RaceScreens::Menu()) {
        menu->OnChangeTab.Subscribe(this, [this](MenuTabType tab) { OnMenuTabChanged(tab); });
    }
}

void WeeklyContestPanel::OnDisable() {
    if (const Ref<MenuUIController> menu = RaceScreens::Menu()) {
        menu->OnChangeTab.Unsubscribe(this);
    }
    ResetCurrentRacersContentPanel();
}

void WeeklyContestPanel::OnDestroy() {
    CommonSignals::OnBeforeObjectPoolReset.Unsubscribe(this);
    Tween::KillTarget(bottomBar);
}

void WeeklyContestPanel::ReleaseRacerItemUIs() {
    // A row kept after the pool has it back would still be aligned, and its content lifted into a pin that goes down
    // with this panel, leaving the pooled row without a name for the next list that takes it.
    ResetCurrentRacersContentPanel();
    currentRacerItemUI = nullptr;
    racerItemUIs.clear();
}

void WeeklyContestPanel::RemoveAllListeners() {
    InGameEventPanel::RemoveAllListeners();
    infoButton->RemoveAllListeners();
}

// Keeps the podium's area in view but hides its items, the info button and the time indicator, as
// there is no contest to fill them from.
void WeeklyContestPanel::InitializeAsComingSoon() {
    topRanksArea->SetActive(true);
    SetTopRanksAreaInnerObjectsState(false);
}

void WeeklyContestPanel::SetTopRanksAreaInnerObjectsState(bool state) {
    for (const Ref<WeeklyContestTopItemUI>& item : topRankingItemUIs) {
        item->node->SetActive(state);
    }
    infoButton->node->SetActive(state);
    inGameEventTimeIndicator->SetActive(state);
}

void WeeklyContestPanel::SetContentsState(bool state) {
    topRacerItemUI->SetActive(state);
    bottomRacerItemUI->SetActive(state);
    topRanksArea->SetActive(state);
    SetTopRanksAreaInnerObjectsState(state);
    scrollRect->node->SetActive(state);
    // The flag follows the visibility, so SetRacerItemUIs leaves the rows alone while the contents
    // are hidden.
    UiCanBeRefreshed = state;
    if (!state) {
        SetActiveBottomBar(false);
    }
}

Task WeeklyContestPanel::Initialize() {
    RemoveAllListeners();
    const Ref<WeeklyContestPanel> self = this;
    infoButton->SetOnClick(this, [this] {
        if (const auto controller = Contest().GetWeeklyContestUIController()) {
            controller->ShowInfoPanel();
        }
    });
    actionButton->SetOnClick(this, [this] { OnActionButtonClicked(0); });
    // This has to come before the rows are refilled, since SetRacerItemUIs returns at once while
    // the flag is false.
    UiCanBeRefreshed = true;
    if (!racerItemUIs.empty()) {
        SetRacerItemUIs(false);
    } else {
        co_await InitializeRacerItemUIs();
    }
    if (!self) {
        co_return;
    }
    scrollRect->SetVerticalNormalizedPosition(1);
    WeeklyContest& contest = Contest();
    contest.isReadyToActivation = false;
    if (const auto controller = contest.GetWeeklyContestUIController()) {
        controller->SetUIObjects(true);
    }
    // Clearing the cache first makes the present place the start of tracking. If the player is at
    // 0-based place 4 now and at 2 later, the change reads 2.
    contest.ResetCachedRacerRankInfo();
    contest.UpdateCachedRacerRankInfo(contest.GetPlayerRank());
    SetContentsState(true);
    co_await SetActiveBottomBar(contest.eventState == InGameEventState::Completed);
    if (!self) {
        co_return;
    }
    // A contest that is off is started as if the button had been pressed, with a delay of 0.15 s
    // before the slides. Asking for a synced clock first means that merely opening the tab offline
    // brings up no connection warning.
    if (contest.eventState == InGameEventState::Passive) {
        if (ZubZorphServices::TimeService().IsSynced()) {
            OnActionButtonClicked(0.15f);
        }
    } else if (contest.eventState == InGameEventState::Completed) {
        // Puts the contest away only when it holds no gift for the player; otherwise it stays
        // completed until the button claims it.
        contest.TryToDisableEvent();
    }
}

// Builds the list unseen, with input off until the fade has ended. One row is added per frame,
// which spreads the work: ten entries and three podium items make seven rows over seven frames.
// The gifts go in before the racers, because the podium items look at their gift area when they
// are initialized.
Task WeeklyContestPanel::InitializeRacerItemUIs() {
    racersCanvasGroup->SetAlpha(0);
    const ScopedInputOff inputOff;
    const Ref<WeeklyContestPanel> self = this;
    racerItemUIs.clear();
    for (int place = 0; place < TopRankingItemsCount(); ++place) {
        topRankingItemUIs[place]->SetGifts(Contest().GetGift(place));
    }
    const int rowCount = static_cast<int>(Contest().RacerEntries().size()) - TopRankingItemsCount();
    for (int row = 0; row < rowCount; ++row) {
        const Ref<WeeklyContestItemUI> item =
            ObjectPoolController::Instance()->GetObject<WeeklyContestItemUI>(ObjectType::WeeklyContestItemUI);
        co_await NextFrame();
        if (!self) {
            co_return;
        }
        item->node->SetParent(contentPanel, false);
        item->node->SetLocalScale(Vec2(1));
        item->node->SetActive(true);
        racerItemUIs.push_back(item);
    }
    RefreshRacerItemUIs();
    AlignCurrentRacerItemUI();
    co_await Tween::Fade(racersCanvasGroup, 1, FADE_SECONDS).Await();
}

// Hands the sorted racers out by index, the first to the podium and the rest to the rows. With
// three podium items, index 5 lands in row 2 and is shown as place 6. Racers beyond the last row
// are left out.
void WeeklyContestPanel::RefreshRacerItemUIs() {
    const std::vector<std::shared_ptr<WeeklyContestEvent::Racer>> racers = Contest().GetRacers().second;
    // It stays null when the player is on the podium, and aligning and snapping then do nothing.
    // Pinned content has to be back in its row before this point, because the old row can't be
    // found through this member afterwards.
    currentRacerItemUI = nullptr;
    for (size_t index = 0; index < racers.size(); ++index) {
        const int place = static_cast<int>(index) + 1;
        if (static_cast<int>(index) < TopRankingItemsCount()) {
            topRankingItemUIs[index]->Initialize(racers[index], place);
            continue;
        }
        const size_t row = index - TopRankingItemsCount();
        if (row >= racerItemUIs.size()) {
            break;
        }
        racerItemUIs[row]->Initialize(racers[index], place);
        if (racers[index]->isCurrentPlayer) {
            currentRacerItemUI = racerItemUIs[row];
        }
    }
}

// Finds the item by the identity of its entry and changes only the score text. Places and order
// stay as they are until RefreshRacerItemUIs sorts again.
void WeeklyContestPanel::RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer) {
    // The podium is searched too, or a leader's score would stay behind until the order changes.
    for (const Ref<WeeklyContestTopItemUI>& item : topRankingItemUIs) {
        if (item->Racer() == racer) {
            item->SetScore(racer->score, racer->isCurrentPlayer);
            return;
        }
    }
    for (const Ref<WeeklyContestItemUI>& item : racerItemUIs) {
        if (item->Racer() == racer) {
            item->SetScore(racer->score, racer->isCurrentPlayer);
            return;
        }
    }
}

Task WeeklyContestPanel::SetRacerItemUIs(bool waitForAlignment) {
    if (!UiCanBeRefreshed) {
        co_return;
    }
    // The order matters: the old row gets its content back while it is still known, then the
    // racers are dealt out, and only then is the player's new row compared with the pins.
    ResetCurrentRacersContentPanel();
    RefreshRacerItemUIs();
    if (waitForAlignment) {
        const Ref<WeeklyContestPanel> self = this;
        // Lets a frame go by, so that the alignment doesn't read the rows' positions in the same
        // frame in which they were refilled.
        co_await NextFrame();
        if (!self) {
            co_return;
        }
    }
    AlignCurrentRacerItemUI();
}

void WeeklyContestPanel::AlignCurrentRacerItemUI() {
    if (!node->IsActiveInHierarchy() || !currentRacerItemUI) {
        return;
    }
    const Ref<Node> content = currentRacerItemUI->ContentPanel();
    // Only the content moves to a pin. The row's own node stays in the list, so its height still
    // tells where the player belongs. With pins at 900 and 200, a row at 950 goes to the top pin,
    // one at 150 to the bottom pin, and one at 500 keeps its content.
    const float rowY = currentRacerItemUI->node->Position().y;
    if (rowY > topRacerItemUI->Position().y) {
        content->SetParent(topRacerItemUI, false);
        content->SetLocalPosition({0, 0});
    } else if (rowY < bottomRacerItemUI->Position().y) {
        content->SetParent(bottomRacerItemUI, false);
        content->SetLocalPosition({0, 0});
    } else {
        currentRacerItemUI->ResetContentPanelPosition();
    }
}

void WeeklyContestPanel::OnScroll(Vec2) {
    AlignCurrentRacerItemUI();
}

void WeeklyContestPanel::SnapToCurrentRacerItemUI() {
    if (!currentRacerItemUI) {
        return;
    }
    Tween::KillTarget(scrollRect->Content());
    // Dragging is off while the tween moves the list, so the two don't pull against each other;
    // completion turns it on again. The tween is registered on the scroll content, which is how a
    // later snap or the starting animation finds it to stop it.
    scrollRect->SetVertical(false);
    const Vec2 target = ::Extensions::CalculateFocusedScrollPosition(scrollRect, currentRacerItemUI->node);
    Tween::Value(this, scrollRect->NormalizedPosition(), target, SNAP_SECONDS,
                 [this](Vec2 position) {
                     scrollRect->SetNormalizedPosition(position);
                     AlignCurrentRacerItemUI();
                 })
        .SetTarget(scrollRect->Content())
        .OnComplete(this, [this] { scrollRect->SetVertical(true); });
}

void WeeklyContestPanel::ResetCurrentRacersContentPanel() {
    if (currentRacerItemUI) {
        currentRacerItemUI->ResetContentPanelPosition();
    }
}

void WeeklyContestPanel::OnMenuTabChanged(MenuTabType tab) {
    if (tab != MenuTabType::Leaderboard) {
        ResetCurrentRacersContentPanel();
    }
}

Task WeeklyContestPanel::SetActiveBottomBar(bool isActive) {
    // A running tween is ended before the height is read, because the height doubles as the open
    // flag: 0 means closed and anything else open. Closing takes effect at once, while opening
    // waits 0.25 s and then grows for 0.25 s.
    Tween::KillTarget(bottomBar, true);
    const float height = bottomBar->SizeDelta().y;
    if (!isActive) {
        if (height != 0) {
            bottomBar->SetSizeDelta({bottomBar->SizeDelta().x, 0});
        }
        co_return;
    }
    if (height != 0) {
        co_return;
    }
    // The label is chosen only when a closed bar opens, so a bar has to be closed first to get a
    // new one.
    actionButtonText->SetText(Phrases::Get(Contest().IsReadyToClaimRaceRewards() ? "Claim" : "Continue"));
    const Ref<Node> bar = bottomBar;
    co_await Tween::Value(this, 0.0f, BAR_HEIGHT, BAR_SECONDS,
                          [bar](float value) {
                              if (bar) {
                                  bar->SetSizeDelta({bar->SizeDelta().x, value});
                              }
                          })
        .SetDelay(BAR_DELAY)
        .SetTarget(bottomBar)
        .Await();
}

void WeeklyContestPanel::OnActionButtonClicked(float transitionAnimationDelay) {
    ActOnButton(transitionAnimationDelay);
}

// Serves both labels of the button. With a gift waiting it collects it, and otherwise it tries to
// start the next contest. Either way a contest that is active afterwards is brought in by the
// slide animation, and any other outcome opens the bar again.
Task WeeklyContestPanel::ActOnButton(float transitionAnimationDelay) {
    WeeklyContest& contest = Contest();
    if (contest.eventState == InGameEventState::Active) {
        co_return;
    }
    // Asked once, before anything is collected, because collecting changes the contest's state and
    // the steps below still need the first answer. While a gift is waiting, the attempt to start
    // the next period is skipped.
    const bool isClaiming = contest.IsReadyToClaimRaceRewards();
    if (!isClaiming && !contest.TryToActivateNextPeriod(WeeklyContest::Source::LeaderboardTab)) {
        // A refusal with a synced clock, such as a window that isn't open yet, passes without a
        // message.
        if (!ZubZorphServices::TimeService().IsSynced()) {
            WarningMessageText::Warning(Phrases::Get("CheckYourConnection"));
        }
        co_return;
    }
    const Ref<WeeklyContestPanel> self = this;
    const Ref<WeeklyContest> event = inGameEvent.As<WeeklyContest>();
    const ScopedInputOff inputOff;
    SetActiveBottomBar(false);
    if (isClaiming) {
        // A rewarded place below the podium has no podium item to open its gift from.
        Ref<WeeklyContestTopItemUI> playerItem;
        const int place = contest.GetPlayerRank();
        // The place is 0-based like the podium's list: place 2 takes the third item, while place 3
        // with three items leaves playerItem null.
        if (place < TopRankingItemsCount()) {
            playerItem = topRankingItemUIs[place];
            playerItem->SetChestBackgroundState(false);
        }
        co_await contest.CollectGifts(playerItem);
    }
    if (!self || !event) {
        co_return;
    }
    if (event->eventState == InGameEventState::Active) {
        if (transitionAnimationDelay > 0) {
            co_await Delay(Milliseconds(transitionAnimationDelay));
        }
        if (self) {
            co_await PlayStartingRaceAnimation();
        }
    } else {
        co_await SetActiveBottomBar(true);
    }
}

// Moves out to the left and comes in from the right. With a panel 1000 wide and an area centred at
// 500, the target leaves to -501 and enters from 1501; the extra unit puts it just past that
// distance. The speed is a rate, not a duration, so a longer way takes longer.
Task WeeklyContestPanel::Slide(Ref<Node> target, Ref<Node> area, bool out) {
    const float width = node->WorldRect().Size().x;
    const float centre = area->WorldRect().Center().x;
    const float outside = out ? centre - width - 1 : centre + width + 1;
    if (!out) {
        target->SetPosition({outside, target->Position().y});
    }
    co_await Tween::MoveX(target, out ? outside : area->Position().x, speed)
        .SetSpeedBased()
        .SetEase(out ? moveOutEase : moveInEase, overshoot)
        .Await();
}

Task WeeklyContestPanel::SlideAll(bool out) {
    std::vector<Task> slides;
    slides.push_back(Slide(topRanksParent, topRanksArea, out));
    for (const Ref<WeeklyContestItemUI>& item : racerItemUIs) {
        // The slides overlap: each row sets off one delay after the one before, so at 0.05 s the
        // third row starts 0.15 s after the podium. The method ends once the last slide has.
        co_await Delay(Milliseconds(delayBetweenItems));
        if (!item) {
            continue;
        }
        // The content slides while the row's node stays in place and serves as the mark that it
        // returns to.
        slides.push_back(Slide(item->ContentPanel(), item->node, out));
    }
    for (Task& slide : slides) {
        co_await slide;
    }
}

// Swaps the old contest for the new one out of sight: everything slides out, the gifts and racers
// are replaced, and everything slides in again.
Task WeeklyContestPanel::PlayStartingRaceAnimation() {
    const Ref<WeeklyContestPanel> self = this;
    // Until the end, SetRacerItemUIs is turned away, so that it can't deal out the new racers
    // while the old rows are still in view.
    UiCanBeRefreshed = false;
    Tween::KillTarget(scrollRect->Content());
    scrollRect->SetVertical(false);
    scrollRect->StopMovement();
    // Content left on a pin would otherwise slide from the pin instead of from its row.
    ResetCurrentRacersContentPanel();
    co_await SlideAll(true);
    if (!self) {
        co_return;
    }
    scrollRect->SetVerticalNormalizedPosition(1);
    for (int place = 0; place < TopRankingItemsCount(); ++place) {
        topRankingItemUIs[place]->SetGifts(Contest().GetGift(place));
    }
    RefreshRacerItemUIs();
    if (transitionParticle) {
        const Ref<Node> particle = transitionParticle;
        Tween::DelayedCall(this, delayBeforeParticle, [particle] {
            if (particle) {
                // Switching it off first makes an effect that is still active from an earlier
                // start begin again. The Ref is tested because the call comes after a delay.
                particle->SetActive(false);
                particle->SetActive(true);
            }
        });
    }
    inGameEventTimeIndicator->SetActive(false);
    inGameEventTimeIndicator->SetActive(true);
    co_await SlideAll(false);
    if (!self) {
        co_return;
    }
    // Pinning waits until the slides are over, since they place the contents by their rows.
    // Scrolling and refreshing are allowed again only after that.
    AlignCurrentRacerItemUI();
    scrollRect->SetVertical(true);
    UiCanBeRefreshed = true;
}

} // namespace InGameEvents
