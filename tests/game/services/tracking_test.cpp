/*
 * Drives event tracking end to end: a test switches a fault on, logs events, waits for delivery,
 * switches the fault off and compares what the backend received with what is left in storage.
 * Undelivered events wait in memory and then in batch files, whose names are listed under one
 * preference key, and a later successful delivery brings them in. Settings, the events folder and
 * the preferences are shared state, so faults and files must be in place before the events or the
 * restart that should meet them.
 */
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "game/foundation/diagnostics/qz_debugger.h"
#include "game/foundation/extensions/calendar.h"
#include "game/foundation/storage/stored_record.h"
#include "game/services/analytics/event_logger.h"
#include "game/services/tracking/batch_files.h"
#include "game/services/tracking/custom_properties.h"
#include "game/services/tracking/event_tracking_api.h"
#include "game/services/tracking/event_tracking_service.h"
#include "support/analytics_journey.h"

using testing::AllOf, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::Not, testing::SizeIs;

namespace {

class Tracking : public AnalyticsJourney {
protected:
    void SetUp() override { StartFixture("Analytics"); }

    // Logs the whole run first and waits once at the end, so a fault has to be set before the call
    // and stays in force until delivery has been tried.
    void Send(const std::string& name, int times = 1) {
        for (int sent = 0; sent < times; ++sent) {
            EventTrackingService::LogCustomEvent(EventType::OtherEvent, name);
        }
        WaitForDelivery();
    }

    static void Override(const std::string& json) {
        // A new object for each call means that a limit or address from an earlier override does
        // not carry over: whatever the JSON leaves out is back at its default.
        const auto settings = std::make_shared<EventTrackingSettings>();
        Json::Populate(json, *settings);
        EventTrackingService::UpdateSettings(settings);
    }

    static std::vector<std::filesystem::path> BatchFiles() {
        // With an error code, a folder that does not exist gives an end iterator instead of an
        // exception, so the result is simply empty.
        std::error_code noFolder;
        return {std::filesystem::directory_iterator(EventTrackingService::EventsLocalPath(), noFolder), {}};
    }

    // Keeps the order in which Tracked() returns the events, which the ElementsAre checks rely on.
    std::vector<std::string> TrackedNames() {
        std::vector<std::string> names;
        for (const Value& event : Tracked()) {
            names.push_back(event["eventName"].AsText());
        }
        return names;
    }
};

TEST_F(Tracking, TenFailedEventsBecomeOneFileWhichTheNextEventDelivers) {
    SetFailing("tracking", true);
    Send("Missed", 9);
    // Nine undelivered events are still below the batch size in force here. The tenth fills the
    // batch and turns all ten into a single file.
    EXPECT_THAT(BatchFiles(), IsEmpty());
    Send("Missed");
    EXPECT_THAT(BatchFiles(), SizeIs(1));
    EXPECT_THAT(Tracked(), IsEmpty());

    SetFailing("tracking", false);
    Send("Next");
    EXPECT_THAT(Tracked("Missed"), SizeIs(10));
    EXPECT_THAT(BatchFiles(), IsEmpty());
    // The key itself must be gone once the last file is delivered, not merely hold an empty list.
    EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::cachedEventLogs));
}

TEST_F(Tracking, QueuedEventsAndTheChainOfIdsSurviveARestart) {
    SetFailing("network", true);
    Send("Offline");
    // The network is back before the restart, so the stored event can go out before "Online" is
    // logged. The checks by index below need that order.
    SetFailing("network", false);
    Restart();
    WaitForDelivery();
    Send("Online");

    const std::vector<Value> events = Tracked();
    ASSERT_THAT(events, SizeIs(2));
    EXPECT_EQ(events[0]["connectionType"].AsInt(), 2);
    EXPECT_EQ(events[0]["previousEventId"].AsText(), "");
    // The id of the last event outlives the restart too, or the second event would begin a new
    // chain with an empty previous id.
    EXPECT_EQ(events[1]["previousEventId"], events[0]["eventId"]);
}

