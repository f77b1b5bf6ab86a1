/*
 * Walks from the menu into the level's details around the level that opens the boosters, and
 * checks the note that introduces them, the touches that end it and the state of the booster
 * buttons before and after. Each test starts at a level, clears the pop-ups and taps PlayButton.
 * Where the note appears, it has to be gone before a booster can be chosen.
 */
#include "game/economy/inventory/booster_selection_controller.h"
#include "game/economy/inventory/inventory_system.h"
#include "game/level/loop/game_manager.h"
#include "support/journey.h"

namespace {

// The heading expected in the last test spells this number out, so the two must change together.
constexpr int LEVEL_THAT_UNLOCKS_BOOSTERS = 8;
// A point on the screen, in the units that Camera::WorldToScreen returns.
constexpr Vec2 CENTRE{576, 1024};

class BoosterTutorialJourney : public Journey {
protected:
    // Asks the inventory and not the button, so a booster that merely looks picked does not pass.
    static bool IsPicked(InventoryItemType type) {
        const auto& picked = InventorySystem::Instance()->boosterSelectionController->GetCachedBoosters();
        return std::ranges::count(picked, type) > 0;
    }
};

TEST_F(BoosterTutorialJourney, TheBoostersAreShownOnceAndStayChoosableAfterwards) {
    StartAtLevel(LEVEL_THAT_UNLOCKS_BOOSTERS);
    DismissPopUps();
    Tap("PlayButton");
    WaitFor("BoosterNote");
    // The note ignores touches while it pops in, so the tap has to wait until it stands.
    WaitSeconds(2);
    TapAt(CENTRE);
    WaitUntilGone("BoosterNote");

    // The tutorial's end takes the listeners of the booster buttons, but not the pick, which the panel binds.
    Tap("LevelDetailsPanel/Boosters/Bomb");
    EXPECT_TRUE(IsPicked(InventoryItemType::Bomb));
    // A second tap takes the pick back.
    Tap("LevelDetailsPanel/Boosters/Bomb");
    EXPECT_FALSE(IsPicked(InventoryItemType::Bomb));
    Tap("LevelDetailsPanel/Boosters/CrossRocket");
    EXPECT_TRUE(IsPicked(InventoryItemType::CrossRocket));
    Tap("LevelDetailsPanel/Play");
    WaitUntilPlaying();
    EXPECT_TRUE(CanPress("SettingsButton")) << "the level takes taps";
    WinLevel();
    Tap("SuccessPanel/Continue");
    DismissPopUps();

    // The next visit to the level's details goes straight to the choice.
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
    // Gives the note time to appear; checking at once could pass too early.
    WaitSeconds(2);
    EXPECT_FALSE(IsVisible("BoosterNote"));
    Tap("LevelDetailsPanel/Boosters/HorizontalRocket");
    EXPECT_TRUE(IsPicked(InventoryItemType::HorizontalRocket));
}

TEST_F(BoosterTutorialJourney, ATouchWhileTheNotePopsInIsIgnoredAndTheNextOneEndsIt) {
    StartAtLevel(LEVEL_THAT_UNLOCKS_BOOSTERS);
    DismissPopUps();
    Tap("PlayButton");
    const Ref<Node> note = WaitFor("BoosterNote");
    // Stops the test if the note is already full grown, since the tap below would then rightly end
    // it.
    ASSERT_LT(note->LocalScale().x, 0.95f) << "still popping in";
    TapAt(CENTRE);
    WaitSeconds(0.5f);
    EXPECT_TRUE(IsVisible("BoosterNote"));
    // Same spot as before, so only the timing can explain why this touch counts.
    TapAt(CENTRE);
    WaitUntilGone("BoosterNote");
}

TEST_F(BoosterTutorialJourney, TheNoteLeavesTheGoalsInSightAndTheFirstTapOnPlayStartsTheLevel) {
    StartAtLevel(LEVEL_THAT_UNLOCKS_BOOSTERS);
    DismissPopUps();
    Tap("PlayButton");
    WaitFor("BoosterNote");
    WaitSeconds(2);
    EXPECT_THAT(TextsUnder("LevelDetailsPanel/Objectives", "BoosterNote"), testing::IsEmpty());
    EXPECT_THAT(TextsUnder("LevelDetailsPanel/Boosters", "BoosterNote"), testing::IsEmpty());
    const Rect note = FindVisible("BoosterNote")->WorldRect();
    EXPECT_TRUE(Camera::View().Contains(note.min) && Camera::View().Contains(note.max)) << "the note is on screen";

    // Aims at the button's place on the screen while the note is still up: this single tap must
    // both end the note and start the level.
    TapAt(Camera::WorldToScreen(FindVisible("LevelDetailsPanel/Play")->WorldRect().Center()));
    WaitUntilPlaying();
    EXPECT_FALSE(IsVisible("BoosterNote"));
}

TEST_F(BoosterTutorialJourney, LockedBoostersSayAtWhichLevelTheyOpenAlsoToAPlayerWhoHoldsSome) {
    StartAtLevel(5);
    DismissPopUps();
    // As a bundle from the store leaves them.
    InventorySystem::Instance()->SetInventoryItemCount(InventoryItemType::Bomb, 3,
                                                       Gifts::ConsumableItemAmountType::CountBased);
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
    EXPECT_EQ(TextOf("LevelDetailsPanel/Boosters/Heading"), "Start with boosters from level 8");
    // Three bombs are held, yet the lock shows, because the level decides and not the count.
    EXPECT_TRUE(IsVisible("LevelDetailsPanel/Boosters/Bomb/Lock"));
    Tap("LevelDetailsPanel/Close");
    WaitUntilGone("LevelDetailsPanel");

    StartAtLevel(LEVEL_THAT_UNLOCKS_BOOSTERS + 1);
    DismissPopUps();
    Tap("PlayButton");
    WaitFor("LevelDetailsPanel/Play");
    EXPECT_EQ(TextOf("LevelDetailsPanel/Boosters/Heading"), "Select boosters");
}

} // namespace
