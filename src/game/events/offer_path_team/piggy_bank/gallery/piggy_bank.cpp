/*
 * Plays through the piggy bank's screens and saves a picture at each stage, from the first showing
 * through a won level and two fills to the purchase. The steps depend on their order, as each
 * starts from the bank's state and the open screen that the one before left.
 */
#include "game/events/offer_path_team/piggy_bank/piggy_bank.h"
#include "driver/gallery.h"
#include "game/events/framework/in_game_event_system.h"

using namespace InGameEvents;

namespace {

// Looked up anew on each call and used without a null test, so the event has to be put on first.
Ref<PiggyBank> Bank() {
    return InGameEventSystem::Instance()->GetInGameEvent<PiggyBank>();
}

// AddTestScore takes no argument, so the amount must be in `testValue` before the call.
void Fill(int coins) {
    Bank()->testValue = coins;
    Bank()->AddTestScore();
}

void TourPiggyBank(Gallery& gallery) {
    gallery.Launch({.level = 21});
    gallery.PutEventOn(InGameEventType::PiggyBank);
    gallery.DismissPopUps();
    const InGameEventActivationInfo info =
        InGameEventSystem::Instance()->IsInGameEventReadyToActivation(InGameEventType::PiggyBank);
    // Activates only a passive event, so one that is already running is not started twice.
    if (Bank()->eventState == InGameEventState::Passive) {
        InGameEventSystem::ActivateEvent(Bank(), info, true);
    }
    gallery.Step();
    gallery.Save("button");
    gallery.Tap("PiggyBankButton");
    gallery.Save("empty");
    // Tapped before the bank is filled, Buy is pictured with its warning; at the end the same
    // button leads to the store sheet.
    gallery.Tap("PiggyBankPanel/Tile/Buy");
    gallery.Save("warning", 0.3f);
    gallery.Tap("PiggyBankPanel/Info");
    gallery.Save("info", 2);
    gallery.TapAt({576, 1000});
    gallery.Tap("PiggyBankPanel/Close");

    gallery.EnterLevel();
    gallery.WinLevel(false);
    gallery.WaitFor("PiggyBankBar/Earned");
    gallery.Save("bar", 0.6f);
    // Continue is tapped only once the bar has gone.
    gallery.WaitUntilGone("PiggyBankBar");
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();

    // The amounts are asked of the bank, so the pictures follow its settings.
    Fill(Bank()->ThresholdCoinAmount());
    gallery.Save("button-for-sale");
    gallery.Tap("PiggyBankButton");
    gallery.Save("for-sale");
    gallery.Tap("PiggyBankPanel/Close");
    Fill(Bank()->MaximumCoinAmount());
    gallery.Tap("PiggyBankButton");
    gallery.Save("full");
    gallery.Tap("PiggyBankPanel/Close");
    gallery.Save("button-full");
    gallery.Tap("PiggyBankButton");
    gallery.Tap("PiggyBankPanel/Tile/Buy");
    gallery.Tap("StoreSheet/Buy");
    gallery.WaitFor("PurchaseSuccessPanel/TapToClaim");
    gallery.Save("bought");
}

// Constructing this object hands the tour to the gallery under its name; nothing else here refers
// to the function.
const GalleryTour piggyBank("events-piggy-bank", TourPiggyBank);

} // namespace