TEST_F(Tracking, ALoweredCapacityLosesNothingAndTheFileCapSacrificesTheNewest) {
    SetFailing("network", true);
    Send("A");
    Send("B");
    // Two events are already waiting when the capacity drops to 1, so the queue is over its limit
    // at once. A and B must still be stored along with C.
    Override(R"({"excludedEvents":[],"maxNumberOfLogsToStore":1,"maxNumberOfCacheFiles":2})");
    Send("C");
    Send("Sacrificed");
    Send("D");
    EXPECT_THAT(BatchFiles(), SizeIs(2));

    SetFailing("network", false);
    Send("Live");
    // The live event arrives first, then the stored ones from oldest to newest. With two files
    // allowed, D needed room and the newest stored event gave way to it, so A, B and C survive.
    EXPECT_THAT(TrackedNames(), ElementsAre("Live", "A", "B", "C", "D"));
}

TEST_F(Tracking, FilesThatAreMissingOrCannotBeDeletedDoNotBlockTheRest) {
    const std::filesystem::path folder = EventTrackingService::EventsLocalPath();
    // Writing a file below "stuck.txt" makes that name a folder with content, which can be neither
    // read as a batch nor removed like a file.
    Files::Write(folder / "stuck.txt" / "content", "");
    Files::Write(folder / "good.txt", R"({"events":[{"eventName":"Stored"}]})");
    Files::Write(Paths::Data() / "outside.txt", R"({"events":[{"eventName":"Outside"}]})");
    // "good" stands last, so the service has to get past a missing file, a folder and a name that
    // leads out of the events folder before it reaches the one batch it may send.
    QZPlayerPrefs::SetString(PlayerprefKeys::cachedEventLogs, R"(["gone","stuck","../outside","good"])");
    Restart();

    EXPECT_THAT(TrackedNames(), ElementsAre("Stored"));
    EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::cachedEventLogs));
}

TEST_F(Tracking, EventsWaitInMemoryWhileTheDiskRefusesThem) {
    // A plain file at the folder's path keeps batch files from being created there. Twelve events
    // are more than one batch of ten, so a loss on the failed write would show in the final count.
    Files::Write(EventTrackingService::EventsLocalPath(), "a file in the folder's place");
    SetFailing("network", true);
    Send("Missed", 12);
    std::filesystem::remove(EventTrackingService::EventsLocalPath());
    SetFailing("network", false);
    Send("Live");
    EXPECT_THAT(Tracked("Missed"), SizeIs(12));
}

TEST_F(Tracking, AnotherAddressNeverGetsOurTokenAndARejectionHoldsUntilNewSettings) {
    // The doubled braces are fmt's escape for literal ones; the single pair takes the address.
    Override(fmt::format(R"({{"excludedEvents":[],"endPointUrl":"{}"}})", Backend().TrackingUrl()));
    Send("Rejected");
    // Clearing the address in place goes around UpdateSettings, so the hold left by the rejection
    // stays and "Refused" is kept back too. The next Override passes through UpdateSettings and
    // lifts it.
    EventLogger::Settings()->endPointUrl.clear();
    Send("Refused");
    EXPECT_THAT(Tracked(), IsEmpty());

    Override(R"({"excludedEvents":[]})");
    Send("Accepted");
    EXPECT_THAT(TrackedNames(), ElementsAre("Accepted", "Rejected", "Refused"));
}

TEST_F(Tracking, WithTheDevelopersSwitchOnEventsWaitAndNothingGoesOutEvenOffline) {
    std::vector<std::optional<int>> codes;
    // The task writes to `codes` by reference, so the vector is read only after the waits below
    // have let it finish.
    const auto sendOne = [&codes]() -> Task {
        const EventTrackingResult result = co_await EventTrackingAPI::SendEvents("");
        codes.push_back(result.errorCode);
        EXPECT_FALSE(result.requestDate) << "no request went out";
    };
    *EventTrackingAPI::isDebugMode = true;
    SetFailing("network", true);
    Spawn(sendOne);
    Send("Held");
    WaitForDelivery();
    EXPECT_THAT(codes, ElementsAre(400)) << "the switch is checked before the network";
    EXPECT_THAT(Tracked(), IsEmpty());

    *EventTrackingAPI::isDebugMode = false;
    SetFailing("network", false);
    Send("Live");
    EXPECT_THAT(TrackedNames(), ElementsAre("Live", "Held"));
}

