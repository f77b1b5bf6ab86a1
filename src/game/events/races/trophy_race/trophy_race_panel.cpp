/*
 * Shows the trophy race in the menu as a full panel and as a bar, both built from the same kind of
 * row. They read state, racers and rewards from TrophyRace, take their look from the controller's
 * active style and keep no race data beyond the entries shown in the rows. A start from either
 * goes through the username panel first if no name is chosen, and then to the controller. A prize
 * is claimed through the panel: its ClosePanel queues ClaimTrophyRaceRewards, which ends the event
 * on the tap that takes the prize, and the bar merely opens the panel for it.
 */
#include "game/events/races/trophy_race/trophy_race_panel.h"

#include "engine/animation/tween.h"
#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/events/races/trophy_race/trophy_race_ui_controller.h"
#include "game/events/races/ui/race_screens.h"
#include "game/foundation/extensions/texts.h"
#include "game/foundation/signals.h"
#include "game/level_ui/panels/level_details_panel.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/server/transport/local_data.h"
#include "game/ui/controls/custom_button.h"

REGISTER_TYPE(InGameEvents::TrophyRacerItemUI);
REGISTER_TYPE(InGameEvents::TrophyRacePanel);
REGISTER_TYPE(InGameEvents::TrophyRaceBar);

namespace InGameEvents {

using State = TrophyRace::TrophyRaceState;
using RaceScreens::IsNameChosen;
using RaceScreens::Menu;
using RaceScreens::QueueStep;

namespace {

constexpr float ROW_POP_SECONDS = 0.5f;
constexpr float ROW_POP_FIRST_DELAY = 0.1f;
constexpr float ROW_POP_STEP = 0.1f;
constexpr float PRIZE_SCALE = 2;
constexpr float PRIZE_FLIGHT_SECONDS = 1;

} // namespace

// The parts listed without Required may be missing from a row, and the code tests each of them
// before use. A row without a giftObject, for example, simply shows no prize.
void TrophyRacerItemUI::Describe(Fields& fields) {
    fields.Required("placeText", placeText);
    fields.Required("playerNameText", playerNameText);
    fields("playerButton", playerButton);
    fields("goldenName", goldenName);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("backgroundActiveSprite", backgroundActiveSprite);
    fields.Required("backgroundPassiveSprite", backgroundPassiveSprite);
    fields("giftObject", giftObject);
    fields("giftImage", giftImage);
    fields("giftAmountText", giftAmountText);
    fields.Required("trophyImage", trophyImage);
    fields.Required("trophyCountText", trophyCountText);
    fields("shortenName", shortenName);
}

// The place counts from 1. A null racer hides the row and leaves its contents alone, and a later
// call with a racer shows it again, so a row can be reused as the list grows or shrinks.
void TrophyRacerItemUI::SetTrophyRacer(std::shared_ptr<RacerSystem::BotRacer> racer, int place) {
    trophyRacer = std::move(racer);
    node->SetActive(trophyRacer != nullptr);
    if (!trophyRacer) {
        return;
    }
    const bool isPlayer = trophyRacer->isCurrentPlayer;
    const auto race = InGameEventSystem::Instance()->GetInGameEvent<TrophyRace>();
    const Ref<TrophyRaceUIController> controller = race ? race->GetTrophyRaceUIController() : nullptr;
    placeText->SetText(std::to_string(place));
    backgroundImage->SetSprite(isPlayer ? backgroundActiveSprite : backgroundPassiveSprite);
    // Colours and icon come from the style, which needs a controller. Without one the row keeps
    // those it has and still shows place, name and score.
    if (controller) {
        const TrophyRacePanelStyle& style = controller->ActiveStyle();
        playerNameText->SetColor(isPlayer ? style.activeTextColor : style.passiveTextColor);
        trophyImage->SetSprite(style.playerIconSprite);
    }
    if (goldenName) {
        goldenName->SetActive(RaceScreens::ShowsGoldenName(*trophyRacer));
    }
    SetTrophyCountText();
    // The player's name is read afresh, because the entry holds the name from when the racers were
    // made. Bots have no other source than their entry.
    const std::string name = isPlayer ? LocalData::NickName() : trophyRacer->nickname;
    // Switched off before the name is set, so that markup typed into a nickname is shown as plain
    // letters and not applied.
    playerNameText->SetRichText(false);
    // A shortenName of 0 or less shows the name in full.
    playerNameText->SetText(shortenName > 0 ? Extensions::Shorten(name, shortenName) : name);
    if (playerButton) {
        // The button of a bot's row does not react, even though SetPlayerButtonAction gives the
        // bar's rows all the same action.
        playerButton->SetInteractable(isPlayer);
    }
}

// Kept apart from SetTrophyRacer so that RefreshTrophyRacerUI can change the number without
// setting up the whole row again.
void TrophyRacerItemUI::SetTrophyCountText() {
    if (trophyRacer) {
        trophyCountText->SetText(std::to_string(trophyRacer->score));
    }
}

void TrophyRacerItemUI::SetPlayerButtonAction(Action action) {
    if (playerButton) {
        playerButton->SetOnClick(this, std::move(action));
    }
}

// A null reward hides the prize, which is how rows beyond the reward list end up without one. The
// old text and icon then stay behind the hidden object.
void TrophyRacerItemUI::SetGiftAmount(std::shared_ptr<Gifts::ConsumableItem> reward) {
    if (!giftObject) {
        return;
    }
    giftObject->SetActive(reward != nullptr);
    if (reward && giftAmountText) {
        giftAmountText->SetText(reward->AmountString());
    }
    if (reward && giftImage) {
        giftImage->SetSprite(reward->GetIconSprite());
    }
}

void TrophyRacePanel::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("claimButton", claimButton);
    fields.Required("claimButtonText", claimButtonText);
    fields.Required("headerImage", headerImage);
    fields.Required("headerTitleText", headerTitleText);
    fields.Required("heartImage", heartImage);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("infoPanelDescriptionText", infoPanelDescriptionText);
    fields.Required("racersPanelRaceResultText", racersPanelRaceResultText);
    fields.Required("racersPanelBackgroundImage", racersPanelBackgroundImage);
    fields.Required("infoPanel", infoPanel);
    fields.Required("racersPanel", racersPanel);
    fields.Required("trophyRacerItemUIs", trophyRacerItemUIs);
}

