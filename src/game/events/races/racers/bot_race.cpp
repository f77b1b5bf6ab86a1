/*
 * Simulates a race's bots by counting seconds down to finished levels, and orders them with the
 * player by score and a tie key. DressBot has to come before PrepareBot, because the first
 * countdown may depend on the rank. While the race runs, TickBots turns clock ticks into whole
 * seconds, AdvanceBots spends them bot by bot, and scored levels go through IncreaseScore. Places
 * are read from the race's own list as last sorted, so a changed score shows only after a refresh.
 */
#include "game/events/races/racers/bot_race.h"

#include "engine/core/random.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/progress/user_data_controller.h"
#include "game/server/services/avatar_service.h"
#include "game/server/transport/local_data.h"
#include "game/ui/names/nickname_parser.h"

#include <cmath>

namespace InGameEvents::RacerSystem {

// These keys are the stored names. avatarId and sessionScore are not among them, so a derived
// record that stores them has to list them itself.
void BotRacer::DescribeUpToScore(Fields& fields) {
    fields("isCurrentPlayer", isCurrentPlayer);
    fields("sortingScore", sortingScore);
    fields("nickname", nickname);
    fields("rank", rank);
    fields("hasZudOriv", hasZudOriv);
    fields("levelIndex", levelIndex);
    fields("remainingSecondsForNewScore", remainingSeconds);
    fields("score", score);
}

namespace {

constexpr int VERIFY_AT_SECONDS = 10;
constexpr int LONG_SESSION_SCORE = 100;
constexpr int LEVEL_SPREAD = 10;
constexpr int RUNAWAY_LEAD = 3;
constexpr int CATCH_UP_MIN_SECONDS = 21;

bool IsAboutOne(float seconds) {
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(seconds), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(1 - seconds) < tolerance;
}

} // namespace

BotRace::BotRace(BotRules rules) : rules(std::move(rules)) {}

bool BotRace::ComesBefore(const BotRacer& first, const BotRacer& second) const {
    // Pairs compare by score first and tie key second: (5, 0) comes before (5, -1), and (6, -3)
    // before both.
    const auto keyOf = [this](const BotRacer& racer) {
        if (racer.isCurrentPlayer && cachedPlayerScore) {
            return *cachedPlayerScore;
        }
        return CachedScore{racer.score, racer.sortingScore};
    };
    return keyOf(first) > keyOf(second);
}

// Racers at 7 with keys 0 and -1 give the next arrival -2, so whoever reached a score first stays
// ahead; a score nobody holds gives 0.
int BotRace::GetSortingScore(int score) const {
    int key = 0;
    for (const Entry& racer : RacerEntries()) {
        if (racer->score == score) {
            key = std::min(key, racer->sortingScore - 1);
        }
    }
    return key;
}

int BotRace::PlaceOf(const BotRacer& racer) const {
    const std::vector<Entry> racers = RacerEntries();
    for (size_t place = 0; place < racers.size(); ++place) {
        if (racers[place].get() == &racer) {
            return static_cast<int>(place);
        }
    }
    return -1;
}

int BotRace::PlayerPlace() const {
    const Entry player = CurrentPlayer();
    return player ? PlaceOf(*player) : -1;
}

BotRace::Entry BotRace::CurrentPlayer() const {
    for (const Entry& racer : RacerEntries()) {
        if (racer->isCurrentPlayer) {
            return racer;
        }
    }
    return nullptr;
}

BotField BotRace::DrawBotField(CountedRankGroupCollections& groups, int count, std::string_view raceName) {
    BotField field;
    field.nicknames = NicknameParser::GetNicknames(LocalData::NickName(), count);
    const RacerRank bracket = BracketAtOrAbove(UserDataController::Instance()->lastSubmittedLevel);
    CountedRankGroup* group = groups.GetRandomGroup(bracket);
    field.ranks = group ? group->GetRanks() : std::vector<RacerRank>{};
    // DressBot indexes the ranks without a check, so there must be at least one for each bot. The
    // fill keeps what was drawn: a group of 3 for 5 bots gains two VeryEasy ranks at the end.
    if (field.ranks.size() < static_cast<size_t>(count)) {
        Log::Error("The {} has no rank group of {} bots for bracket {}", raceName, count, EnumName(bracket));
        field.ranks.resize(count, RacerRank::VeryEasy);
    }
    field.avatars = ZubZorphServices::AvatarService().GetRandomSeenUserAvatarIDs(count);
    if (const Ref<ZudOriv> pass = InGameEventSystem::Instance()->GetInGameEvent<ZudOriv>()) {
        field.premiumAvatars = pass->PremiumAvatars();
    }
    field.groupID = group ? group->ID : "";
    return field;
}

void BotRace::DressBot(BotRacer& bot, const BotField& field, int index) {
    bot.nickname = index < static_cast<int>(field.nicknames.size()) ? field.nicknames[index] : "";
    bot.rank = field.ranks[index];
    if (index < static_cast<int>(field.avatars.size())) {
        bot.avatarId = field.avatars[index];
    }
    bot.hasZudOriv = DrawGoldenName(bot.avatarId && std::ranges::count(field.premiumAvatars, *bot.avatarId) > 0);
}

void BotRace::PrepareBot(BotRacer& bot, int playerLevel, int levelCount) {
    bot.levelIndex = Random::Range(playerLevel - LEVEL_SPREAD, std::min(playerLevel + LEVEL_SPREAD, levelCount - 1));
    if (rules.seedsSessionScore && bot.rank == RacerRank::VeryEasy && Random::Range(0, 2) == 0) {
        bot.sessionScore = LONG_SESSION_SCORE;
    }
    const int seconds = rules.levelSeconds(bot, bot.levelIndex);
    bot.remainingSeconds = rules.halveFirstCountdown ? static_cast<int>(static_cast<float>(seconds) * 0.5f) : seconds;
}

// A golden name may push the counter below zero, which blocks the random draw until misses bring
// it back. With the default rules, a premium avatar at 5 leaves -10, and ten bots without a golden
// name return it to 0.
bool BotRace::DrawGoldenName(bool hasPremiumAvatar) {
    if (hasPremiumAvatar) {
        goldenNameCounter -= rules.goldenNameCost;
        return true;
    }
    if (goldenNameCounter >= 0 && Random::Range(0, 100) < goldenNameCounter) {
        goldenNameCounter -= rules.goldenNameCost;
        return true;
    }
    goldenNameCounter += rules.goldenNameGain;
    return false;
}

void BotRace::IncreaseScore(BotRacer& racer, int value, bool refreshScores) {
    // The key is taken while the racer still has its old score; after the change it would count
    // itself among the holders of the new score.
    racer.sortingScore = GetSortingScore(racer.score + value);
    racer.score += value;
    if (refreshScores) {
        for (const Entry& entry : RacerEntries()) {
            if (entry.get() == &racer) {
                RefreshRacerScores(entry);
            }
        }
    }
}

// With 30 seconds left and levels of 60, 100 seconds finish two levels: the first leaves 70 over,
// the second 10, and the new countdown stands at 50.
void BotRace::AdvanceBot(BotRacer& bot, int seconds) {
    while (seconds >= 1) {
        bot.remainingSeconds -= seconds;
        if (bot.remainingSeconds > 0) {
            if (bot.remainingSeconds == VERIFY_AT_SECONDS && rules.verifyServerTime) {
                rules.verifyServerTime();
            }
            return;
        }
        const int leftover = bot.remainingSeconds;
        // Kept because CompleteFakeLevel may move levelIndex on before the next countdown is asked
        // for.
        const int playedLevel = bot.levelIndex;
        CompleteFakeLevel(bot);
        bot.remainingSeconds = rules.levelSeconds(bot, playedLevel);
        if (bot.remainingSeconds <= 0) {
            // A stored rank outside the five has no level time, and would finish levels without end.
            bot.rank = RacerRank::VeryEasy;
            bot.remainingSeconds = rules.levelSeconds(bot, playedLevel);
        }
        seconds = -leftover;
    }
}

void BotRace::AdvanceBots(int seconds) {
    // The loop walks a copy, so a refresh that re-sorts the race's list cannot make it skip or
    // repeat a bot.
    for (const Entry& racer : RacerEntries()) {
        if (racer->IsBot()) {
            const int scoreBefore = racer->score;
            AdvanceBot(*racer, seconds);
            if (racer->score != scoreBefore) {
                RefreshRacerScores(racer);
            }
        }
    }
}

void BotRace::CompleteFakeLevel(BotRacer& bot) {
    const int points = rules.levelPoints(bot);
    // A held-back level scores nothing and leaves the session count alone, though AdvanceBot still
    // starts a new countdown.
    if (IsHeldBack(bot, points)) {
        if (rules.heldBackLevelAdvances) {
            ++bot.levelIndex;
        }
        return;
    }
    IncreaseScore(bot, points, false);
    ++bot.levelIndex;
    ++bot.sessionScore;
}

bool BotRace::IsHeldBack(const BotRacer& bot, int points) const {
    // After a race that the player finished last, bots at the back let the player keep up with them.
    constexpr int LAST_OF_FIVE = 4;
    constexpr int LAST_OF_THE_PODIUM = 2;
    const Entry player = CurrentPlayer();
    // Places are 0-based, so both must be fourth or lower. With the player on 6, a bot on 5 may
    // score 1 and draw level, but a bot on 6 is held back.
    return PreviousRankOfCurrentPlayer() == LAST_OF_FIVE && player && bot.IsBot() &&
           PlaceOf(bot) > LAST_OF_THE_PODIUM && PlaceOf(*player) > LAST_OF_THE_PODIUM &&
           bot.score + points > player->score;
}

void BotRace::CatchUpWithRunawayPlayer() {
    const std::vector<Entry> racers = RacerEntries();
    if (racers.size() < 2 || !racers[0]->isCurrentPlayer || racers[0]->score - racers[1]->score < RUNAWAY_LEAD) {
        return;
    }
    int botsToMove = Random::Range(0, 3);
    for (const Entry& racer : racers) {
        if (botsToMove <= 0) {
            return;
        }
        if (racer->IsBot() && racer->remainingSeconds >= CATCH_UP_MIN_SECONDS) {
            // Half is rounded down, 21 giving 10 and leaving 11, so this never finishes a level
            // and the standings need no refresh.
            AdvanceBot(*racer, racer->remainingSeconds / 2);
            --botsToMove;
        }
    }
}

bool BotRace::IsAboutOneSecond(float seconds) {
    return IsAboutOne(seconds);
}

int BotRace::LimitedPassedSeconds(DateTime lastKnown, DateTime start, int limitSeconds, DateTime now) {
    const DateTime limit = start + TimeSpan::FromSeconds(limitSeconds);
    // For a start at 12:00 and a limit of 3600 seconds, bots last moved at 12:50 get 600 seconds
    // at 13:20, because the end is held at 13:00.
    const DateTime end = now < limit ? now : limit;
    return static_cast<int>((end - lastKnown).TotalSeconds());
}

int BotRace::TickBots(float seconds, DateTime start, DateTime& lastKnown, int limitSeconds, bool isSynced,
                      DateTime now) {
    if (isSynced) {
        if (!IsAboutOne(seconds)) {
            seconds = static_cast<float>(LimitedPassedSeconds(lastKnown, start, limitSeconds, now));
        }
        // Moved on only after the gap has been measured from it. While unsynchronised it keeps its
        // old value, so a later synchronised tick other than 1 covers the whole wait.
        lastKnown = now;
        AdvanceBots(static_cast<int>(seconds));
    }
    return static_cast<int>(seconds);
}

} // namespace InGameEvents::RacerSystem
