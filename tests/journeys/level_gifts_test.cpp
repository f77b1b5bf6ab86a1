#include "game/economy/gold/currency_system.h"
#include "game/economy/special/special_gifts.h"
#include "game/startup/loading/loading_manager.h"
#include "support/journey.h"

namespace {

/// The first level that gives its winner a present on the menu.
constexpr int GIFT_LEVEL = 10;
constexpr char GIFT_TEXT[] = "You beat 10 levels and unlocked these rewards!";
constexpr char GIFT_ITEMS[] = "GiftSystem/RewardLayer/Loose/Items/CurrencyObject";
/// From the text of the panel to the last of its items.
constexpr float ITEMS_PATIENCE_SECONDS = 2;
constexpr Vec2 ANYWHERE{20, 1000};
/// Longer than the menu takes to come to its gifts after a start.
constexpr float MENU_FLOW_SECONDS = 10;

class LevelGifts : public Journey {
protected:
    /// The amounts of the level's gifts, as their pictures write them.
    static std::multiset<std::string> GiftAmounts() {
        std::multiset<std::string> amounts;
        for (const auto& item : SpecialLevelGifts::Instance()->GetGifts()) {
            amounts.insert(item->AmountString());
        }
        return amounts;
    }

    std::multiset<std::string> AmountsShown() const {
        std::multiset<std::string> amounts;
        for (const Ref<Node>& item : Sight().FindAll(GIFT_ITEMS)) {
            amounts.insert(item->Find("Amount")->Get<Text>()->GetText());
        }
        return amounts;
    }

    /// The panel's text, and soon after it every gift in the middle.
    void ExpectTheGiftsShown(const std::string& when) {
        SCOPED_TRACE(when);
        WaitUntilTrue("the level's gift panel", [this] { return ShowsText(GIFT_TEXT); });
        const std::multiset<std::string> due = GiftAmounts();
        ASSERT_FALSE(due.empty());
        EXPECT_NO_THROW(WaitUntilTrue(
            "the gifts in the middle", [this, &due] { return AmountsShown() == due; }, ITEMS_PATIENCE_SECONDS))
            << "showing: " << testing::PrintToString(AmountsShown()) << ", due: " << testing::PrintToString(due);
        EXPECT_TRUE(ShowsText("Tap to claim"));
    }
};

TEST_F(LevelGifts, TheTenthLevelsGiftsShowOnTheirPanelAndAgainAfterAReopenUntilClaimed) {
    ClimbFromTheFirstStart(GIFT_LEVEL);
    OpenAsANewPlayer(GIFT_LEVEL);
    WinLevel();
    Tap("SuccessPanel/Continue");
    ExpectTheGiftsShown("after the win");

    // Closed on the panel: the gifts wait for the next start.
    Restart();
    ExpectTheGiftsShown("after a reopen");
    const int gold = CurrencySystem::Instance()->GetGoldCount();
    const auto gifts = SpecialLevelGifts::Instance()->GetGifts();
    const auto giftGold = std::ranges::find(gifts, Gifts::ConsumableItemType::Gold, &Gifts::ConsumableItem::giftType);
    ASSERT_NE(giftGold, gifts.end());
    TapAt(ANYWHERE);
    WaitUntilTrue("the gifts to fly", [this] { return AmountsShown().empty() && !ShowsText(GIFT_TEXT); });
    EXPECT_EQ(CurrencySystem::Instance()->GetGoldCount(), gold + (*giftGold)->Amount());

    DismissPopUps();
    EXPECT_EQ(TextOf("PlayButton"), fmt::format("Level {}", GIFT_LEVEL + 1));
    Restart();
    WaitForScene(LoadingManager::MENU_SCENE);
    WaitSeconds(MENU_FLOW_SECONDS);
    EXPECT_FALSE(ShowsText(GIFT_TEXT)) << "claimed once";
}

} // namespace
