/*
 * Sample records for the data tests, covering the kinds of field a record can hold: numbers, text,
 * an enum, vectors, colours, lists, nested structs and an optional. Each type is paired with a
 * Boost.Describe line that lists its members, which lets generic code walk them by name. The
 * default values matter, since tests compare against them after partial or failed loads.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/core/Math.h"

namespace test {

/// Gaps in the numbering on purpose: numbers must name a real value.
enum class Shape : int {
    Circle = 0,
    Square = 1,
    Star = 5,
};
BOOST_DESCRIBE_ENUM(Shape, Circle, Square, Star)

struct Slot {
    int value = 2;
    bool isMoving = false;
    Shape shape = Shape::Circle;

    // Compares member by member, floats exactly, so a round trip has to restore the same values.
    bool operator==(const Slot&) const = default;
    // A gate row may leave its movement out.
    static std::vector<std::string> OptionalFields() { return {"isMoving"}; }
};
BOOST_DESCRIBE_STRUCT(Slot, (), (value, isMoving, shape))

struct Look {
    std::string prefab = "Mover";
    engine::Color tint{1.0f, 0.0f, 0.0f, 1.0f};

    bool operator==(const Look&) const = default;
};
BOOST_DESCRIBE_STRUCT(Look, (), (prefab, tint))

struct SampleConfig {
    float speed = 5.0f;
    double precise = 0.25;
    int count = 3;
    bool enabled = true;
    std::string title = "run";
    Shape shape = Shape::Square;
    engine::Vec2 clipping{0.3f, 100.0f};
    engine::Vec3 offset{0.0f, 1.0f, -3.0f};
    engine::Color fog{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<int> counts{1, 2};
    std::vector<Slot> slots;
    Look look;
    std::optional<int> limit;
    std::vector<std::string> sprites;

    bool operator==(const SampleConfig&) const = default;
};
// The order here is the order in which the JSON is written, and the tests check it. A member
// missing from the list would be invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(SampleConfig, (),
                      (speed, precise, count, enabled, title, shape, clipping, offset, fog, turn, counts,
                       slots, look, limit, sprites))

/// The two ends of a range, as records author them.
struct Span {
    float low = 0.0f;
    float high = 1.0f;
};
BOOST_DESCRIBE_STRUCT(Span, (), (low, high))

struct BaseRecord {
    std::string id = "base";
};
BOOST_DESCRIBE_STRUCT(BaseRecord, (), (id))

struct DerivedRecord : BaseRecord {
    float weight = 1.0f;
};
BOOST_DESCRIBE_STRUCT(DerivedRecord, (BaseRecord), (weight))

}  // namespace test
