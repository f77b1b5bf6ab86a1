/*
 * Checks what the game reports about a player: the consent's links, the events of a first run, and
 * a win made while tracking is down. The tests play, then read the tracked events and the logs of
 * the analytics services. ChainedNames restores the order of the events from the ids by which each
 * names the one before it, and PointOnLink finds where to tap inside a text. Restarts show which
 * events come once per player and which come again with every run.
 */
#include "engine/platform/config.h"
#include "engine/platform/device.h"
#include "engine/text/text.h"
#include "support/analytics_journey.h"

using testing::HasSubstr, testing::IsEmpty, testing::IsSupersetOf, testing::SizeIs, testing::UnorderedElementsAreArray;

namespace {

/// The names in the order in which the events were made, found by following their ids.
std::vector<std::string> ChainedNames(const std::vector<Value>& events) {
    // Keyed by the id of the event before. If two events named the same predecessor, the later
    // would replace the earlier and the chain would come out shorter than the list.
    std::map<std::string, Value> byPreviousId;
    for (const Value& event : events) {
        byPreviousId[event["previousEventId"].AsText()] = event;
    }
    std::vector<std::string> names;
    // Starts at the event without a predecessor and looks up each event's own id as the
    // predecessor of the next, until no event follows.
    for (auto link = byPreviousId.find(""); link != byPreviousId.end();
         link = byPreviousId.find(link->second["eventId"].AsText())) {
        names.push_back(link->second["eventName"].AsText());
    }
    return names;
}

/// A point of the text that lies on the link, found by sweeping the text's rectangle.
std::optional<Vec2> PointOnLink(const Text& text, const std::string& link) {
    const Rect area = text.node->WorldRect();
    // A hundredth of the width and height, so up to about 10,000 points are tried; a link smaller
    // than a step could be missed.
    const Vec2 step = area.Size() / 100.0f;
    for (float y = area.min.y; y < area.max.y; y += step.y) {
        for (float x = area.min.x; x < area.max.x; x += step.x) {
            if (text.LinkAt({x, y}) == link) {
                return Vec2{x, y};
            }
        }
    }
    return std::nullopt;
}

TEST_F(AnalyticsJourney, TheConsentsLinksOpenTheTermsAndThePolicyAndSayWhereTheyAre) {
    Launch({});
    const Ref<Text> terms = WaitFor("GDPRPanel/Terms")->Get<Text>();
    EXPECT_FALSE(IsVisible("GDPRPanel/Where"));
    for (const auto& [link, setting] :
         {std::pair{"policy", "links.privacyPolicy"}, {"terms", "links.termsOfService"}}) {
        const std::optional<Vec2> point = PointOnLink(*terms, link);
        ASSERT_TRUE(point) << link;
        TapWorld(*point);
        WaitSeconds(0.2f);
        // Where no browser is set, the window opens nothing; the address is what the player has to go on.
        EXPECT_THAT(TextOf("GDPRPanel/Where/Address"), HasSubstr(Config::Get(setting))) << link;
    }
    // Compares the whole list, so each tap must have opened its link once, in the order of the
    // taps.
    EXPECT_THAT(Device::OpenedLinks(),
                testing::ElementsAre(Config::Get("links.privacyPolicy"), Config::Get("links.termsOfService")));
    EXPECT_TRUE(CanPress("GDPRPanel/Accept")) << "the consent still waits";
}

TEST_F(AnalyticsJourney, AFirstRunReportsItsFunnelInOneChainAndALaterRunDoesNotRepeatIt) {
    Launch({});
    Tap("GDPRPanel/Accept");
    WaitUntilPlaying();

    const std::vector<Value> events = Tracked();
    std::vector<std::string> names = ChainedNames(events);
    // Equal sizes mean that every event hangs in the one chain; a gap or a fork would leave some
    // out.
    EXPECT_EQ(names.size(), events.size());
    const std::vector<std::string> funnel{"FirstOpen",        "FirstSession",  "SessionActive",
                                          "GDPR-Shown",       "GDPR-Accepted", "LoadingSceneStarted",
                                          "FirstLevelOpened", "FirstInput",    "FirstBubblePop"};
    EXPECT_THAT(names, IsSupersetOf({"LoadingSceneCompleted", "TutorialLevelStarted", "LevelStarted"}));
    // Drops the names outside the funnel but keeps repeats, so the comparison catches a doubled
    // event as well as a wrong order.
    std::erase_if(names, [&](const std::string& name) { return std::ranges::count(funnel, name) == 0; });
    EXPECT_EQ(names, funnel);
    std::vector<std::string> steps;
    for (const char* step : {"PopBubbles", "FocusOnObjectives", "CreateHorizontalRocket", "PopHorizontalRocket"}) {
        // The doubled braces are fmt's way to write plain ones: the first step becomes
        // {"step":"PopBubbles","tutorialType":"BubblePopTutorial"}.
        steps.push_back(fmt::format(R"({{"step":"{}","tutorialType":"BubblePopTutorial"}})", step));
    }
    EXPECT_THAT(TrackedData("StartedTutorialStep"), UnorderedElementsAreArray(steps));
    EXPECT_THAT(TrackedData("CompletedTutorialStep"), UnorderedElementsAreArray(steps));
    EXPECT_THAT(Tracked("SessionActive"), SizeIs(1));
    WaitSeconds(150);
    EXPECT_THAT(Tracked("SessionActive"), SizeIs(2)) << "the heartbeat beats every 150 s";

    Restart();
    WaitUntilPlaying();
    // The events of the first run are still counted: two beats from there and one from the new
    // start. A count of one below therefore means the event was not sent again.
    EXPECT_THAT(Tracked("SessionActive"), SizeIs(3));
    EXPECT_THAT(Tracked("FirstOpen"), SizeIs(1));
    EXPECT_THAT(Tracked("FirstLevelOpened"), SizeIs(1));
    EXPECT_THAT(Tracked("FirstBubblePop"), SizeIs(1));
}

TEST_F(AnalyticsJourney, AWinDuringAnOutageIsDeliveredByTheNextRunWithTheSessionsScore) {
    StartAtLevel(1);
    WaitUntilPlaying();
    SetFailing("tracking", true);
    WinLevel();
    EXPECT_THAT(Tracked("LevelCompleted"), IsEmpty());
    // This service is not touched by the tracking outage and hears of the win at once.
    EXPECT_THAT(ServiceLog("product-analytics"), HasSubstr(R"(event level_up {"level":1})"));

    SetFailing("tracking", false);
    Restart();
    WaitSeconds(5);
    const std::vector<Value> wins = Tracked("LevelCompleted");
    // Stops the test unless there is exactly one win, as the lines below read the first entry.
    ASSERT_THAT(wins, SizeIs(1));
    EXPECT_EQ(wins[0]["userMeta"]["levelId"].AsText(), "1");
    EXPECT_EQ(wins[0]["eventData"]["movesMade"].AsInt(), 3) << "The taps of the tutorial";
    EXPECT_GT(wins[0]["inventory"]["life"].AsInt(), 0);
    EXPECT_THAT(ServiceLog("game-analytics"), HasSubstr("design FirstSessionScore 1"));
}

} // namespace
