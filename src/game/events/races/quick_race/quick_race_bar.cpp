/*
 * Shows the quick race in the pre-level panel and passes the player's taps on. CheckFields picks
 * between two blocks, the racers' rows while the race runs and the info block otherwise, and is
 * called on enabling and at each change of the event's state. One action button serves both the
 * start and the claim, rewired by SetInfoFields. Neither is carried out here: the start goes
 * through the UI controller's life gift, and the claim opens the full-screen page.
 */
#include "game/events/races/quick_race/quick_race_bar.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "game/economy/presentation/gift_area.h"
#include "game/events/races/quick_race/quick_race_panels.h"
#include "game/events/races/quick_race/quick_race_ui_controller.h"
#include "game/events/races/ui/race_screens.h"
#include "game/events/races/ui/racer_item_ui.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/level_ui/server_time.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/ui/controls/custom_button.h"
#include "game/ui/messages/warning_message_text.h"

REGISTER_TYPE(InGameEvents::QuickRaceBar);

namespace InGameEvents {

namespace {

Ref<QuickRaceUIController> ControllerOf(const Ref<InGameEvent>& race) {
    return race->GetUIController().As<QuickRaceUIController>();
}

void ShowRacePage(const Ref<InGameEvent>& race) {
    if (const Ref<QuickRaceUIController> controller = ControllerOf(race)) {
        MenuCommands::ShowNow(controller->QuickRaceFullScreenPanel());
    }
}

} // namespace

// The fields read without Required may be left out of the prefab: the three nodes among them are
// tested before use, and height has its default.
void QuickRaceBar::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("infoFields", infoFields);
    fields.Required("racersFields", racersFields);
    fields("infoFieldStylizedImage", infoFieldStylizedImage);
    fields.Required("infoFieldDescription", infoFieldDescription);
    fields.Required("infoFieldButtonText", infoFieldButtonText);
    fields("infoFieldButtonImage", infoFieldButtonImage);
    fields("shineEffect", shineEffect);
    fields.Required("giftArea", giftArea);
    fields.Required("racerItemUIs", racerItemUIs);
    fields("height", height);
}

void QuickRaceBar::Awake() {
    // The event has to be found first, since OnEnable subscribes to it without a test.
    FindEvent<QuickRace>();
    for (const Ref<RacerRow>& row : racerItemUIs) {
        if (const Ref<CustomButton> button = row->Button()) {
            button->SetOnClick(this, [this] { ShowRacePage(inGameEvent); });
        }
    }
}

// State changes are not heard while the bar is disabled, so the fields are checked right after
// subscribing and not only at the next change.
void QuickRaceBar::OnEnable() {
    inGameEvent->InGameEventStateChanged.Subscribe(this, [this](InGameEventState) { CheckFields(); });
    CheckFields();
}

void QuickRaceBar::OnDisable() {
    inGameEvent->InGameEventStateChanged.Unsubscribe(this);
    giftArea->Reset();
}

void QuickRaceBar::CheckFields() {
    QuickRace& race = Race();
    if (race.eventState == InGameEventState::Active || race.IsReadyToClaimRaceRewards()) {
        const bool isRunning = race.RaceState() == QuickRaceState::Active;
        racersFields->SetActive(isRunning);
        infoFields->SetActive(!isRunning);
        if (isRunning) {
            RefreshRacerItemUIs();
        } else {
            // Reached both before the start and after the finish; SetInfoFields tells the two
            // apart.
            SetInfoFields();
        }
    } else if (infoFields->IsActiveSelf()) {
        // Once the event is neither active nor claimable, the layout stays and only the text
        // changes.
        infoFieldDescription->SetPhrase("InGameEvents/QuickRace/Finished");
    }
}

// Sorts before taking the list, so row 0 holds the leader and is labelled 1. Rows beyond the
// number of racers are given null.
void QuickRaceBar::RefreshRacerItemUIs() {
    QuickRace& race = Race();
    race.SortRacers();
    const std::vector<RacerSystem::BotRace::Entry> racers = race.RacerEntries();
    for (size_t row = 0; row < racerItemUIs.size(); ++row) {
        racerItemUIs[row]->SetRacer(static_cast<int>(row) + 1, row < racers.size() ? racers[row] : nullptr, nullptr);
    }
}

