/*
 * Works out from the player's progress and two stored records whether a rating may be asked for.
 * One record lists the levels at which the question was shown, and its length says which
 * configured gap applies next. The other holds the final answer, and a flag in memory silences the
 * question for the current run. SaveShowedLevelIndex has to be called for each showing, or the
 * schedule does not move on.
 */
#include "game/menu/panels/rate_us_controller.h"

#include "game/foundation/progress/user_data_controller.h"
#include "game/foundation/storage/stored_record.h"
#include "game/startup/force_update.h"
#include "game/startup/remote/remote_data_controller.h"

namespace {

constexpr char REMOTE_KEY[] = "RateUsRemoteData";
// Either answer differs from 0, the value that ReadyToShow takes to mean unanswered.
constexpr int RATED = 1;
constexpr int REJECTED = -1;

struct RateUsRemoteData {
    void Describe(Fields& fields) { fields("rateUsLevels", rateUsLevels); }

    std::vector<int> rateUsLevels;
};

// From 205 on the levels lie 90 apart. The length of the list also limits how often the question
// is put: 16 times here.
const std::vector<int> DEFAULT_RATE_US_LEVELS{34,  65,  95,  115, 137, 154, 178, 205,
                                              295, 385, 475, 565, 655, 745, 835, 925};

PerRun<bool> rateUsFlag;

std::vector<int> AskedLevels() {
    return QZPlayerPrefs::GetRecord<std::vector<int>>(PlayerprefKeys::rateUsAskedLevels).value_or(std::vector<int>());
}

/// Unreadable text counts as none, but a record without levels asks at none.
std::vector<int> RateUsLevels() {
    const std::string json = RemoteDataController::Instance()->GetValue(REMOTE_KEY, std::string());
    const std::optional<RateUsRemoteData> remote = Json::TryRead<RateUsRemoteData>(json);
    return remote ? remote->rateUsLevels : DEFAULT_RATE_US_LEVELS;
}

bool IsDue() {
    const std::vector<int> levels = RateUsLevels();
    const std::vector<int> asked = AskedLevels();
    const int nextLevel = UserDataController::Instance()->lastSubmittedLevel + 1;
    // Ends the schedule once each level has been used. It also catches an empty list, so front()
    // and the indexing below always have an element to read.
    if (asked.size() >= levels.size()) {
        return false;
    }
    if (asked.empty()) {
        return nextLevel >= levels.front();
    }
    // With levels 34 and 65 the gap is 31. A player first asked after level 50 is due again when
    // 50 + 31 is below the next level, that is once level 81 has been submitted. The wider type
    // keeps extreme configured values from overflowing.
    const std::int64_t gap = std::int64_t(levels[asked.size()]) - levels[asked.size() - 1];
    return asked.back() + gap < nextLevel;
}

} // namespace

bool RateUsController::ReadyToShow() {
    return !rateUsFlag && QZPlayerPrefs::GetInt(PlayerprefKeys::rateUs) == 0 && IsDue();
}

void RateUsController::SaveShowedLevelIndex() {
    std::vector<int> asked = AskedLevels();
    // Stores the last submitted level, not the next one that IsDue compares with, which is why the
    // test there is a strict one.
    asked.push_back(UserDataController::Instance()->lastSubmittedLevel);
    QZPlayerPrefs::SetRecord(PlayerprefKeys::rateUsAskedLevels, asked);
}

void RateUsController::Rate() {
    ForceUpdate::UpdateGame();
    QZPlayerPrefs::SetInt(PlayerprefKeys::rateUs, RATED);
}

void RateUsController::Reject() {
    QZPlayerPrefs::SetInt(PlayerprefKeys::rateUs, REJECTED);
}

void RateUsController::Dismiss() {
    rateUsFlag = true;
}
