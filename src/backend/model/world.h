#pragma once

#include "backend/core/database.h"
#include "backend/core/refusal.h"
#include "backend/model/content.h"

namespace backend {

/// All that the rules work on, during one transaction.
struct World {
    Database& db;
    Content& content;
    const Options& options;
    Instant now;

    /// The same world for something that happened earlier.
    World At(Instant time) const { return {db, content, options, time}; }
};

} // namespace backend
