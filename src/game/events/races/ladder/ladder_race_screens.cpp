/*
 * Drives the two screens of a ladder race: an entry panel that readies the race and leads on to a
 * level, and a race page that lists the racers by place. The page takes its rows from a pool once,
 * over several frames, and afterwards refills those same rows whenever the order changes. While
 * the player's row is scrolled out of the list, its content hangs on one of two pinned nodes, so
 * code that moves the list realigns it. Refilling or closing returns the content to its row first.
 * The claim runs as a queued command that also carries the action ending the event.
 */
#include "game/events/races/ladder/ladder_race_screens.h"

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "game/events/races/ladder/ladder_race_ui_controller.h"
#include "game/events/races/ladder/ladder_racer_item_ui.h"
#include "game/events/races/ui/race_screens.h"
#include "game/foundation/extensions/rects.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/pools/object_pool_controller.h"
#include "game/level_ui/game_ui_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/tweens/tween_functions.h"

namespace InGameEvents {

namespace {

constexpr int ROWS_BETWEEN_FRAMES = 5;
constexpr float FADE_IN_SECONDS = 0.25f;
constexpr float SPINNER_DEGREES_A_SECOND = -200;

} // namespace

void LadderRaceEntryPanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields("infoButton", infoButton);
}

Task LadderRaceEntryPanel::Open(Action callback) {
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this] {
        Close();
        if (const Ref<MenuUIController> menu = RaceScreens::Menu()) {
            menu->InvokePlayButton();
        }
    });
    cancelButton->SetOnClick(this, [this] { Close(); });
    if (infoButton) {
        infoButton->SetOnClick(this, [this] { OnInfoButtonClicked(); });
    }
    // Only a Passive race moves to ReadyToStart, so opening the panel again leaves a race that is
    // further along as it is.
    inGameEvent->SetIsReadyToActivation(false);
    if (Race().RaceState() == LadderRaceState::Passive) {
        Race().SetRaceState(LadderRaceState::ReadyToStart);
    }
    co_await InGameEventPanel::Open(std::move(callback));
}

void LadderRaceFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("infoButton", infoButton);
    fields("descriptionText", descriptionText);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("raceDetails", raceDetails);
    fields.Required("currentUserRankText", currentUserRankText);
    fields.Required("currentUserGiftText", currentUserGiftText);
    fields.Required("scrollView", scrollView);
    fields.Required("contentPanel", contentPanel);
    fields.Required("topRacerItemUI", topRacerItemUI);
    fields.Required("bottomRacerItemUI", bottomRacerItemUI);
    fields.Required("bottomBar", bottomBar);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("loadingImage", loadingImage);
    fields("bottomBarHeight", bottomBarHeight);
    fields.Operation("SnapToCurrentRacerItemUI", [this] { SnapToCurrentRacerItemUI(); });
}

void LadderRaceFullScreenPanel::Initialize(Ref<MenuController> menuController) {
    Awake();
    scrollView->onValueChanged.Subscribe(this, [this](Vec2) { AlignCurrentRacerItemUI(); });
    // The rows go back to their pool before a scene loads: the player's row takes its pinned content with it.
    CommonSignals::OnBeforeObjectPoolReset.Subscribe(this, [this] { ResetContentPanelPosition(); });
    // Not awaited, so Initialize can return while rows are still missing. Code that needs the full
    // list has to wait for isBuilt.
    AddRacerItemUIs();
}

