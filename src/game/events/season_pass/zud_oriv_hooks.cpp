/*
 * Decides what the season pass puts before the player in the menu and when its bar moves without a
 * level having been played. OfferToMenu answers one kind of menu check per call and adds at most
 * one offer, so the order of its branches is the order of precedence. AnimateWithoutLevel runs on
 * its own as a coroutine and leaves early unless the first pass has keys to show.
 */
#include "game/events/season_pass/zud_oriv.h"

#include "game/events/framework/in_game_event_system.h"
#include "game/events/framework/ui/in_game_event_ui_controller.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/flow/menu_offers.h"
#include "game/startup/loading/loading_manager.h"

namespace InGameEvents {

namespace {

bool IsMastersLeagueDue(ZudOriv& pass) {
    // The shown score is compared, not the collected keys, so the league waits until the player
    // has seen the bar reach its end.
    return pass.eventState == InGameEventState::Active && pass.LastShownScore() >= pass.MaxScore() &&
           pass.IsCurrentTemplateContainsMastersLeague() && !pass.IsMastersLeagueEnvironmentActive() &&
           !pass.IsAnyTutorialActive() && pass.IsRemainingTimeLongEnoughToStartMastersLeague();
}

} // namespace

void ZudOriv::OfferToMenu(MenuCheck check, MenuOffers& offers) {
    const Ref<ZudOriv> pass(this);
    if (check == MenuCheck::SeasonPass) {
        if (IsReadyToDisplayMastersLeagueCompletePanel()) {
            offers.Add("MastersLeagueCompletePanel", MastersLeagueCompletePanel());
        } else if (IsMastersLeagueDue(*this)) {
            // No panel is given here, as the command opens two: the league panel now and the
            // pass's full screen next. The lambda holds its own Ref because it can run after this
            // call has returned.
            offers.Add("MastersLeaguePanel", nullptr, MenuCommands::Instant([pass] {
                           MenuCommands::ShowNext(pass->ZudOrivFullScreenPanel());
                           MenuCommands::ShowNow(pass->MastersLeaguePanel());
                       }));
        } else if ((offers.isLevelUp && IsReadyToShow()) || IsReadyToActivateMastersLeagueAutomatically()) {
            offers.Add("ZudOriv", ZudOrivFullScreenPanel());
        }
    } else if (check == MenuCheck::MonetizationOffers && IsReadyToShowDetailedOfferPanel()) {
        offers.AddOffer("ZudOriv", ZudOrivDetailedOfferPanel());
    } else if (check == MenuCheck::Tutorials && IsReadyToActivateMastersLeagueTutorial()) {
        offers.Add("MastersLeagueTutorial", MastersLeagueTutorial(),
                   MenuCommands::Instant([pass] { pass->ActivateMastersLeagueTutorial(); }));
    }
}

Task ZudOriv::AnimateWithoutLevel() {
    // Only the first pass's bar fills by itself: later passes show their keys in their own panel.
    if (!IsFirstZudOriv() || eventState != InGameEventState::Active) {
        co_return;
    }
    const int keys = CollectedKeyCount();
    // With a maximum of 100, 40 shown of 40 keys ends here, but 100 of 100 goes on, since a full
    // bar may still have something to present.
    const bool isShownAlready = LastShownScore() == keys && keys < MaxScore();
    if (isShownAlready || InGameEventSystem::Instance()->GetLastCollectedItemCount(InGameEventType::ZudOriv) != 0) {
        co_return;
    }
    // Filling the bar behind the loading animation would go unseen. The wait is bound to the event
    // system's lifetime.
    co_await WaitWhile([] { return LoadingManager::Instance()->isLoadingAnimationActive; },
                       InGameEventSystem::Instance()->Lifetime());
    // Fetched after the wait, as the interface may have changed meanwhile; without a controller
    // nothing is animated.
    if (const Ref<InGameEventUIController> controller = GetUIController()) {
        co_await controller->SetEventButtonProgression(true);
    }
}

} // namespace InGameEvents
