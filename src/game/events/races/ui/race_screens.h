#pragma once

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/events/races/racers/bot_race.h"

namespace InGameEvents {
class InGameEvent;
class InGameEventUIController;
} // namespace InGameEvents

namespace Gifts {
class Gift;
}
namespace Gifts::UI {
class GiftChestUI;
}

class CustomButton;
class MenuUIController;
class Node;
class Text;
struct Color;

/// What the screens of every race share.
namespace InGameEvents::RaceScreens {

/// Joining a race asks for a name of the player's own first: one they confirmed, not only the one proposed to them.
bool IsNameChosen();
/// Empty outside the menu.
Ref<MenuUIController> Menu();
/// The warning of a phrase, and a new request for the server's time, which the races run on.
void WarnOfConnection(const std::string& phrase = "ConnectionError");
/// A racer shows its name in the season pass's style when it holds the pass, and so does the player while the pass
/// gives golden names.
bool ShowsGoldenName(const RacerSystem::BotRacer& racer);
/// A name of a list row in the catalog's look for holders of the pass or for the others, in that colour.
void SetRowNameStyle(Text& name, bool hasPassLook, Color color);
/// The reward of a row's place, as a box or a chest under its parent, which hides without a gift. A tap on the box
/// calls its action, and so does a tap on the chest, which shows what it holds when it has none.
void ShowPackedReward(const std::shared_ptr<Gifts::Gift>& gift, const Ref<Node>& rewardParent,
                      const Ref<Gifts::UI::GiftChestUI>& chest, const Ref<CustomButton>& box, Action onBoxTapped = {},
                      Action onChestTapped = {});
/// Slides a bar in from below its place, or out below it and then hides it, whatever the game's time scale.
void SlideBar(const Ref<Node>& bar, bool display, float height);
/// A race's button opens the race once the server's clock is known; an event still to be introduced opens anyway.
void OpenFromEventButton(const Ref<InGameEvent>& race);
/// The badge of a race's event button while the event runs or has ended: once the race is over it is on, counting the
/// reward while one waits, and a race that holds the badge back until the button has shown the last level's move
/// says so in `isMoveShown`; before that the badge follows the event's offer to start a race. False, and the badge
/// untouched, for an event that neither runs nor has ended.
bool SetRaceBadge(InGameEventUIController& controller, const InGameEvent& race, bool isOver, bool hasReward,
                  bool isMoveShown = true);
/// Queues a step at the head of the main flow, without interrupting.
void QueueStep(std::string name, Action step);
/// Which row's gift details are open: whether it was the player's row, and the player's 0-based place then.
using GiftDetailsState = std::pair<bool, int>;
/// Details of a gift opened from the player's own row belong to the place it held then: they close, and are
/// forgotten, once the player stands at another place.
void CloseGiftDetailsOfAnotherPlace(GiftDetailsState& state, int playerPlace);

} // namespace InGameEvents::RaceScreens
