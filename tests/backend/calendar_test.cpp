#include "backend/backend_fixture.h"
#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "game/events/framework/calendar/in_game_event_calendar.h"

#include <map>

namespace backend::test {
namespace {

using InGameEvents::InGameEventCalendar;
using InGameEvents::InGameEventCloudData;
using enum InGameEvents::InGameEventType;
using Type = InGameEvents::InGameEventType;

class EventCalendar : public Backend {
protected:
    InGameEventCalendar Served() {
        const Json data = client->Get("/GameData/GetGameData?DataName=EventCalendarData_Monthly").Ok()["gameData"];
        return ::Json::Read<InGameEventCalendar>(data.at(0).at("dataValue").get<std::string>());
    }

    /// The entries as served, with the members that the game does not read.
    Json ServedEntries() {
        const Json data = client->Get("/GameData/GetGameData?DataName=EventCalendarData_Monthly").Ok()["gameData"];
        return Json::parse(data.at(0).at("dataValue").get<std::string>()).at("inGameEventCloudDatas");
    }

    static std::vector<Type> OpenAt(const InGameEventCalendar& calendar, DateTime now) {
        std::vector<Type> open;
        for (const InGameEventCloudData& entry : calendar.inGameEventCloudDatas) {
            for (const DateInfo& window : DateInfosOfWeek(entry.dateInfoPeriods, entry.dateInfos, now)) {
                if (window.OpenWindow(entry.periodType, now)) {
                    open.push_back(entry.eventType);
                    break;
                }
            }
        }
        return open;
    }

    std::optional<Client> client = SignUp("ann");
};

TEST_F(EventCalendar, EveryFortnightMeetsEachEventAndEachGroupRunsOneAtATime) {
    const InGameEventCalendar calendar = Served();
    // The groups are what the entries say of themselves, so that a new entry is held to its group's rule.
    std::map<std::string, std::set<Type>> oneAtATime;
    for (const Json& entry : ServedEntries()) {
        if (entry.contains("oneAtATime")) {
            oneAtATime[entry.at("oneAtATime").get<std::string>()].insert(
                static_cast<Type>(entry.at("eventType").get<int>()));
        }
    }
    ASSERT_EQ(oneAtATime.size(), 3U) << "a race, a collection or draw, and an offer";
    // Four weeks from a Thursday afternoon, an hour at a time, so that every weekday, month end and rotation is met.
    // The half hours keep clear of the instants at which one window closes as the next opens. Events of a group may
    // share a day in turns of weeks, so each must come round within every two weeks.
    const DateTime first = DateTime::Utc(2026, 1, 29, 15, 30);
    Clock::UseVirtual(first);
    for (int fortnight = 0; fortnight < 2; ++fortnight) {
        std::set<Type> met;
        for (int hour = 0; hour < 14 * 24; ++hour) {
            const DateTime now = first.AddDays(14 * fortnight).AddHours(hour);
            const std::vector<Type> open = OpenAt(calendar, now);
            met.insert(open.begin(), open.end());
            for (const Type always : {ZudOriv, WeeklyContest, TeamJourney}) {
                EXPECT_TRUE(std::ranges::count(open, always)) << EnumName(always) << " at " << now.ToString();
            }
            for (const auto& [group, members] : oneAtATime) {
                const auto running = std::ranges::count_if(open, [&](Type type) { return members.contains(type); });
                EXPECT_EQ(running, 1) << "oneAtATime: " << group << " at " << now.ToString();
            }
        }
        for (const Type type : EnumValues<Type>()) {
            EXPECT_TRUE(met.contains(type))
                << EnumName(type) << " in the fortnight from " << first.AddDays(14 * fortnight).ToString();
        }
    }
}

TEST_F(EventCalendar, AnOpenedWindowReplacesTheTypesOwnAndKeepsItsText) {
    const InGameEventCalendar shipped = Served();
    // Friday noon: the quick race runs on Mondays only, and the season pass all month.
    const DateTime now = DateTime::Utc(2025, 3, 7, 12);
    Clock::UseVirtual(now);
    ASSERT_FALSE(std::ranges::count(OpenAt(shipped, now), QuickRace));
    server->OpenEventWindow(static_cast<int>(QuickRace));
    server->OpenEventWindow(static_cast<int>(ZudOriv), 1);
    const InGameEventCalendar opened = Served();
    EXPECT_TRUE(std::ranges::count(OpenAt(opened, now), QuickRace));
    EXPECT_FALSE(std::ranges::count(OpenAt(opened, now.AddDays(2)), QuickRace));
    const auto window = opened.Find(ZudOriv)->dateInfos.at(0).OpenWindow(PeriodType::Yearly, now);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->start, DateTime::Utc(2025, 3, 7, 8));
    EXPECT_EQ(window->finish, DateTime::Utc(2025, 3, 8, 8));
    EXPECT_EQ(opened.Find(ZudOriv)->dateInfos.at(0).eventSpecificData,
              shipped.Find(ZudOriv)->dateInfos.at(0).eventSpecificData);
    EXPECT_FALSE(opened.Find(ZudOriv)->dateInfos.at(0).eventSpecificData.empty());
}

} // namespace
} // namespace backend::test
