#include "backend/core/json.h"

namespace backend {

std::string ToText(const Json& json) {
    constexpr int NO_INDENTATION = -1;
    return json.dump(NO_INDENTATION, ' ', false, Json::error_handler_t::replace);
}

} // namespace backend
