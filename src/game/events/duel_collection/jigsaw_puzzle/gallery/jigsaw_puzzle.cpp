/*
 * Drives the jigsaw event through its screens and saves a picture of each state: the menu, the
 * empty panel, newly won pieces, a full picture, the opened chest and the page after it. The first
 * pieces come from a level really played, while the full picture is written straight into the
 * event's data. The steps build on each other, so their order matters.
 */
#include "game/events/duel_collection/jigsaw_puzzle/jigsaw_puzzle.h"
#include "driver/gallery.h"
#include "driver/race_rules.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/level/loop/input_manager.h"

using namespace InGameEvents;

namespace {

/// Turns kept back, so that the level is still won by its goals.
constexpr int SPARE_MOVES = 3;

Ref<JigsawPuzzle> Puzzle() {
    return InGameEventSystem::Instance()->GetInGameEvent<JigsawPuzzle>();
}

void TourJigsaw(Gallery& gallery) {
    gallery.Launch({.level = 20, .prepare = [] { RunEventAlone(InGameEventType::JigsawPuzzle, 14); }});
    gallery.DismissPopUps();
    gallery.Save("menu");
    gallery.Tap("JigsawPuzzleButton");
    gallery.Save("empty");
    gallery.Tap("JigsawPuzzlePanel/Close");

    // The pieces that a won level brings pop into the picture.
    gallery.EnterLevel();
    const auto pending = [] { return InGameEventSystem::Instance()->GetCachedInGameEventItemCount(Puzzle()); };
    // Ends at the first waiting piece, or without one when three moves are left.
    while (pending() == 0 && InputManager::Instance()->GetMovesLeft() > SPARE_MOVES) {
        gallery.PlayTurn();
    }
    gallery.WinLevel();
    gallery.Tap("SuccessPanel/Continue");
    gallery.DismissPopUps();
    gallery.Tap("JigsawPuzzleButton");
    gallery.Save("parts", 0.3f);
    gallery.Tap("JigsawPuzzlePanel/Close");

    // One picture with all nine pieces, of which piece 8 is not yet seen, so the panel opens on a
    // picture that has just become full.
    Puzzle()->puzzlesData = {
        {.collectedPieces = {0, 1, 2, 3, 4, 5, 6, 7, 8}, .lastSeenPieces = {0, 1, 2, 3, 4, 5, 6, 7}}};
    gallery.Tap("JigsawPuzzleButton");
    gallery.Save("flash", 1.5f);
    gallery.Save("whole", 1.5f);
    gallery.Tap("JigsawPuzzlePanel/Footer/Collect");
    gallery.Save("chest", 2);
    gallery.WaitUntilTrue("the chest to open", [] { return Puzzle()->IsPuzzleGiftCollected(0); });
    gallery.WaitSeconds(3);
    gallery.Save("claimed");
    gallery.Tap("JigsawPuzzlePanel/Next");
    gallery.Save("next");
}

const GalleryTour jigsaw("events-jigsaw", TourJigsaw);

} // namespace
