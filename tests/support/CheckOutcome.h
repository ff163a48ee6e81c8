#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test {

/// What a file check must say: pass when `problem` is empty, else fail with `problem` in its reason.
inline void ExpectCheck(bool ok, const std::string& error, const std::string& problem) {
    if (problem.empty()) {
        EXPECT_TRUE(ok) << error;
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(problem), std::string::npos) << error;
    }
}

}  // namespace test
