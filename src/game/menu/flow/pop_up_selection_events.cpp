#include "game/events/duel_collection/first_try_collection/first_try_collection.h"
#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "game/events/duel_collection/lucky_draw/lucky_draw_panels.h"
#include "game/events/duel_collection/zorph_duel/zorph_duel.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/offer_hunt/offer_hunt.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed.h"
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"
#include "game/events/offer_path_team/streak_path/streak_path.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/events/races/quick_race/quick_race.h"
#include "game/events/races/speed_race/speed_race.h"
#include "game/events/races/streak_race/streak_race.h"
#include "game/events/races/strike_cup/strike_cup.h"
#include "game/events/races/survival_road/survival_road.h"
#include "game/events/races/weekly_contest/weekly_contest.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/extensions/tweens.h"
#include "game/foundation/signals.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/pop_up_selection.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "game/minigames/mini_game_system.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/special_offers/special_offer_system.h"
#include "game/shop/starter_pack/starter_pack_controller.h"
#include "game/startup/time_controller.h"
#include "game/ui/controls/custom_toggle.h"

using namespace InGameEvents;
using namespace MenuCommands;
using Type = CommandTemplateType;

namespace {

template <class Event>
Ref<Event> Get() {
    return InGameEventSystem::Instance()->GetInGameEvent<Event>();
}

/// Empty unless the event wants to show its panel.
template <class Event>
Ref<Event> GetIfReady() {
    const Ref<Event> event = Get<Event>();
    return event && event->IsReadyToShow() ? event : nullptr;
}

Task CollectWeeklyContestRewards() {
    if (Get<WeeklyContest>()->IsReadyToClaimRaceRewards()) {
        co_await Get<WeeklyContest>()->CollectGifts();
        CommonSignals::SetInputState(true);
    }
}

bool IsMastersLeagueDue(ZudOriv& pass) {
    return pass.eventState == InGameEventState::Active && pass.LastShownScore() >= pass.MaxScore() &&
           pass.IsCurrentTemplateContainsMastersLeague() && !pass.IsMastersLeagueEnvironmentActive() &&
           !pass.IsAnyTutorialActive() && pass.IsRemainingTimeLongEnoughToStartMastersLeague();
}

bool HasUnseenStageGift(InGameEvents::TeamJourney& journey) {
    return ZubZorphServices::TimeService().IsSynced() && journey.eventState != InGameEventState::Passive &&
           journey.IsStageCompleted(journey.LastShowedStageIndex()) &&
           journey.LastShownScore() != journey.CurrentScore() && journey.LastShownScore() < journey.MaxScore() &&
           journey.ClaimableGiftCount() > 0;
}

/// An offer's buy button grows in, so that a tap meant for something else cannot buy it.
CommandTemplate Offer(Type type, Ref<Panel> panel, Action onShown = {}) {
    const Action show = [panel, onShown] {
        if (onShown) {
            onShown();
        }
        if (const Ref<CustomToggle> toggle = panel->ActionButton().As<CustomToggle>()) {
            Extensions::DoScaleCustomToggle(toggle);
        } else {
            Extensions::DoScaleCustomButton(panel->ActionButton());
        }
    };
    return {.type = type, .commandData = panel, .task = Instant(show)};
}

DateTime Now() {
    return TimeController::Instance()->CurrentTime();
}

} // namespace

void PopUpSelection::CheckWeeklyContestReward() {
    if (isBackFromLevel) {
        CommandManager::PushCommandInMainFlow(
            Commands::BaseCommand::Create(CollectWeeklyContestRewards, "WeeklyContestReward"), false, true);
    }
}

void PopUpSelection::CheckStreakPathPopUp() {
    if (const auto path = GetIfReady<StreakPath>()) {
        Add(Type::StreakPath, path->StreakPathFullScreenPanel());
    }
}

bool PopUpSelection::CheckZudOrivToShow() {
    const auto pass = Get<InGameEvents::ZudOriv>();
    if (IsMastersLeagueDue(*pass)) {
        Add(Type::MastersLeaguePanel, nullptr, Instant([pass] {
                ShowNext(pass->ZudOrivFullScreenPanel());
                ShowNow(pass->MastersLeaguePanel());
            }));
        return true;
    }
    if ((isLevelUp && pass->IsReadyToShow()) || pass->IsReadyToActivateMastersLeagueAutomatically()) {
        Add(Type::ZudOriv, pass->ZudOrivFullScreenPanel());
        return true;
    }
    return false;
}

