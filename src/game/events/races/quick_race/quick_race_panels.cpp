/*
 * Holds the two pages of the quick race: the invitation, which leads to the life gift that starts
 * it, and the full-screen page, which shows the standings while it runs and the result afterwards.
 * Both wire their buttons anew at each opening and read the race's state at the tap, because it
 * can change while a page is open. Longer steps, such as choosing a name or collecting a gift, are
 * queued and hold references that are tested when they run. The result page also ends the event,
 * either on the tap that opens the gift or, without a gift, on closing.
 */
#include "game/events/races/quick_race/quick_race_panels.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/core/random.h"
#include "engine/text/text.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/presentation/gift_area.h"
#include "game/economy/presentation/gift_system.h"
#include "game/events/races/quick_race/quick_race_ui_controller.h"
#include "game/events/races/ui/race_screens.h"
#include "game/events/races/ui/racer_item_ui.h"
#include "game/foundation/scoped_input_off.h"
#include "game/foundation/signals.h"
#include "game/level_ui/server_time.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/tweens/tween_functions.h"

REGISTER_TYPE(InGameEvents::QuickRacePanel);
REGISTER_TYPE(InGameEvents::QuickRaceFullScreenPanel);

namespace InGameEvents {

namespace {

constexpr int BUILD_MIN_MS = 250;
constexpr int BUILD_LIMIT_MS = 750;
constexpr float ROWS_FADE_SECONDS = 0.25f;

using RaceScreens::IsNameChosen;
using RaceScreens::Menu;

Ref<QuickRaceUIController> ControllerOf(const Ref<InGameEvent>& race) {
    return race->GetUIController().As<QuickRaceUIController>();
}

} // namespace

void QuickRacePanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("infoButton", infoButton);
}