Ref<TrophyRaceUIController> TrophyRacePanel::Controller() const {
    return Race().GetTrophyRaceUIController();
}

// The event is found first, since Race() and the buttons' actions depend on it. The claim button
// gets the same action as the cancel button, as ClosePanel itself decides whether a claim follows.
void TrophyRacePanel::Initialize(Ref<MenuController> menuController) {
    FindEvent<TrophyRace>();
    cancelButton->SetOnClick(this, [this] { ClosePanel(); });
    claimButton->SetOnClick(this, [this] { ClosePanel(); });
}

void TrophyRacePanel::RemoveAllListeners() {
    InGameEventPanel::RemoveAllListeners();
    claimButton->RemoveAllListeners();
}

Task TrophyRacePanel::Open(Action callback) {
    // The listeners are cleared and set again at each opening, so that one tap does not run an
    // action twice.
    RemoveAllListeners();
    actionButton->SetOnClick(this, [this] { OnStart(); });
    cancelButton->SetOnClick(this, [this] { ClosePanel(); });
    claimButton->SetOnClick(this, [this] { ClosePanel(); });
    // IsReadyToShow looks at this mark. Clearing it keeps the panel from being offered again for
    // an activation the player is now seeing.
    inGameEvent->SetIsReadyToActivation(false);
    // Set before the opening is awaited, so that the panel comes up with the right texts and rows.
    SetPanelStates();
    co_await InGameEventPanel::Open(std::move(callback));
    // Fetched after the wait, not before it, as the controller may have changed or gone while the
    // panel was opening.
    if (const Ref<TrophyRaceUIController> controller = Controller()) {
        controller->SetUIObjects();
        controller->SetNotificationObjectState(false);
    }
}

