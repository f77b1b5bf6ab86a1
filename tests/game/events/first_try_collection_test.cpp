/*
 * Parses a two-stage JSON text into the event's shared stage list and checks that both stages
 * arrive.
 */
#include "game/events/duel_collection/first_try_collection/first_try_collection.h"

#include <gmock/gmock.h>

using namespace InGameEvents;
using namespace InGameEvents::FirstTryCollectionEvent;

namespace {

TEST(FirstTryCollectionData, ACalendarTextOfPagesReadsBackWithItsChests) {
    const auto stages = Json::TryRead<std::shared_ptr<Stages>>(
        R"({"items":[{"requiredScore":2,"gift":{"collectionInfo":{"source":1},"consumableItems":[{"giftType":1,"amountType":0,"amount":100}]}},)"
        R"({"requiredScore":3,"gift":{"collectionInfo":{"source":2,"chestMaterial":2},"consumableItems":[{"giftType":0,"amountType":1,"amount":3600}]}}]})");
    // The result wraps a shared pointer, so both layers must be set before the items are read.
    ASSERT_TRUE(stages && *stages);
    ASSERT_EQ((*stages)->items.size(), 2u);
    // The second gift's source number 2 must read as Chest.
    EXPECT_EQ((*stages)->items[1].gift->Source(), Gifts::CollectionSource::Chest);
}

} // namespace
