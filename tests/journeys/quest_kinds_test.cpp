#include "driver/stage.h"
#include "game/daily/quests/quest_catalog.h"
#include "game/economy/gifts/gift_items.h"
#include "game/economy/inventory/inventory_item_type.h"
#include "game/events/framework/in_game_event_type.h"
#include "game/foundation/signals.h"
#include "game/level/pieces/boosters/booster.h"
#include "game/level/pieces/unit_identity.h"
#include "support/journey.h"

using InGameEvents::InGameEventEngagementType;
using InGameEvents::InGameEventType;
using Quests::Quest;
using Quests::QuestType;

namespace {

/// Far above anything the table raises, so that no quest completes and stops counting.
constexpr int LARGE_TARGET = 1000;

/// What each kind of quest has counted, in the order of `QuestType`.
using Counts = std::array<int, 13>;

class QuestKinds : public Journey {
protected:
    /// A fresh quest of every kind from the catalog, each bound as a chosen daily quest.
    std::vector<std::shared_ptr<Quest>> BindOneOfEachKind() {
        std::vector<std::shared_ptr<Quest>> quests(13);
        for (const auto& info : Quests::QuestInfoCatalog::Instance()->dailyQuestCatalog) {
            auto& slot = quests.at(static_cast<std::size_t>(info->quest->questType));
            if (!slot) {
                slot = info->GetQuestByDifficulty(Quests::QuestDifficulty::Easy);
                slot->target = LARGE_TARGET;
                slot->Bind(Quests::QuestControllerType::Daily, [](Quest&) {});
            }
        }
        return quests;
    }

    static Counts ScoresOf(const std::vector<std::shared_ptr<Quest>>& quests) {
        Counts counts{};
        for (std::size_t kind = 0; kind < quests.size(); ++kind) {
            counts[kind] = quests[kind]->score;
            quests[kind]->Unbind();
        }
        return counts;
    }

    /// The scores that the signals of one moment of play leave, once the level is won.
    Counts CountsAfterWin(const std::function<void()>& play) {
        const auto quests = BindOneOfEachKind();
        play();
        LevelSignals::OnLevelFinished(true);
        return ScoresOf(quests);
    }
};

TEST_F(QuestKinds, EachKindCountsItsOwnSignalsAndOnlyThose) {
    StartAtLevel(60);
    EnterLevel();
    WaitUntilPlaying();
    const Ref<Booster> bomb = Stage::Place("bomb", {0, 4}).As<Booster>();
    const Counts winOnly = CountsAfterWin([] {});

    struct Case {
        const char* play;
        std::function<void()> raise;
        // PopUnit, PopBooster, token, win event, engage, power-up, moves left, gold, golden, beat, rank, attempt,
        // streak
        Counts counted;
    };
    const std::vector<Case> cases{
        {"a red bubble pops",
         [] { LevelSignals::OnAnyUnitPop(UnitIdentity(UnitType::Bubble, UnitColor::Red)); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a blue bubble pops",
         [] { LevelSignals::OnAnyUnitPop(UnitIdentity(UnitType::Bubble, UnitColor::Blue)); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a bomb goes off", [&] { LevelSignals::OnAnyBoosterPop(bomb); }, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the hammer is used",
         [] { LevelSignals::OnAnyPowerUpUsed(InventoryItemType::PopOne); },
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"another power-up is used",
         [] { LevelSignals::OnAnyPowerUpUsed(InventoryItemType::Shuffle); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the path's stars grow by 5",
         [] { CommonSignals::OnInGameEventScoreIncreased(InGameEventType::StreakPath, 5); },
         {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a race is won",
         [] { CommonSignals::OnInGameEventEngaged(InGameEventType::QuickRace, InGameEventEngagementType::Win); },
         {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a race is joined",
         [] { CommonSignals::OnInGameEventEngaged(InGameEventType::QuickRace, InGameEventEngagementType::Attend); },
         {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"another event is won",
         [] { CommonSignals::OnInGameEventEngaged(InGameEventType::TrophyRace, InGameEventEngagementType::Win); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"100 coins are collected",
         [] {
             CommonSignals::OnGiftItemCollected(Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, 100));
         },
         {0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0}},
        {"a level starts", [] { LevelSignals::OnLevelStarted(); }, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1}},
    };
    for (const Case& test : cases) {
        Counts counted = CountsAfterWin(test.raise);
        for (std::size_t kind = 0; kind < counted.size(); ++kind) {
            counted[kind] -= winOnly[kind];
        }
        EXPECT_EQ(counted, test.counted) << test.play;
    }
    EXPECT_GT(winOnly[static_cast<std::size_t>(QuestType::CollectMovesLeft)], 0) << "a win adds the moves left";
}

TEST_F(QuestKinds, HeldBackScoresNeedAWinAndAFailedTryBreaksARow) {
    StartAtLevel(60);
    EnterLevel();
    WaitUntilPlaying();
    const auto quests = BindOneOfEachKind();
    const auto& pop = quests[static_cast<std::size_t>(QuestType::PopUnit)];
    const auto& row = quests[static_cast<std::size_t>(QuestType::BeatLevelsStreakBased)];
    row->SetScore(2);

    LevelSignals::OnAnyUnitPop(UnitIdentity(UnitType::Bubble, UnitColor::Red));
    LevelSignals::OnLevelFinished(false);
    EXPECT_EQ(pop->score, 0) << "a lost level adds nothing";
    LevelSignals::OnLevelTryCountChanged(1);
    EXPECT_EQ(row->score, 0);
    LevelSignals::OnLevelFinished(true);
    EXPECT_EQ(pop->score, 1) << "the pop was kept for a continued level";
    ScoresOf(quests);
}

} // namespace
