#pragma once
// Checks of what a file read reported, for tables of good and bad inputs.

#include "platform/serialization/LoadReport.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

/// With an empty `path`: the report holds no problem. Otherwise: exactly one problem, at `path`, whose message
/// contains `message`.
inline void ExpectOnlyProblemAt(const LoadReport& report, const std::string& path, const std::string& message) {
    if (path.empty()) {
        EXPECT_TRUE(report.Ok()) << report.ToString();
        return;
    }
    ASSERT_EQ(report.Count(), 1u) << report.ToString();
    EXPECT_EQ(report.Errors()[0].path, path) << report.ToString();
    EXPECT_NE(report.Errors()[0].message.find(message), std::string::npos) << report.ToString();
}

} // namespace engine::test
