// Any bytes as the gzip stream inside a compressed special-offer calendar: truncated, corrupt, or far larger once
// inflated than what the game accepts.

#include "engine/core/crypto.h"
#include "special_offer_calendar.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    special_offer_fuzzing::Quieten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    special_offer_fuzzing::CheckCalendar(Crypto::ToBase64(bytes));
    return 0;
}
