/*
 * Collects readers of remote data as Registration objects are constructed, and hands out those of
 * one moment in the order they registered.
 */
#include "game/event_face/event_remote_data.h"

namespace InGameEvents {

namespace {

std::vector<EventRemoteData::Reader>& Readers() {
    // Created on first use, so registrations from other files' globals find it ready.
    static std::vector<EventRemoteData::Reader> readers;
    return readers;
}

} // namespace

EventRemoteData::Registration::Registration(Moment moment, std::string_view step, void (*read)()) {
    Readers().push_back({.moment = moment, .step = step, .read = read});
}

std::vector<EventRemoteData::Reader> EventRemoteData::Of(Moment moment) {
    std::vector<Reader> found;
    for (const Reader& reader : Readers()) {
        if (reader.moment == moment) {
            found.push_back(reader);
        }
    }
    return found;
}

} // namespace InGameEvents