TEST_F(Tracking, ExcludedAndBrokenEventsLeaveNoTrace) {
    // The same parameter key twice makes the event invalid, and it is dropped whole rather than
    // sent with one of the two values.
    EventTrackingService::LogCustomEvent(EventType::OtherEvent, "Twice", {{"key", 1}, {"key", 2}});
    // Settings with no excludedEvents list let nothing through either, which is why an override
    // that wants its events delivered spells out an empty list.
    for (const char* settings : {R"({"excludedEvents":[20]})", "{}"}) {
        Override(settings);
        Send("Excluded");
    }
    // The restart would bring out an event that had been queued or stored instead of dropped. The
    // missing previous id shows that a dropped event does not advance the chain.
    Restart();
    EXPECT_THAT(Tracked(), IsEmpty());
    EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::previousEventID));
}

TEST_F(Tracking, RecordsOmitDefaultsButParametersKeepThem) {
    EventTrackingService::LogCustomEvent(
        EventType::TeamEvent, "Shape",
        {{"zero", 0}, {"no", false}, {"absent", std::optional<int>()}, {"record", GoalCompletePercentage{"wood", 0}}});
    Send("Bare");

    const Value event = Tracked("Shape").at(0);
    // Among the parameters, 0 and false stay and an empty optional goes. Inside a record the
    // default is left out, so {"wood", 0} becomes just its id. Keys print in alphabetical order,
    // not in the order given.
    EXPECT_EQ(Json::Print(event["eventData"]), R"({"no":false,"record":{"id":"wood"},"zero":0})");
    EXPECT_EQ(event["eventType"].AsText(), "TeamEvent");
    EXPECT_EQ(Json::Print(event["teamInfo"]), R"({"activityType":1})");
    // An empty nested record is still written as {}, while a plain field at its default, such as
    // sessionTime, is missing altogether.
    EXPECT_EQ(Json::Print(event["inventory"]), "{}");
    EXPECT_FALSE(event.Find("sessionTime"));
    EXPECT_FALSE(Tracked("Bare").at(0).Find("eventData"));
}

TEST_F(Tracking, TheInstallDateMovesToItsNewKeyAndAnUnreadableOneStartsNow) {
    const DateTime installed = DateTime::Utc(2025, 6, 1, 9);
    for (const bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "readable" : "unreadable");
        // The first round leaves the new key set, and the second has to start without it for the
        // old key to be consulted.
        QZPlayerPrefs::DeleteKey(PlayerprefKeys::firstSessionTime);
        if (readable) {
            QZPlayerPrefs::SetDateTime(PlayerprefKeys::firstSessionDate, installed);
        } else {
            QZPlayerPrefs::SetString(PlayerprefKeys::firstSessionDate, "not a date");
        }
        EventTrackingService::Reset();
        Send(readable ? "Old" : "Broken");
        const Value event = Tracked(readable ? "Old" : "Broken").at(0);
        const int64_t expected = Extensions::ToUnixTimeSeconds(readable ? installed : Clock::UtcNow());
        // The readable date gives exactly 1748768400. The unreadable one falls back to the current
        // time, which moves on between sending and checking, hence the two seconds.
        EXPECT_NEAR(static_cast<double>(event["userMeta"]["installedAt"].AsInteger()), static_cast<double>(expected),
                    2);
        EXPECT_FALSE(QZPlayerPrefs::HasKey(PlayerprefKeys::firstSessionDate));
        EXPECT_TRUE(QZPlayerPrefs::HasKey(PlayerprefKeys::firstSessionTime));
    }
}

