#include <array>
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/shared/CrowdMap.h"

namespace game {
namespace {

// Members are only ever compared by address here, so stand-ins from plain storage are enough.
class Members {
public:
    // Gives a distinct address for each i from 0 to 7, stable while this object lives. No
    // CharacterView exists there, so the pointer must not be dereferenced.
    CharacterView* operator[](std::size_t i) { return reinterpret_cast<CharacterView*>(&_storage[i]); }

private:
    // The element type keeps every slot aligned for any ordinary object type.
    std::array<std::max_align_t, 8> _storage{};
};

// Records differ in x alone, so the number passed in tells which record a lookup returned.
CharacterData At(float x) {
    return CharacterData{engine::Vec3{x, 0.0f, 0.0f}};
}

// Collects the members through the map's own iteration, so order can be compared as a plain list.
std::vector<CharacterView*> Walk(const CrowdMap& crowd) {
    std::vector<CharacterView*> order;
    for (const auto [view, data] : crowd)
        order.push_back(view);
    return order;
}

TEST(CrowdMapTest, WalksMembersInTheOrderTheyWereAddedNotByAddress) {
    Members m;
    CrowdMap crowd;
    // Added as 3, 0, 2. A map sorted by address would walk them as 0, 2, 3.
    crowd.Insert(m[3], At(3));
    crowd.Insert(m[0], At(0));
    crowd.Insert(m[2], At(2));

    EXPECT_EQ(Walk(crowd), (std::vector<CharacterView*>{m[3], m[0], m[2]}));
    EXPECT_EQ(crowd.Views(), Walk(crowd));
    ASSERT_EQ(crowd.Size(), 3u);
    EXPECT_EQ(crowd.ViewAt(1), m[0]);
    EXPECT_EQ(crowd.DataAt(2), At(2));
}

TEST(CrowdMapTest, AddingAMemberTwiceKeepsItsPlaceAndRecord) {
    Members m;
    CrowdMap crowd;
    EXPECT_TRUE(crowd.Insert(m[0], At(1)));
    EXPECT_TRUE(crowd.Insert(m[1], At(2)));

    // The repeated insert reports false and its record, 9, is dropped; the lookup below still
    // finds 1.
    EXPECT_FALSE(crowd.Insert(m[0], At(9)));

    EXPECT_EQ(Walk(crowd), (std::vector<CharacterView*>{m[0], m[1]}));
    ASSERT_NE(crowd.Find(m[0]), nullptr);
    EXPECT_EQ(*crowd.Find(m[0]), At(1));
}

TEST(CrowdMapTest, FindsRecordsAndChangesThemInPlace) {
    Members m;
    CrowdMap crowd;
    crowd.Insert(m[0], At(0));
    crowd.Insert(m[1], At(1));

    // Find points into the map's own storage, so the write shows when the record is read by index.
    crowd.Find(m[1])->offset.z = 5.0f;

    EXPECT_FLOAT_EQ(crowd.DataAt(1).offset.z, 5.0f);
    EXPECT_EQ(crowd.Find(m[4]), nullptr);
    EXPECT_FALSE(crowd.Contains(m[4]));
    EXPECT_TRUE(crowd.Contains(m[0]));
    const CrowdMap& view = crowd;
    // The const lookup leads to the same stored record, not to a copy.
    EXPECT_EQ(view.Find(m[1]), crowd.Find(m[1]));
}

TEST(CrowdMapTest, AWalkCanReformTheCrowdThroughTheRecords) {
    Members m;
    CrowdMap crowd;
    for (std::size_t i = 0; i < 4; ++i)
        crowd.Insert(m[i], At(0));

    float place = 0.0f;
    // The binding is taken by value, yet data still refers to the stored record; otherwise the new
    // places would be lost.
    for (auto [view, data] : crowd)
        data.offset.x = place++;

    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(*crowd.Find(m[i]), At(static_cast<float>(i))) << "member " << i;
}

// Erasing shifts the later members down; their lookups must follow them.
TEST(CrowdMapTest, ErasingKeepsTheOthersInOrderAndFindable) {
    struct Case {
        std::size_t erased;
        std::vector<std::size_t> remaining;
    };
    // The first, a middle and the last member. Erasing member 1 moves 2 and 3 down to places 1 and
    // 2, and a lookup still using the old places would return the wrong record.
    const std::vector<Case> cases = {{0, {1, 2, 3}}, {1, {0, 2, 3}}, {3, {0, 1, 2}}};
    for (const Case& c : cases) {
        Members m;
        CrowdMap crowd;
        for (std::size_t i = 0; i < 4; ++i)
            crowd.Insert(m[i], At(static_cast<float>(i)));

        EXPECT_TRUE(crowd.Erase(m[c.erased]));

        std::vector<CharacterView*> expected;
        for (std::size_t i : c.remaining) {
            expected.push_back(m[i]);
            ASSERT_NE(crowd.Find(m[i]), nullptr) << "erased " << c.erased << ", member " << i;
            EXPECT_EQ(*crowd.Find(m[i]), At(static_cast<float>(i))) << "erased " << c.erased;
        }
        EXPECT_EQ(Walk(crowd), expected) << "erased " << c.erased;
        EXPECT_FALSE(crowd.Contains(m[c.erased]));
        EXPECT_FALSE(crowd.Erase(m[c.erased])) << "a second erase finds nothing";
    }
}

TEST(CrowdMapTest, AMemberErasedCanBeAddedAgainAtTheEnd) {
    Members m;
    CrowdMap crowd;
    crowd.Insert(m[0], At(0));
    crowd.Insert(m[1], At(1));
    crowd.Erase(m[0]);

    // The member counts as new: it goes behind m[1] and takes the new record.
    EXPECT_TRUE(crowd.Insert(m[0], At(7)));

    EXPECT_EQ(Walk(crowd), (std::vector<CharacterView*>{m[1], m[0]}));
    EXPECT_EQ(*crowd.Find(m[0]), At(7));
}

TEST(CrowdMapTest, ANullMemberIsRefusedWithAnError) {
    engine::LogCapture log;
    CrowdMap crowd;

    EXPECT_FALSE(crowd.Insert(nullptr, At(0)));

    EXPECT_TRUE(crowd.Empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "CrowdMap::Insert"), 1);
}

TEST(CrowdMapTest, ClearingForgetsEveryMember) {
    Members m;
    CrowdMap crowd;
    crowd.Reserve(4);
    crowd.Insert(m[0], At(0));
    crowd.Insert(m[1], At(1));

    crowd.Clear();

    EXPECT_TRUE(crowd.Empty());
    EXPECT_EQ(crowd.Find(m[0]), nullptr);
    // A lookup entry left over from before Clear would make this insert fail as a duplicate.
    EXPECT_TRUE(crowd.Insert(m[1], At(1)));
    EXPECT_EQ(Walk(crowd), (std::vector<CharacterView*>{m[1]}));
}

TEST(CrowdMapTest, ACopyIsIndependentOfItsOriginal) {
    Members m;
    CrowdMap original;
    original.Insert(m[0], At(0));
    original.Insert(m[1], At(1));

    CrowdMap copy = original;
    // In the copy this moves m[1] down to the first place; the original's order and lookups must
    // not notice.
    copy.Erase(m[0]);
    copy.Find(m[1])->offset.x = 9.0f;

    EXPECT_EQ(Walk(original), (std::vector<CharacterView*>{m[0], m[1]}));
    EXPECT_EQ(*original.Find(m[1]), At(1));
    EXPECT_EQ(*copy.Find(m[1]), At(9));
}

}  // namespace
}  // namespace game
