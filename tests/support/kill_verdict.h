#pragma once

#include "driver/driver.h"
#include "driver/ledger.h"

#include <gtest/gtest.h>

/// Kills the game right after the one commit that the ledger holds beside its data, starts it again, and checks that
/// what the start loads keeps that commit, as tools/endure judges each restart.
inline void ExpectARestartAfterAKillToKeepTheCommit(Driver& game, const std::filesystem::path& ledgerFile) {
    const std::vector<std::string> committed = Ledger(ledgerFile).Committable();
    ASSERT_EQ(committed.size(), 1u);
    game.KillAndRestart();
    game.WaitUntilTrue("the holdings", [] { return Holdings::Now().has_value(); });
    EXPECT_TRUE(Holdings::Now()->Keeps(committed.front()))
        << Holdings::Now()->Describe() << "\nagainst " << committed.front();
}
