/*
 * Pins down the parts of the game's interfaces, enumerations and records that other code and
 * stored data lean on. The checks on interfaces and enum sizes run while the file compiles, so
 * breaking one stops the build instead of failing a test. The rest run as tests: two helper
 * templates turn Boost.Describe's compile-time descriptions into plain lists, which are compared
 * with tables written out by hand, and the last test builds records with no arguments and reads
 * their defaults. The tests share no state and can run in any order.
 */
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include "game/interfaces/IAdsService.h"
#include "game/interfaces/IAnimationService.h"
#include "game/interfaces/IAnnouncementsService.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IEnvironmentService.h"
#include "game/interfaces/IFeatureUnlockService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IHapticFeedbackService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IMusicService.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/ISfxService.h"
#include "game/interfaces/ISniperService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/interfaces/IZoomingService.h"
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
#include "game/stages/StagesSet.h"

namespace game {
namespace {

// Services are only ever held through these, and destroyed through them by the container.
template <typename... Interfaces>
constexpr bool AllAreInterfaces() {
    // Folds over && across the whole pack, so one type without a pure virtual function, or without
    // a virtual destructor, turns the single result false. An empty pack gives true.
    return ((std::is_abstract_v<Interfaces> && std::has_virtual_destructor_v<Interfaces>)&&...);
}
// The list is kept by hand, so a new service interface is checked only once it is added here.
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

// Authored data and saved values hold these numbers, so a renumbering would silently change content.
template <typename Enum>
std::vector<std::pair<std::string, int>> Enumerators() {
    std::vector<std::pair<std::string, int>> result;
    // Each enumerator arrives as a descriptor object of its own type, hence the generic lambda.
    // Pairs come out in the order of the enum's description, and an enum with no description does
    // not compile.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>(
        [&](auto e) { result.emplace_back(e.name, static_cast<int>(e.value)); });
    return result;
}

// Whole tables are compared, so an added, removed, renamed or renumbered enumerator fails. Putting
// a new entry between Add and Subtract, for example, would move Subtract from 1 to 2.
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
    // The cast to int in Enumerators hides the underlying type: a one-byte GateType would still
    // match its table, so the width is checked separately.
    static_assert(sizeof(GateType) == 4 && sizeof(HapticPattern) == 4 && sizeof(RewardedVideoType) == 4 &&
                  sizeof(EUnlockableType) == 4);
}

// Lists public data members only; inherited ones would need mod_inherited as well.
template <typename Record>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    // Only the descriptor's name is read, so no Record is constructed and a change of a field's
    // type goes unnoticed here.
    boost::mp11::mp_for_each<boost::describe::describe_members<Record, boost::describe::mod_public>>(
        [&](auto member) { names.emplace_back(member.name); });
    return names;
}

// The loader reads records by these names and the record editor lists them in this order.
TEST(InterfacesTest, RecordsDescribeEveryFieldInDeclarationOrder) {
    using Names = std::vector<std::string>;
    // Order counts too: swapping "environment" and "gates" in the description fails even though
    // the same names remain.
    EXPECT_EQ(FieldNames<StageConfig>(),
              (Names{"stageScene", "environment", "gates", "gateCountsUntilRedLight", "rivalSuccessRate",
                     "rivalStartCount"}));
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

TEST(InterfacesTest, RecordsStartWithTheirOnCreationValues) {
    // GateType::Add is 0, so zeroed memory would pass the type check, but the value of 2 has to
    // come from the record's own default.
    const GateDefinition gate;
    EXPECT_EQ(gate.value, 2);
    EXPECT_FALSE(gate.isMoving);
    EXPECT_EQ(gate.type, GateType::Add);

    const StagesSet set;
    // Unlike the item's id and the camera's stateId below, which start empty, a set starts with a
    // real name.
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
    // Exact comparison is enough here, since zero has an exact float representation.
    EXPECT_EQ(camera.distance, 0.0f);
    EXPECT_EQ(camera.fieldOfView, 0.0f);
    EXPECT_TRUE(engine::math::Approximately(camera.clipping, engine::Vec2{0.0f, 0.0f}));

    // The temporary lives until the end of the full expression, so its offset can be read
    // directly.
    EXPECT_TRUE(engine::math::Approximately(CharacterData{}.offset, engine::Vec3{0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace game
