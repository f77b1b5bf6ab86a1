#pragma once

#include "engine/core/date_time.h"
#include "game/events/races/racers/racer_rank.h"
#include "game/foundation/extensions/collections.h"

#include <functional>
#include <memory>
#include <optional>

namespace InGameEvents::RacerSystem {

/// One entry of a race: a bot, or the player. Each race derives its own record from it and lists the fields under
/// its own stored names; entries are shared, so that rows keep theirs while the list is sorted.
struct BotRacer {
    virtual ~BotRacer() = default;
    virtual void Describe(Fields& fields) = 0;

    bool IsBot() const { return !isCurrentPlayer; }
    /// The members that the records of the races against a field of bots store first, in this order, from
    /// "isCurrentPlayer" to "score".
    void DescribeUpToScore(Fields& fields);

    bool isCurrentPlayer = false;
    /// Orders equal scores: the higher first.
    int sortingScore = 0;
    /// A bot's; the player's rows show the player's present name instead.
    std::string nickname;
    RacerRank rank = RacerRank::VeryEasy;
    /// Shows the name in the season pass's style.
    bool hasZudOriv = false;
    /// The level the bot plays next; it may lie outside the levels.
    int levelIndex = 0;
    /// Seconds to the bot's next finished level. The player's entry never counts down.
    int remainingSeconds = 0;
    int score = 0;
    std::optional<int> avatarId;
    /// Levels the bot has finished since its last sleep.
    int sessionScore = 0;
};

/// What makes one race's bots differ from another's.
struct BotRules {
    /// The countdown of the bot's next level, or of a sleep, which may reset its session. The level is the one whose
    /// rank the time follows: the bot's own at the start, then the level it has just played.
    std::function<int(BotRacer&, int level)> levelSeconds = [](BotRacer& bot, int) {
        return FixedLevelSeconds(bot.rank);
    };
    /// What the bot's present level scores. A race may move the bot's own simulated state here, as a streak.
    std::function<int(BotRacer&)> levelPoints;
    /// Whether a bot's first countdown is half a level.
    bool halveFirstCountdown = true;
    /// Whether a level that the rubber band holds back still moves the bot to its next level.
    bool heldBackLevelAdvances = false;
    /// The golden-name chance counter: what a golden name costs it, and what a bot without one adds to it.
    int goldenNameCost = 15;
    int goldenNameGain = 1;
    /// Whether a `VeryEasy` bot may start as if it had played a long session.
    bool seedsSessionScore = true;
    /// Asked whenever a countdown passes 10 seconds, so that the clock the bots run on stays true.
    std::function<void()> verifyServerTime;
};

/// What a new field of bots is drawn from, by the player's bracket: a name, a rank and an avatar for each bot.
struct BotField {
    std::vector<std::string> nicknames;
    /// One for each bot, always.
    std::vector<RacerRank> ranks;
    std::vector<int> avatars;
    /// The season pass's premium avatars, which always carry a golden name.
    std::vector<int> premiumAvatars;
    /// The rank group's, or empty when the bracket has none.
    std::string groupID;
};

/// The standings and the bots of one race: how the bots are made, count down, score and tie, and how places are read.
/// A race keeps its own list of its own records, and gives this class a copy to walk and a way to sort it in place.
class BotRace {
public:
    using Entry = std::shared_ptr<BotRacer>;
    /// The player's score and tie key from before the last credited level.
    using CachedScore = std::pair<int, int>;

    explicit BotRace(BotRules rules);
    virtual ~BotRace() = default;

    /// A copy of the race's list, as last sorted.
    virtual std::vector<Entry> RacerEntries() const = 0;
    /// Re-sorts after a change of score; with screens, redraws them.
    virtual void RefreshRacerScores(const Entry& racer) = 0;
    /// The player's place at the end of the race before, which arms the rubber band at the fifth place: the last of a
    /// race of five. A race without the rubber band answers -1.
    virtual int PreviousRankOfCurrentPlayer() const = 0;
    /// What keeps the race's rank data from making its bots; such data is rejected with the assets.
    virtual std::vector<std::string> RankDataFaults() const { return {}; }

    /// Sorts a race's own list in place, and tells whether its order changed.
    template <class Racer>
    bool SortRacers(std::vector<std::shared_ptr<Racer>>& racers) const {
        return ::Extensions::SortBy(
            racers, [this](const auto& first, const auto& second) { return ComesBefore(*first, *second); });
    }
    /// By score, then by tie key, the higher first; the player takes part with the cached score while there is one.
    bool ComesBefore(const BotRacer& first, const BotRacer& second) const;

    /// The tie key of a racer about to reach that score: below everyone who has it already, and never above 0.
    int GetSortingScore(int score) const;
    /// 0-based, in the list as last sorted; -1 for an entry that is not there.
    int PlaceOf(const BotRacer& racer) const;
    int PlayerPlace() const;
    Entry CurrentPlayer() const;

    /// Draws the names, a rank group of the player's bracket and the avatars of a field of `count` bots. Rank data
    /// without a group large enough is rejected with the assets (`RankDataFaults`); should it come all the same, the
    /// missing ranks are `VeryEasy`, and the log says so under the race's name.
    static BotField DrawBotField(CountedRankGroupCollections& groups, int count, std::string_view raceName);
    /// Gives the bot at `index` of the field its name, rank, avatar and golden name.
    void DressBot(BotRacer& bot, const BotField& field, int index);
    /// Gives a new bot its level near the player's, its golden name and its first countdown.
    void PrepareBot(BotRacer& bot, int playerLevel, int levelCount);
    /// Whether the counter gives the next bot a golden name; a premium avatar always does.
    bool DrawGoldenName(bool hasPremiumAvatar);

    /// The tie key moves first, then the score.
    void IncreaseScore(BotRacer& racer, int value, bool refreshScores);
    /// Counts a bot's clock down, finishing every level that fits into the seconds.
    void AdvanceBot(BotRacer& bot, int seconds);
    /// Every bot in list order; each whose score moved refreshes the standings.
    void AdvanceBots(int seconds);
    /// When the player leads the second by 3 or more, up to two bots, as many as drawn anew each time, take half their
    /// countdown off at once, walking the list in order and passing over those with 20 seconds or less to go.
    void CatchUpWithRunawayPlayer();

    /// Whether a tick is the clock's own second, rather than the time that passed while the game was away.
    static bool IsAboutOneSecond(float seconds);
    /// The seconds of server time to move the bots by, from the time they were last moved to now, never beyond
    /// `start` plus `limitSeconds`. It may be 0 or negative, and then no bot moves.
    static int LimitedPassedSeconds(DateTime lastKnown, DateTime start, int limitSeconds, DateTime now);
    /// One tick of the clock of a running race: 1 passes as it is, anything else becomes the server seconds since
    /// the bots last moved. Bots move only while the server time is synchronised. Gives the whole seconds that the
    /// race clock loses.
    int TickBots(float seconds, DateTime start, DateTime& lastKnown, int limitSeconds, bool isSynced, DateTime now);

    std::optional<CachedScore> cachedPlayerScore;
    /// Kept while the game runs, by races that do not start it anew.
    int goldenNameCounter = 0;

protected:
    BotRules rules;

private:
    void CompleteFakeLevel(BotRacer& bot);
    bool IsHeldBack(const BotRacer& bot, int points) const;
};

} // namespace InGameEvents::RacerSystem
