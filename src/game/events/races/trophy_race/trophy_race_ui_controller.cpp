/*
 * Dresses the trophy race's button, panel and bar in one style and carries the player from the tap
 * to the running race. A tap on the button passes a check of the clock before ShowPanel puts up
 * the introduction or the race's panel. At the start AnimateGiftTransform queues the flight of a
 * life; the race is activated when that flight ends, and the events are then saved to the cloud.
 * The look comes from ActiveStyle, which chooses once and remembers the index, so the race must be
 * attached before it is first asked.
 */
#include "game/events/races/trophy_race/trophy_race_ui_controller.h"

#include "engine/assets/phrases.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/flight/currency_object.h"
#include "game/economy/flight/currency_object_controller.h"
#include "game/economy/presentation/gift_system.h"
#include "game/economy/presentation/non_packed_gifts_ui_controller.h"
#include "game/events/races/trophy_race/trophy_race_panel.h"
#include "game/events/races/ui/race_screens.h"
#include "game/level_ui/server_time.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"

REGISTER_TYPE(InGameEvents::TrophyRaceEventButton);
REGISTER_TYPE(InGameEvents::TrophyRaceUIController);

namespace InGameEvents {

namespace {

// Only the first two styles take turns by day, even when more are listed.
constexpr int STYLES_BY_DAY = 2;
constexpr int LIFE_PICTURE_TEMPLATE = 3;
constexpr float LIFE_PICTURE_SIZE = 256;
constexpr float LIFE_SCALE_WITHOUT_HEART = 0.5f;
constexpr Vec2 LIFE_START_WITHOUT_HEART{0, -1};

} // namespace

void TrophyRacePanelStyle::Describe(Fields& fields) {
    fields.Required("templateID", templateID);
    fields.Required("backgroundSprite", backgroundSprite);
    fields.Required("eventButtonSprite", eventButtonSprite);
    fields.Required("headerSprite", headerSprite);
    fields.Required("collectibleSprite", collectibleSprite);
    fields.Required("playerIconSprite", playerIconSprite);
    fields.Required("racersPanelActiveBackgroundSprite", racersPanelActiveBackgroundSprite);
    fields.Required("racersPanelWinBackgroundSprite", racersPanelWinBackgroundSprite);
    fields.Required("racersPanelFailBackgroundSprite", racersPanelFailBackgroundSprite);
    fields.Required("titleText", titleText);
    fields.Required("infoMessage", infoMessage);
    fields.Required("tutorialMessage", tutorialMessage);
    fields.Required("barJoinMessage", barJoinMessage);
    fields.Required("connectionErrorMessage", connectionErrorMessage);
    fields("showShineEffectOnBar", showShineEffectOnBar);
    fields.Required("barBackgroundSprite", barBackgroundSprite);
    fields.Required("activeTextColor", activeTextColor);
    fields.Required("passiveTextColor", passiveTextColor);
    fields.Required("lifeConsumableItem", lifeConsumableItem);
}

void TrophyRaceEventButton::Describe(Fields& fields) {
    fields.Required("background", background);
    fields.Required("rankText", rankText);
    fields.Required("rankBar", rankBar);
    fields.Operation("TryOpenTrophyRacePanel", [this] { TryOpenTrophyRacePanel(); });
}

void TrophyRaceEventButton::SetBackground(const Sprite& sprite) {
    background->SetSprite(sprite);
}

// Places count from zero, so 0 is written as 1. A negative rank, such as the -1 sent before the
// start, hides the bar.
void TrophyRaceEventButton::SetRank(int rank) {
    rankBar->SetActive(rank >= 0);
    rankText->SetText(std::to_string(rank + 1));
}

// The race is found through the InGameEventButton on the same node; without a race or its
// controller the tap does nothing.
void TrophyRaceEventButton::TryOpenTrophyRacePanel() {
    const Ref<TrophyRace> race = node->Get<InGameEventButton>()->Event().As<TrophyRace>();
    const Ref<TrophyRaceUIController> controller = race ? race->GetTrophyRaceUIController() : nullptr;
    if (!controller) {
        return;
    }
    // A race still locked behind its level only tells when it opens, which needs no server. Once its level is passed,
    // opening it starts its first run, which needs the server's time: the warning asks for it.
    const bool isOnlyTold = race->IsReadyToIntroduce() && !race->IsRequiredLevelReached();
    if (isOnlyTold || IsServerTimeKnown()) {
        controller->ShowPanel();
    } else if (race->RaceState() == TrophyRace::TrophyRaceState::ReadyToStart) {
        // A race still to be started warns in its style's own words; in another state the general
        // phrase is used.
        RaceScreens::WarnOfConnection(controller->ActiveStyle().connectionErrorMessage);
    } else {
        RaceScreens::WarnOfConnection("ConnectionError");
    }
}

void TrophyRaceUIController::Describe(Fields& fields) {
    InGameEventUIController::Describe(fields);
    fields.Required("barPrefab", barPrefab);
    fields.Required("panelStyles", panelStyles);
}

const TrophyRacePanelStyle& TrophyRaceUIController::ActiveStyle() const {
    if (!activeStyle) {
        const TrophyRace& race = *GetTrophyRace();
        // The race's template decides if a style carries its ID. Otherwise the day of the year of
        // the start does: day 45 gives 45 % 2 = 1, the second style. The last modulo keeps the
        // index in range when only one style is listed; the list must hold at least one.
        const auto matching = std::ranges::find(panelStyles, race.TemplateID(), &TrophyRacePanelStyle::templateID);
        activeStyle = matching != panelStyles.end()
                          ? static_cast<size_t>(matching - panelStyles.begin())
                          : static_cast<size_t>(race.startDateTime.DayOfYear() % STYLES_BY_DAY) % panelStyles.size();
    }
    return panelStyles.at(*activeStyle);
}

std::string TrophyRaceUIController::GetTutorialMessage() const {
    return Phrases::Get(ActiveStyle().tutorialMessage);
}

Ref<TrophyRacePanel> TrophyRaceUIController::TrophyRacePanel() {
    // The method's name hides the type's inside this class, so the type is written with its
    // namespace.
    return EventPanel().As<InGameEvents::TrophyRacePanel>();
}

void TrophyRaceUIController::InitializeEventButton() {
    const TrophyRace& race = *GetTrophyRace();
    if (race.eventState == InGameEventState::Active || race.eventState == InGameEventState::Completed) {
        // The rank is set outright here, because SetEventButtonProgression below writes it only
        // when SortRacers returns true.
        SetRankOnEventButton();
        RaceButton()->SetBackground(ActiveStyle().eventButtonSprite);
        GetTrophyRace()->SetTokenIcon(ActiveStyle().collectibleSprite);
        RaceScreens::SetRaceBadge(*this, race, race.RaceState() == TrophyRace::TrophyRaceState::Finished,
                                  race.IsReadyToClaimRaceRewards());
        // This does its work before it returns and has nothing to wait for, so the Task can be
        // dropped.
        SetEventButtonProgression(false);
    }
    // The lock is checked in every event state, also in those where the button is not dressed
    // above.
    eventButton->CheckLockObjectState();
}

Task TrophyRaceUIController::SetEventButtonProgression(bool withAnimation) {
    TrophyRace& race = *GetTrophyRace();
    if (race.SortRacers()) {
        SetRankOnEventButton();
    }
    eventButton->SetProgressionCheckerState(race.RaceState() == TrophyRace::TrophyRaceState::Finished &&
                                            race.IsReadyToClaimRaceRewards());
    return {};
}

void TrophyRaceUIController::SetRankOnEventButton() {
    const TrophyRace& race = *GetTrophyRace();
    // Before the start there is no place to show, and -1 makes SetRank hide the bar.
    RaceButton()->SetRank(race.RaceState() == TrophyRace::TrophyRaceState::ReadyToStart ? -1 : race.PlayerPlace());
}

void TrophyRaceUIController::ShowPanel() {
    // The notification goes out first, so it is gone even when IntroduceOr gives no panel to show.
    SetNotificationObjectState(false);
    // A first run opens on the race's own page once its level is passed: the introduction only tells when it opens.
    if (const Ref<Panel> shown = IntroduceOr(TrophyRacePanel())) {
        MenuCommands::ShowNow(shown);
    }
}

// Refreshes a race that has been started; before that it changes nothing. The panel is redrawn
// only while visible, but the button's rank and the token icon are brought up to date either way.
void TrophyRaceUIController::SetUIObjects() {
    const TrophyRace& race = *GetTrophyRace();
    if (race.RaceState() == TrophyRace::TrophyRaceState::ReadyToStart) {
        return;
    }
    if (IsPanelVisible()) {
        TrophyRacePanel()->SetPanelStates();
        TrophyRacePanel()->SetTrophyRacerItemUIs();
    }
    SetRankOnEventButton();
    GetTrophyRace()->SetTokenIcon(ActiveStyle().collectibleSprite);
}

bool TrophyRaceUIController::ReadyToStart() {
    if (IsServerTimeKnown()) {
        return true;
    }
    RaceScreens::WarnOfConnection(ActiveStyle().connectionErrorMessage);
    return false;
}

void TrophyRaceUIController::AnimateGiftTransform(Ref<Node> heartImage, bool interrupt) {
    // The life sets off from the heart that promised it, at the heart's size; without one, from below the middle.
    const auto life = std::make_shared<Gifts::ConsumableItem>(*ActiveStyle().lifeConsumableItem);
    // The picture is made now, not inside the command, so it already sits in place while the
    // command waits its turn. It must not disable itself, since FlyTheLife does that after the
    // flight.
    const Ref<CurrencyObject> picture = CurrencyObjectController::Instance()->GetCurrencyObject(
        LIFE_PICTURE_TEMPLATE, life, {.rectSize = LIFE_PICTURE_SIZE, .autoDisable = false});
    picture->node->SetPosition(heartImage ? heartImage->Position() : LIFE_START_WITHOUT_HEART);
    // The scale brings the picture to the heart's width: a heart 128 wide gives 128 / 256 = 0.5.
    picture->node->SetLocalScale(heartImage ? heartImage->Size().x / LIFE_PICTURE_SIZE : LIFE_SCALE_WITHOUT_HEART);
    CommandManager::PushCommandInMainFlow(
        Commands::BaseCommand::Create([this, picture, life] { return FlyTheLife(picture, life); }, "TrophyRaceLife"),
        interrupt, true);
}

Task TrophyRaceUIController::FlyTheLife(Ref<CurrencyObject> picture, std::shared_ptr<Gifts::ConsumableItem> life) {
    // The race is fetched before the wait. Both it and the picture are tested again afterwards, as
    // either may be gone by the time the flight ends.
    const Ref<TrophyRace> race = GetTrophyRace();
    co_await GiftSystem::Instance()->nonPackedGiftsUIController->AnimateGiftTransform(
        picture->node, life, CurrencyChangeSource::TrophyRace,
        {.autoCollect = true, .targetPosition = Vec2(0), .collect = true, .muteIndicator = true});
    if (race) {
        race->ActivateTrophyRace();
    }
    if (picture) {
        picture->Disable(0);
    }
    // The save comes after the activation, so that the saved data include the started race.
    InGameEventSystem::Instance()->SaveEventDatasToCloud();
}

void TrophyRaceUIController::ShowAndAnimateRacers() {
    const Ref<InGameEvents::TrophyRacePanel> racePanel = TrophyRacePanel();
    // The callback can run later than this call, so it tests the panel again. It sets the panel's
    // states and fills the rows before animating them, and its empty Task leaves the queue nothing
    // to wait for.
    CommandManager::PushCommandInMainFlow(Commands::PanelCommand::Create(racePanel,
                                                                         [racePanel] {
                                                                             if (racePanel) {
                                                                                 racePanel->SetPanelStates();
                                                                                 racePanel->SetTrophyRacerItemUIs();
                                                                                 racePanel->AnimateRacerItemUIs();
                                                                             }
                                                                             return Task();
                                                                         }),
                                          false, true);
}

Ref<TrophyRaceBar> TrophyRaceUIController::CreateTrophyRaceBar(const AnyNode& parent) {
    return Instantiate<TrophyRaceBar>(barPrefab, parent);
}

} // namespace InGameEvents