// Called at the opening and again by FinishTrophyRace while the panel is visible, so each part
// that depends on the state has to be set for both directions. Before the start the info panel
// shows, afterwards the racers, and never both.
void TrophyRacePanel::SetPanelStates() {
    const State state = Race().RaceState();
    infoPanel->SetActive(state == State::ReadyToStart);
    racersPanel->SetActive(state != State::ReadyToStart);
    actionButton->node->SetActive(state == State::ReadyToStart);
    claimButton->node->SetActive(state == State::Finished);
    SetUIs();
    if (state == State::Active) {
        racersPanelRaceResultText->SetPhrase("InGameEvents/TrophyRace/RaceDescription");
    } else if (state == State::Finished) {
        const bool claimable = Race().IsReadyToClaimRaceRewards();
        // The button closes the panel in both cases. The word tells the player whether a prize
        // comes with it, and the result text below follows the same flag.
        claimButtonText->SetPhrase(claimable ? "Claim" : "Continue");
        racersPanelRaceResultText->SetPhrase(claimable ? "InGameEvents/TrophyRace/Victory"
                                                       : "InGameEvents/TrophyRace/Fail");
    }
    // Before the start the list is empty or holds the racers of an earlier race, so the rows are
    // not filled from it.
    if (state != State::ReadyToStart) {
        SetTrophyRacerItemUIs();
    }
}

void TrophyRacePanel::SetUIs() {
    const Ref<TrophyRaceUIController> controller = Controller();
    if (!controller) {
        return;
    }
    const TrophyRacePanelStyle& style = controller->ActiveStyle();
    backgroundImage->SetSprite(style.backgroundSprite);
    headerImage->SetSprite(style.headerSprite);
    headerTitleText->SetPhrase(style.titleText);
    infoPanelDescriptionText->SetPhrase(style.infoMessage);
    const State state = Race().RaceState();
    // A race that is not Active takes the win or the fail background by whether there is a prize.
    // That includes ReadyToStart, where the choice does not show because racersPanel is hidden.
    racersPanelBackgroundImage->SetSprite(state == State::Active               ? style.racersPanelActiveBackgroundSprite
                                          : Race().IsReadyToClaimRaceRewards() ? style.racersPanelWinBackgroundSprite
                                                                               : style.racersPanelFailBackgroundSprite);
}

// Rows follow the sorted list: row 0 shows place 1 and the reward at index 0. The prize belongs to
// the row and not to the racer, so it stays put when racers change places. With 5 rows and 3
// rewards, rows 3 and 4 get a null reward and show none.
void TrophyRacePanel::SetTrophyRacerItemUIs() {
    TrophyRace& race = Race();
    // Rows keep the records they show, so the list is walked as a copy.
    const std::vector<RacerSystem::BotRace::Entry> racers = race.RacerEntries();
    for (size_t row = 0; row < trophyRacerItemUIs.size(); ++row) {
        const Ref<TrophyRacerItemUI>& item = trophyRacerItemUIs[row];
        item->SetTrophyRacer(row < racers.size() ? racers[row] : nullptr, static_cast<int>(row) + 1);
        item->SetGiftAmount(race.RewardOf(static_cast<int>(row)));
    }
}

// The rows pop up one after the other: with the delays above, the first starts after 0.1 seconds
// and the fifth after 0.5, and the fifth is done at 1.0.
void TrophyRacePanel::AnimateRacerItemUIs() {
    for (size_t row = 0; row < trophyRacerItemUIs.size(); ++row) {
        const Ref<Node> item = trophyRacerItemUIs[row]->node;
        // Set at once and not by the tween, so that a row does not stand at full size while it
        // waits for its delay.
        item->SetLocalScale(Vec2(0));
        Tween::Scale(item, 1, ROW_POP_SECONDS)
            .SetEase(Ease::OutBack)
            .SetDelay(ROW_POP_FIRST_DELAY + ROW_POP_STEP * static_cast<float>(row));
    }
}

// Finds the row by the entry itself and not by name, since two racers may carry the same name. It
// relies on an unchanged order, which RefreshRacerScores has checked before calling.
void TrophyRacePanel::RefreshTrophyRacerUI(const RacerSystem::BotRace::Entry& racer) {
    for (const Ref<TrophyRacerItemUI>& row : trophyRacerItemUIs) {
        if (row->GetTrophyRacer() == racer) {
            row->SetTrophyCountText();
        }
    }
}

// While a prize is owed the panel does not close by itself but queues the claim in the main flow.
// In the other cases, a race still running among them, it just closes.
void TrophyRacePanel::ClosePanel() {
    if (Race().RaceState() != State::Finished || !Race().IsReadyToClaimRaceRewards()) {
        Close();
        return;
    }
    const Ref<TrophyRacePanel> self = this;
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([self] { return self ? self->ClaimTrophyRaceRewards() : Task(); },
                                      "TrophyRaceClaim"),
        true, true);
}

