#pragma once

#include "engine/core/log.h"

#include <gtest/gtest.h>

/// Runs at the end of every test. A test that expects an exception takes it first, with `Log::TakeExceptions`.
inline void FailOnLoggedExceptions() {
    for (const std::string& exception : Log::TakeExceptions()) {
        ADD_FAILURE() << "Logged exception: " << exception;
    }
}
