/*
 * Pins down the contracts that services, authored data and tools share, partly at compile time and
 * partly by running small fakes. Compile-time checks make sure that services can be destroyed
 * through their interfaces. The fakes own real engine events and raise them on demand, while the
 * tests subscribe through the interface, so a call travels from fake to event to recorder or
 * listener. The last tests use the Boost descriptions of enumerations and records to compare
 * names, numbers, field order and starting values with fixed tables. A deliberate change to one of
 * those types therefore needs the matching table changed with it.
 */
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include "game/frame/StagesSet.h"
#include "game/frame/interfaces/IAdsService.h"
#include "game/frame/interfaces/IAnimationService.h"
#include "game/frame/interfaces/IAnnouncementsService.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IEnemyService.h"
#include "game/frame/interfaces/IEnvironmentService.h"
#include "game/frame/interfaces/IFeatureUnlockService.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/IGoldService.h"
#include "game/frame/interfaces/IHapticFeedbackService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IMusicService.h"
#include "game/frame/interfaces/IPlayerControlService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/frame/interfaces/ISfxService.h"
#include "game/frame/interfaces/ISniperService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/frame/interfaces/ITranslationService.h"
#include "game/frame/interfaces/ITutorialService.h"
#include "game/frame/interfaces/IUnlockablesService.h"
#include "game/frame/interfaces/IZoomingService.h"
#include "game/presentation/CameraStateConfig.h"
#include "game/presentation/EnvironmentDataConfig.h"
#include "game/progression/UnlockableConfig.h"
#include "game/shared/CharacterData.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/GateType.h"
#include "game/shared/HapticPattern.h"
#include "game/shared/RewardedVideoType.h"
#include "game/shared/StageConfig.h"
#include "tests/support/EventRecorder.h"

namespace game {
namespace {

// Services are only ever held through these, and destroyed through them by the container.
template <typename... Interfaces>
constexpr bool AllAreInterfaces() {
    // Both halves must hold for each type in the list: abstract, so it cannot be created by
    // itself, and with a virtual destructor, so deleting through it reaches the implementation.
    // One type that misses either makes the whole result false.
    return ((std::is_abstract_v<Interfaces> && std::has_virtual_destructor_v<Interfaces>)&&...);
}
// A failure here stops the build, so an interface that loses its virtual destructor is noticed
// before any test runs. A new interface is covered only once it is added to this list.
static_assert(
    AllAreInterfaces<IPlayerLoop, IStagesService, IPlayerControlService, IMovementService, ICharacterService,
                     IGateService, IPlayerService, IEnemyService, IClashingService, ILightService,
                     ICameraService, IZoomingService, IAnnouncementsService, IGoldService,
                     IUnlockablesService, IFeatureUnlockService, ITutorialService, ITranslationService,
                     IMusicService, ISfxService, IHapticFeedbackService, IAdsService>());
// The event-only services have nothing to override, yet must still be destroyed through the interface.
static_assert(std::has_virtual_destructor_v<ISniperService> &&
              std::has_virtual_destructor_v<IEnvironmentService> &&
              std::has_virtual_destructor_v<IAnimationService>);

// A small stage service that keeps a running stage number and raises its events synchronously,
// inside the call that causes them. It has no timers and ignores the delays passed to the finish
// methods, so a test can check results straight after each call.
class FakeStagesService final : public IStagesService {
public:
    // The list must hold at least one stage, because looking up the current stage takes the number
    // modulo the list size.
    explicit FakeStagesService(std::vector<StageConfig> stages) : _stages(std::move(stages)) {}

    engine::Subscribable<int, const StageConfig&>& OnStageSpawning() override { return _onStageSpawning; }
    engine::Subscribable<int, const StageConfig&>& OnStageSpawned() override { return _onStageSpawned; }
    engine::Subscribable<int>& OnStageStarted() override { return _onStageStarted; }
    engine::Subscribable<float>& OnStageProgressChanged() override { return _onStageProgressChanged; }
    engine::Subscribable<int, bool>& OnStageFinishing() override { return _onStageFinishing; }
    engine::Subscribable<int, bool>& OnStageFinished() override { return _onStageFinished; }
    engine::Subscribable<int>& OnStageSkipped() override { return _onStageSkipped; }

