#pragma once

#include "engine/assets/prefab.h"
#include "engine/core/date_time.h"
#include "engine/core/task.h"

#include <memory>
#include <optional>
#include <string>

class Node;
class SortingGroup;
struct CurrencyObjectSetup;

namespace Gifts {
class IGiftItem;
}

/// What the rest of the game asks of the running season without naming the event that runs it: the scenery that the
/// season builds on the home page, the look that it loads, and what it gives the player. The event that runs the
/// season fills these in from its own folder.
namespace InGameEvents::Season {

// The scenery of the home page.

/// Shows or hides the scenery; nothing happens before there is any.
void SetSceneryActive(bool isActive);
/// The page shown; null before one has loaded.
Ref<Node> SceneryPage();
/// What holds the scenery and its pages; null before there is any.
Ref<Node> SceneryRoot();
/// The group in which the pages sort as one, apart from the groups of their items; null before there is any.
Ref<SortingGroup> ScenerySortingGroup();
/// The id of the page shown.
std::string SceneryPageID();
/// While builders build on the page, which then owns the input.
bool IsSceneryBuilding();
/// The items of the page shown that stand built; none without a page.
int BuiltItemCount();
/// Puts away the home page's task icon and brush over the page, which lie outside the menu's canvas groups, at once;
/// or fades them in again over the next item to build.
void SetSceneryControlsActive(bool isActive);
/// Reserves so many more items of the page shown and builds them; without a count it builds none but plays the build
/// all the same. Gives the number of items built.
TaskOf<int> BuildItems(int count);
/// The picture of a builder among the flying rewards; null for any other gift.
Ref<Node> MakeBuilderPicture(const std::shared_ptr<Gifts::IGiftItem>& item, const CurrencyObjectSetup& setup);

// The season's look.

/// The level from which the player has the season.
int UnlockLevel();
bool IsLookReady();
/// The look was left unloaded because the player stood too far below the season; nothing loads it until asked.
bool IsLookHeldBack();
/// Gets the season's look and assets ready; a failure shows the error panel, whose retry comes here again.
Task PrepareLook();
/// The character of the season's look; empty without one.
Prefab MainCharacter();
/// Drops the page and the look before another account's progress comes in; gives the page's id for `RebuildScenery`.
std::string ForgetScenery();
/// Waits for the other account's look and scenery, which a player below the season's level never gets.
Task RebuildScenery(std::string oldPageID);
/// Lets go of the page's bundle before the managers go on a restart.
void ReleaseSceneryOnRestart();

// What the season gives the player.

/// Whether the player's own name shows golden now.
bool HasOwnGoldenName();
/// When the player's golden name runs out: the season's end once it has one, else its start. None without a season.
std::optional<DateTime> GoldenNameExpiry();
/// The end of the season bought; none while it is not bought.
std::optional<DateTime> PurchasedUntil();
/// The avatar that the running season keeps for a prize; none while it keeps none.
std::optional<int> PrizeAvatarID();
/// While a tutorial of the season holds the avatar panels back.
bool HoldsAvatarPanels();

/// The look and the stage that the reports carry.
struct Progress {
    std::optional<std::string> lookID;
    int stage = 0;
};
/// None without a season event.
std::optional<Progress> CurrentProgress();

} // namespace InGameEvents::Season
