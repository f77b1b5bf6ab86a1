/*
 * Checks which of the pop-ups that are due in the menu get shown, and in what order. Two separate
 * rankings are involved: the creation priority decides which candidates survive beside others, and
 * the show-up priority orders the survivors. The first tests run small sets of candidates through
 * ArrangeCommandTemplatesToShow; the later ones compare both rankings, kind by kind, with full
 * lists and check that the ranks have no gaps or ties. A kind that is added, moved or removed in
 * either ranking therefore has to be changed in the lists here too.
 */
#include "game/menu/flow/command_template.h"

#include "game/event_face/in_game_event_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using enum CommandTemplateType;
using Types = std::vector<CommandTemplateType>;

// Sets the type alone, so the other fields, force among them, keep their defaults.
std::vector<CommandTemplate> Candidates(const Types& types) {
    std::vector<CommandTemplate> candidates;
    for (const CommandTemplateType type : types) {
        candidates.push_back({.type = type});
    }
    return candidates;
}

// Keeps the kinds in the order returned, so a case checks the survivors and their order together.
Types Arranged(const Types& due, const Types& tutorials) {
    Types arranged;
    for (const CommandTemplate& candidate : ArrangeCommandTemplatesToShow(Candidates(due), Candidates(tutorials))) {
        arranged.push_back(candidate.type);
    }
    return arranged;
}

// A kind with a creation priority survives whatever else is due. The kinds without one are dropped
// as soon as a listed kind or a tutorial from these cases is present; among themselves, only the
// first in the given order is kept. In the first case RateUsPanel is dropped, and
// DailyLifeGiftPanel comes before LevelDetailsPanel although it was given last, because survivors
// are sorted by show-up priority.
TEST(PopUpOrder, ListedKindsAllSurviveAndOthersOnlyAlone) {
    const struct {
        Types due;
        Types tutorials;
        Types shown;
    } cases[] = {
        // What the player is owed or has earned shows, and the offer; an invitation beside them waits for a later
        // visit.
        {{LevelDetailsPanel, RateUsPanel, DailyLifeGiftPanel}, {}, {DailyLifeGiftPanel, LevelDetailsPanel}},
        {{RateUsPanel, PiggyBank, ZudOriv, DailyLifeGiftPanel, TeamJourney},
         {},
         {DailyLifeGiftPanel, ZudOriv, PiggyBank}},
        // Invitations alone: only the first that the checks found.
        {{StreakPath, ZorphDuel, RateUsPanel}, {}, {StreakPath}},
        {{GoldRush, PayAndProceed, OfferHunt, TeamJourney}, {}, {GoldRush}},
        {{GoldRush, OfferHunt, MiniGamePanel, LevelDetailsPanel}, {}, {MiniGamePanel, LevelDetailsPanel}},
        {{TrophyRace, JigsawPuzzleTutorial, StreakRace}, {}, {TrophyRace}},
        // A tutorial sends the invitations away.
        {{ZorphDuel, RateUsPanel}, {QuestTutorial}, {QuestTutorial}},
        {{SpeedRace, StreakRaceStartRace, SurvivalRoad, StrikeCup},
         {ZorphDuelTutorial},
         {StreakRaceStartRace, ZorphDuelTutorial}},
        {{MastersLeaguePanel, StrikeCupStartRace, RateUsPanel},
         {PiggyBankTutorial},
         {StrikeCupStartRace, PiggyBankTutorial}},
        {{}, {}, {}},
    };
    for (const auto& [due, tutorials, shown] : cases) {
        EXPECT_EQ(Arranged(due, tutorials), shown);
    }
}

