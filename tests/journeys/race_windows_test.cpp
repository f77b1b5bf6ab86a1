/*
 * Starts each of four race events twice through the event system, the second time with JSON that
 * breaks off midway, and expects the same stored rules after both. The rules are read back from
 * the data the event keeps, so the comparison covers what the start left in the race.
 */
#include "engine/core/json.h"
#include "engine/core/value.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/startup/time_controller.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

class RaceWindows : public Journey {
protected:
    /// The race's stored rules after a start by a window with this text.
    static Value RulesAfterAStartWith(const Ref<InGameEvent>& race, const std::string& text) {
        // The same race is started again within one test, so its former run is ended first.
        race->DisableEvent(false);
        const DateTime now = TimeController::Instance()->CurrentTime();
        InGameEventSystem::ActivateEvent(race,
                                         {.isReady = true,
                                          .activationSource = InGameEventActivationSource::InGameEventCalendar,
                                          .startDate = now,
                                          .finishDate = now.AddDays(2),
                                          .specificData = text},
                                         true);
        // ASSERT needs a void function, so a failed start is only recorded here and the parse
        // below still runs.
        EXPECT_EQ(race->eventState, InGameEventState::Active) << race->ReportedName();
        return Json::Parse(race->GetEventData().eventSpecificData)["remoteInfo"];
    }
};

TEST_F(RaceWindows, AWindowTextThatCannotBeReadStartsTheRaceOnItsOwnRules) {
    StartAtLevel(60);
    DismissPopUps();
    for (const InGameEventType type : {InGameEventType::QuickRace, InGameEventType::WeeklyContest,
                                       InGameEventType::StrikeCup, InGameEventType::SurvivalRoad}) {
        const Ref<InGameEvent> race = InGameEventSystem::Instance()->GetInGameEvent(type);
        const Value fallback = RulesAfterAStartWith(race, "");
        // Without this check, two starts that both stored no rules would compare equal below and
        // pass.
        EXPECT_TRUE(fallback.IsMap()) << EnumName(type);
        EXPECT_EQ(RulesAfterAStartWith(race, R"({"items": [{"gift")"), fallback) << EnumName(type);
        race->DisableEvent(false);
    }
}

} // namespace
