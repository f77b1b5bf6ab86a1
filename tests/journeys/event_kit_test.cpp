/*
 * Checks the shared parts of the event screens, a row of the standings, a podium and a list of
 * rewards, on a fixture scene and without a running event. Each test finds a view in the scene,
 * fills it with made-up data and reads the texts, sprites and active states of its nodes by path.
 * The views are filled more than once, so that what an earlier filling left behind would show.
 */
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "game/economy/gifts/gift.h"
#include "game/economy/gifts/gift_items.h"
#include "game/events/framework/ui/standings.h"
#include "support/journey.h"

using namespace InGameEvents;

namespace {

class EventKit : public Journey {
protected:
    void SetUp() override { StartFixture("EventKit"); }

    // The three readers expect the path to exist and do not check for a missing node. A hidden
    // node must still be found, or IsShown could not answer false.
    static std::string TextIn(const std::string& path) { return Scene::Find(path)->GetInChildren<Text>()->GetText(); }
    static bool IsShown(const std::string& path) { return Scene::Find(path)->IsActiveInHierarchy(); }
    static std::string SpriteOf(const std::string& path) { return Scene::Find(path)->Get<Image>()->GetSprite().Name(); }
};

TEST_F(EventKit, ARowShowsTheFirstThreePlacesOnTheirMedalsAndThePlayerOnHisOwnCard) {
    const struct {
        RacerStanding standing;
        std::optional<std::string> medal;
        std::string card;
    } cases[] = {
        {{.place = 1, .name = "Mira", .score = 42}, "events/medal_yellow", "ui/card_cream"},
        {{.place = 3, .name = "You", .score = 30, .isPlayer = true}, "events/medal_orange", "ui/card_yellow"},
        {{.place = 4, .name = "Lena", .score = 21}, std::nullopt, "ui/card_cream"},
    };
    // One row serves all the cases in turn, as a reused row does: the fourth place has to hide the
    // medal that the third place left on it.
    const auto row = Scene::Find("Row1")->Get<RacerRowView>();
    for (const auto& [standing, medal, card] : cases) {
        SCOPED_TRACE(standing.name);
        row->Set(standing);
        EXPECT_EQ(TextIn("Row1/Place/Number"), std::to_string(standing.place));
        EXPECT_EQ(IsShown("Row1/Place/Medal"), medal.has_value());
        if (medal) {
            EXPECT_EQ(SpriteOf("Row1/Place/Medal"), *medal);
        }
        EXPECT_EQ(TextIn("Row1/Name"), standing.name);
        EXPECT_EQ(TextIn("Row1/Score"), std::to_string(standing.score));
        EXPECT_EQ(SpriteOf("Row1"), card);
    }
}

TEST_F(EventKit, APodiumLeavesTheStepsOfMissingRacersEmptyAndTheRewardsListHasARowForEachGiftOnly) {
    const auto podium = Scene::FindFirst<Podium>();
    podium->Set({{.place = 1, .name = "Mira"}, {.place = 2, .name = "You"}});
    EXPECT_EQ(TextIn("Podium/First/Name"), "Mira");
    EXPECT_EQ(TextIn("Podium/Second/Name"), "You");
    EXPECT_FALSE(IsShown("Podium/Third"));
    // The step hidden before has to come back. The fourth racer has no step and must not disturb
    // the other three.
    podium->Set({{.place = 1, .name = "A"}, {.place = 2, .name = "B"}, {.place = 3, .name = "C"}, {.place = 4}});
    EXPECT_TRUE(IsShown("Podium/Third"));
    EXPECT_EQ(TextIn("Podium/Third/Name"), "C");

    const auto rewards = Scene::FindFirst<PlaceRewardList>();
    const auto gold = [](int amount) {
        return Gifts::Gift::Of({Gifts::ConsumableItem::Counted(Gifts::ConsumableItemType::Gold, amount)});
    };
    rewards->Initialize({gold(300), gold(200), gold(100)});
    // A second, shorter list replaces the first: two rows, neither the three of before nor five
    // together.
    rewards->Initialize({gold(500), gold(250)});
    const Ref<Node> rows = Scene::Find("Rewards/Rows");
    ASSERT_EQ(rows->ChildCount(), 2);
    // Children count from zero, so the second row carries the number 2.
    EXPECT_EQ(rows->Child(1)->Find("Number")->Get<Text>()->GetText(), "2");
}

} // namespace
