// Any text as the special-offer calendar of the game server's data, read as JSON or as Base64 of gzip.

#include "special_offer_calendar.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    special_offer_fuzzing::Quieten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    special_offer_fuzzing::CheckCalendar(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
