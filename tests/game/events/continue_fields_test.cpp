/*
 * Enters a level, asks game features for the field that each shows in the continue panel, and
 * checks that the field leads back to the feature that made it. FieldOf requests a field under the
 * level's main canvas and casts it to the wanted class, and Finds compares a typed property of
 * that field with the event. One test walks the event system's events against a table of expected
 * kinds. The other sets the golden streak's state and counter and reads the texts and images that
 * its field shows.
 */
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/daily/win_streaks/win_streak_system.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win.h"
#include "game/events/duel_collection/collect_and_win/collect_and_win_custom_field.h"
#include "game/events/duel_collection/first_try_collection/first_try_collection.h"
#include "game/events/duel_collection/first_try_collection/first_try_collection_custom_field.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/streak_path/streak_path_custom_field.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/events/offer_path_team/team_journey/team_journey_custom_field.h"
#include "game/events/races/streak_race/streak_race.h"
#include "game/events/races/streak_race/streak_race_custom_field.h"
#include "game/events/races/survival_road/survival_road.h"
#include "game/events/races/survival_road/survival_road_custom_field.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/events/season_pass/zud_oriv_custom_field.h"
#include "game/level/loop/game_manager.h"
#include "game/level_ui/continue/streak_fields.h"
#include "game/level_ui/game_ui_controller.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

class ContinueFields : public Journey {
protected:
    // Parent() takes the canvas from GameManager, so the level is entered before a test body asks
    // for a field.
    void SetUp() override {
        StartAtLevel(60);
        DismissPopUps();
        EnterLevel();
    }

    static Ref<Node> Parent() { return GameManager::Instance()->gameUIController->mainCanvas; }

    /// The warning that the feature makes for the continue panel.
    template <class Field>
    static Ref<Field> FieldOf(const Ref<Object>& feature) {
        // The cast yields null when the feature makes a field of another class, and the callers
        // use that to tell the kinds apart.
        return feature.As<IDisplayInCustomField>()->GetCustomField(Parent()).template As<Field>();
    }

    /// Whether the field's typed property finds the event that made it.
    template <class Field, class Event>
    static bool Finds(Ref<Event> (Field::*property)(), const Ref<InGameEvent>& event) {
        const Ref<Field> field = FieldOf<Field>(event);
        // The null check comes first because the property is called through the pointer. The Is
        // check at the end matters too: for an event of another class both sides of the comparison
        // could be null and so count as equal.
        return field && ((*field).*property)() == event.As<Event>() && event.Is<Event>();
    }
};

TEST_F(ContinueFields, EachWarningIsBoundToTheFeatureThatMakesIt) {
    // One entry per event type that shows a field. StreakPath is checked by the class of its field
    // alone, the others also by the event that their typed property returns.
    const std::pair<InGameEventType, std::function<bool(const Ref<InGameEvent>&)>> kinds[] = {
        {InGameEventType::SurvivalRoad,
         [](const auto& event) { return Finds(&SurvivalRoadCustomField::SurvivalRoad, event); }},
        {InGameEventType::TeamJourney,
         [](const auto& event) { return Finds(&TeamJourneyCustomField::TeamJourney, event); }},
        {InGameEventType::ZudOriv, [](const auto& event) { return Finds(&ZudOrivCustomField::ZudOriv, event); }},
        {InGameEventType::StreakRace,
         [](const auto& event) { return Finds(&StreakRaceCustomField::StreakRace, event); }},
        {InGameEventType::FirstTryCollection,
         [](const auto& event) { return Finds(&FirstTryCollectionCustomField::FirstTryCollection, event); }},
        {InGameEventType::CollectAndWin,
         [](const auto& event) { return Finds(&CollectAndWinCustomField::CollectAndWin, event); }},
        {InGameEventType::StreakPath,
         [](const auto& event) { return FieldOf<StreakPathCustomField>(event) != nullptr; }},
    };
    int warnings = 0;
    for (const Ref<InGameEvent>& event : InGameEventSystem::Instance()->AllEvents()) {
        if (!event.Is<IDisplayInCustomField>()) {
            continue;
        }
        ++warnings;
        const InGameEventType type = event->EventType();
        // Asks for the common base class first, so a missing field stops the test here under the
        // name of its event type.
        const auto field = FieldOf<InGameEventCustomField>(event);
        ASSERT_TRUE(field) << EnumName(type);
        EXPECT_EQ(field->InGameEvent(), event) << EnumName(type) << " names another event";
        const auto kind = std::ranges::find(kinds, type, [](const auto& entry) { return entry.first; });
        // Must stay ahead of the next line, which dereferences the iterator.
        ASSERT_NE(kind, std::end(kinds)) << EnumName(type);
        EXPECT_TRUE(kind->second(event)) << EnumName(type) << " has a field of another kind";
    }
    // Catches a table entry that no event used: with seven entries and six fields made, the count
    // falls short.
    EXPECT_EQ(warnings, static_cast<int>(std::size(kinds)));

    // The golden streak is reached through WinStreakSystem, so it is checked apart from the loop
    // over the events.
    const Ref<GoldenStreak>& golden = WinStreakSystem::Instance()->GoldenStreak();
    EXPECT_EQ(FieldOf<GoldenStreakCustomField>(golden)->GoldenStreak(), golden);
}

TEST_F(ContinueFields, TheGoldenStreaksWarningCountsItsWinsAndHasAPieceForEach) {
    const Ref<GoldenStreak>& golden = WinStreakSystem::Instance()->GoldenStreak();
    // State and count are set before the field is made and initialized, so that it has them to
    // read.
    golden->SetState(SystemState::Active);
    golden->Data().streakCount = 3;
    const auto field = FieldOf<GoldenStreakCustomField>(golden);
    field->Initialize();
    WaitSeconds(0.5f);
    EXPECT_EQ(field->node->Find("Count")->Get<Text>()->GetText(), "3/10");
    // Three wins of ten fill 0.3 of the bar, matching the text above.
    EXPECT_FLOAT_EQ(field->node->Find("Fill")->Get<Image>()->FillAmount(), 0.3f);
    EXPECT_EQ(field->node->Find("Pieces")->ChildCount(), GoldenStreak::MAX_STREAK_LEVEL);
}

} // namespace