Task QuickRacePanel::Open(Action callback) {
    // The panel can be opened more than once, so earlier listeners are removed before the buttons
    // are wired again.
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { OnActionButtonClicked(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    infoButton->SetOnClick(this, [this] { ControllerOf(inGameEvent)->ShowInfoPanel(this); });
    // Marks the invitation as seen; the menu offers this panel only while the flag is set.
    inGameEvent->SetIsReadyToActivation(false);
    co_await InGameEventPanel::Open(std::move(callback));
    if (const Ref<QuickRaceUIController> controller = ControllerOf(inGameEvent)) {
        controller->SetUIObjects(false);
        controller->SetNotificationObjectState(false);
    }
}

// An invitation that is out of date, because the race has started or its window has ended, just
// closes. Otherwise the tap leads to the life gift, by way of the username panel if no name is
// chosen.
void QuickRacePanel::OnActionButtonClicked() {
    if (!IsServerTimeKnown()) {
        RaceScreens::WarnOfConnection();
        return;
    }
    const Ref<QuickRace> race = inGameEvent.As<QuickRace>();
    if (race->RaceState() != QuickRaceState::ReadyToStart) {
        Close();
        return;
    }
    const Ref<QuickRaceUIController> controller = ControllerOf(race);
    if (IsNameChosen()) {
        controller->CollectLifeGift("Panel");
        return;
    }
    const Ref<QuickRacePanel> self = this;
    // The race is checked again when the step runs, as it may have changed while the name was
    // entered. If it can still start, the life gift follows; if not, this panel is shown again.
    RaceScreens::QueueStep("QuickRaceAfterName", [race, controller, self] {
        if (!race || !controller) {
            return;
        }
        if (race->RaceState() == QuickRaceState::ReadyToStart) {
            controller->CollectLifeGift("Panel");
        } else if (self) {
            MenuCommands::ShowNext(self);
        }
    });
    // Opened only after the step is queued, so the follow-up is already in place when the player
    // is done with the name.
    MenuCommands::ShowNow(Menu()->UsernamePanel());
}

void QuickRaceFullScreenPanel::Describe(Fields& fields) {
    InGameEventFullScreenPanel::Describe(fields);
    fields.Required("background", background);
    fields.Required("infoButton", infoButton);
    fields.Required("descriptionText", descriptionText);
    fields.Required("raceResults", raceResults);
    fields.Required("currentUserRankText", currentUserRankText);
    fields.Required("currentUserGiftText", currentUserGiftText);
    fields.Required("giftArea", giftArea);
    fields("giftParticles", giftParticles);
    fields.Required("actionButtonText", actionButtonText);
    fields.Required("track", track);
    fields.Required("racerItemUIs", racerItemUIs);
    fields.Required("rowsGroup", rowsGroup);
    fields.Required("loadingImage", loadingImage);
}

// The places and the time left depend on server time, so the page is held back until it is synced.
bool QuickRaceFullScreenPanel::Displayable() {
    return ZubZorphServices::TimeService().IsSynced();
}

Task QuickRaceFullScreenPanel::Open(Action callback) {
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { OnActionButtonClicked(); });
    cancelButton->SetOnClick(this, [this] { Close(); });
    infoButton->SetOnClick(this, [this] { ControllerOf(inGameEvent)->ShowInfoPanel(this); });
    co_await InGameEventFullScreenPanel::Open(std::move(callback));
    inGameEvent->SetIsReadyToActivation(false);
    SetPanelStates();
    // The rows are built with a loading phase once for each panel object; later openings fill them
    // at once.
    if (!areRowsBuilt) {
        co_await BuildRacerItemUIs();
    } else {
        SetRacerItemUIs(false);
    }
    // Comes after the rows, because filling them sorts the racers and the rank on the button
    // follows from that order.
    if (const Ref<QuickRaceUIController> controller = ControllerOf(inGameEvent)) {
        controller->SetRankOnEventButton();
    }
}

// Keeps the rows invisible under a loading image, fills them and then fades them in.
Task QuickRaceFullScreenPanel::BuildRacerItemUIs() {
    rowsGroup->SetAlpha(0);
    {
        // Input stays off for this block only, until the fade is over, so a tap cannot reach
        // half-built rows. It is back on before the action button returns.
        const ScopedInputOff inputOff;
        SetLoadingImageState(true);
        // The pause of 250 to 750 ms is for an event still active; once it is completed the result
        // is filled in without waiting.
        if (inGameEvent->eventState == InGameEventState::Active) {
            co_await Delay(Random::Range(BUILD_MIN_MS, BUILD_LIMIT_MS), Lifetime());
        }
        SetRacerItemUIs(false);
        areRowsBuilt = true;
        co_await Tween::Fade(rowsGroup, 1, ROWS_FADE_SECONDS).Await(Lifetime());
    }
    SetLoadingImageState(false);
}

void QuickRaceFullScreenPanel::SetLoadingImageState(bool isActive) {
    actionButton->node->SetActive(!isActive);
    // A spin still running has to be stopped before the rotation is reset, or it would go on
    // turning the image. The same order serves both showing and hiding.
    Tween::KillTarget(loadingImage);
    loadingImage->SetLocalRotation(0);
    loadingImage->SetActive(isActive);
    if (isActive) {
        TweenFunctions::PlayLoadingAnimation(loadingImage);
    }
}

void QuickRaceFullScreenPanel::Close(Action callback, bool ignoreCommand) {
    // A player who still has no name is sent to the username panel on leaving, unless the event is
    // already completed.
    if (inGameEvent->eventState != InGameEventState::Completed && !IsNameChosen()) {
        if (const Ref<MenuUIController> menu = Menu()) {
            MenuCommands::ShowNext(menu->UsernamePanel());
        }
    }
    // The full-screen base never ends an event; a finished race without a gift ends when its page closes.
    const bool endsTheRace = CanDisableOnClose();
    InGameEventFullScreenPanel::Close(std::move(callback), ignoreCommand);
    // The answer was taken before closing. DisableEvent makes the race Passive, so it comes last.
    if (endsTheRace) {
        inGameEvent->DisableEvent(true);
    }
}

// A completed race that still has a gift is kept, so the player can come back for it; ClaimGift
// ends that one.
bool QuickRaceFullScreenPanel::CanDisableOnClose() const {
    return inGameEvent->eventState == InGameEventState::Completed && !Race().GetGift();
}

// Switches between the running look and the result. The gift is null while the race runs even if
// the player holds a rewarded place, so it cannot be shown or claimed early.
void QuickRaceFullScreenPanel::SetPanelStates() {
    const QuickRace& race = Race();
    const bool isRunning = race.RaceState() == QuickRaceState::Active;
    const std::shared_ptr<Gifts::Gift> gift = isRunning ? nullptr : race.GetGift();
    background->SetActive(isRunning);
    track->node->SetActive(isRunning);
    raceResults->SetActive(!isRunning);
    infoButton->node->SetActive(isRunning);
    // The result has no cancel button, so the action button is the way out: it reads Claim with a
    // gift and Continue without one.
    cancelButton->node->SetActive(isRunning);
    if (!isRunning) {
        // The place counts from 0 and the text from 1, so place 2 reads "#3".
        currentUserRankText->SetText("#" + std::to_string(std::max(0, race.PlayerPlace()) + 1));
        giftArea->Reset();
        giftArea->node->SetActive(gift != nullptr);
        currentUserGiftText->SetText(gift ? "" : "--");
        if (gift) {
            giftArea->Initialize(gift, [] {});
        }
        if (giftParticles) {
            giftParticles->SetActive(gift != nullptr);
        }
    }
    actionButtonText->SetPhrase(isRunning ? "Play" : gift ? "Claim" : "Continue");
    descriptionText->SetPhrase(isRunning ? "InGameEvents/QuickRace/Main/Description"
                               : gift    ? "InGameEvents/QuickRace/Congrats"
                                         : "InGameEvents/QuickRace/Fail");
}

// Row, label and gift have to agree: row 0 shows the first racer after sorting, is labelled place
// 1 and takes gift 0, hence place - 1.
void QuickRaceFullScreenPanel::SetRacerItemUIs(bool animate) {
    QuickRace& race = Race();
    race.SortRacers();
    // The rows keep the records that they show, so the list is walked as a copy.
    const std::vector<RacerSystem::BotRace::Entry> racers = race.RacerEntries();
    const Ref<QuickRaceFullScreenPanel> self = this;
    for (size_t row = 0; row < racerItemUIs.size(); ++row) {
        const int place = static_cast<int>(row) + 1;
        const RacerSystem::BotRace::Entry racer = row < racers.size() ? racers[row] : nullptr;
        const bool isPlayer = racer && racer->isCurrentPlayer;
        racerItemUIs[row]->SetRacer(
            place, racer, race.GetGift(place - 1),
            [self, isPlayer, place] {
                if (self) {
                    self->giftDetailsPanelState = {isPlayer, place - 1};
                }
            },
            node);
    }
    track->Show(racers, animate);
}

void QuickRaceFullScreenPanel::CloseGiftDetailsOfAnotherPlace() {
    RaceScreens::CloseGiftDetailsOfAnotherPlace(giftDetailsPanelState, Race().PlayerPlace());
}

// Updates the score text alone and leaves the rows where they are, so it suits only a change that
// keeps the order; RefreshRacerScores sees to that. The row is found by the record it shows, and
// the track is animated to the new scores.
void QuickRaceFullScreenPanel::RefreshRacerItemUI(const RacerSystem::BotRace::Entry& racer) {
    for (const Ref<RacerRow>& row : racerItemUIs) {
        if (row->Racer() == racer) {
            row->SetScoreText();
        }
    }
    track->Show(Race().RacerEntries(), true);
}

// Does one of three things: while the race runs it closes the page and starts a level, with
// nothing to claim it only closes, and with a gift it queues the claim.
void QuickRaceFullScreenPanel::OnActionButtonClicked() {
    QuickRace& race = Race();
    if (race.RaceState() == QuickRaceState::Active) {
        Close();
        if (const Ref<MenuUIController> menu = Menu()) {
            menu->InvokePlayButton();
        }
        return;
    }
    if (race.RaceState() != QuickRaceState::Finished || !race.IsReadyToClaimRaceRewards()) {
        // Closing is enough here, since Close itself ends a completed race without a gift.
        Close();
        return;
    }
    const Ref<QuickRaceFullScreenPanel> self = this;
    // Queued in the main flow, so the page may be gone by the time the claim runs; then an empty
    // task takes its place.
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self] { return self ? self->ClaimGift() : Task(); }, "QuickRaceClaim"), true,
        true);
}