// Closing must not end the event while a prize is owed, or the prize would be gone before the tap
// that takes it. The claim ends the event itself.
bool TrophyRacePanel::CanDisableOnClose() const {
    const TrophyRace& race = Race();
    return InGameEventPanel::CanDisableOnClose() &&
           !(race.RaceState() == State::Finished && race.IsReadyToClaimRaceRewards());
}

Task TrophyRacePanel::ClaimTrophyRaceRewards() {
    // The interruption has closed the panel, and left the completed event to the tap that takes its prize: the
    // prize and the event's end are stored in that one frame, so that a game closed before it still owes the prize
    // and one closed after it owes nothing more.
    const Ref<TrophyRace> race = inGameEvent.As<TrophyRace>();
    // Holds the race and not the panel, so it works after the panel has gone. The test for Passive
    // lets it run a second time without disabling the event again.
    const Action end = [race] {
        if (race && race->eventState != InGameEventState::Passive) {
            race->DisableEvent(true);
        }
    };
    const int place = race->PlayerPlace();
    const std::shared_ptr<Gifts::ConsumableItem> reward = race->RewardOf(place);
    // There is nothing to tap for here, so the event is ended at once.
    if (!reward) {
        end();
        co_return;
    }
    // The reward screen gets its own copy, so that what it does to the item does not reach the
    // race's reward list.
    const auto item = std::make_shared<Gifts::ConsumableItem>(*reward);
    const Ref<NonPackedGiftsUIController> gifts = GiftSystem::Instance()->nonPackedGiftsUIController;
    // The player's place is also the index of the player's row, as the rows are filled in the
    // list's order. A place beyond the rows, such as 5 with 5 rows, has no prize object to fly and
    // takes the plain reward screen below.
    const Ref<Node> prize =
        place < std::ssize(trophyRacerItemUIs) ? trophyRacerItemUIs[place]->GetGiftObject() : nullptr;
    if (!prize) {
        gifts->Initialize(Phrases::Get("InGameEvents/TrophyRace/Victory"));
        co_await gifts->CollectGifts(Gifts::Gift::Of({item}), CurrencyChangeSource::TrophyRace, {.onClick = end});
        CommonSignals::SetInputState(true);
        co_return;
    }
    // The prize of the player's own row comes off it to the reward screen, and is tapped from there to its counter.
    const Ref<Node> row = prize->Parent();
    // Noted together with the parent before the prize is moved, as both are needed to put it back.
    const Vec2 restingPlace = prize->AnchoredPosition();
    prize->SetParent(gifts->node, true);
    co_await gifts->AnimateGiftTransform(
        prize, item, CurrencyChangeSource::TrophyRace,
        {.targetScale = PRIZE_SCALE, .duration = PRIZE_FLIGHT_SECONDS, .onClickedToClaim = end});
    CommonSignals::SetInputState(true);
    // The wait lasts until the player has tapped, and the row or the prize may have been destroyed
    // by then.
    if (prize && row) {
        prize->SetParent(row, false);
        gifts->ResetTargetGiftImage();
        // The flight is stopped before scale and position are restored, since a tween still
        // running would write over them. The prize belongs to the row and has to be back in its
        // place for the next race.
        Tween::KillTarget(prize);
        prize->SetLocalScale(Vec2(1));
        prize->SetAnchoredPosition(restingPlace);
    }
}

// Starts the race at once if the player has a name, and otherwise by way of the username panel. A
// tap that comes without a controller or menu, or when the controller is not ready, is ignored.
void TrophyRacePanel::OnStart() {
    const Ref<TrophyRaceUIController> controller = Controller();
    const Ref<MenuUIController> menu = Menu();
    if (!controller || !menu || !controller->ReadyToStart()) {
        return;
    }
    TrophyRace& race = Race();
    if (IsNameChosen()) {
        // Set before the controller is set going, because ActivateTrophyRace reports the source
        // along with the start.
        race.RaceActivationSource = "Panel";
        controller->ShowAndAnimateRacers();
        controller->AnimateGiftTransform(heartImage, true);
        return;
    }
    const Ref<TrophyRacePanel> self = this;
    // Queued before the username panel is shown, so that it is waiting when that panel closes.
    // Panel and controller are tested again inside, as either may have gone in the meantime.
    QueueStep("TrophyRaceAfterName", [self, controller] {
        if (!self || !controller) {
            return;
        }
        // Asked a second time because the race may have stopped being ready while the player was
        // typing, and the username panel can be left without a name. In both cases this panel is
        // shown again and nothing starts.
        if (controller->ReadyToStart() && IsNameChosen()) {
            self->Race().RaceActivationSource = "Panel";
            controller->ShowAndAnimateRacers();
            controller->AnimateGiftTransform(nullptr, false);
        } else {
            MenuCommands::ShowNext(self);
        }
    });
    MenuCommands::ShowNow(menu->UsernamePanel());
}

