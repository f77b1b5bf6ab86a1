/*
 * Pins down the season pass's data layer without starting the game: how its record is written and
 * read back as JSON, how remote tuning falls back to defaults, and how stage and template
 * arithmetic behaves at its edges. The record tests go through Json::Write and Json::Read, so they
 * fix what is left out of a saved record and what a reader puts in its place. StagesOf builds the
 * stage list that the record tests and the score tests share.
 */
#include "engine/core/json.h"
#include "game/events/framework/in_game_event_system.h"
#include "game/events/season_pass/zud_oriv_data.h"
#include "game/events/season_pass/zud_oriv_template.h"

#include <gmock/gmock.h>

using namespace InGameEvents;

namespace {

// Makes one stage per number, each with only its required score set; the gifts are those that
// ZudOrivStageInfo creates itself, which the tests rely on being there.
std::shared_ptr<Stages> StagesOf(const std::vector<int>& requirements) {
    auto stages = std::make_shared<Stages>();
    for (const int required : requirements) {
        ZudOrivStageInfo stage;
        stage.requiredScore = required;
        stages->items.push_back(stage);
    }
    return stages;
}

TEST(ZudOrivRecord, LeavesOutEmptyListsDefaultsAndLooseCollectionInfo) {
    ZudOrivData fresh(StagesOf({1}));
    // Parsing the text again lets Find tell a member that was left out from one that was written
    // with its starting value.
    const Value written = Json::Parse(Json::Write(fresh, InGameEventSystem::JSON_MODE));
    for (const char* member : {"giftCollectDatas", "outdatedTemplates", "impressionCount", "zudOrivPurchased",
                               "currentStage", "eventScore", "mastersLeagueData"}) {
        EXPECT_FALSE(written.Find(member)) << member;
    }
    // The multiplier is written although 1 is its starting value: it is 0 that gets left out, as
    // the next test shows.
    EXPECT_EQ(written.Find("stageMultiplier")->AsFloat(), 1);
    EXPECT_TRUE(written.Find("detailedOfferPanelData")->IsMap());
    EXPECT_FALSE(written.Find("stages")->Find("mastersLeagueRewards"));

    fresh.giftCollectDatas.resize(2);
    fresh.giftCollectDatas[1].isFreeGiftCollected = true;
    // Setting the score to 0 has to show up in the text, so for this member 0 is a value of its
    // own and not the same as unset.
    fresh.cachedScore = 0;
    auto gift = fresh.stages->items[0].gifts.free;
    gift->collectionInfo = Gifts::CollectionInfo{};
    const std::string text = Json::Write(fresh, InGameEventSystem::JSON_MODE);
    // The untouched first entry is still written, as an empty record, so the second entry keeps
    // its index in the list.
    EXPECT_THAT(text, testing::HasSubstr(R"("giftCollectDatas":[{},{"isFreeGiftCollected":true}])"));
    EXPECT_THAT(text, testing::HasSubstr(R"("cachedScore":0)"));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("collectionInfo")));
    // The same collection info appears once it has a source; without one it counts as loose and is
    // dropped.
    gift->collectionInfo->source = Gifts::CollectionSource::Box;
    EXPECT_THAT(Json::Write(fresh, InGameEventSystem::JSON_MODE), testing::HasSubstr("collectionInfo"));
}

TEST(ZudOrivRecord, ReadsBackWithTheConstructorsValuesForWhatIsLeftOut) {
    ZudOrivData stored(StagesOf({2, 3}));
    stored.stageMultiplier = 0;
    stored.eventScore = -3;
    stored.stages->templateID = "harbour";
    const auto read = Json::Read<ZudOrivData>(Json::Write(stored, InGameEventSystem::JSON_MODE));
    // The 0 stored above is left out on writing, and the reader then keeps the constructor's 1, so
    // a multiplier of 0 does not survive saving.
    EXPECT_EQ(read.stageMultiplier, 1);
    EXPECT_EQ(read.eventScore, -3);
    EXPECT_EQ(read.stages->templateID, "harbour");
    EXPECT_EQ(read.stages->ItemCount(), 2);
    EXPECT_TRUE(read.giftCollectDatas.empty());
    EXPECT_TRUE(read.stages->items[1].gifts.premium);
}

