#pragma once

#include "engine/core/date_time.h"
#include "engine/core/named_enum.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"

#include <memory>
#include <string>

class Panel;

namespace Commands {
class PanelCommand;
}

/// Where a purchase of the season pass started.
NAMED_ENUM(ZudOrivPurchaseSource, None, ZudOrivPanel, Store, ContinuePanel, ExtraLifePanelMenu, ExtraLifePanelGamePlay,
           DetailedOfferPanel, EndOfZudOriv);

/// What the menu, the continue panel, the extra-life panel, the chat and the debug panel ask of the season pass by
/// name. The rest of the pass stays behind this face; what the game needs of the season without naming the pass is in
/// `season.h`.
namespace SeasonPass {

/// Whether the game has the pass at all.
bool Exists();
bool IsActive();
bool IsPassive();
/// The pass's run: 0 is the introductory pass.
int SeasonIndex();

// The menu's flow.

bool IsReadyToCollectGifts();
Ref<Panel> CompletePanel();
/// Whether the league's result waits to be seen.
bool IsLeagueCompletePanelDue();
Ref<Panel> LeagueCompletePanel();
/// Whether an ended pass offers its premium track once more in this run of the game.
bool IsDetailedOfferDue();
Ref<Panel> DetailedOfferPanel();
/// Whether the home page's scenery may slide to the next season: the pass is over, its gifts are handed out, and the
/// next season's look is there.
bool IsSceneryTransitionReady();
/// Fetches the next season's look; gives whether it came.
TaskOf<bool> TryToDownloadNextLook();
/// Ends the season's scenery and moves to the next season's first page. Input stays off for the caller.
Task CompleteSceneryWithAnimation(float durationShare);
/// Puts the task icon over the next item of the scenery to build.
void TryToSetTaskIconButton();

// The offers of the level's end and of the extra-life panel.

/// Whether the shop sells the pass and the pass may still be bought.
bool IsOfferedForSale();
/// Opens the purchase panel, whose callbacks run once it has closed.
std::shared_ptr<Commands::PanelCommand> PurchasePanelCommand(ZudOrivPurchaseSource source, Action purchaseCallback,
                                                             Action cancelCallback);

// The chat.

/// The name of the season that ended at that time: the running one by its own look, an earlier one as the first.
std::string SeasonTitle(DateTime seasonEnd);

// The debug panel.

/// The score becomes what completes the stage numbered so.
void JumpToTestStage(int stage);
/// Finishes the stage under way, shown on the bar as a won level would fill it.
Task CompleteStageToDebug();

} // namespace SeasonPass