void QuickRaceBar::SetInfoFields() {
    QuickRace& race = Race();
    actionButton->node->SetActive(true);
    // Cleared in both cases, or a gift from an earlier look would remain in the area.
    giftArea->Reset();
    if (race.RaceState() == QuickRaceState::Finished) {
        const std::shared_ptr<Gifts::Gift> gift = race.GetGift();
        giftArea->node->SetActive(gift != nullptr);
        if (gift) {
            giftArea->Initialize(gift, [] {});
        }
        if (infoFieldButtonImage) {
            infoFieldButtonImage->SetActive(false);
        }
        if (infoFieldStylizedImage) {
            infoFieldStylizedImage->SetActive(false);
        }
        // Both branches set every part of the look, the button's action included, because the same
        // bar passes from one state to the other.
        actionButton->SetOnClick(this, [this] { TryToClaimQuickRaceRewards(); });
        infoFieldButtonText->SetPhrase("Claim");
        infoFieldDescription->SetPhrase("InGameEvents/QuickRace/ClaimRewards");
    } else {
        giftArea->node->SetActive(false);
        if (infoFieldButtonImage) {
            infoFieldButtonImage->SetActive(true);
        }
        if (infoFieldStylizedImage) {
            infoFieldStylizedImage->SetActive(true);
        }
        // The event's state is read at the tap: the window may have closed since the button was
        // drawn, and then the player gets the notice instead of a start.
        actionButton->SetOnClick(this, [this] {
            if (inGameEvent->eventState == InGameEventState::Active) {
                TryToActivateQuickRace();
            } else {
                WarningMessageText::Warning(Phrases::Get("InGameEvents/QuickRace/Finished"));
            }
        });
        infoFieldButtonText->SetPhrase("Start");
        infoFieldDescription->SetPhrase("InGameEvents/QuickRace/Join");
    }
    if (shineEffect) {
        shineEffect->SetActive(race.RaceState() != QuickRaceState::Active);
    }
}

void QuickRaceBar::Move(bool display) {
    RaceScreens::SlideBar(node, display, height);
}

// Starts only with a known server time and a race that is ready. A player with a name goes
// straight to the life gift, while one without is sent to the username panel first and the start
// is left to a queued step.
void QuickRaceBar::TryToActivateQuickRace() {
    if (!IsServerTimeKnown()) {
        RaceScreens::WarnOfConnection();
        return;
    }
    QuickRace& race = Race();
    const Ref<QuickRaceUIController> controller = ControllerOf(inGameEvent);
    const Ref<MenuController> menu = GameManager::Instance()->menuController;
    if (race.RaceState() != QuickRaceState::ReadyToStart || !controller || !menu) {
        return;
    }
    const Ref<Panel> levelDetails = menu->menuUIController->LevelDetailsPanel().As<Panel>();
    if (RaceScreens::IsNameChosen()) {
        controller->CollectLifeGift("Bar");
        MenuCommands::ShowNext(levelDetails);
        return;
    }
    MenuCommands::ShowNext(levelDetails);
    const Ref<QuickRace> event = inGameEvent.As<QuickRace>();
    // Time passes while the name is entered, so the step tests everything again. If the name was
    // not chosen, or the race has begun some other way, it does nothing, which leaves the
    // invitation open.
    RaceScreens::QueueStep("QuickRaceBarAfterName", [event, controller] {
        if (event && controller && RaceScreens::IsNameChosen() && event->RaceState() == QuickRaceState::ReadyToStart) {
            controller->CollectLifeGift("Bar");
        }
    });
    MenuCommands::ShowNow(menu->menuUIController->UsernamePanel());
}

// Grants nothing itself: the page that opens holds the claim, so there is one path by which the
// gift is given.
void QuickRaceBar::TryToClaimQuickRaceRewards() {
    if (Race().IsReadyToClaimRaceRewards()) {
        ShowRacePage(inGameEvent);
    }
}

} // namespace InGameEvents
