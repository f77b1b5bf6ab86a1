/*
 * Serves the game's named data documents, such as the event calendar and the special offers, and
 * the server time that the game polls. A request for documents walks a fixed table, picks a source
 * for each matching entry, and puts the server's address into the text before it goes out. Both
 * handlers take the time from the world, not from the system clock.
 */
#include "backend/endpoints/groups.h"
#include "backend/model/chat.h"

namespace backend {
namespace {

struct GameData {
    int id;
    const char* name;
    const char* document;
};

constexpr int EVENT_CALENDAR = 1;
constexpr int SPECIAL_OFFERS = 2;
constexpr const char* EMPTY_OFFER_CALENDAR = R"({"calendarItems":[],"disabledSpecialOffers":[]})";
/// In a calendar, stands for this server's address.
constexpr const char* OWN_ADDRESS = "{server}";

constexpr std::array GAME_DATA = {
    GameData{EVENT_CALENDAR, "EventCalendarData_Monthly", "event_calendar"},
    GameData{SPECIAL_OFFERS, "SpecialOffersV2", "special_offers"},
};

/// The offers' templates lie on this server, at the address by which the caller reached it.
std::string WithOwnAddress(std::string text, const Call& call) {
    // Built from the host of this call, so two callers who use different host names get different
    // texts from the same document.
    const std::string address = "http://" + call.Host();
    // The search goes on behind the inserted address, so inserted text is not scanned again and
    // the loop ends. With a marker at 5 and an address of 16 characters, it resumes at 21.
    for (size_t at = text.find(OWN_ADDRESS); at != text.npos; at = text.find(OWN_ADDRESS, at + address.size())) {
        text.replace(at, std::string_view(OWN_ADDRESS).size(), address);
    }
    return text;
}

Json GetGameData(Call& call) {
    const std::string wantedName = call.Query("DataName").Text();
    // Anything but the exact text "False" counts as active. With "False" the list stays empty,
    // since each entry here is active.
    const bool wantsActive = call.Query("Active").Text() != "False";
    Json entries = Json::array();
    for (const GameData& data : GAME_DATA) {
        // An empty name asks for the whole table.
        if (wantsActive && (wantedName.empty() || wantedName == data.name)) {
            const std::optional<std::string>& replaced = call.world.content.ReplacedSpecialOffers();
            const bool isReplaced = data.id == SPECIAL_OFFERS && replaced;
            const bool isEmptied = data.id == SPECIAL_OFFERS && !call.world.options.servesSpecialOffers;
            // The order decides: replaced offers are served even when the option turns offers off.
            // The calendar of events comes from its own call, not from the document named in the
            // table.
            const std::string text = isReplaced                  ? *replaced
                                     : isEmptied                 ? EMPTY_OFFER_CALENDAR
                                     : data.id == EVENT_CALENDAR ? ToText(call.world.content.EventCalendar())
                                                                 : ToText(call.world.content.Document(data.document));
            entries.push_back({
                {"id", data.id},
                {"dataName", data.name},
                {"dataValue", WithOwnAddress(text, call)},
                {"active", true},
            });
        }
    }
    return {{"systemTime", DateText(call.world.now)}, {"gameData", entries}};
}

Json GetSystemTime(Call& call) {
    Json answer = {{"systemTime", DateText(call.world.now)}};
    // Its absence tells the game that the player has been kicked.
    if (const std::optional<int> teamId = call.Caller().teamId) {
        answer["lastTeamRefreshMessageTime"] = DateText(ChatChangedAt(call.world, *teamId));
    }
    return answer;
}

} // namespace

Endpoints GameDataEndpoints() {
    return {
        {"GET", "/api/GameData/GetGameData", GetGameData},
        {"GET", "/api/HeartBeat/GetSystemTime", GetSystemTime},
    };
}

} // namespace backend
