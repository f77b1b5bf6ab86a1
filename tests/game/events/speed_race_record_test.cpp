/*
 * Writes a race with one bot to JSON and reads it back, then reads a record that still uses
 * earlier key names. Writing goes through the event system's JSON mode, so the keys and their
 * order checked here are the ones that mode produces. Reading has to accept both sets of names,
 * while writing yields the new ones alone.
 */
#include "engine/core/json.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/races/speed_race/speed_race.h"

#include <gmock/gmock.h>

using namespace InGameEvents;

namespace {

// The bot is held by a shared pointer, as the race's list of racers expects. Start and last known
// time lie half an hour apart, so a mix-up of the two keys would show when the record is read
// back.
SpeedRaceData RunningRace() {
    SpeedRaceData data;
    data.raceState = SpeedRaceState::Active;
    data.startServerTime = DateTime::Utc(2026, 3, 2, 10);
    data.lastKnownServerTime = DateTime::Utc(2026, 3, 2, 10, 30);
    data.currentStageIndex = 1;
    data.shuffleSeed = 77;
    data.racersGroupID = "speed-hard";
    data.fullScreenForceOpen = true;
    data.completedRaceCount = 2;
    auto bot = std::make_shared<SpeedRaceEvent::Racer>();
    bot->index = 3;
    bot->sortingScore = -2;
    bot->nickname = "Kiwi";
    bot->avatarId = 14;
    bot->rank = RacerSystem::RacerRank::Hard;
    bot->hasZudOriv = true;
    bot->remainingSeconds = 95;
    bot->isSleeping = true;
    bot->score = 4;
    data.racers.push_back(bot);
    return data;
}

TEST(SpeedRaceRecords, AreStoredUnderTheRacesOwnNamesInItsOrder) {
    const std::string text = Json::Write(RunningRace(), InGameEventSystem::JSON_MODE);
    const char* const inOrder[] = {"\"raceState\"",
                                   "\"startDateTime\"",
                                   "\"lastKnownDateTime\"",
                                   "\"currentStageIndex\"",
                                   "\"shuffleSeed\"",
                                   "\"racersGroupID\"",
                                   "\"racers\"",
                                   "\"index\"",
                                   "\"sortingScore\"",
                                   "\"nickname\"",
                                   "\"avatarId\"",
                                   "\"rank\"",
                                   "\"hasZudOriv\"",
                                   "\"remainingSeconds\"",
                                   "\"isSleeping\"",
                                   "\"completedLevels\"",
                                   "\"fullScreenPanelForceOpen\"",
                                   "\"completedRaceCount\""};
    // Each search starts at the previous match, so a name that is stored too early is not found
    // and fails like a missing one. The quotes are part of the pattern: "index" cannot match
    // inside "currentStageIndex", nor "racers" inside "racersGroupID".
    size_t from = 0;
    for (const char* name : inOrder) {
        const size_t at = text.find(name, from);
        ASSERT_NE(at, std::string::npos) << name << " missing or out of order in " << text;
        from = at;
    }
    // These three are the C++ field names. They must not appear as keys, because the record stores
    // them as startDateTime, lastKnownDateTime and fullScreenPanelForceOpen.
    for (const char* former : {"startServerTime", "lastKnownServerTime", "fullScreenForceOpen"}) {
        EXPECT_THAT(text, testing::Not(testing::HasSubstr(std::string("\"") + former + "\"")));
    }

    const SpeedRaceData read = Json::Read<SpeedRaceData>(text);
    EXPECT_EQ(read.startServerTime, DateTime::Utc(2026, 3, 2, 10));
    EXPECT_EQ(read.lastKnownServerTime, DateTime::Utc(2026, 3, 2, 10, 30));
    EXPECT_TRUE(read.fullScreenForceOpen);
    // An assertion rather than an expectation, since the lines below index the first racer.
    ASSERT_EQ(read.racers.size(), 1u);
    EXPECT_TRUE(read.racers[0]->isSleeping);
    EXPECT_EQ(read.racers[0]->avatarId, 14);
}

TEST(SpeedRaceRecords, ARecordUnderTheFormerNamesKeepsItsTimesAndItsForcedPage) {
    // The two raw literals join into one JSON object. It has no racers, seed or stage, so reading
    // must also cope with absent keys.
    const SpeedRaceData read = Json::Read<SpeedRaceData>(
        R"({"raceState":1,"startServerTime":"2026-03-02T10:00:00Z","lastKnownServerTime":"2026-03-02T10:30:00Z",)"
        R"("fullScreenForceOpen":true,"completedRaceCount":2})");
    EXPECT_EQ(read.startServerTime, DateTime::Utc(2026, 3, 2, 10));
    EXPECT_EQ(read.lastKnownServerTime, DateTime::Utc(2026, 3, 2, 10, 30));
    EXPECT_TRUE(read.fullScreenForceOpen);
    EXPECT_EQ(read.completedRaceCount, 2);
}

} // namespace
