/*
 * Restarts in-game events with window texts that are damaged or do not fit, and checks that they
 * fall back on their own rules. In each test a first start gives the baseline, a second start
 * brings the bad text, and the two outcomes are compared. Races are compared by the rules in their
 * stored data, stage events by the required scores of their stages.
 */
#include "engine/core/json.h"
#include "engine/core/value.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/foundation/stages/stage_based.h"
#include "game/startup/time_controller.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

/// Cut short, as a damaged calendar might send it.
constexpr char UNREADABLE[] = R"({"items": [{"gift")";

class WindowTexts : public Journey {
protected:
    void SetUp() override {
        StartAtLevel(60);
        DismissPopUps();
    }

    // The tests dereference the result without a check, so a type added to their lists has to be
    // one that the system knows.
    static Ref<InGameEvent> EventOf(InGameEventType type) {
        return InGameEventSystem::Instance()->GetInGameEvent(type);
    }

    /// Starts the event anew by a window with this text.
    static void StartWith(const Ref<InGameEvent>& event, const std::string& text) {
        // Ending the previous run first keeps its rules from passing for the outcome of the new
        // text.
        event->DisableEvent(false);
        const DateTime now = TimeController::Instance()->CurrentTime();
        InGameEventSystem::ActivateEvent(event,
                                         {.isReady = true,
                                          .activationSource = InGameEventActivationSource::InGameEventCalendar,
                                          .startDate = now,
                                          .finishDate = now.AddDays(2),
                                          .specificData = text},
                                         true);
        // Holds for the damaged texts too: a bad text may cost the event the window's rules, but
        // not its run.
        EXPECT_EQ(event->eventState, InGameEventState::Active) << event->ReportedName();
    }

    static Value StoredRules(const Ref<InGameEvent>& race) {
        return Json::Parse(race->GetEventData().eventSpecificData)["remoteInfo"];
    }

    // The cast is to a reference, so an event without stages throws std::bad_cast here instead of
    // giving an empty list.
    static std::vector<int> RequiredScores(const Ref<InGameEvent>& event) {
        const auto& stages = dynamic_cast<const IStages&>(*event);
        std::vector<int> scores;
        for (int index = 0; index < stages.StageCount(); ++index) {
            scores.push_back(stages.StageAt(index).requiredScore);
        }
        return scores;
    }
};

TEST_F(WindowTexts, ARaceWhoseTextCannotBeReadRunsOnItsOwnRules) {
    for (const InGameEventType type : {InGameEventType::QuickRace, InGameEventType::WeeklyContest,
                                       InGameEventType::StrikeCup, InGameEventType::SurvivalRoad}) {
        const Ref<InGameEvent> race = EventOf(type);
        StartWith(race, "");
        const Value fallback = StoredRules(race);
        // Without this, two starts that both stored nothing would compare equal and the test would
        // pass.
        EXPECT_TRUE(fallback.IsMap()) << EnumName(type);
        StartWith(race, UNREADABLE);
        EXPECT_EQ(StoredRules(race), fallback) << EnumName(type);
        race->DisableEvent(false);
    }
}

// The road's shape must match its own: a window that adds a step brings neither its road nor its rewards.
TEST_F(WindowTexts, ASurvivalRoadWhoseStepsDoNotMatchItsOwnRunsOnItsOwnRoadAndRewards) {
    const Ref<InGameEvent> road = EventOf(InGameEventType::SurvivalRoad);
    StartWith(road, "");
    const Value fallback = StoredRules(road);
    // Points into fallback, which therefore has to stay unchanged until the sizes are compared at
    // the end.
    const Value* steps = fallback.Find("Steps");
    ASSERT_TRUE(steps && steps->Size() > 0);
    Value longer = fallback;
    Value* longerSteps = longer.Find("Steps");
    // Repeating an existing step and an existing item keeps the text well formed, so its length is
    // what sets it apart.
    longerSteps->Add(longerSteps->Items().back());
    Value* items = longer.Find("items");
    ASSERT_TRUE(items && items->Size() > 0);
    items->Add(items->Items().front());
    StartWith(road, Json::Print(longer));
    // Had the window been taken, both lists would be longer by one.
    EXPECT_EQ(StoredRules(road)["Steps"].Size(), steps->Size());
    EXPECT_EQ(StoredRules(road)["items"].Size(), fallback["items"].Size());
    road->DisableEvent(false);
}

TEST_F(WindowTexts, AStageEventWhoseTextCannotBeReadRunsOnItsOwnStages) {
    for (const InGameEventType type : {InGameEventType::GoldRush, InGameEventType::FirstTryCollection,
                                       InGameEventType::OfferHunt, InGameEventType::StreakPath}) {
        const Ref<InGameEvent> event = EventOf(type);
        StartWith(event, "");
        const std::vector<int> fallback = RequiredScores(event);
        EXPECT_FALSE(fallback.empty()) << EnumName(type);
        StartWith(event, UNREADABLE);
        EXPECT_EQ(RequiredScores(event), fallback) << EnumName(type);
        event->DisableEvent(false);
    }
}

} // namespace