    const StageConfig& CurrentStage() const override {
        // The number keeps growing past the end of the list and only the lookup wraps. With two
        // stages, number 2 gives 2 % 2 = 0, the first stage, and number 3 gives the second.
        return _stages[static_cast<std::size_t>(_currentStageId) % _stages.size()];
    }
    int CurrentStageId() const override { return _currentStageId; }
    bool IsStagePlaying() const override { return _isStagePlaying; }
    bool IsStageFinished() const override { return _isStageFinished; }

    // Passes the value on as it is and stores nothing, so neither the playing nor the finished
    // flag changes.
    void UpdateProgress(float progress) override { _onStageProgressChanged.Raise(progress); }
    // The flags are cleared before the first event, so a handler that asks for the state already
    // sees a stage that is neither playing nor finished. Handlers then get spawning, spawned and a
    // progress of 0, in that order. Spawning does not start the stage; that takes a separate call.
    void SpawnCurrentStage() override {
        _isStagePlaying = false;
        _isStageFinished = false;
        _onStageSpawning.Raise(_currentStageId, CurrentStage());
        _onStageSpawned.Raise(_currentStageId, CurrentStage());
        _onStageProgressChanged.Raise(0.0f);
    }
    // The flag is set first, so handlers of the start event already find the stage playing.
    void StartCurrentStage() override {
        _isStagePlaying = true;
        _onStageStarted.Raise(_currentStageId);
    }
    // The skip event carries the number of the stage being left, and the number moves on before
    // the spawn. Skipping stage 1 therefore raises skipped with 1 and then spawned with 2. No
    // finish event is raised on this path.
    void SkipCurrentStage() override {
        _onStageSkipped.Raise(_currentStageId);
        ++_currentStageId;
        SpawnCurrentStage();
    }
    // Both finish events carry the number of the stage just won, because the number moves on only
    // after they are raised. Handlers that ask for the current stage still get the finished one.
    // The next stage is not spawned here; the caller does that.
    void FinishStageSuccess(float) override {
        _isStageFinished = true;
        _onStageFinishing.Raise(_currentStageId, true);
        _onStageFinished.Raise(_currentStageId, true);
        ++_currentStageId;
    }
    // Unlike success, this leaves the number alone, so the next spawn brings the same stage again.
    void FinishStageFailure(float) override {
        _isStageFinished = true;
        _onStageFinishing.Raise(_currentStageId, false);
        _onStageFinished.Raise(_currentStageId, false);
    }

private:
    engine::Event<int, const StageConfig&> _onStageSpawning;
    engine::Event<int, const StageConfig&> _onStageSpawned;
    engine::Event<int> _onStageStarted;
    engine::Event<float> _onStageProgressChanged;
    engine::Event<int, bool> _onStageFinishing;
    engine::Event<int, bool> _onStageFinished;
    engine::Event<int> _onStageSkipped;
    std::vector<StageConfig> _stages;
    int _currentStageId = 0;
    bool _isStagePlaying = false;
    bool _isStageFinished = false;
};

// A gate service without gates: its lists stay empty and its searches find nothing. Only the
// trigger event is of use to the tests.
class FakeGateService final : public IGateService {
public:
    engine::Subscribable<const GateDefinition&>& OnGateTriggered() override { return _onGateTriggered; }
    engine::Subscribable<>& OnSetupGates() override { return _onSetupGates; }
    // Both gate lists return the same vector, which is never filled.
    const std::vector<GateView*>& Gates() const override { return _gates; }
    const std::vector<GateView*>& OppositeGates() const override { return _gates; }
    std::size_t GateCount() const override { return 0; }
    GateState GateAt(std::size_t) const override { return {}; }
    std::optional<engine::Vec3> NearestGatePosition(const engine::Vec3&) override { return std::nullopt; }
    std::optional<engine::Vec3> NearestOppositeGatePosition(const engine::Vec3&) override {
        return std::nullopt;
    }
    GateView* GetGate(const engine::Vec3&) override { return nullptr; }
    GateView* GetOppositeGate(const engine::Vec3&) override { return nullptr; }

