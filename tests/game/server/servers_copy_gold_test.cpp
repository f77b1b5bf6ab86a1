/*
 * Checks how much gold the player holds once the server's copy of the account replaces the local
 * save. Each case writes the local gold, the server gold last known and its revision to the
 * preferences, builds a login answer with the server's own figures, and compares the result.
 * Unsent local changes carry over only where they can be told apart from what the server already
 * counted.
 */
#include "game/economy/currency_id.h"
#include "game/economy/gold/currency_system.h"
#include "game/foundation/storage/playerpref_keys.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/server/services/user_currency_service.h"
#include "game/server/transport/models/account_models.h"

#include <gmock/gmock.h>

using ZubZorphAPI::UserCurrencyService;
using ZubZorphAPI::Models::LoginResult;

namespace {

// What the save holds of its gold beside the server's copy: the save's gold counts only as far as no copy holds it,
// never as a second copy of the same coins.
TEST(TakingTheServersCopy, TheSavesGoldCountsOnlyWhereTheServersCopyLacksIt) {
    // Read from the game, so that the new-player cases hold when the starting purse is changed.
    const int start = CurrencySystem::StartingGold();
    // A save count of 0 marks a new player: only gold above the starting purse is added, 5000 +
    // 300 = 5300, and a shortfall takes nothing off. Otherwise the unsent difference counts only
    // when the known revision equals the server's: 2300 + (2383 - 2300) = 2383. With another
    // revision, or none on either side, the server's amount stands.
    const struct {
        const char* what;
        std::int64_t saveCount;
        std::optional<int> saved;
        std::optional<int> knownOnServer;
        // The preferences keep the revision as text, while the login answer carries it as a
        // number.
        std::optional<std::string> knownRevision;
        int onServer;
        std::optional<std::int64_t> revision;
        int held;
    } cases[] = {
        {"a save that the server never saw: a new player's purse, whose winnings go on top",
         0,
         start + 300,
         {},
         {},
         5000,
         4,
         5300},
        {"a new player's purse that spent of its own", 0, start - 500, {}, {}, 5000, 4, 5000},
        {"an older copy of the server's save, whose gold the server has moved on from", 12, 2300, 2300, "5", 2500, 6,
         2500},
        {"an older copy whose winnings never reached the server", 12, 2383, 2300, "5", 2300, 5, 2383},
        {"an older copy that spent, unsent", 12, 2000, 2300, "5", 2300, 5, 2000},
        {"an older copy whose winnings the server took, and that were spent and sent since", 12, 2383, 2300, "5", 2300,
         7, 2300},
        {"an older copy, with a server that keeps no revisions", 12, 2383, 2300, "5", 2300, {}, 2300},
        {"an older copy from before revisions were kept", 12, 2383, 2300, {}, 2300, 5, 2300},
        {"an older copy from before it knew the server's gold", 12, 2300, {}, {}, 2500, 6, 2500},
        {"no gold saved yet", 12, {}, {}, {}, 2500, 6, 2500},
    };
    for (const auto& given : cases) {
        SCOPED_TRACE(given.what);
        const auto store = [](const char* key, std::optional<int> value) {
            // An absent value deletes its key, since the previous case's value would otherwise
            // remain in the preferences.
            value ? QZPlayerPrefs::SetInt(key, *value) : QZPlayerPrefs::DeleteKey(key);
        };
        store(PlayerprefKeys::goldCount, given.saved);
        store(PlayerprefKeys::serverGoldCount, given.knownOnServer);
        given.knownRevision ? QZPlayerPrefs::SetString(PlayerprefKeys::serverGoldRevision, *given.knownRevision)
                            : QZPlayerPrefs::DeleteKey(PlayerprefKeys::serverGoldRevision);
        LoginResult copy;
        copy.saveCount = given.saveCount;
        copy.userCurrency = {{.currencyCode = "Gold",
                              .currencyId = CurrencyID::Gold,
                              .currencyAmount = given.onServer,
                              .revision = given.revision}};
        EXPECT_EQ(UserCurrencyService::GoldOnTakingTheServersCopy(copy), given.held);
    }
}

} // namespace