Task LadderRaceFullScreenPanel::AddRacerItemUIs() {
    const Ref<LadderRaceFullScreenPanel> self = this;
    const Ref<CanvasGroup> fade = contentPanel->Get<CanvasGroup>();
    if (fade) {
        fade->SetAlpha(0);
    }
    const ScopedInputOff inputOff;
    SetLoadingImageState(true);
    if (inGameEvent->eventState == InGameEventState::Active && PausesBeforeBuildingRows()) {
        co_await Delay(Random::Range(250, 750), Lifetime());
    }
    racerItemUIs.clear();
    // Copied after the pause and before the loop: the loop gives up frames, and a sort in between
    // must not shift racers under it.
    const std::vector<RacerSystem::BotRace::Entry> racers = Race().RacerEntries();
    for (int place = 1; place <= LadderRace::MAX_NUMBER_OF_RACERS; ++place) {
        // Spreads the cost of the rows over frames: places 1 to 4 come at once, then the loop
        // waits a frame before places 5, 10, 15 and so on.
        if (place % ROWS_BETWEEN_FRAMES == 0) {
            co_await NextFrame(Lifetime());
        }
        const Ref<Node> pooled = ObjectPoolController::Instance()->GetObject(RowType());
        pooled->SetParent(contentPanel, false);
        pooled->SetLocalScale(1);
        const Ref<LadderRacerItemUI> row = pooled->Get<LadderRacerItemUI>();
        // Details opened from the player's own row belong to the place that it held then.
        row->SetGiftDetails(
            [self, row] {
                if (self && row) {
                    // Judged at the tap and not now, since a refill may have given the row another
                    // racer by then. The place is 0-based, and -1 is stored for anyone but the
                    // player.
                    const bool isPlayer = row->GetRacer() && row->GetRacer()->isCurrentPlayer;
                    self->giftDetailsPanelState = {isPlayer, isPlayer ? self->Race().GetPlayerRank() : -1};
                }
            },
            scrollView->node);
        racerItemUIs.push_back(row);
        // A place beyond the racers passes null, which hides its row but keeps it in the list.
        // With 18 racers, places 19 and 20 are hidden.
        ShowRow(racerItemUIs.size() - 1, place, place <= std::ssize(racers) ? racers[place - 1] : nullptr, true);
    }
    // Set only when each place has its row, as SetRacerItemUIs waits for this flag before it
    // refills them. The layout is then rebuilt before aligning, because alignment compares the
    // positions of the row and the pins.
    isBuilt = true;
    Layout::RebuildNow(contentPanel);
    AlignCurrentRacerItemUI();
    if (fade) {
        Tween::Fade(fade, 1, FADE_IN_SECONDS);
    }
    SetLoadingImageState(false);
}

void LadderRaceFullScreenPanel::ShowRow(size_t index, int place, const RacerSystem::BotRace::Entry& racer,
                                        bool setGiftArea) {
    const Ref<LadderRacerItemUI>& row = racerItemUIs[index];
    if (!racer) {
        row->node->SetActive(false);
        return;
    }
    row->SetRacer(place, racer, setGiftArea);
    // Only ever sets the player's row, so a caller that refills the list clears currentRacerItemUI
    // beforehand.
    if (racer->isCurrentPlayer) {
        currentRacerItemUI = row;
    }
}

