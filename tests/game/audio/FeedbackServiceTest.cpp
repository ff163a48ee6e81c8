/*
 * Checks which clips and vibrations each moment of a run sets off. Fakes of the gate, light,
 * sniper, clash and player services are bound next to the real effects service, and a test raises
 * an event on a fake. The feedback service answers with clips, collected in `heard` from the
 * effects service's own event, and with haptic calls, collected by a recorder. All bindings and
 * clip ids must be in place before composition, because the services are created and read their
 * clips there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/FeedbackConfig.h"
#include "game/audio/FeedbackService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IHapticFeedbackService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/ISniperService.h"
#include "game/shared/GateDefinition.h"
#include "tests/game/audio/AudioFixture.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeGateService.h"
#include "tests/support/fakes/FakeLightService.h"
#include "tests/support/fakes/FakePlayerService.h"

namespace {

using game::HapticPattern;

// Hands out its public event as the interface's subscribable, so a test can raise a kill directly.
class RecordingSnipers final : public game::ISniperService {
public:
    engine::Subscribable<game::CharacterView*>& OnSniperKill() override { return kill; }
    engine::Event<game::CharacterView*> kill;
};

struct HapticCall {
    HapticPattern pattern;
    bool force;
    // Compares pattern and force together, which lets a whole list of calls be checked with one
    // EXPECT_EQ.
    bool operator==(const HapticCall&) const = default;
};

// Notes each request with its force flag and vibrates nothing. It reports itself as enabled
// whatever happens, and `Toggle` changes nothing, so no case depends on a haptics switch.
class RecordingHaptics final : public game::IHapticFeedbackService {
public:
    engine::Subscribable<>& OnEnabledChanged() override { return enabledChanged; }
    bool IsEnabled() const override { return true; }
    void Toggle() override {}
    void TriggerHaptics(HapticPattern type, bool force) override { calls.push_back({type, force}); }
    std::vector<HapticCall> calls;
    engine::Event<> enabledChanged;
};

/// The run's moments on fakes, heard through the real effects service on the silent backend.
class FeedbackFixture : public test::AudioFixture {
protected:
    void SetUp() override {
        // The base goes first: it creates the preferences, the themes and the button and result
        // clips that `Compose` builds on.
        AudioFixture::SetUp();
        for (const char* id : {"grow", "shrink", "tick", "horn", "go", "report", "hit", "meet", "end"})
            engine.GetAssets().Register(id, std::make_shared<engine::AudioClip>(
                                                id, std::string(id) + ".wav", engine::AudioClipKind::Effect));
        // Each moment gets a clip id that differs from its field's name, apart from "go" and
        // "hit", so a list in `heard` tells which fields were used.
        feedback.gateGrow = "grow";
        feedback.gateShrink = "shrink";
        feedback.warningDigit = "tick";
        feedback.stop = "horn";
        feedback.go = "go";
        feedback.shot = "report";
        feedback.hit = "hit";
        feedback.clashMeet = "meet";
        feedback.clashEnd = "end";
        // These bindings go into the same container the base's `Compose` completes. They have to
        // precede that call, since the feedback service is eager and takes its services at once.
        container.BindInstance<game::IGateService>(gates);
        container.BindInstance<game::ILightService>(light);
        container.BindInstance<game::ISniperService>(snipers);
        container.BindInstance<game::IClashingService>(clash);
        container.BindInstance<game::IPlayerService>(player);
        container.BindInstance<game::IHapticFeedbackService>(haptics);
        container.BindInstance(feedback);
        container.Bind<game::FeedbackService, game::FeedbackService>().Eager();
        Compose();
        // Subscribed after composition, when `sfxService` has been resolved. The ids arrive in
        // playing order, and the flag that comes with them is ignored.
        sfxService->OnEffectPlayed().Subscribe(
            this, [this](const std::string& clip, bool) { heard.push_back(clip); });
    }

public:
    // Public because the case table's lambdas work on the fixture from outside the class.
    game::FeedbackConfig feedback;
    test::FakeGateService gates;
    test::FakeLightService light;
    RecordingSnipers snipers;
    test::FakeClashingService clash;
    test::FakePlayerService player;
    RecordingHaptics haptics;
    std::vector<std::string> heard;
};

// A moment and its expected outcome. `raise` receives the fixture as an argument because the table
// is built before any fixture exists.
struct MomentCase {
    const char* name;
    std::function<void(FeedbackFixture&)> raise;
    std::vector<std::string> clips;
    std::vector<HapticCall> haptics;
};

class FeedbackMoments : public FeedbackFixture, public testing::WithParamInterface<MomentCase> {};

TEST_P(FeedbackMoments, EachMomentPlaysItsClipsOnceAndVibratesAsAuthored) {
    const MomentCase& c = GetParam();
    // Nothing needs to be advanced between the raise and the checks: the answer is expected within
    // the event itself.
    c.raise(*this);
    EXPECT_EQ(heard, c.clips);
    EXPECT_EQ(haptics.calls, c.haptics);
    // The effects are voices of the effects source, not a source of their own.
    int voices = 0;
    // The theme plays as well, so only effect voices count. For a kill, "report" and "hit" make
    // two.
    for (const auto& voice : Backend().Playing())
        voices += voice.kind == engine::AudioClipKind::Effect ? 1 : 0;
    EXPECT_EQ(voices, static_cast<int>(c.clips.size()));
}

// Sets just the type and the value; the other fields keep their defaults.
game::GateDefinition Gate(game::GateType type, int value) {
    game::GateDefinition def;
    def.type = type;
    def.value = value;
    return def;
}

// The second value of each haptic pair is the force flag. Stop, go and the end of the clash are
// forced, while gates, digits and meeting pairs are not. Adding and multiplying share "grow", and
// subtracting and dividing share "shrink". The end of a red light and a kill expect an empty
// haptic list, which is checked like any other, so a stray vibration would fail them.
INSTANTIATE_TEST_SUITE_P(
    Table, FeedbackMoments,
    testing::Values(
        MomentCase{"AnAddingGatePops",
                   [](FeedbackFixture& f) { f.gates.triggered.Raise(Gate(game::GateType::Add, 5)); },
                   {"grow"},
                   {{HapticPattern::LightImpact, false}}},
        MomentCase{"AMultiplyingGatePops",
                   [](FeedbackFixture& f) { f.gates.triggered.Raise(Gate(game::GateType::Multiply, 2)); },
                   {"grow"},
                   {{HapticPattern::LightImpact, false}}},
        MomentCase{"ASubtractingGateThuds",
                   [](FeedbackFixture& f) { f.gates.triggered.Raise(Gate(game::GateType::Subtract, 3)); },
                   {"shrink"},
                   {{HapticPattern::LightImpact, false}}},
        MomentCase{"ADividingGateThuds",
                   [](FeedbackFixture& f) { f.gates.triggered.Raise(Gate(game::GateType::Divide, 2)); },
                   {"shrink"},
                   {{HapticPattern::LightImpact, false}}},
        MomentCase{"EachDigitTicksAndZeroLeavesItToStop",
                   [](FeedbackFixture& f) {
                       // Four digits give three ticks and three selections; the 0 adds nothing to
                       // either list.
                       for (int d : {3, 2, 1, 0})
                           f.light.digit.Raise(d);
                   },
                   {"tick", "tick", "tick"},
                   {{HapticPattern::Selection, false},
                    {HapticPattern::Selection, false},
                    {HapticPattern::Selection, false}}},
        MomentCase{"StopSoundsTheHornAndIsAlwaysFelt",
                   [](FeedbackFixture& f) { f.light.triggerRed.Raise(); },
                   {"horn"},
                   {{HapticPattern::Warning, true}}},
        MomentCase{"GoCalls",
                   [](FeedbackFixture& f) { f.light.go.Raise(); },
                   {"go"},
                   {{HapticPattern::LightImpact, true}}},
        MomentCase{
            "TheEndOfARedLightWithoutGoIsSilent", [](FeedbackFixture& f) { f.light.endRed.Raise(); }, {}, {}},
        MomentCase{"AShotOfTheRivalIsHeardButNotFelt",
                   [](FeedbackFixture& f) { f.snipers.kill.Raise(nullptr); },
                   {"report", "hit"},
                   {}},
        MomentCase{"APairMeets",
                   [](FeedbackFixture& f) { f.clash.pairMet.Raise(); },
                   {"meet"},
                   {{HapticPattern::Selection, false}}},
        MomentCase{"TheClashEnds",
                   [](FeedbackFixture& f) { f.clash.ended.Raise(); },
                   {"end"},
                   {{HapticPattern::HeavyImpact, true}}}),
    [](const testing::TestParamInfo<MomentCase>& info) { return std::string(info.param.name); });

// The effect is still started and reported through the event while effects are off; only the mute
// keeps it from being heard.
TEST_F(FeedbackFixture, SwitchedOffTheMomentsStillPlayButOnTheMutedSource) {
    sfxService->ToggleSfxEnabled();
    light.triggerRed.Raise();
    ASSERT_EQ(heard, (std::vector<std::string>{"horn"}));
    ASSERT_FALSE(Backend().Playing().empty());
    for (const auto& voice : Backend().Playing()) {
        // Other voices are passed over: the theme plays too, and switching effects off does not
        // concern it.
        if (voice.clip == "horn") {
            EXPECT_TRUE(voice.muted);
        }
    }
}

TEST_F(FeedbackFixture, AnEmptyClipIdPlaysNothingForItsMomentAndLeavesTheOthers) {
    // Changing the record now does not alter the service the fixture has already composed, which
    // keeps its "go" clip.
    feedback.go.clear();
    // Clips are read at composition; a fresh container reads the emptied record.
    engine::Container fresh;
    game::Game::BindFacilities(fresh, engine);
    fresh.BindInstance<game::IStagesService>(stages);
    fresh.BindInstance(music);
    fresh.BindInstance(sfx);
    // A second effects service, separate from the fixture's. The feedback service of this
    // container plays through it, so its clips can be told apart from those of the first.
    fresh.Bind<game::SfxService, game::SfxService>().Eager();
    fresh.BindInstance<game::IGateService>(gates);
    fresh.BindInstance<game::ILightService>(light);
    fresh.BindInstance<game::ISniperService>(snipers);
    fresh.BindInstance<game::IClashingService>(clash);
    fresh.BindInstance<game::IPlayerService>(player);
    fresh.BindInstance<game::IHapticFeedbackService>(haptics);
    fresh.BindInstance(feedback);
    fresh.Bind<game::FeedbackService, game::FeedbackService>().Eager();
    ASSERT_TRUE(fresh.Compose());
    // Both feedback services hear the same fakes, so the first still plays its "go" clip.
    // Listening to the fresh effects service alone keeps that out of this list.
    std::vector<std::string> freshHeard;
    fresh.Resolve<game::SfxService>()->OnEffectPlayed().Subscribe(
        this, [&](const std::string& clip, bool) { freshHeard.push_back(clip); });
    // Go has an empty id and adds nothing, then red adds "horn". The exact comparison shows both
    // that the first is silent and that the second still works.
    light.go.Raise();
    light.triggerRed.Raise();
    EXPECT_EQ(freshHeard, (std::vector<std::string>{"horn"}));
}

}  // namespace