TEST(PopUpOrder, AForcedCandidateSurvivesUnlistedAndSendsTheOtherUnlistedAway) {
    // A forced candidate of a kind that no list holds stays beside the listed ones, and, alone among unlisted ones,
    // it is what keeps them from the one-survivor rule.
    const auto forced = [](CommandTemplateType type) { return CommandTemplate{.type = type, .force = true}; };
    // Without the forced ZorphDuel, the second case would leave RateUsPanel, the first of the
    // unlisted. Forced candidates do not compete with each other, so the third case keeps both.
    // They get no special place in the order either: DailyLifeGiftPanel still comes before the
    // forced StreakPath.
    const struct {
        std::vector<CommandTemplate> due;
        Types shown;
    } cases[] = {
        {{{.type = RateUsPanel}, forced(StreakPath), {.type = DailyLifeGiftPanel}}, {DailyLifeGiftPanel, StreakPath}},
        {{{.type = RateUsPanel}, {.type = OfferHunt}, forced(ZorphDuel)}, {ZorphDuel}},
        {{forced(TrophyRace), forced(JigsawPuzzle)}, {TrophyRace, JigsawPuzzle}},
    };
    for (const auto& [due, shown] : cases) {
        Types arranged;
        // The candidates go in directly, because the Arranged helper takes bare kinds and would
        // lose the force flag.
        for (const CommandTemplate& candidate : ArrangeCommandTemplatesToShow(due, {})) {
            arranged.push_back(candidate.type);
        }
        EXPECT_EQ(arranged, shown);
    }
}

// Every kind in the order in which it competes, and in the order in which it shows: the menu's own kinds and the
// events' kinds together, wherever their ranks are kept.
TEST(PopUpOrder, KeepsEveryKindsPlace) {
    // Rebuilds a ranking from the priorities alone: it goes through the enum, keeps the kinds that
    // isListed accepts and sorts them by rank. Both arguments go through std::invoke, so a member
    // function pointer and a lambda work alike.
    const auto ordered = [](auto priority, auto isListed) {
        Types kinds;
        for (const CommandTemplateType type : EnumValues<CommandTemplateType>()) {
            if (std::invoke(isListed, CommandTemplate{.type = type})) {
                kinds.push_back(type);
            }
        }
        // Kinds of equal rank would stay in enum order and could still match the list by luck; the
        // test after this one is what rules out ties.
        std::ranges::stable_sort(
            kinds, {}, [&](CommandTemplateType type) { return std::invoke(priority, CommandTemplate{.type = type}); });
        return kinds;
    };
    // A kind missing here, such as RateUsPanel or TeamJourney, is one that gives way to listed
    // kinds. Each kind in this list also appears in the show-up list, but often far from the same
    // place: DailyLifeGiftPanel is 28th here and fourth there.
    const Types creation{UltimateModeRewardPanel,
                         BonusModeInfoPanel,
                         NewLevelsPanel,
                         ZudOrivTutorial,
                         MastersLeagueTutorial,
                         WinStreakTutorial,
                         QuestTutorial,
                         PiggyBankTutorial,
                         StrikeCupTutorial,
                         ZorphDuelTutorial,
                         SpeedRaceTutorial,
                         QuickRaceTutorial,
                         TrophyRaceTutorial,
                         StreakRaceTutorial,
                         LuckyDrawTutorial,
                         OfferHuntTutorial,
                         FirstTryCollectionTutorial,
                         PayAndProceedTutorial,
                         StarterPack,
                         SpecialOffer,
                         ZudOriv,
                         PiggyBank,
                         StrikeCupStartRace,
                         StreakRaceStartRace,
                         FirstTryCollection,
                         MiniGamePanel,
                         GoldenWinStreakPanel,
                         DailyLifeGiftPanel,
                         InventoryPrizePanel,
                         FacebookLoginPanel,
                         NotificationPanel,
                         LevelDetailsPanel};
    // Adds the kinds that can show only alone or when forced, such as StreakPath and GoldRush. The
    // tutorials stand near the end, so a start-race panel that is due along with one comes first,
    // and only MiniGamePanel and LevelDetailsPanel follow them.
    const Types showUp{UltimateModeRewardPanel,
                       BonusModeInfoPanel,
                       NewLevelsPanel,
                       DailyLifeGiftPanel,
                       InventoryPrizePanel,
                       MastersLeaguePanel,
                       ZudOriv,
                       GoldenWinStreakPanel,
                       StreakPath,
                       SurvivalRoad,
                       QuickRace,
                       TrophyRace,
                       StrikeCup,
                       StrikeCupStartRace,
                       StreakRace,
                       StreakRaceStartRace,
                       ZorphDuel,
                       LuckyDraw,
                       JigsawPuzzle,
                       SpeedRace,
                       FirstTryCollection,
                       TeamJourney,
                       GoldRush,
                       OfferHunt,
                       PayAndProceed,
                       StarterPack,
                       SpecialOffer,
                       PiggyBank,
                       RateUsPanel,
                       FacebookLoginPanel,
                       SocialFollowPanel,
                       NotificationPanel,
                       ZudOrivTutorial,
                       MastersLeagueTutorial,
                       WinStreakTutorial,
                       QuestTutorial,
                       PiggyBankTutorial,
                       StrikeCupTutorial,
                       ZorphDuelTutorial,
                       SpeedRaceTutorial,
                       QuickRaceTutorial,
                       TrophyRaceTutorial,
                       StreakRaceTutorial,
                       LuckyDrawTutorial,
                       OfferHuntTutorial,
                       FirstTryCollectionTutorial,
                       PayAndProceedTutorial,
                       MiniGamePanel,
                       LevelDetailsPanel};
    EXPECT_EQ(ordered(&CommandTemplate::GetCreationPriority, &CommandTemplate::HasCreationPriority), creation);
    // None is in neither list, so its rank is the length of the list, and a listed kind is one
    // that ranks below it.
    const auto hasShowUp = [](const CommandTemplate& candidate) {
        return candidate.GetShowUpPriority() < CommandTemplate{.type = None}.GetShowUpPriority();
    };
    EXPECT_EQ(ordered(&CommandTemplate::GetShowUpPriority, hasShowUp), showUp);
}