TEST_F(Tracking, TheReceiptReachesTheServiceButNeitherItNorTheTokenTheLog) {
    // With every permission on, the log does receive the event. Finding "packageId" in it later
    // proves that the two absences are not just silence.
    Assets::Load<QZDebuggerSettings>("QZDebuggerSettings")->permissions.fill(true);
    const auto log = std::make_shared<std::string>();
    // The listener holds its own share of the string, so the text stays valid for as long as the
    // listener does.
    Log::Listen(&*EventLogger::Instance(), [log](LogLevel, const std::string& line) { *log += line; });
    SetFailing("tracking", true);
    EventTrackingService::LogBusinessEvent("Purchase", {.id = "gold", .receipt = "proof-of-purchase"}, 1,
                                           PurchaseStatus::Completed, 0, {});
    WaitForDelivery();
    SetFailing("tracking", false);
    Send("Live");

    EXPECT_THAT(TrackedData("Purchase"), ElementsAre(HasSubstr("proof-of-purchase")));
    EXPECT_THAT(*log, AllOf(HasSubstr("packageId"), Not(HasSubstr("proof-of-purchase")), Not(HasSubstr("token"))));
}

// RemoveProperty changes only what is in memory, while SetProperty saves the whole set. A removal
// therefore lasts past a restart once some later SetProperty has written the set without it.
TEST_F(Tracking, ARemovedPropertyReturnsUnlessAnotherIsSavedAfterIt) {
    CustomProperties::SetProperty("kept", false);
    CustomProperties::SetProperty("removed", 7);
    CustomProperties::RemoveProperty("removed");
    Restart();
    EXPECT_EQ(CustomProperties::GetProperty("removed"), Value(7));

    CustomProperties::RemoveProperty("removed");
    CustomProperties::SetProperty("other", "text");
    Restart();
    EXPECT_FALSE(CustomProperties::IsExist("removed"));
    EXPECT_EQ(CustomProperties::GetProperty("kept"), Value(false));
}

} // namespace

TEST_F(Tracking, BatchFilesStayWithinTheirBytesAndTheNewestMakeRoom) {
    const std::filesystem::path folder = EventTrackingService::EventsLocalPath();
    constexpr int EVENTS_A_FILE = 40;
    const std::string padding(10 * 1024, 'x');
    for (const std::string name : {"Old1", "Old2", "Old3"}) {
        std::string events;
        for (int index = 0; index < EVENTS_A_FILE; ++index) {
            // The parentheses on the right make that part a std::string first; otherwise two
            // character pointers would be added, which does not compile. Forty events of 10 KiB
            // come to a little over 400 KiB a file.
            events += (index ? "," : "") + (R"({"eventName":")" + name + R"(","padding":")" + padding + R"("})");
        }
        Files::Write(folder / (name + ".txt"), R"({"events":[)" + events + "]}");
    }
    QZPlayerPrefs::SetString(PlayerprefKeys::cachedEventLogs, R"(["Old1","Old2","Old3"])");
    // Switched off before the restart, or the three prepared files would be delivered at once and
    // leave no pressure on the byte limit.
    SetFailing("network", true);
    Restart();
    Send("Missed", 10);

    std::uintmax_t bytes = 0;
    for (const std::filesystem::path& file : BatchFiles()) {
        bytes += std::filesystem::file_size(file);
    }
    // Before `::` the language looks up only types, namespaces and templates, so this finds the
    // BatchFiles of the header although the fixture has a method of that name.
    EXPECT_LE(bytes, BatchFiles::MAX_BYTES);
    SetFailing("network", false);
    Send("Live");
    EXPECT_THAT(Tracked("Old1"), SizeIs(EVENTS_A_FILE));
    EXPECT_THAT(Tracked("Old2"), SizeIs(EVENTS_A_FILE));
    // The newest of the old files made room for the ten missed events, while the two older ones
    // arrive complete.
    EXPECT_THAT(Tracked("Old3"), IsEmpty());
    EXPECT_THAT(Tracked("Missed"), SizeIs(10));
}
