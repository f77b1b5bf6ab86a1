/*
 * Checks when the base controller starts an upload and when it announces a sync mode, using a
 * subclass whose upload only counts. As that upload never changes the mode, each test sets the
 * mode itself.
 */
#include "game/server/transport/data_controller.h"

#include <gmock/gmock.h>

using namespace ZubZorphAPI;

namespace {

/// A service that only counts its uploads.
class CountingService : public DataController {
public:
    void SyncData() override { ++uploads; }
    int uploads = 0;
};

TEST(DataControllers, AnUploadStartsOnceTheWeightsReachTheLimitAndNotWhileOneIsUnderWay) {
    CountingService service;
    const struct {
        int weight;
        bool waiting;
        int uploads;
    } steps[] = {{60, false, 0}, {60, false, 1}, {10, false, 2}, {100, true, 2}, {0, false, 3}};
    // The weights add up to 60, 120 and 130 against a limit of 100. An upload does not clear the
    // sum, so the 10 starts another; Waiting holds back even a weight of 100.
    for (const auto& [weight, waiting, uploads] : steps) {
        service.ChangeSyncMode(waiting ? SyncMode::Waiting : SyncMode::Success);
        service.TryToSyncData(weight);
        EXPECT_EQ(service.uploads, uploads) << "after a weight of " << weight;
    }
    service.ResetUpdateScore();
    service.TryToSyncData(99);
    EXPECT_EQ(service.uploads, 3);
}

TEST(DataControllers, OnlyAChangedModeIsTold) {
    CountingService service;
    Object listener;
    std::vector<SyncMode> told;
    service.OnSyncModeChanged.Subscribe(&listener, [&](SyncMode mode) { told.push_back(mode); });
    for (const SyncMode mode : {SyncMode::Waiting, SyncMode::Waiting, SyncMode::Fail, SyncMode::Fail}) {
        service.ChangeSyncMode(mode);
    }
    EXPECT_THAT(told, testing::ElementsAre(SyncMode::Waiting, SyncMode::Fail));
}

} // namespace