TEST(ZudOrivRecord, BuildersComeLastInAllItemsAndCountAsGifts) {
    const auto gift = Json::Read<std::shared_ptr<ZudOrivGift>>(
        R"({"itemBuilders": [{"type": 1}], "consumableItems": [{"giftType": 1, "amount": 100}]})");
    // The JSON names the builder before the consumable, so finding it at the back shows that
    // AllItems sets the order, not the record.
    const Gifts::GiftItems items = gift->AllItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Gifts::EnvironmentItemBuilder>(items.back()));
    EXPECT_TRUE(gift->HasItemBuilders());
    EXPECT_FALSE(Json::Read<ZudOrivGift>("{}").HasItemBuilders());
}

// Each case holds free collected, premium collected, pass bought and the expected count. An
// uncollected premium gift counts only in a bought pass: {true, false, false} gives 0, while
// {true, false, true} gives 1.
TEST(ZudOrivRecord, CountsTheGiftsLeftToClaim) {
    const std::tuple<bool, bool, bool, int> cases[] = {
        {false, false, false, 1}, {false, false, true, 2}, {true, false, true, 1},
        {true, true, true, 0},    {true, false, false, 0},
    };
    for (const auto& [free, premium, bought, count] : cases) {
        // The outer parentheses are needed because the macro would take the comma inside the
        // braces as the end of its first argument.
        EXPECT_EQ((GiftCollectData{free, premium}.GetCollectableGiftCount(bought)), count) << free << premium << bought;
    }
}

TEST(ZudOrivRemote, ARecordGivesItsOwnMembersAndOnlyAMissingPartOrValueTakesTheDefaults) {
    // No value, one that is not a record, or a record without its stage tuning or its offer conditions: the
    // defaults of those parts.
    for (const std::string text : {"", "{}", "not json", "[1]", R"({"stageData": {}})", R"({"stageData": null})"}) {
        const ZudOrivRemoteData remote = ZudOrivRemoteData::Parse(text);
        EXPECT_EQ(remote.stageData.multiplier, 1) << text;
        EXPECT_TRUE(remote.stageData.alternateStages) << text;
        EXPECT_THAT(remote.detailedPanelDisplayConditions.stageIndexes, testing::ElementsAre(17)) << text;
        EXPECT_EQ(remote.detailedPanelDisplayConditions.levelFrequencyForMastersLeague, 10) << text;
    }
    EXPECT_EQ(ZudOrivRemoteData::Parse("").tutorialProperty, 1);

    // A record's own members: what it leaves out is empty or 0; the stage tuning keeps its defaults member by member.
    const auto remote = ZudOrivRemoteData::Parse(
        R"({"starterPassId": "garden", "stageData": {"multiplier": 2}, "detailedPanelDisplayConditions": {}})");
    EXPECT_EQ(remote.starterPassId, "garden");
    EXPECT_EQ(remote.stageData.multiplier, 2);
    EXPECT_TRUE(remote.stageData.alternateStages);
    EXPECT_EQ(remote.tutorialProperty, 0);
    EXPECT_THAT(remote.detailedPanelDisplayConditions.stageIndexes, testing::IsEmpty());
    // An offer record that is present but empty gives 0 and no stages, not the 10 and 17 that a
    // missing one takes.
    EXPECT_EQ(remote.detailedPanelDisplayConditions.levelFrequencyForMastersLeague, 0);
    const auto offers = ZudOrivRemoteData::Parse(
        R"({"tutorialProperty": 3, "stageData": {"alternateStages": false}, "DetailedPanelDisplayConditions": {"stageIndexes": [5, 9]}})");
    EXPECT_EQ(offers.tutorialProperty, 3);
    EXPECT_EQ(offers.stageData.multiplier, 1);
    EXPECT_FALSE(offers.stageData.alternateStages);
    // The member is spelled with a capital D in this text and is still read.
    EXPECT_THAT(offers.detailedPanelDisplayConditions.stageIndexes, testing::ElementsAre(5, 9));
    EXPECT_EQ(offers.detailedPanelDisplayConditions.levelFrequencyForMastersLeague, 0);

    const DetailedPanelDisplayConditions defaults;
    // GetNextStageIndex gives the first listed stage above the last one, or the first of all when
    // there was none; with 17 alone in the list, nothing follows 17.
    EXPECT_EQ(defaults.GetNextStageIndex(std::nullopt), 17);
    EXPECT_EQ(defaults.GetNextStageIndex(16), 17);
    EXPECT_EQ(defaults.GetNextStageIndex(17), std::nullopt);
    EXPECT_EQ(DetailedPanelDisplayConditions{.stageIndexes = {}}.GetNextStageIndex(std::nullopt), std::nullopt);
}

