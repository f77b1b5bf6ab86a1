/*
 * Checks three small rules of the running level: which status flags bring others with them, how a
 * hint delay is read from a text of pairs, and when a highlight mask changes its sorting layer.
 * The first two are plain functions fed with tables; the mask test walks one object through a
 * sequence in which each call depends on the one before.
 */
#include "engine/render/sprite_mask.h"
#include "game/level/loop/game_status.h"
#include "game/level/loop/highlight/highlight_mask.h"
#include "game/level/loop/highlight/highlight_system.h"
#include "support/inline_prefab.h"

#include <gtest/gtest.h>

TEST(GameStatus, OnlySingleFlagsImplyOthers) {
    using enum GameStatus;
    // The stored numbers are sums of bits: 66 is 64 + 2, and Leaving's 6176 is 4096 on top of
    // Fail's 2080. The combined status stays at 1024 + 4, with nothing added.
    const std::pair<GameStatus, int> cases[] = {
        {StartAnimationPlaying, 66},      {Playing, 4}, {Fail, 2080}, {Leaving, 6176}, {PopAllUnits, 73760},
        {Playing | DisplayingGuide, 1028}};
    for (const auto& [status, stored] : cases) {
        EXPECT_EQ(static_cast<int>(WithImpliedFlags(status)), stored) << ToString(status);
    }
    EXPECT_EQ(ToString(WithImpliedFlags(StartAnimationPlaying)), "Starting, StartAnimationPlaying");
    EXPECT_EQ(ToString(GameStatus{}), "0");
}

TEST(HintInterval, ComesFromTheLastPairThatThePlayerHasReached) {
    // Pairs are levels played, then seconds. At 30 played, 20 is the last threshold reached,
    // giving 4. Below the first threshold, or with a number left without a partner, the default 5
    // applies; an unreadable pair is skipped, leaving 7.
    const std::tuple<const char*, int, int> cases[] = {{"1,7,20,4,50,3", 30, 4}, {"1,7,20,4,50,3", 10, 7},
                                                       {"1,7,20,4,50,3", 0, 5},  {"1,7,20", 30, 5},
                                                       {"1,7,x,4", 30, 7},       {"", 30, 5}};
    for (const auto& [text, playedLevels, seconds] : cases) {
        EXPECT_EQ(HighlightSystem::GetAutoHighlightInterval(text, playedLevels), seconds) << text;
    }
}

TEST(HighlightMask, TakesALayerOnlyWhenTheShadowComesOrGoes) {
    const Ref<Node> object = BuildNodes(R"(
components:
  - SpriteMask: {frontSortingLayer: Default}
  - HighlightMask: {mask: .}
)");
    const auto mask = object->Get<HighlightMask>();
    const auto sprite = object->Get<SpriteMask>();
    const SortKey wall{SortingLayers::IdOf("Wall"), 0};
    const SortKey interface{SortingLayers::IdOf("UI"), 0};

    mask->CheckLayerForMasking(false);
    EXPECT_FALSE(sprite->Reaches(wall)) << "a new mask keeps the layer that it was made with";

    mask->CheckLayerForMasking(true);
    EXPECT_TRUE(sprite->Reaches(interface));
    // The layer is changed behind the mask's back, so a repeated call that set it again would
    // show.
    sprite->SetFrontSortingLayer("Unit");
    mask->CheckLayerForMasking(true);
    EXPECT_FALSE(sprite->Reaches(wall)) << "the shadow was on already";

    mask->CheckLayerForMasking(false);
    EXPECT_TRUE(sprite->Reaches(wall));
    EXPECT_FALSE(sprite->Reaches(interface));
}
