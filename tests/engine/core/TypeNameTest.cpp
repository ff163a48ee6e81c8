/*
 * Checks two ways of turning a C++ type into a name. ReadableTypeName keeps the C++ form but drops
 * project namespaces and default allocators, while TypeName uses the shorter words of record files
 * for field types. The local types cover named and unnamed namespaces, templates and enums.
 */
#include "engine/core/TypeName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace outer::inner {
struct StageConfig {};
template <typename T>
struct Box {};
}  // namespace outer::inner

namespace {
// An unnamed namespace has no standard spelling in a type's name, so it needs its own case.
struct LocalService {};
}  // namespace

TEST(ReadableTypeName, DropsNamespacesAndDefaultAllocators) {
    EXPECT_EQ(engine::ReadableTypeName<outer::inner::StageConfig>(), "StageConfig");
    EXPECT_EQ(engine::ReadableTypeName<LocalService>(), "LocalService");
    // std:: stays while outer::inner goes, inside template arguments too.
    EXPECT_EQ(engine::ReadableTypeName<std::vector<outer::inner::StageConfig>>(), "std::vector<StageConfig>");
    EXPECT_EQ(engine::ReadableTypeName<std::vector<std::vector<int>>>(), "std::vector<std::vector<int>>");
    EXPECT_EQ(engine::ReadableTypeName<outer::inner::Box<LocalService>>(), "Box<LocalService>");
    EXPECT_EQ(engine::ReadableTypeName<int>(), "int");
}

namespace outer::inner {
enum class Lane { Left, Right };
}  // namespace outer::inner

TEST(TypeName, FieldTypesUseTheRecordVocabularyAndRecordsTheirOwnName) {
    EXPECT_EQ(engine::TypeName<std::int64_t>(), "int64");
    EXPECT_EQ(engine::TypeName<unsigned>(), "uint");
    EXPECT_EQ(engine::TypeName<std::string>(), "string");
    EXPECT_EQ(engine::TypeName<engine::Color>(), "Color");
    // Here a vector becomes "list", and the naming carries on into its item type.
    EXPECT_EQ(engine::TypeName<std::vector<outer::inner::StageConfig>>(), "list<StageConfig>");
    EXPECT_EQ(engine::TypeName<std::optional<std::vector<float>>>(), "optional<list<float>>");
    EXPECT_EQ(engine::TypeName<outer::inner::Lane>(), "Lane");
    EXPECT_EQ(engine::TypeName<outer::inner::Box<LocalService>>(), "Box<LocalService>");
}