    // Not part of the interface, so a test keeps the concrete type to raise the event and
    // subscribes through the interface type.
    void Trigger(const GateDefinition& def) { _onGateTriggered.Raise(def); }

private:
    engine::Event<const GateDefinition&> _onGateTriggered;
    engine::Event<> _onSetupGates;
    std::vector<GateView*> _gates;
};

class FakePlayerControlService final : public IPlayerControlService {
public:
    engine::Subscribable<engine::Key>& OnPhysicalButtonPressed() override { return _onPhysicalButtonPressed; }
    PlayerControlDragModule& DragModule() const override { return *_drag; }
    PlayerControlJoystickModule& JoystickModule() const override { return *_joystick; }
    engine::Subscribable<engine::Vec3>& OnJoystick() const override { return _onJoystick; }
    bool PlayerControlsEnabled() const override { return true; }

    void Press(engine::Key key) { _onPhysicalButtonPressed.Raise(key); }

private:
    engine::Event<engine::Key> _onPhysicalButtonPressed;
    PlayerControlDragModule* _drag = nullptr;
    PlayerControlJoystickModule* _joystick = nullptr;
    // Mutable because the accessor is const yet hands out a reference through which callers can
    // subscribe, which changes the event.
    mutable engine::Event<engine::Vec3> _onJoystick;
};

// Reports no rewarded video as ready and refuses to show one. Its own two helpers raise the events
// instead, without going through the interface.
class FakeAdsService final : public IAdsService {
public:
    engine::Subscribable<const std::string&>& OnInterstitialImpression() override { return _onImpression; }
    engine::Subscribable<const std::string&>& OnInterstitialCompleted() override { return _onCompleted; }
    engine::Subscribable<RewardedVideoType>& OnRewardedVideoImpression() override {
        return _onRewardedImpression;
    }
    engine::Subscribable<RewardedVideoType>& OnRewardedVideoCompleted() override {
        return _onRewardedCompleted;
    }
    bool IsRewardedVideoReady() override { return false; }
    // The callback is dropped without being called; the false result is the only answer the caller
    // gets.
    bool ShowRewardedVideo(RewardedVideoType, std::function<void(bool)>) override { return false; }

