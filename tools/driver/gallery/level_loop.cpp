/*
 * Plays through moments of one level that pass quickly: the hint, its shadow, the combo score and
 * the leftover moves. Animations are caught by waiting for a flag and then saving after a short
 * delay.
 */
#include "driver/gallery.h"
#include "game/level/loop/game_manager.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "game/level/loop/units_controller.h"

namespace {

void TourLevelLoop(Gallery& gallery) {
    gallery.Launch({.level = 4});
    gallery.EnterLevel();

    const Ref<HighlightSystem> highlight = GameManager::Instance()->highlightSystem;
    gallery.WaitUntilTrue("the hint", [&] { return highlight->IsShowing(); });
    gallery.Save("hint");
    // Shows the units of the current hint again in another style, so the hint must still be
    // showing. They are hidden before the combo starts.
    highlight->ShowHighlightUnits(highlight->GetHighlightedUnits(), false, true);
    gallery.Save("shadow", 0.5f);
    highlight->HideHighlightUnits();

    GameManager::Instance()->IncreaseGameComboScore(25);
    GameManager::Instance()->IncreaseGameComboScore(25);
    UnitsController::Instance()->PlayCollectIndicator(Sprite::Named("ui/icon_star"), 3, {-2, -2});
    gallery.Save("combo", 0.4f);

    gallery.WinLevel(false);
    gallery.WaitUntilTrue("the leftover moves",
                          [] { return UnitsController::Instance()->isLateGameComboAnimationActive; });
    gallery.Save("leftover-moves", 0.9f);
}

const GalleryTour tour("level-loop", TourLevelLoop);

} // namespace
