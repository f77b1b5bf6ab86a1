/*
 * Moves the life cap between two values kept by the pass, and hands the server what it has to
 * know. The cap functions leave the lives alone while no LifeSystem exists. The expiry date goes
 * into the player preferences and to the server as one and the same string. For a lost level, the
 * end-game offer that is current at that moment is queued with extra moves.
 */
#include "game/events/season_pass/zud_oriv_perks.h"

#include "game/economy/lives/life_system.h"
#include "game/economy/unplayed_continue.h"
#include "game/events/season_pass/zud_oriv.h"
#include "game/foundation/storage/qz_player_prefs.h"
#include "game/level/loop/game_manager.h"
#include "game/server/services/user_data_service.h"
#include "game/server/services/user_value_service.h"
#include "game/server/transport/zub_zorph_services.h"
#include "game/shop/offers/end_game_offers.h"

namespace InGameEvents::ZudOrivPerks {

namespace {

constexpr int EXTRA_MOVES_WITH_PASS = 5;

} // namespace

void RaiseMaxLifeCount() {
    if (LifeSystem::Instance()) {
        LifeSystem::Instance()->SetMaxLifeCount(ZudOriv::PURCHASED_MAX_LIVES, CurrencyChangeSource::ZudOriv);
    }
}

void ResetMaxLifeCount() {
    if (LifeSystem::Instance()) {
        LifeSystem::Instance()->SetMaxLifeCount(ZudOriv::DEFAULT_MAX_LIVES, CurrencyChangeSource::ZudOriv);
    }
    // The server's copy of the lives goes down with them, or a restore from it would bring the perk back.
    if (ZubZorphServices::Instance()) {
        ZubZorphServices::UserDataService().UpdateUserData(false, false, {ZubZorphAPI::Models::UserDataType::LifeData});
    }
}

bool HasPurchasedMaxLifeCount() {
    // The answer is read from the cap itself, as no separate flag is kept here; without a
    // LifeSystem it is false.
    return LifeSystem::Instance() &&
           LifeSystem::Instance()->GetLifeData().MaxLifeCount() == ZudOriv::PURCHASED_MAX_LIVES;
}

void SendExpireDate(DateTime date) {
    // Other players read the server's copy to show the player's name in gold.
    const std::string text = date.ToString(ZubZorphAPI::UserValueService::DATE_FORMAT);
    QZPlayerPrefs::SetString(PlayerprefKeys::zudOrivExpireDate, text);
    ZubZorphServices::UserValueService().UpdateUserValue(
        true, {{.userValueType = ZubZorphAPI::Models::UserValueType::ZudOrivExpireDate, .dataValue = text}});
}

void OfferExtraMovesToFailedLevel() {
    // A lost level that the player is already leaving gets no offer, which is why both states are
    // tested.
    if (const auto game = GameManager::Instance();
        game && game->IsGameStatusMatch(GameStatus::Fail) && !game->IsGameStatusMatch(GameStatus::Leaving)) {
        EndGameOffers::Instance()->SetWaitingOffer(
            EXTRA_MOVES_WITH_PASS, EndGameOffers::Instance()->GetOffer(game->CurrentEndGameOfferIndex()));
        UnplayedContinue::RecordBought();
    }
}

} // namespace InGameEvents::ZudOrivPerks
