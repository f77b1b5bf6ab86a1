#include "game/menu/flow/command_template.h"

#include <gtest/gtest.h>

namespace {

using enum CommandTemplateType;
using Types = std::vector<CommandTemplateType>;

std::vector<CommandTemplate> Candidates(const Types& types) {
    std::vector<CommandTemplate> candidates;
    for (const CommandTemplateType type : types) {
        candidates.push_back({.type = type});
    }
    return candidates;
}

TEST(PopUpOrder, ListedKindsAllSurviveAndOthersOnlyAlone) {
    const struct {
        Types due;
        Types tutorials;
        Types shown;
    } cases[] = {
        {{LevelDetailsPanel, RateUsPanel, DailyLifeGiftPanel},
         {},
         {DailyLifeGiftPanel, RateUsPanel, LevelDetailsPanel}},
        {{JigsawPuzzle, RateUsPanel}, {}, {RateUsPanel}},
        {{JigsawPuzzle, TrophyRace}, {}, {JigsawPuzzle}},
        {{JigsawPuzzle}, {QuestTutorial}, {QuestTutorial}},
        {{}, {}, {}},
    };
    for (const auto& [due, tutorials, shown] : cases) {
        Types arranged;
        for (const CommandTemplate& candidate : ArrangeCommandTemplatesToShow(Candidates(due), Candidates(tutorials))) {
            arranged.push_back(candidate.type);
        }
        EXPECT_EQ(arranged, shown);
    }
}

} // namespace
