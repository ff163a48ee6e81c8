/*
 * Checks the short type names, which keep "std::" but drop other namespaces, including unnamed
 * ones.
 */
#include "engine/di/TypeName.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace outer::inner {
struct StageConfig {};
template <typename T>
struct Box {};
}  // namespace outer::inner

namespace {
struct LocalService {};
}  // namespace

TEST(ReadableTypeName, DropsNamespacesAndDefaultAllocators) {
    EXPECT_EQ(engine::ReadableTypeName<outer::inner::StageConfig>(), "StageConfig");
    EXPECT_EQ(engine::ReadableTypeName<LocalService>(), "LocalService");
    EXPECT_EQ(engine::ReadableTypeName<std::vector<outer::inner::StageConfig>>(), "std::vector<StageConfig>");
    // Template arguments are cleaned at every depth, so the allocators of both the inner and the
    // outer vector must disappear.
    EXPECT_EQ(engine::ReadableTypeName<std::vector<std::vector<int>>>(), "std::vector<std::vector<int>>");
    EXPECT_EQ(engine::ReadableTypeName<outer::inner::Box<LocalService>>(), "Box<LocalService>");
    EXPECT_EQ(engine::ReadableTypeName<int>(), "int");
}
