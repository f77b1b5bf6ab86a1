#pragma once

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/events/races/racers/bot_race.h"

namespace InGameEvents {
class InGameEvent;
}

class MenuUIController;
class Node;
class Text;
struct Color;

/// What the screens of every race share.
namespace InGameEvents::RaceScreens {

/// Joining a race asks for a name of the player's own first.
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
/// Slides a bar in from below its place, or out below it and then hides it, whatever the game's time scale.
void SlideBar(const Ref<Node>& bar, bool display, float height);
/// A race's button opens the race once the server's clock is known; an event still to be introduced opens anyway.
void OpenFromEventButton(const Ref<InGameEvent>& race);
/// Queues a step at the head of the main flow, without interrupting.
void QueueStep(std::string name, Action step);

} // namespace InGameEvents::RaceScreens