// Both rankings have to be dense: a list of length 3 gives the ranks 0, 1 and 2, and a kind
// outside it gets 3. Ranks of 0, 1, 1 would mean two kinds sharing a place, and 0, 2 would mean a
// place that no kind holds; either fails the comparison.
TEST(PopUpOrder, APriorityIsAPlaceInTheListAndAnUnlistedKindComesAtItsLength) {
    // Every kind there is: the menu's and those that only an event offers.
    std::vector<CommandTemplate> kinds;
    for (const CommandTemplateType type : EnumValues<CommandTemplateType>()) {
        kinds.push_back({.type = type});
    }
    // An event names its kinds by string, and some have no enum value. Without them the places
    // they hold would look like gaps. Names that do parse are skipped, since the enum loop has
    // already added them and a second copy would look like a tie.
    for (const InGameEvents::InGameEventCatalog::Entry& entry : InGameEvents::InGameEventCatalog::AllEntries()) {
        for (const auto& [kind, ranks] : entry.menuFlow) {
            if (!ParseEnum<CommandTemplateType>(kind)) {
                kinds.push_back({.kind = kind});
            }
        }
    }
    for (const auto priority : {&CommandTemplate::GetCreationPriority, &CommandTemplate::GetShowUpPriority}) {
        std::vector<int> places;
        for (const CommandTemplate& kind : kinds) {
            places.push_back(std::invoke(priority, kind));
        }
        std::ranges::sort(places);
        // A name that nothing lists gets the length of the list as its rank, which gives the
        // length without reading the list itself.
        const int length = std::invoke(priority, CommandTemplate{.kind = "NoSuchKind"});
        // After sorting, the listed places come first and the first rank equal to the length
        // begins the unlisted ones.
        const auto unlisted = std::ranges::find(places, length);
        ASSERT_NE(unlisted, places.end()) << "None is in neither list";
        std::vector<int> listed(places.begin(), unlisted);
        std::vector<int> expected(length);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(listed, expected) << "one place each, from 0 to the length";
        // An unlisted kind may not rank beyond the length either, so all unlisted kinds tie.
        EXPECT_TRUE(std::all_of(unlisted, places.end(), [&](int place) { return place == length; }));
    }
    // RateUsPanel has a show-up place but no creation place, while LevelDetailsPanel holds the
    // last creation place, which must still count as listed.
    EXPECT_FALSE(CommandTemplate{.type = RateUsPanel}.HasCreationPriority());
    EXPECT_TRUE(CommandTemplate{.type = LevelDetailsPanel}.HasCreationPriority());
}

} // namespace