Task LadderRaceFullScreenPanel::Open(Action callback) {
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { TryToCollectRaceRewards(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    infoButton->SetOnClick(this, [this] { OnInfoButtonClicked(); });
    co_await InGameEventFullScreenPanel::Open(std::move(callback));
    inGameEvent->SetIsReadyToActivation(false);
    // Comes after the base has opened the page, because the controller redraws the page only while
    // it is visible.
    if (const Ref<LadderRaceUIController> controller = Race().Controller()) {
        controller->SetUIObjects(true);
    }
    scrollView->SetVerticalNormalizedPosition(1);
}

// The pinned content goes home before the page closes. Whether the race ends is settled before the
// base call, and the event is disabled after it.
void LadderRaceFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    ResetContentPanelPosition();
    const bool endsTheRace = CanDisableOnClose();
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    if (endsTheRace) {
        inGameEvent->DisableEvent(true);
    }
}

bool LadderRaceFullScreenPanel::CanDisableOnClose() const {
    // A completed race with a gift stays enabled, so that closing the page doesn't take away the
    // claim.
    return inGameEvent->eventState == InGameEventState::Completed && !Race().GetGift();
}

void LadderRaceFullScreenPanel::SetPanelStates() {
    const LadderRace& race = Race();
    const bool isRunning = race.RaceState() == LadderRaceState::Active;
    backgroundImage->SetActive(isRunning);
    raceDetails->SetActive(!isRunning);
    infoButton->node->SetActive(isRunning);
    cancelButton->node->SetActive(isRunning);
    // Null unless the gift can be claimed now, so a finished race without a claim gets the "Fail"
    // text and "--" in place of a prize.
    const std::shared_ptr<Gifts::Gift> gift = race.IsReadyToClaimRaceRewards() ? race.GetGift() : nullptr;
    if (descriptionText) {
        if (race.RaceState() == LadderRaceState::Finished) {
            descriptionText->SetPhrase(PhrasePrefix() + (gift ? "Congrats" : "Fail"));
        } else if (isRunning) {
            descriptionText->SetPhrase(PhrasePrefix() + "Main/Description");
        }
    }
    // A running race stops here: the rank and prize keep their old contents, unseen while
    // raceDetails is hidden.
    if (isRunning) {
        SetActiveBottomBar(false);
        return;
    }
    // The rank is 0-based, so rank 0 reads "#1".
    currentUserRankText->SetText("#" + std::to_string(race.GetPlayerRank() + 1));
    currentUserGiftText->SetText(gift ? "" : "--");
    SetPrizeImage(gift);
    SetActiveBottomBar(true);
}

void LadderRaceFullScreenPanel::SetActiveBottomBar(bool display) {
    actionButtonText->SetPhrase(Race().IsReadyToClaimRaceRewards() ? "Claim" : "Continue");
    // Measured on the first call only, before anything here has moved. Later calls add the bar's
    // room to these values and not to the present ones, so repeated calls don't pile up: a lower
    // edge of 40 with a bar of 220 gives 260 every time, and 40 again once the bar hides.
    if (!cachedListBottom) {
        cachedListBottom = {scrollView->node->OffsetMin().y, bottomRacerItemUI->AnchoredPosition().y};
    }
    // The bar takes the bottom of the list, and the player's row is pinned above it.
    const float room = display ? bottomBarHeight : 0;
    const Ref<Node>& list = scrollView->node;
    list->SetOffsets({list->OffsetMin().x, cachedListBottom->first + room}, list->OffsetMax());
    bottomRacerItemUI->SetAnchoredPosition({bottomRacerItemUI->AnchoredPosition().x, cachedListBottom->second + room});
    if (display != bottomBar->IsActiveSelf()) {
        RaceScreens::SlideBar(bottomBar, display, bottomBarHeight);
    }
    // The bottom pin has just moved, so the height below which the player's row counts as out of
    // view has changed too.
    AlignCurrentRacerItemUI();
}

Task LadderRaceFullScreenPanel::SetRacerItemUIs(bool waitForAlignment) {
    const Ref<LadderRaceFullScreenPanel> self = this;
    LadderRace& race = Race();
    race.SortRacers();
    // The player's content returns to its own row before the refill, which may hand that row to
    // another racer.
    ResetContentPanelPosition();
    if (!isBuilt) {
        // Also stops waiting when the page is gone, which the check below turns into an early end.
        co_await WaitUntil([self] { return !self || self->isBuilt; });
        if (!self) {
            co_return;
        }
    }
    // The rows keep the records that they show, so the list is walked as a copy.
    const std::vector<RacerSystem::BotRace::Entry> racers = race.RacerEntries();
    // Cleared first, so that no former row passes for the player's if the player isn't among the
    // rows now shown.
    currentRacerItemUI = nullptr;
    for (size_t index = 0; index < racerItemUIs.size(); ++index) {
        // A row keeps the reward of its place.
        ShowRow(index, static_cast<int>(index) + 1, index < racers.size() ? racers[index] : nullptr, false);
    }
    Layout::RebuildNow(contentPanel);
    if (waitForAlignment) {
        co_await NextFrame(Lifetime());
    }
    AlignCurrentRacerItemUI();
}

void LadderRaceFullScreenPanel::RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer) {
    for (const Ref<LadderRacerItemUI>& row : racerItemUIs) {
        // Matches the record itself, not the place. Only the score is rewritten; the order stands
        // until SetRacerItemUIs runs.
        if (row->GetRacer() == racer) {
            row->SetScoreText(racer->isCurrentPlayer);
        }
    }
}

void LadderRaceFullScreenPanel::CloseGiftDetailsOfAnotherPlace() {
    RaceScreens::CloseGiftDetailsOfAnotherPlace(giftDetailsPanelState, Race().GetPlayerRank());
}

