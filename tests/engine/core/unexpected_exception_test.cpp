/*
 * A logged exception that no test collects must turn into a test failure.
 */
#include "support/logged_exceptions.h"

#include <gtest/gtest-spi.h>

TEST(LoggedException, FailsATestThatDidNotExpectIt) {
    Guarded(nullptr, [] { throw std::runtime_error("unexpected"); });
    EXPECT_NONFATAL_FAILURE(FailOnLoggedExceptions(), "unexpected");
}