    // Impression comes before completion, and both are raised before this returns, so the string
    // reference needs to live only as long as the call.
    void ShowInterstitial(const std::string& location) {
        _onImpression.Raise(location);
        _onCompleted.Raise(location);
    }
    void ShowRewarded(RewardedVideoType type) {
        _onRewardedImpression.Raise(type);
        _onRewardedCompleted.Raise(type);
    }

private:
    engine::Event<const std::string&> _onImpression;
    engine::Event<const std::string&> _onCompleted;
    engine::Event<RewardedVideoType> _onRewardedImpression;
    engine::Event<RewardedVideoType> _onRewardedCompleted;
};

// Exists to show that its destructor ran. The flag belongs to the test, since a member could not
// be read after the object is gone.
class FakeSniperService final : public ISniperService {
public:
    // Keeps a reference, so the caller's flag must outlive this object.
    explicit FakeSniperService(bool& destroyed) : _destroyed(destroyed) {}
    ~FakeSniperService() override { _destroyed = true; }

private:
    bool& _destroyed;
};

// Fills in several fields besides the scene name, so comparing whole records checks more than the
// name. The rival strength keeps its default.
StageConfig MakeStage(const std::string& scene, std::vector<GateDefinition> gates) {
    StageConfig stage;
    stage.stageScene = scene;
    stage.environment = "meadow";
    stage.gates = std::move(gates);
    stage.gateCountsUntilRedLight = {3, 7};
    return stage;
}

// The stage number goes from 0 to 1 on success and from 1 to 2 on the skip, which also spawns.
// That gives two spawns, numbered 0 and 2, with stage 1 finished by neither.
TEST(InterfacesTest, StageEventsRaisedByTheServiceReachSubscribersOfTheInterface) {
    const StageConfig first = MakeStage("Stage01", {{5, false, GateType::Add}});
    const StageConfig second = MakeStage("Stage02", {{2, true, GateType::Divide}});
    FakeStagesService service({first, second});
    IStagesService& stages = service;

    // The recorders have to be in place before the first call, since the events are raised at once
    // and are not repeated for late subscribers.
    test::EventRecorder<int, const StageConfig&> spawned(stages.OnStageSpawned());
    test::EventRecorder<float> progress(stages.OnStageProgressChanged());
    test::EventRecorder<int, bool> finished(stages.OnStageFinished());
    test::EventRecorder<int> skipped(stages.OnStageSkipped());

    stages.SpawnCurrentStage();
    stages.FinishStageSuccess(0.0f);
    stages.SkipCurrentStage();

    ASSERT_EQ(spawned.Count(), 2u);
    EXPECT_EQ(spawned.Calls()[0], std::make_tuple(0, first));
    // Stage 2 of a two-stage list is the first stage again while the number keeps counting.
    EXPECT_EQ(spawned.Calls()[1], std::make_tuple(2, first));
    // One zero for each spawn; neither finishing nor skipping adds a progress value of its own.
    EXPECT_EQ(progress.Calls(), (std::vector<std::tuple<float>>{{0.0f}, {0.0f}}));
    // Only stage 0 appears, because the skip of stage 1 does not count as a finish.
    EXPECT_EQ(finished.Calls(), (std::vector<std::tuple<int, bool>>{{0, true}}));
    EXPECT_EQ(skipped.Calls(), (std::vector<std::tuple<int>>{{1}}));
    EXPECT_EQ(stages.CurrentStageId(), 2);
    EXPECT_EQ(stages.CurrentStage(), first);
}

// Takes the event through a member function, the other way to subscribe besides a recorder. It
// copies the scene name instead of keeping the reference to the stage.
class StageListener {
public:
    void HandleStageSpawned(int stageId, const StageConfig& stage) {
        lastId = stageId;
        lastScene = stage.stageScene;
        ++calls;
    }

