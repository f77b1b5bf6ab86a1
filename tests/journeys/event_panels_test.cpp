/*
 * Checks that closing an event's panel hands the screen over properly to the panel queued behind
 * it. One test runs for each event in the table at the end: it launches the game at the event's
 * level, makes the event active, opens its panel from the menu and closes it with a single tap.
 * The shade is shared by the menu's panels, so a closing panel could take it away from the one
 * that follows.
 */
#include "engine/ui/image.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/level/loop/game_manager.h"
#include "game/menu/flow/menu_commands.h"
#include "game/menu/menu_controller.h"
#include "game/menu/ui/menu_ui_controller.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

// One row of the table: the event, the level at which the game is launched for it, and the nodes
// to tap for opening and closing its panel.
struct EventPanel {
    const char* name;
    InGameEventType type;
    int level;
    const char* button;
    const char* close;
};

/// The panels that an event's menu button opens.
class EventPanelJourney : public Journey, public testing::WithParamInterface<EventPanel> {
protected:
    static MenuUIController& Menu() { return *GameManager::Instance()->menuController->menuUIController; }

    void Begin() {
        Launch({.level = GetParam().level});
        PutEventOn(GetParam().type);
        DismissPopUps();
        // What a tutorial does for the events whose first run starts through one.
        const Ref<InGameEvent> event = InGameEventSystem::Instance()->GetInGameEvent(GetParam().type);
        // An event that is already active is left as it is. For the others the activation info
        // comes first, since ActivateEvent needs it, and one step lets the menu take up the
        // change.
        if (event->eventState != InGameEventState::Active) {
            const InGameEventActivationInfo info =
                InGameEventSystem::Instance()->IsInGameEventReadyToActivation(GetParam().type);
            ASSERT_TRUE(info.isReady);
            InGameEventSystem::ActivateEvent(event, info, true);
            Step();
        }
    }
};

TEST_P(EventPanelJourney, ClosingItOnceLeavesThePanelAfterItItsShade) {
    Begin();
    Tap(GetParam().button);
    WaitFor(GetParam().close);
    WaitSeconds(1);
    // Queued while the event's panel is still open, so that it waits and opens only after the
    // close.
    MenuCommands::QueuePanel(Menu().NewLevelsPanel());

    Tap(GetParam().close);
    WaitFor("NewLevelsPanel");
    // Gives the closing panel time to finish, as a late fade of the shade would show only then.
    WaitSeconds(1);
    EXPECT_TRUE(Menu().GetPopUpMask()->IsRaycastTarget()) << "the next panel keeps the menu behind its shade";
    EXPECT_FALSE(CanTap("PlayButton"));
}

// The name of each row becomes the end of its test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Events, EventPanelJourney,
    testing::Values(
        EventPanel{"PayAndProceed", InGameEventType::PayAndProceed, 16, "PayAndProceedButton",
                   "PayAndProceedPage/Close"},
        EventPanel{"OfferHunt", InGameEventType::OfferHunt, 31, "OfferHuntButton", "OfferHuntPanel/Close"},
        EventPanel{"PiggyBank", InGameEventType::PiggyBank, 21, "PiggyBankButton", "PiggyBankPanel/Close"},
        EventPanel{"StreakPath", InGameEventType::StreakPath, 27, "StreakPathButton", "StreakPathPage/Close"},
        EventPanel{"WateryLevels", InGameEventType::WateryLevels, 16, "WateryLevelsButton", "WateryLevelsPanel/Close"}),
    [](const auto& panel) { return std::string(panel.param.name); });

} // namespace