void TrophyRaceBar::Describe(Fields& fields) {
    InGameEventPanel::Describe(fields);
    fields.Required("backgroundImage", backgroundImage);
    fields.Required("headerTitleText", headerTitleText);
    fields.Required("infoFields", infoFields);
    fields.Required("racersFields", racersFields);
    fields("infoFieldStylizedImage", infoFieldStylizedImage);
    fields.Required("infoFieldTrophyImage", infoFieldTrophyImage);
    fields.Required("infoFieldTrophyText", infoFieldTrophyText);
    fields.Required("infoFieldDescription", infoFieldDescription);
    fields.Required("infoFieldButtonText", infoFieldButtonText);
    fields("infoFieldButtonImage", infoFieldButtonImage);
    fields("shineEffect", shineEffect);
    fields.Required("heartImageRectTransform", heartImageRectTransform);
    fields.Required("trophyRacerItemUIs", trophyRacerItemUIs);
    fields("height", height);
}

Ref<TrophyRaceUIController> TrophyRaceBar::Controller() const {
    return Race().GetTrophyRaceUIController();
}

// Listens for the event's completion while the bar is enabled, because the race can finish with
// the bar on screen and its fields must then change from racers to result.
void TrophyRaceBar::OnEnable() {
    inGameEvent->InGameEventStateChanged.Subscribe(this, [this](InGameEventState state) {
        if (state == InGameEventState::Completed) {
            CheckFields();
        }
    });
    if (const Ref<TrophyRaceUIController> controller = Controller();
        controller && cachedEventIndex != inGameEvent->eventIndex) {
        const TrophyRacePanelStyle& style = controller->ActiveStyle();
        backgroundImage->SetSprite(style.barBackgroundSprite);
        headerTitleText->SetPhrase(style.titleText);
        for (const Ref<TrophyRacerItemUI>& row : trophyRacerItemUIs) {
            // The action holds the controller and not the bar, and tests it at the tap. It opens
            // the panel, and SetTrophyRacer sees to it that only the player's own row reacts.
            row->SetPlayerButtonAction([controller] {
                if (controller) {
                    MenuCommands::ShowNow(controller->TrophyRacePanel());
                }
            });
        }
        cachedEventIndex = inGameEvent->eventIndex;
    }
    // Runs at every enabling, even when the style is already set, as the race may have moved on
    // while the bar was hidden.
    CheckFields();
}

// Pairs with the subscription in OnEnable. Without it a disabled bar would go on reacting, and
// enabling it again would subscribe it anew.
void TrophyRaceBar::OnDisable() {
    inGameEvent->InGameEventStateChanged.Unsubscribe(this);
}

// Racers are shown while the race runs, and also after it when there is no prize, so that the
// player sees the final order. Before the start and with a prize waiting, the info fields take
// their place with a button to start or to claim.
void TrophyRaceBar::CheckFields() {
    TrophyRace& race = Race();
    const bool showsRacers =
        race.RaceState() == State::Active || (race.RaceState() == State::Finished && !race.IsReadyToClaimRaceRewards());
    racersFields->SetActive(showsRacers);
    infoFields->SetActive(!showsRacers);
    if (showsRacers) {
        const std::vector<RacerSystem::BotRace::Entry> racers = race.RacerEntries();
        for (size_t row = 0; row < trophyRacerItemUIs.size(); ++row) {
            trophyRacerItemUIs[row]->SetTrophyRacer(row < racers.size() ? racers[row] : nullptr,
                                                    static_cast<int>(row) + 1);
        }
    } else {
        SetInfoFields();
    }
}

