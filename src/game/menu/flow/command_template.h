#pragma once

#include "engine/core/named_enum.h"
#include "game/foundation/catalog.h"
#include "game/foundation/commands/commands.h"

NAMED_ENUM(CommandTemplateType, None = 0, PiggyBank = 1, SpecialOffer = 2, StarterPack = 4, LuckyDraw = 5,
           PayAndProceed = 6, ZudOriv = 7, JigsawPuzzleTutorial = 10, CollectAndWinTutorial = 11,
           WinStreakTutorial = 12, TrophyRaceTutorial = 13, PayAndProceedTutorial = 15, LuckyDrawTutorial = 16,
           PiggyBankTutorial = 17, PowerUpTutorialPanel = 18, ZudOrivTutorial = 20, DailyLifeGiftPanel = 21,
           InventoryPrizePanel = 22, RateUsPanel = 24, TrophyRace = 25, NotificationPanel = 26, SocialFollowPanel = 27,
           FacebookLoginPanel = 28, JigsawPuzzle = 31, StrikeCup = 33, StrikeCupTutorial = 34, ZorphDuel = 35,
           ZorphDuelTutorial = 36, SpeedRace = 37, SpeedRaceTutorial = 38, GoldenWinStreakPanel = 39, OfferHunt = 40,
           OfferHuntTutorial = 41, FirstTryCollection = 42, FirstTryCollectionTutorial = 43,
           ZudOrivForceBuildTutorial = 44, UserInfoTutorial = 45, StrikeCupStartRace = 46, MastersLeagueTutorial = 48,
           MastersLeaguePanel = 49, TeamJourney = 50, QuestTutorial = 51, QuickRace = 52, QuickRaceTutorial = 53,
           StreakRace = 54, StreakRaceTutorial = 55, StreakRaceStartRace = 56, MiniGamePanel = 57,
           BonusModeInfoPanel = 58, NewLevelsPanel = 59, UltimateModeRewardPanel = 60, LevelDetailsPanel = 61,
           StreakPath = 62, SurvivalRoad = 63, GoldRush = 64);

/// Something that the menu could show: a panel, a tutorial or just a task.
struct CommandTemplate {
    /// Places in the lists of `MenuFlowOrder`, from 0: lower goes first, and a kind that is not listed comes after
    /// every listed one, at the list's length.
    int GetCreationPriority() const;
    int GetShowUpPriority() const;
    bool HasCreationPriority() const;
    /// The kind's name: `kind`, or else the name of `type`.
    std::string Kind() const;

    CommandTemplateType type = CommandTemplateType::None;
    /// The kind of a live event's candidate, which needs no `CommandTemplateType`.
    std::string kind;
    /// A `Panel`, an `ITutorial` or nothing.
    Ref<Object> commandData;
    /// Keeps it although its kind is not in the creation list.
    bool force = false;
    Commands::CommandTask task;
};

/// Which of the menu's pop-ups survive when several are due, and in which order they show. The ranks of the live
/// events' kinds are in their own catalog entries (`menuFlow` in `InGameEventCatalog`), and count as if listed here.
class MenuFlowOrder : public SingletonScriptableObject<MenuFlowOrder> {
public:
    void Describe(Fields& fields) override;

    /// The kind's place among the ranked kinds, by rank; the number of ranked kinds for one without a rank.
    int CreationRank(const std::string& kind) const;
    int ShowUpRank(const std::string& kind) const;
    bool HasCreationRank(const std::string& kind) const;

    /// Kinds by name, and their ranks.
    std::map<std::string, int> creationPriority;
    std::map<std::string, int> showUpPriority;
};

/// Keeps the candidate with the best creation priority, if there is one.
void KeepMostImportant(std::vector<CommandTemplate>& candidates);

/// The survivors and the tutorials, in the order of showing. Listed and forced candidates survive; when there are none
/// and no tutorial either, the first of the others does.
std::vector<CommandTemplate> ArrangeCommandTemplatesToShow(std::vector<CommandTemplate> candidates,
                                                           const std::vector<CommandTemplate>& tutorials);