void PopUpSelection::CheckMonetizationOffers() {
    if (!isBackFromLevel) {
        return;
    }
    std::vector<CommandTemplate> offers;
    if (StarterPackController::Instance()->ReadyToStart()) {
        offers.push_back(Offer(Type::StarterPack, menu.StarterPackPanel(),
                               [] { StarterPackController::Instance()->ActivateStarterPack(); }));
    } else if (StarterPackController::Instance()->ReadyToShow()) {
        offers.push_back(Offer(Type::StarterPack, menu.StarterPackPanel()));
    }
    for (const SpecialOfferType kind : EnumValues<SpecialOfferType>()) {
        if (const Ref<Panel> panel = SpecialOfferSystem::Instance()->TryToGetSpecialOfferToShowPanelOnMenu(kind)) {
            offers.push_back(
                Offer(Type::SpecialOffer, panel, [] { SpecialOfferSystem::Instance()->TryToSetLastSeenTime(Now()); }));
        }
    }
    if (const auto bank = GetIfReady<PiggyBank>()) {
        offers.push_back(Offer(Type::PiggyBank, bank->PiggyBankPanel(), [bank] { bank->TryToSetLastSeenTime(Now()); }));
    }
    if (const auto goldRush = GetIfReady<GoldRush>()) {
        Add(Type::GoldRush, goldRush->GoldRushFullScreenPanel());
    }
    if (const auto pass = Get<InGameEvents::ZudOriv>(); pass->IsReadyToShowDetailedOfferPanel()) {
        offers.push_back(Offer(Type::ZudOriv, pass->ZudOrivDetailedOfferPanel()));
    }
    KeepMostImportant(offers);
    waitingCommandTemplates.insert(waitingCommandTemplates.end(), offers.begin(), offers.end());
}

void PopUpSelection::CheckMiniGamePopUp() {
    if (isBackFromLevel && MiniGames::MiniGameSystem::Instance()->IsReadyToShowPanel()) {
        Add(Type::MiniGamePanel, MiniGames::MiniGameSystem::Instance()->MiniGamePanel());
    }
}

void PopUpSelection::CheckRaceEvents() {
    CheckSurvivalRoadToShow();
    CheckQuickRaceToShow();
    CheckStrikeCupToShow();
    CheckStreakRaceToShow();
    if (const auto duel = GetIfReady<ZorphDuel>()) {
        Add(Type::ZorphDuel, duel->ZorphDuelPanel());
    }
    if (const auto race = GetIfReady<SpeedRace>()) {
        Add(Type::SpeedRace, race->fullScreenForceOpen ? race->SpeedRaceFullScreenPanel() : race->SpeedRacePanel());
    }
}

void PopUpSelection::CheckSurvivalRoadToShow() {
    const auto road = GetIfReady<SurvivalRoad>();
    if (!road) {
        return;
    }
    if (road->RaceState() == SurvivalRoadRaceState::Active || road->RaceState() == SurvivalRoadRaceState::Finished) {
        Add(Type::SurvivalRoad, road->SurvivalRoadFullScreenPanel());
    } else if (isBackFromLevel) {
        Add(Type::SurvivalRoad, road->SurvivalRoadPanel());
    }
}

void PopUpSelection::CheckQuickRaceToShow() {
    const auto race = GetIfReady<QuickRace>();
    if (!race) {
        return;
    }
    if (race->RaceState() == QuickRaceState::Finished) {
        Add(Type::QuickRace, race->QuickRaceFullScreenPanel());
    } else if (isBackFromLevel && race->isReadyToActivation) {
        Add(Type::QuickRace, race->QuickRacePanel());
    }
}

void PopUpSelection::CheckStrikeCupToShow() {
    const auto cup = Get<StrikeCup>();
    if (cup->IsReadyToShow()) {
        AskForNameBeforeRace(cup->eventState == InGameEventState::Completed);
        Add(Type::StrikeCupStartRace, nullptr, [cup] { return cup->CollectLifeGift(); });
    } else if (cup->IsReadyToInteract()) {
        Add(Type::StrikeCup, cup->StrikeCupFullScreenPanel());
    }
}

void PopUpSelection::CheckStreakRaceToShow() {
    const auto race = Get<StreakRace>();
    if (race->IsReadyToShow()) {
        AskForNameBeforeRace(race->eventState == InGameEventState::Completed);
        Add(Type::StreakRaceStartRace, nullptr, Instant([race] { race->InitiateTheRace(); }));
    } else if (race->IsReadyToInteract()) {
        Add(Type::StreakRace, race->StreakRaceFullScreenPanel());
    }
}

void PopUpSelection::AskForNameBeforeRace(bool isRaceCompleted) {
    if (!isRaceCompleted && !QZPlayerPrefs::GetBool(PlayerprefKeys::isUserNameChanged)) {
        ShowNext(menu.UsernamePanel());
    }
}

void PopUpSelection::CheckMonetizationEvents() {
    if (const auto chain = GetIfReady<PayAndProceed>()) {
        Add(Type::PayAndProceed, chain->PayAndProceedFullScreenPanel());
    }
    const auto draw = GetIfReady<InGameEvents::LuckyDraw>();
    if (const auto controller = draw ? draw->LuckyDrawUIController() : nullptr) {
        Add(Type::LuckyDraw, controller->LuckyDrawPanel());
    }
}

void PopUpSelection::CheckOtherEvents() {
    if (!isBackFromLevel) {
        return;
    }
    if (const auto collection = GetIfReady<FirstTryCollection>()) {
        Add(Type::FirstTryCollection, collection->FullScreenPanel());
    }
    if (const auto hunt = GetIfReady<OfferHunt>()) {
        Add(Type::OfferHunt, hunt->OfferHuntPanel());
    }
    const auto journey = Get<InGameEvents::TeamJourney>();
    if (journey->IsReadyToShow()) {
        Add(Type::TeamJourney, journey->TeamJourneyPanel());
    } else if (HasUnseenStageGift(*journey) || journey->eventState == InGameEventState::Completed) {
        Add(Type::TeamJourney, journey->TeamJourneyFullScreenPanel());
    }
}