    // Starts at -1 because 0 is a real stage number, so a handler that never ran can be told from
    // one that got the first stage.
    int lastId = -1;
    std::string lastScene;
    int calls = 0;
};

TEST(InterfacesTest, AMemberHandlerUnsubscribedThroughTheInterfaceIsNoLongerCalled) {
    FakeStagesService service({MakeStage("Stage01", {})});
    IStagesService& stages = service;
    StageListener listener;

    stages.OnStageSpawned().Subscribe(&listener, &StageListener::HandleStageSpawned);
    stages.SpawnCurrentStage();
    // Names the same object and the same member function as the subscription, which is how the
    // handler to remove is identified.
    stages.OnStageSpawned().Unsubscribe(&listener, &StageListener::HandleStageSpawned);
    stages.SpawnCurrentStage();

    // The count is what proves the point. Both spawns carry number 0 and the same scene, so the
    // two values below would look alike even if the second call had arrived.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.lastId, 0);
    EXPECT_EQ(listener.lastScene, "Stage01");
}

TEST(InterfacesTest, ASubscriberOfAnEventNothingRaisedIsLeftUntouched) {
    FakeStagesService service({MakeStage("Stage01", {})});
    IStagesService& stages = service;
    test::EventRecorder<int> started(stages.OnStageStarted());
    test::EventRecorder<int, bool> finished(stages.OnStageFinished());

    // Raises a progress event only, so recorders on the other events must stay empty. This would
    // fail if two accessors returned the same event or the update also started the stage.
    stages.UpdateProgress(0.5f);

    EXPECT_EQ(started.Count(), 0u);
    EXPECT_EQ(finished.Count(), 0u);
    EXPECT_FALSE(stages.IsStagePlaying());
}

// Covers the kinds of argument the events carry: a record and a string by reference, and a key and
// an enumeration by value. The casts make each subscription go through the interface, while the
// events are raised on the concrete fakes.
TEST(InterfacesTest, RecordAndScalarEventArgumentsArriveUnchanged) {
    FakeGateService gates;
    FakePlayerControlService controls;
    FakeAdsService ads;
    test::EventRecorder<const GateDefinition&> triggered(static_cast<IGateService&>(gates).OnGateTriggered());
    test::EventRecorder<engine::Key> pressed(
        static_cast<IPlayerControlService&>(controls).OnPhysicalButtonPressed());
    test::EventRecorder<const std::string&> impressions(
        static_cast<IAdsService&>(ads).OnInterstitialImpression());
    test::EventRecorder<RewardedVideoType> rewarded(
        static_cast<IAdsService&>(ads).OnRewardedVideoCompleted());

    // Each field differs from its starting value of 2, not moving and Add, so a field lost on the
    // way would show up in the comparison.
    const GateDefinition moving{-4, true, GateType::Subtract};
    gates.Trigger(moving);
    const engine::Key escape = engine::Key::Escape;
    controls.Press(escape);
    ads.ShowInterstitial("Inter_StageFinished");
    ads.ShowRewarded(RewardedVideoType::MultiplyGold);

    // The recorder hands back whole values and not references, so they can be compared after the
    // raising call has returned.
    EXPECT_EQ(triggered.Calls(), (std::vector<std::tuple<GateDefinition>>{{moving}}));
    EXPECT_EQ(pressed.Calls(), (std::vector<std::tuple<engine::Key>>{{escape}}));
    EXPECT_EQ(impressions.Calls(), (std::vector<std::tuple<std::string>>{{"Inter_StageFinished"}}));
    EXPECT_EQ(rewarded.Calls(),
              (std::vector<std::tuple<RewardedVideoType>>{{RewardedVideoType::MultiplyGold}}));
}

TEST(InterfacesTest, AnEventOnlyServiceIsDestroyedThroughItsInterface) {
    bool destroyed = false;
    std::unique_ptr<ISniperService> snipers = std::make_unique<FakeSniperService>(destroyed);
    // Deletes through the interface pointer, as an owner that knows only the interface would. The
    // flag turns true only if the call reaches the fake's own destructor.
    snipers.reset();
    EXPECT_TRUE(destroyed);
}

// Authored data and saved values hold these numbers, so a renumbering would silently change content.
template <typename Enum>
std::vector<std::pair<std::string, int>> Enumerators() {
    // Filled from the Boost description of the enumeration, in the order listed there. An
    // enumerator left out of the description would be missing here too, and an enumeration with no
    // description does not compile.
    std::vector<std::pair<std::string, int>> result;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>(
        [&](auto e) { result.emplace_back(e.name, static_cast<int>(e.value)); });
    return result;
}

// The tables are compared as a whole, so a renamed, renumbered, reordered or added enumerator
// fails. Appending one with a fresh number keeps existing data readable but still needs a new
// table entry.
TEST(InterfacesTest, EnumerationsKeepTheirAuthoredNamesAndNumbers) {
    using Table = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(Enumerators<GateType>(), (Table{{"Add", 0}, {"Subtract", 1}, {"Multiply", 2}, {"Divide", 3}}));
    EXPECT_EQ(Enumerators<EUnlockableType>(), (Table{{"None", 0}}));
    EXPECT_EQ(Enumerators<HapticPattern>(), (Table{{"Selection", 0},
                                                   {"Success", 1},
                                                   {"Warning", 2},
                                                   {"Failure", 3},
                                                   {"LightImpact", 4},
                                                   {"MediumImpact", 5},
                                                   {"HeavyImpact", 6}}));
    EXPECT_EQ(Enumerators<RewardedVideoType>(), (Table{{"None", 0}, {"MultiplyGold", 1}}));
    // Fixes the storage size at four bytes, which the names and numbers above would not reveal if
    // an underlying type were changed.
    static_assert(sizeof(GateType) == 4 && sizeof(HapticPattern) == 4 && sizeof(RewardedVideoType) == 4 &&
                  sizeof(EUnlockableType) == 4);
}

// Lists the public data members a record describes itself. Inherited and static members are not
// included, because the filter asks for public ones alone.
template <typename Record>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    boost::mp11::mp_for_each<boost::describe::describe_members<Record, boost::describe::mod_public>>(
        [&](auto member) { names.emplace_back(member.name); });
    return names;
}

// The loader reads records by these names and the record editor lists them in this order.
TEST(InterfacesTest, RecordsDescribeEveryFieldInDeclarationOrder) {
    using Names = std::vector<std::string>;
    // The order counts as well as the names: swapping two fields fails just as a renamed one does.
    // A new field has to be entered here at its place in the record.
    EXPECT_EQ(FieldNames<StageConfig>(),
              (Names{"stageScene", "environment", "gates", "gateCountsUntilRedLight", "rivalStrength"}));
    EXPECT_EQ(FieldNames<StagesSet>(), (Names{"setId", "stages"}));
    EXPECT_EQ(FieldNames<GateDefinition>(), (Names{"value", "isMoving", "type"}));
    EXPECT_EQ(FieldNames<CharacterData>(), (Names{"offset"}));
    EXPECT_EQ(FieldNames<CameraStateConfig>(),
              (Names{"stateId", "movementOffset", "movementChangeSpeed", "distance", "distanceChangeSpeed",
                     "rotation", "rotationChangeSpeed", "clipping", "clippingChangeSpeed", "fieldOfView",
                     "fieldOfViewChangeSpeed"}));
    EXPECT_EQ(FieldNames<EnvironmentDataConfig>(),
              (Names{"id", "groundPrefab", "side1Prefab", "side2Prefab", "backgroundMaterial", "fogColor",
                     "skyTopColor", "skyHorizonColor", "props", "groundPattern", "patternMaterials",
                     "patternColor", "patternSize"}));
    EXPECT_EQ(FieldNames<UnlockableConfig>(), (Names{"id", "type", "storeImage"}));
}

// The records are created without any values, so what is read comes from the types' own defaults.
// A const object like these compiles only if its type provides them, so a plain number field
// without a default stops the build unless the type has its own constructor.
TEST(InterfacesTest, RecordsStartWithTheirOnCreationValues) {
    const GateDefinition gate;
    // A gate left blank adds two and stands still.
    EXPECT_EQ(gate.value, 2);
    EXPECT_FALSE(gate.isMoving);
    EXPECT_EQ(gate.type, GateType::Add);

    const StagesSet set;
    // This is the one text field checked here that does not start empty.
    EXPECT_EQ(set.setId, "Control");
    EXPECT_TRUE(set.stages.empty());

    const StageConfig stage;
    EXPECT_TRUE(stage.stageScene.empty());
    EXPECT_TRUE(stage.gates.empty());
    EXPECT_TRUE(stage.gateCountsUntilRedLight.empty());

    const UnlockableConfig item;
    EXPECT_TRUE(item.id.empty());
    EXPECT_EQ(item.type, EUnlockableType::None);

    const CameraStateConfig camera;
    EXPECT_TRUE(camera.stateId.empty());
    // Compared exactly, because zero is stored without rounding; the vectors below go through the
    // engine's comparison instead.
    EXPECT_EQ(camera.distance, 0.0f);
    EXPECT_EQ(camera.fieldOfView, 0.0f);
    EXPECT_TRUE(engine::math::Approximately(camera.clipping, engine::Vec2{0.0f, 0.0f}));

    EXPECT_TRUE(engine::math::Approximately(CharacterData{}.offset, engine::Vec3{0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace game
