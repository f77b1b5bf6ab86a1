#include "engine/core/named_enum.h"
#include "game/level/loop/units_controller.h"
#include "game/level/pieces/unit.h"
#include "support/journey.h"

namespace {

/// A level with boosters to pick, and bubbles that the board keeps dropping in.
constexpr int LEVEL = 20;
constexpr std::int64_t SEED = 29;
constexpr int TURNS = 6;

/// What stands on the board, piece by piece, in a fixed order: the kind and where it lies, to a tenth of a unit.
std::vector<std::string> Board() {
    std::vector<std::string> pieces;
    for (const Ref<Unit>& unit : UnitsController::Instance()->allActiveUnits) {
        if (unit) {
            const UnitIdentity identity = unit->GetUnitIdentity();
            const Vec2 place = unit->node->Position();
            pieces.push_back(fmt::format("{} {} {} at {:.1f} {:.1f}", EnumName(identity.GetUnitType()),
                                         EnumName(identity.GetColor()), EnumName(identity.GetBoosterType()), place.x,
                                         place.y));
        }
    }
    std::ranges::sort(pieces);
    return pieces;
}

class LevelReplay : public Journey {
protected:
    /// Opens the level from the menu with every booster picked and lets the bot play some turns. Returns the board
    /// once the boosters are placed, and after the turns.
    std::pair<std::vector<std::string>, std::vector<std::string>> PlayWithEveryBooster() {
        DismissPopUps();
        Tap("PlayButton");
        for (const std::string booster : {"HorizontalRocket", "CrossRocket", "Bomb"}) {
            Tap("LevelDetailsPanel/Boosters/" + booster);
        }
        Tap("LevelDetailsPanel/Play");
        WaitUntilPlaying();
        const std::vector<std::string> placed = Board();
        for (int turn = 0; turn < TURNS; ++turn) {
            PlayTurn();
        }
        WaitUntilPlaying();
        return {placed, Board()};
    }
};

TEST_F(LevelReplay, ALevelWithTheSameSeedPlaysTheSameWhateverTheMenuShowedBefore) {
    Launch({.seed = SEED, .level = LEVEL});
    const auto straight = PlayWithEveryBooster();
    ASSERT_THAT(straight.first, testing::Contains(testing::StartsWith("Booster")));

    // The same new profile, whose player looks round the shop first: its screens make objects of their own and play
    // their own animations.
    Launch({.seed = SEED, .level = LEVEL});
    DismissPopUps();
    Tap("StoreTab");
    WaitSeconds(2);
    Tap("HomeTab");
    WaitSeconds(10);
    const auto afterTheShop = PlayWithEveryBooster();
    EXPECT_EQ(afterTheShop.first, straight.first) << "the boosters stand where they stood";
    EXPECT_EQ(afterTheShop.second, straight.second) << "the turns play out as they did";
}

} // namespace