Task QuickRaceFullScreenPanel::ClaimGift() {
    const Ref<QuickRace> race = inGameEvent.As<QuickRace>();
    const std::shared_ptr<Gifts::Gift> gift = race->GetGift();
    // Looked up again here because the race may have ended between the tap and this command.
    // Without a gift there is nothing to grant or to end.
    if (!gift) {
        co_return;
    }
    // The tap that opens the gift ends the race, so that a claim is never granted twice.
    const Action end = [race] {
        // The event may have been disabled before the gift is tapped, and then it is not ended a
        // second time.
        if (race && race->eventState != InGameEventState::Passive) {
            race->DisableEvent(true);
        }
    };
    const Ref<GiftSystem> gifts = GiftSystem::Instance();
    const PackedGiftOptions packed{.onClick = end, .moveDuration = 1};
    // The gift's source decides how it is presented, but each case passes the same end action; a
    // new case has to pass it as well, or its gift could be claimed again.
    switch (gift->Source()) {
    case Gifts::CollectionSource::Box:
        co_await gifts->packedGiftsUIController->CollectGiftPackage(gift, giftArea->node,
                                                                    CurrencyChangeSource::QuickRace, packed);
        break;
    case Gifts::CollectionSource::Chest: {
        // A copy of the shared options, so that the title goes to the chest alone.
        PackedGiftOptions chest = packed;
        chest.title = Phrases::Get("InGameEvents/QuickRace/Rewards");
        co_await gifts->packedGiftsUIController->CollectGiftChest(gift, giftArea->node, CurrencyChangeSource::QuickRace,
                                                                  chest);
        break;
    }
    default:
        // Loose gifts are granted too, or the race would stay finished with its gift out of reach.
        co_await gifts->nonPackedGiftsUIController->CollectGifts(gift, CurrencyChangeSource::QuickRace,
                                                                 {.onClick = end});
        break;
    }
}

} // namespace InGameEvents
