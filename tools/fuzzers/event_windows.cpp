// Any bytes as the text of an event's calendar window, which the server writes. The first byte picks the event whose
// record reads the rest. A text must be refused with a JsonError or read into a record that writes a text that reads
// back the same, as the event stores it; and the stage arithmetic must hold for whatever stages it brings.

#include "game/events/duel_collection/first_try_collection/first_try_collection.h"
#include "game/events/duel_collection/gold_rush/gold_rush.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/offer_path_team/offer_hunt/offer_hunt.h"
#include "game/events/offer_path_team/pay_and_proceed/pay_and_proceed_templates.h"
#include "game/events/offer_path_team/streak_path/streak_path.h"
#include "game/events/offer_path_team/team_journey/team_journey.h"
#include "game/events/races/ladder/ladder_race.h"
#include "game/events/races/quick_race/quick_race.h"
#include "game/events/races/survival_road/survival_road.h"
#include "game/events/races/weekly_contest/weekly_contest.h"
#include "game/events/season_pass/zud_oriv_data.h"
#include "game/foundation/stages/stage_based.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace InGameEvents;

constexpr JsonMode MODE = InGameEventSystem::JSON_MODE;

[[noreturn]] void Fail(std::string_view what, std::string_view first, std::string_view second) {
    fmt::print(stderr, "{}\n  first:  {}\n  second: {}\n", what, first, second);
    std::abort();
}

/// The record that an event keeps of its window writes a text that reads back into the same text.
template <class Record>
std::shared_ptr<Record> ReadAndRewrite(std::string_view text) {
    std::shared_ptr<Record> record;
    try {
        record = Json::Read<std::shared_ptr<Record>>(std::string(text));
    } catch (const JsonError&) {
        return nullptr;
    }
    if (!record) {
        return nullptr;
    }
    const std::string written = Json::Write(*record, MODE);
    std::string rewritten;
    try {
        rewritten = Json::Write(*Json::Read<std::shared_ptr<Record>>(written), MODE);
    } catch (const JsonError& error) {
        Fail("A stored window does not read back", written, error.what());
    }
    if (rewritten != written) {
        Fail("A stored window reads back as another", written, rewritten);
    }
    return record;
}

/// A feature that holds nothing but its stages and its progress.
template <class Stage>
class Feature : public IStageBased<Stage> {
public:
    const StageBasedData& Data() const override { return data; }

    StageBasedData data;
};

/// Walks the score through the stages and checks that the arithmetic stays in its bounds.
template <class Stage>
void CheckStages(const std::shared_ptr<Collection<Stage>>& stages, std::uint8_t seed) {
    using namespace IStageBasedAdditions;
    Feature<Stage> feature;
    feature.collection = stages;
    feature.data.stageMultiplier = 0.25f * static_cast<float>(seed % 16);
    const int count = feature.StageCount();
    const int maxScore = MaxScore(feature);
    for (const int score : {-1, 0, 1, maxScore / 2, maxScore - 1, maxScore, maxScore + 1}) {
        SetCurrentScore(feature, score);
        const int stage = GetStageIndex(feature, score);
        if (stage < (count == 0 ? -1 : 0) || stage >= std::max(count, 1)) {
            Fail("A score names a stage that does not exist", std::to_string(score), std::to_string(stage));
        }
        const float ratio = GetStageCompleteRatio(feature);
        if (!(ratio >= 0 && ratio <= 1)) {
            Fail("A stage is filled outside 0 to 1", std::to_string(score), std::to_string(ratio));
        }
        ClampRestoredProgress(feature);
        if (CurrentScore(feature) > std::max(maxScore, 0)) {
            Fail("A restored score passes the last stage", std::to_string(score),
                 std::to_string(CurrentScore(feature)));
        }
        ResetCurrentStage(feature);
        (void)GetTotalEventScoreForCurrentStage(feature);
        (void)GetEventScoreForTargetStage(feature);
        (void)AreAllStagesCompleted(feature);
    }
}

void ReadWindow(std::uint8_t kind, std::uint8_t seed, std::string_view text) {
    switch (kind % 12) {
    case 0:
        if (const auto stages = ReadAndRewrite<GoldRushEvent::Stages>(text)) {
            CheckStages(stages, seed);
        }
        break;
    case 1:
        if (const auto stages = ReadAndRewrite<FirstTryCollectionEvent::Stages>(text)) {
            CheckStages(stages, seed);
        }
        break;
    case 2:
        if (const auto stages = ReadAndRewrite<OfferHuntEvent::Stages>(text)) {
            CheckStages(stages, seed);
        }
        break;
    case 3:
        if (const auto stages = ReadAndRewrite<StreakPathEvent::Stages>(text)) {
            CheckStages(stages, seed);
        }
        break;
    case 4:
        if (const auto stages = ReadAndRewrite<TeamJourneyEvent::Stages>(text)) {
            CheckStages<TeamJourneyEvent::TeamJourneyStageInfo>(stages, seed);
        }
        break;
    case 5:
        if (const auto stages = ReadAndRewrite<Stages>(text)) {
            CheckStages<ZudOrivStageInfo>(stages, seed);
        }
        break;
    case 6:
        ReadAndRewrite<LadderRaceRemoteInfo>(text);
        break;
    case 7:
        ReadAndRewrite<QuickRaceRemoteInfo>(text);
        break;
    case 8:
        ReadAndRewrite<WeeklyContestRemoteInfo>(text);
        break;
    case 9:
        ReadAndRewrite<SurvivalRoadRemoteInfo>(text);
        break;
    case 10:
        ReadAndRewrite<PayAndProceedEvent::PayAndProceedGiftCollection>(text);
        break;
    default:
        ReadAndRewrite<Gifts::ClassicGiftCollection>(text);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    ReadWindow(data[0], data[1], std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    return 0;
}
