/*
 * Checks which rumble requests Haptics passes on to its backend and what it reports when there is
 * no device. Most tests use a recording backend that needs no hardware, and the last one uses the
 * real SDL backend and accepts either outcome.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/haptics/NullHapticsBackend.h"
#include "engine/haptics/SdlHapticsBackend.h"

namespace {

using engine::Haptics;
using engine::LogLevel;
using engine::NullHapticsBackend;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Haptics takes ownership of the backend, so the raw pointer is taken before the move. It may be
// used only while that backend is installed.
struct Rig {
    explicit Rig(bool supported) {
        auto backend = std::make_unique<NullHapticsBackend>(supported);
        null = backend.get();
        haptics.SetBackend(std::move(backend));
    }
    Haptics haptics;
    NullHapticsBackend* null = nullptr;
};

TEST(HapticsTest, ARumbleReachesTheBackendWithItsStrengthClampedToOne) {
    struct Case {
        float strength;
        float seconds;
        float expectedStrength;
    };
    Rig rig(true);
    // Strength is limited at both ends: 2.5 becomes 1 and -1 becomes 0, while 0.3 passes
    // unchanged. Seconds are not altered.
    for (const Case c : {Case{0.3f, 0.02f, 0.3f}, Case{1.0f, 0.08f, 1.0f}, Case{2.5f, 0.1f, 1.0f},
                         Case{-1.0f, 0.1f, 0.0f}}) {
        SCOPED_TRACE(c.strength);
        rig.null->Clear();
        EXPECT_TRUE(rig.haptics.Play(c.strength, c.seconds));
        ASSERT_EQ(rig.null->Requests().size(), 1u);
        EXPECT_FLOAT_EQ(rig.null->Requests()[0].strength, c.expectedStrength);
        EXPECT_FLOAT_EQ(rig.null->Requests()[0].seconds, c.seconds);
    }
}

TEST(HapticsTest, RequestsThatAreNoRumbleAreRefusedWithAWarning) {
    Rig rig(true);
    // A duration must be above zero, and neither value may be NaN. NaN needs its own case because
    // comparisons such as "seconds <= 0" are false for it.
    for (const auto& [strength, seconds] :
         {std::pair{0.5f, 0.0f}, std::pair{0.5f, -0.1f}, std::pair{kNaN, 0.1f}, std::pair{0.5f, kNaN}}) {
        engine::LogCapture log;
        EXPECT_FALSE(rig.haptics.Play(strength, seconds));
        EXPECT_EQ(log.Count(LogLevel::Warning, "Haptics.Play"), 1);
    }
    EXPECT_TRUE(rig.null->Requests().empty());
}

TEST(HapticsTest, WithoutADeviceNothingRumblesButRequestsAreKept) {
    Haptics haptics;
    EXPECT_FALSE(haptics.IsSupported()) << "the engine starts with no device";

    Rig rig(false);
    EXPECT_FALSE(rig.haptics.IsSupported());
    EXPECT_FALSE(rig.haptics.Play(0.5f, 0.05f));
    // Play returns false, yet the request was valid and still reached the backend, unlike the
    // refused ones above.
    EXPECT_EQ(rig.null->Requests().size(), 1u);

    rig.haptics.SetBackend(nullptr);
    EXPECT_FALSE(rig.haptics.IsSupported());
}

TEST(HapticsTest, TheSdlBackendIsSupportedExactlyWhenItFoundADevice) {
    // Starts before the backend is created, so a line logged by its constructor is counted too.
    engine::LogCapture log;
    auto backend = std::make_unique<engine::SdlHapticsBackend>();
    // Read before the move, which leaves backend empty. An empty name means that no device was
    // found.
    const bool found = !backend->DeviceName().empty();
    Haptics haptics(std::move(backend));
    EXPECT_EQ(haptics.IsSupported(), found);
    EXPECT_EQ(log.Count(LogLevel::Info, "Haptics:"), 1) << "it says what it found, once";
    if (!found) {
        EXPECT_FALSE(haptics.Play(1.0f, 0.05f));
    }
}

}  // namespace
