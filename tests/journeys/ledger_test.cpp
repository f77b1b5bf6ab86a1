#include "driver/ledger.h"

#include "engine/platform/paths.h"
#include "engine/platform/preferences.h"
#include "game/economy/gold/currency_system.h"
#include "support/journey.h"

namespace {

struct Moment {
    const char* name;
    void (*reach)(Journey& game);
};

class KilledAfter : public Journey, public testing::WithParamInterface<Moment> {};

TEST_P(KilledAfter, TheGameLoadsWhatItsLedgerCallsCommitted) {
    StartAtLevel(12);
    DismissPopUps();
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();
    const std::string before = Holdings::Now()->Describe();

    GetParam().reach(*this);
    WaitSeconds(0.1f);
    const std::vector<std::string> committed = Ledger(file).Committable();
    ASSERT_EQ(committed.size(), 1u) << "Between frames, the last one is committed";
    EXPECT_NE(committed.front(), before);

    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    EXPECT_EQ(Holdings::Now()->Describe(), committed.front());
}

INSTANTIATE_TEST_SUITE_P(Journey, KilledAfter,
                         testing::Values(Moment{"AWin",
                                                [](Journey& game) {
                                                    game.EnterLevel();
                                                    game.WinLevel();
                                                    game.WaitFor("SuccessPanel");
                                                }},
                                         Moment{"AContinueForGold",
                                                [](Journey& game) {
                                                    game.EnterLevel();
                                                    game.LoseLevel();
                                                    game.Tap("ContinuePanel/PlayOn");
                                                    game.WaitUntilPlaying();
                                                }}),
                         [](const auto& moment) { return std::string(moment.param.name); });

// A purchase is saved at once, in the middle of its frame; a kill before that frame ends keeps it.
TEST_F(Journey, TheLedgerCountsASaveInTheMiddleOfAFrame) {
    StartAtLevel(12);
    DismissPopUps();
    const std::filesystem::path file = Paths::Data() / "ledger";
    Ledger ledger(file);
    ledger.Begin();

    CurrencySystem::Instance()->AddGold(500, CurrencyChangeSource::InAppPurchase, false, true);
    ASSERT_TRUE(Preferences::Save());
    const std::string bought = Holdings::Now()->Describe();
    EXPECT_THAT(Ledger(file).Committable(), testing::ElementsAre(bought));

    KillAndRestart();
    WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    EXPECT_EQ(Holdings::Now()->Describe(), bought);
}

} // namespace
