#pragma once

#include "backend/core/database.h"

namespace backend {

/// The tables. Every time is an Instant.
extern const Sql SCHEMA;

} // namespace backend
