/*
 * Asks the server for named data entries and routes the active ones to the feature each name
 * belongs to. The answer also carries the server time, which is passed on before the entries, and
 * the sync mode settles last, when the features have been handed their data.
 */
#include "game/server/services/game_data_service.h"

#include "game/event_face/events.h"
#include "game/server/services/time_service.h"
#include "game/server/transport/zub_zorph_api.h"
#include "game/shop/special_offers/special_offer_system.h"

namespace ZubZorphAPI {

namespace {

void SetGameData(const GameDataInfo& entry) {
    if (entry.dataName == "SpecialOffersV2") {
        if (const auto& offers = SpecialOfferSystem::Instance()) {
            offers->SetSpecialOfferCatalog(entry.dataValue);
        }
    } else if (entry.dataName == "EventCalendarData_Monthly") {
        InGameEvents::Events::TakeCalendar(entry.dataValue);
    }
}

} // namespace

TaskOf<ZubZorphResultCommon> GameDataService::GetGameData(std::optional<std::string> dataName) {
    ChangeSyncMode(SyncMode::Waiting);
    const GetGameDataResult result = co_await ZubZorphAPI::GetGameData({{"Active", true}, {"DataName", dataName}});
    // A successful answer with no entries skips the time and the features, yet still settles as
    // success below.
    if (result.Success() && !result.gameData.empty()) {
        ZubZorphServices::TimeService().SetSystemTime(result.systemTime, result.requestDate);
        for (const GameDataInfo& entry : result.gameData) {
            if (entry.active) {
                SetGameData(entry);
            }
        }
    }
    Settle(result.Success());
    co_return result;
}

void ConstantsService::GetConstant() {
    ChangeSyncMode(SyncMode::Waiting);
    ZubZorphAPI::GetConstant();
}

} // namespace ZubZorphAPI