// The requirements 10, 20 and 30 add up to 10, 30 and 60. Score 10 has finished stage 0 and is on
// stage 1, and from 60 on the index stays at the last stage, 2.
TEST(ZudOrivStages, AddUpAndScaleWithoutMakingAStageFree) {
    const auto stages = StagesOf({10, 20, 30});
    for (const auto& [score, stage] :
         std::vector<std::pair<int, int>>{{0, 0}, {9, 0}, {10, 1}, {59, 2}, {60, 2}, {1000, 2}}) {
        EXPECT_EQ(StagesAdditions::GetStageIndex(*stages, score), stage) << score;
    }
    // The sum includes the stage at the given index, 10 + 20 for index 1; an index past the end
    // gives the whole 60, one below the start gives 0.
    EXPECT_EQ(StagesAdditions::GetCumulativeRequiredScore(*stages, 1), 30);
    EXPECT_EQ(StagesAdditions::GetCumulativeRequiredScore(*stages, 9), 60);
    EXPECT_EQ(StagesAdditions::GetCumulativeRequiredScore(*stages, -1), 0);
    // Scaling 3 by 0.5 gives 1.5, which becomes 2, and 1 by 0.4 becomes 1 and not 0; a stage that
    // already needs 0 stays at 0.
    EXPECT_EQ(StagesAdditions::GetRequiredScore(*StagesOf({3}), 0, 0.5f), 2);
    EXPECT_EQ(StagesAdditions::GetRequiredScore(*StagesOf({1}), 0, 0.4f), 1);
    EXPECT_EQ(StagesAdditions::GetRequiredScore(*StagesOf({0}), 0, 3), 0);
}

TEST(ZudOrivTemplates, FindThePageThatTheBuildersHaveReached) {
    ZudOrivTemplate look;
    for (const auto& [id, count] :
         std::vector<std::pair<std::string, int>>{{"street", 5}, {"garden", 5}, {"league", 0}}) {
        look.environmentAssets.push_back({.ID = id, .ItemCount = count});
    }
    // Five tokens fill the street, so the fifth already opens page 1 and the tenth page 2; the
    // league has no items, so any further tokens stay on it.
    const std::pair<int, int> pages[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {30, 2}};
    for (const auto& [tokens, page] : pages) {
        EXPECT_EQ(look.GetEnvironmentIndexByTokenCount(tokens), page) << tokens;
    }
    EXPECT_EQ(look.GetActiveItemCountByTokenCount(5, false), 0);
    // Seven tokens less the street's five leave two items built in the garden.
    EXPECT_EQ(look.GetActiveItemCountByTokenCount(7, false), 2);
    // With both buildable pages full, the flag decides which page is counted: false gives the
    // garden's 5 items, true gives 0, the item count of the league's page.
    EXPECT_EQ(look.GetActiveItemCountByTokenCount(10, false), 5);
    EXPECT_EQ(look.GetActiveItemCountByTokenCount(10, true), 0);
    EXPECT_EQ(look.GetTotalBuildableEnvironmentCount(), 2);
    EXPECT_TRUE(look.MastersLeagueExist());
    EXPECT_EQ(look.GetEnvironmentAsset("garden")->ID, "garden");
    // An unknown ID falls back to the first page, and the page after the last is the last itself,
    // so these lookups give a page here where no match exists.
    EXPECT_EQ(look.GetEnvironmentAsset("gone")->ID, "street");
    EXPECT_EQ(look.GetNextEnvironmentAsset("garden")->ID, "league");
    EXPECT_EQ(look.GetNextEnvironmentAsset("league")->ID, "league");
    EXPECT_EQ(look.GetLocalizedText("Header", "Zub Pass"), "Zub Pass");
}

} // namespace