// The same button and images serve the start and the claim, so each of the two cases sets both
// what it shows and what it hides. Leaving one out would keep the look of the previous state.
void TrophyRaceBar::SetInfoFields() {
    TrophyRace& race = Race();
    const Ref<TrophyRaceUIController> controller = Controller();
    if (race.RaceState() == State::Finished) {
        actionButton->node->SetActive(true);
        actionButton->SetOnClick(this, [this] { TryToClaimTrophyRaceRewards(); });
        if (infoFieldButtonImage) {
            infoFieldButtonImage->SetActive(false);
        }
        if (infoFieldStylizedImage) {
            infoFieldStylizedImage->SetActive(false);
        }
        infoFieldTrophyImage->SetActive(true);
        const int place = race.PlayerPlace();
        // The place counts from 0 and is shown from 1: place 1 reads as 2 and gets the text for
        // the second. From place 2 on, a prize winner gets the general victory text.
        infoFieldTrophyText->SetText(std::to_string(place + 1));
        infoFieldButtonText->SetPhrase("Claim");
        infoFieldDescription->SetPhrase(place == 0   ? "InGameEvents/FinishedFirst"
                                        : place == 1 ? "InGameEvents/FinishedSecond"
                                                     : "InGameEvents/TrophyRace/Victory");
        if (shineEffect) {
            shineEffect->SetActive(true);
        }
    } else if (race.RaceState() == State::ReadyToStart) {
        actionButton->node->SetActive(true);
        actionButton->SetOnClick(this, [this] { TryToActivateTrophyRace(); });
        if (infoFieldButtonImage) {
            infoFieldButtonImage->SetActive(true);
        }
        infoFieldTrophyImage->SetActive(false);
        if (infoFieldStylizedImage) {
            infoFieldStylizedImage->SetActive(true);
        }
        infoFieldButtonText->SetPhrase("Start");
        if (controller) {
            infoFieldDescription->SetPhrase(controller->ActiveStyle().barJoinMessage);
        }
        if (shineEffect) {
            // Before the start the shine is a matter of style, and off without a controller. For a
            // waiting prize it is on whatever the style says.
            shineEffect->SetActive(controller && controller->ActiveStyle().showShineEffectOnBar);
        }
    } else if (shineEffect) {
        shineEffect->SetActive(false);
    }
}

void TrophyRaceBar::Move(bool display) {
    RaceScreens::SlideBar(node, display, height);
}

// The same two ways as the panel's OnStart, but level details are put next in the menu in both, so
// that the player comes back to the level and not to the race.
void TrophyRaceBar::TryToActivateTrophyRace() {
    const Ref<TrophyRaceUIController> controller = Controller();
    const Ref<MenuUIController> menu = Menu();
    if (!controller || !menu || !controller->ReadyToStart()) {
        return;
    }
    const Ref<Panel> levelDetails = menu->LevelDetailsPanel().As<Panel>();
    if (IsNameChosen()) {
        Race().RaceActivationSource = "Bar";
        controller->AnimateGiftTransform(heartImageRectTransform, true);
        MenuCommands::ShowNext(levelDetails);
        controller->ShowAndAnimateRacers();
        return;
    }
    MenuCommands::ShowNext(levelDetails);
    const Ref<TrophyRace> race = inGameEvent.As<TrophyRace>();
    // Holds the race and the controller and not the bar, so the step does not depend on the bar
    // still being there. If no name was chosen nothing more needs doing, as level details have
    // already been put next.
    QueueStep("TrophyRaceBarAfterName", [race, controller] {
        if (race && controller && controller->ReadyToStart() && IsNameChosen()) {
            race->RaceActivationSource = "Bar";
            controller->ShowAndAnimateRacers();
            controller->AnimateGiftTransform(nullptr, false);
        }
    });
    MenuCommands::ShowNow(menu->UsernamePanel());
}

// Pays out nothing itself. The panel it opens shows the claim button, whose ClosePanel queues the
// claim, so there is one way to the prize.
void TrophyRaceBar::TryToClaimTrophyRaceRewards() {
    if (const Ref<TrophyRaceUIController> controller = Controller(); controller && Race().IsReadyToClaimRaceRewards()) {
        MenuCommands::ShowNow(controller->TrophyRacePanel());
    }
}

} // namespace InGameEvents
