/*
 * Holds the expected result of hits on pieces as plain data, one row per unit ID, with a second
 * list of the kinds that are left out. Each row gives the lives left after each successive hit, so
 * the length of `lives` is also the number of hits, and what a goal has gained by the end. Fields
 * that a row leaves out take the defaults of `PieceHits`: no hit from neighbours, one point, a
 * goal for the piece itself, may be locked, no change after an idle turn.
 */
#include "support/piece_hits.h"

// Builds the table on the first call and hands out the same one after that, so references into it
// stay good until the program's statics are destroyed.
const std::vector<PieceHits>& PieceHitTable() {
    constexpr int GONE = PieceHits::GONE;
    // The fields of a row must keep the order in which `PieceHits` declares them. `wood_3` with
    // {2, 1, GONE} takes three hits, the last of which removes it, for one point in all. A row
    // need not end in GONE: `photo_camera` stays at 1 life through both of its hits and gains 2
    // points, and `spawn_machine_2` goes 1, 0, 2. The 0 in `livesAfterIdleTurn` of `dartboard_1`
    // is a real expectation, since only an unset optional means no change.
    static const std::vector<PieceHits> table = {
        {.unitID = "jelly_red", .lives = {GONE}, .isHitByNeighbours = true},
        {.unitID = "balloon_colorful_blue", .lives = {GONE}},
        {.unitID = "chocolate_egg_red", .lives = {1, GONE}, .isHitByNeighbours = true, .goalID = "chocolate_egg_1"},

        {.unitID = "wood_3", .lives = {2, 1, GONE}, .isHitByNeighbours = true},
        {.unitID = "balloon", .lives = {GONE}, .isHitByNeighbours = true},
        {.unitID = "bush_3", .lives = {2, 1, GONE}, .isHitByNeighbours = true},
        {.unitID = "donut_2", .lives = {1, GONE}, .isHitByNeighbours = true},
        {.unitID = "strawberry_3", .lives = {2, 1, GONE}, .isHitByNeighbours = true},
        {.unitID = "watermelon_4", .lives = {3, 2, 1, GONE}, .isHitByNeighbours = true},
        {.unitID = "jigsaw_puzzle_piece", .lives = {GONE}, .isHitByNeighbours = true},
        {.unitID = "cloud", .lives = {GONE}, .isHitByNeighbours = true, .canBeLocked = false},
        {.unitID = "lego_3", .lives = {2, 1, GONE}},
        {.unitID = "hazelnut_2", .lives = {1, GONE}},
        {.unitID = "piggy_2", .lives = {1, GONE}},
        {.unitID = "statue_3", .lives = {2, 1, GONE}},
        {.unitID = "swirl_lollipop_3", .lives = {2, 1, GONE}},
        {.unitID = "snow_2", .lives = {1, GONE}},
        {.unitID = "duck", .lives = {GONE}},
        {.unitID = "gemstone_3", .lives = {2, 1, GONE}},
        {.unitID = "gemstone_1", .lives = {GONE}, .isHitByNeighbours = true},
        {.unitID = "lantern_2", .lives = {1, GONE}, .isHitByNeighbours = true},
        {.unitID = "dartboard_1", .lives = {GONE}, .isHitByNeighbours = true, .livesAfterIdleTurn = 0},
        {.unitID = "beach_ball_3", .lives = {GONE}, .isHitByNeighbours = true, .points = 0},
        {.unitID = "beach_ball_1", .lives = {GONE}, .isHitByNeighbours = true},
        {.unitID = "wool_ball_2", .lives = {GONE}, .isHitByNeighbours = true, .points = 0},
        {.unitID = "cookie_2", .lives = {GONE}, .points = 0},
        {.unitID = "cookie_1", .lives = {GONE}},
        {.unitID = "hive_pack_5", .lives = {4, 3, 2, 1, GONE}, .isHitByNeighbours = true},
        {.unitID = "surprise_pack_3", .lives = {2, 1, GONE}, .isHitByNeighbours = true},
        {.unitID = "spawn_machine_2", .lives = {1, 0, 2}, .points = 0, .relatedIDs = {"wood_1"}},
        {.unitID = "hive", .lives = {0}, .points = 0},
        {.unitID = "key", .lives = {0}, .points = 0},

        {.unitID = "cannon",
         .lives = {2, 1, 3},
         .isHitByNeighbours = true,
         .points = 0,
         .goalID = "balloon",
         .customData = R"({"childObjectsTransforms": [{"position": [-1, 0], "rotation": 30, "scale": [1, 1]}]})"},
        {.unitID = "missile_pack", .lives = {1, GONE}, .isHitByNeighbours = true},
        {.unitID = "can_toss", .lives = {GONE}, .isHitByNeighbours = true, .customData = R"({"customLive": 1})"},
        {.unitID = "bird_box_4", .lives = {3, 2, 1, GONE}, .isHitByNeighbours = true},
        {.unitID = "cloud_machine_5", .lives = {4, 3, 2, 1, GONE}, .isHitByNeighbours = true},
        {.unitID = "crusher",
         .lives = {1, GONE},
         .isHitByNeighbours = true,
         .customData = R"({"rawMaterialAmount": 2})"},
        {.unitID = "super_crusher", .lives = {1, GONE}, .customData = R"({"rawMaterialAmount": 2})"},
        {.unitID = "photo_camera", .lives = {1, 1}, .isHitByNeighbours = true, .points = 2},
        {.unitID = "toaster", .lives = {1, 1}, .isHitByNeighbours = true, .points = 2},

        {.unitID = "shelf", .lives = {1, GONE}, .isHitByNeighbours = true, .points = 2, .relatedIDs = {"bubble_red", "bubble_red"}},
        {.unitID = "ring_toss", .lives = {1, GONE}, .isHitByNeighbours = true, .points = 2, .relatedIDs = {"bubble_red", "bubble_red"}},
        {.unitID = "color_tube_red", .lives = {GONE}, .isHitByNeighbours = true},
        {.unitID = "paint_spinner", .lives = {1, 2, 1, GONE}, .isHitByNeighbours = true, .points = 0, .relatedIDs = {"bubble_red"}, .customData = "3"},
        {.unitID = "ivy_4", .lives = {3, 2, 1, GONE}, .isHitByNeighbours = true, .canBeLocked = false,
         .customData = R"({"firstPosition": {"x": -1, "y": 0}, "lastPosition": {"x": -4, "y": 0}})"},
    };
    return table;
}

// Names kinds by `UnitType`, while the table goes by unit ID, so nothing here ties the two: giving
// one of these kinds a row means taking it out of this list by hand. `bubble_red` in the table is
// only a related ID, not a row.
const std::vector<UnitType>& KindsWithoutHitRow() {
    static const std::vector<UnitType> kinds = {UnitType::Bubble, UnitType::Booster, UnitType::TNT};
    return kinds;
}