void LadderRaceFullScreenPanel::AlignCurrentRacerItemUI() {
    if (!node->IsActiveInHierarchy() || !currentRacerItemUI) {
        return;
    }
    const Ref<Node> slot = currentRacerItemUI->node;
    const Ref<Node> content = currentRacerItemUI->ContentPanel();
    // The slot stays in the list even while its content is pinned, so its height still tells where
    // the row would be. With pins at 900 and 200, a slot at 950 uses the top pin, one at 150 the
    // bottom pin, and one at 500 keeps its own content. A hidden row keeps its content too, so a
    // pin never shows it.
    const float height = slot->Position().y;
    Ref<Node> holder = slot;
    if (slot->IsActiveSelf() && height > topRacerItemUI->Position().y) {
        holder = topRacerItemUI;
    } else if (slot->IsActiveSelf() && height < bottomRacerItemUI->Position().y) {
        holder = bottomRacerItemUI;
    }
    // Runs on every scroll change, so the content is moved only when its holder differs.
    if (content->Parent() != holder) {
        content->SetParent(holder, false);
        content->SetLocalPosition(Vec2(0));
    }
}

Task LadderRaceFullScreenPanel::SnapToCurrentRacerItemUI() {
    if (!currentRacerItemUI) {
        co_return;
    }
    const Ref<LadderRaceFullScreenPanel> self = this;
    // An earlier slide and any leftover scroll movement are stopped first, as they would pull
    // against the new slide. Dragging stays off until the slide ends, and the page may be gone by
    // then.
    Tween::KillTarget(contentPanel);
    scrollView->StopMovement();
    const Tween slide = ScrollToCurrentRacerItemUI();
    scrollView->SetVertical(false);
    co_await slide.Await(Lifetime());
    if (self) {
        scrollView->SetVertical(true);
    }
}

Tween LadderRaceFullScreenPanel::ScrollToCurrentRacerItemUI() {
    const float target = ::Extensions::CalculateFocusedScrollPosition(scrollView, currentRacerItemUI->node).y;
    // Tied to contentPanel, the target that SnapToCurrentRacerItemUI kills before it starts
    // another slide.
    return Tween::Value(this, scrollView->VerticalNormalizedPosition(), target, SNAP_SECONDS,
                        [this](float position) {
                            scrollView->SetVerticalNormalizedPosition(position);
                            AlignCurrentRacerItemUI();
                        })
        .SetTarget(contentPanel);
}

void LadderRaceFullScreenPanel::ResetContentPanelPosition() {
    if (currentRacerItemUI) {
        currentRacerItemUI->ResetContentPanelPosition();
    }
}

void LadderRaceFullScreenPanel::SetLoadingImageState(bool isActive) {
    // The old spin ends before the rotation is reset; otherwise it would go on turning the image,
    // and showing it twice would run two spins.
    Tween::KillTarget(loadingImage);
    loadingImage->SetLocalRotation(0);
    loadingImage->SetActive(isActive);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(loadingImage, SPINNER_DEGREES_A_SECOND);
    }
}

void LadderRaceFullScreenPanel::TryToCollectRaceRewards() {
    const std::shared_ptr<Gifts::Gift> gift = Race().IsReadyToClaimRaceRewards() ? Race().GetGift() : nullptr;
    // The same button serves "Continue": without a gift to claim, it just closes the page.
    if (Race().RaceState() != LadderRaceState::Finished || !gift) {
        Close();
        return;
    }
    // Held apart from the page, so the event can still be ended if the page goes away during the
    // claim. An event that is already Passive is left alone, which makes a second call harmless.
    const Ref<LadderRace> race = inGameEvent.As<LadderRace>();
    // The tap that takes the gift ends the race, so that a claim is never granted twice.
    const Action end = [race] {
        if (race && race->eventState != InGameEventState::Passive) {
            race->DisableEvent(true);
        }
    };
    const Ref<LadderRaceFullScreenPanel> self = this;
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self, gift, end] { return self ? self->CollectGift(gift, end) : Task(); },
                                      PhrasePrefix() + "Claim"),
        true, true);
}

} // namespace InGameEvents
