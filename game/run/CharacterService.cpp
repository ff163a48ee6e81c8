/*
 * Makes each crowd's full pool of members up front, hidden, and later resizes a crowd by showing
 * pooled members or killing living ones. Construct has to run first, as it supplies the config,
 * templates and pool root; InitializeCharacters comes next, because the calls that change a crowd
 * look it up among those made there. Such a call notes the living count, changes the CrowdMap and
 * raises one announcement if the count differs. Places come from a spiral around a centre point,
 * moved onto walkable ground where some is within reach.
 */
#include "game/run/CharacterService.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IMovementService.h"
#include "game/run/CharacterConfig.h"
#include "game/run/GateRules.h"
#include "game/run/TrackNavigation.h"
#include "game/shared/CharacterView.h"
#include "game/shared/GateDefinition.h"

namespace game {

// Defaulted here, where TrackNavigation and CrowdMap are complete types, as a std::unique_ptr
// needs in order to destroy what it owns.
CharacterService::CharacterService() = default;
CharacterService::~CharacterService() = default;

void CharacterService::Construct(const CharacterConfig& config, IMovementService& /*movementService*/,
                                 engine::Scene& scene, engine::SceneManager& scenes,
                                 engine::Templates& templates, engine::Tweens& tweens,
                                 const engine::Time& time, engine::Random& random, engine::NavWorld& nav) {
    _config = &config;
    _scene = &scene;
    _scenes = &scenes;
    _templates = &templates;
    _tweens = &tweens;
    _time = &time;
    _random = &random;
    _nav = &nav;
    _allCharacters.clear();
    // Made before any member, because CreateMember hangs each one under this root.
    _poolRoot = &scenes.CreateGameObject(scene, "Characters").GetTransform();

    // Content loading refuses a record that names a template nobody registered.
    if (!config.navigationGround.empty())
        templates.Instantiate(config.navigationGround, scene);
    _navigation = std::make_unique<TrackNavigation>(scenes, nav);

    // Starts from the current settings so that the fields this record doesn't author keep their
    // values, and writes them back only when one of the two differs.
    engine::NavCrowdSettings crowd = nav.CrowdSettings();
    if (crowd.maxAgentRadius != config.maxAgentRadius ||
        crowd.placementDistance != config.placementDistance) {
        crowd.maxAgentRadius = config.maxAgentRadius;
        crowd.placementDistance = config.placementDistance;
        nav.SetCrowdSettings(crowd);
    }
}

// Sunflower spiral: each index turns by the golden angle and the radius grows with the square root
// of the index, so density stays even as the crowd grows. With a spacing of 0.1, index 0 sits at
// the centre, index 4 at 0.2 units and index 100 at 1 unit.
engine::Vec3 CharacterService::GetOffset(int index, int /*initialCount*/) {
    const float angle = static_cast<float>(index) * kGoldenAngle;
    const float r = std::sqrt(static_cast<float>(index)) * _config->spacingMultiplier;
    return {std::cos(angle) * r, 0.0f, std::sin(angle) * r};
}

// On failure the output still holds the input point, so callers that ignore the result place the
// member at the unadjusted spot. With a spacing of 0.1 the search reaches 1 unit.
bool CharacterService::GetNavmeshPosition(const engine::Vec3& inPosition, engine::Vec3& position) {
    position = inPosition;
    engine::Vec3 found;
    if (!_nav->SamplePosition(inPosition, _config->spacingMultiplier * 10.0f, found))
        return false;
    position = found;
    return true;
}

bool CharacterService::GetOpenGround(const engine::Vec3& center, float radius, engine::Vec3& ground) {
    return _nav->IsOpenAround(center, radius, _config->spacingMultiplier * 10.0f, ground);
}

// Works out the new size without touching a crowd. An undescribed gate type is only logged here;
// the number still comes from gates::Apply.
int CharacterService::GetModifiedCount(const GateDefinition& def, int startCount) {
    if (boost::describe::enum_to_string(def.type, nullptr) == nullptr)
        engine::log::Warning(
            "CharacterService::GetModifiedCount: gate type {} is unknown; the crowd keeps its size",
            static_cast<int>(def.type));
    return gates::Apply(def, startCount);
}

bool CharacterService::GetIsPositive(const GateDefinition& def) {
    return gates::Grows(def);
}

CharacterView& CharacterService::CreateMember(const std::string& prefab, const engine::Vec3& position) {
    // The crowds' member templates are checked when their records load.
    engine::GameObject* object =
        _templates->Instantiate(prefab, position, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), _poolRoot);
    assert(object != nullptr);
    CharacterView* view = &object->GetOrAddComponent<CharacterView>();
    // The crowd's steering is one authored setting for both crowds; size and gait stay the template's.
    if (auto* agent = object->GetComponent<engine::NavAgent>()) {
        // Read, changed and set as a whole, so the parameters not named here keep the template's
        // values. A template without an agent skips this.
        engine::NavAgentParams params = agent->Params();
        params.avoidance = _config->avoidance;
        params.separationWeight = _config->separationWeight;
        params.collisionQueryRange = _config->collisionQueryRange;
        params.pathOptimizationRange = _config->pathOptimizationRange;
        params.steering = _config->steering;
        agent->SetParams(params);
    }
    return *view;
}

const CrowdMap& CharacterService::InitializeCharacters(const std::vector<std::string>& prefabs,
                                                       const engine::Vec3& startPosition) {
    // Held by pointer so that the map's address survives growth of the list: callers keep the
    // returned reference, and Owned recognises a crowd by that address. It is registered even when
    // no templates are given.
    CrowdMap& characters = *_crowds.emplace_back(std::make_unique<CrowdMap>());
    if (prefabs.empty()) {
        engine::log::Error(
            "CharacterService::InitializeCharacters: no member templates were given; the crowd "
            "is empty");
        return characters;
    }
    // Never negative: content loading refuses such a record.
    const int count = _config->initialCount;
    characters.Reserve(static_cast<std::size_t>(count));
    engine::Random& random = *_random;
    for (int index = 0; index < count; ++index) {
        // Drawn separately for each member, so one crowd can mix templates.
        const std::string& prefab =
            prefabs[static_cast<std::size_t>(random.Range(0, static_cast<int>(prefabs.size())))];
        CharacterData data;
        // The offset is stored with the member, and ShowFirstPooled reuses it to find the member's
        // place around a new start position.
        data.offset = GetOffset(index, count);
        engine::Vec3 position;
        GetNavmeshPosition(startPosition + data.offset, position);
        CharacterView& member = CreateMember(prefab, position);
        member.Initialize(_config->speed, *_time, *_tweens);
        // Everyone starts hidden; ShowFirstPooled brings members onto the track later.
        member.GetGameObject().SetActive(false);
        characters.Insert(&member, data);
        _allCharacters.push_back(&member);
    }
    return characters;
}

// Turns a caller's read-only reference into the service's own mutable crowd by comparing
// addresses; an equal copy doesn't match and yields null.
CrowdMap* CharacterService::Owned(const CrowdMap& characters, const char* operation) {
    for (const std::unique_ptr<CrowdMap>& crowd : _crowds)
        if (crowd.get() == &characters)
            return crowd.get();
    engine::log::Error(
        "CharacterService::{}: the crowd was not made by InitializeCharacters; nothing changed", operation);
    return nullptr;
}

// The earlier count must be taken before the change. Passing it in lets one call cover many
// changes, and a change that leaves the count as it was stays silent.
void CharacterService::AnnounceIfChanged(const CrowdMap& crowd, int before) {
    if (crowd.LivingCount() != before)
        _onLivingCountChanged.Raise(crowd, crowd.LivingCount());
}

bool CharacterService::ShowFirstPooled(CrowdMap& crowd, const engine::Vec3& startPosition, bool playEffect) {
    // The first pooled member is the first place the shown list skips: no walk over the shown ones.
    std::size_t first = 0;
    // Relies on the shown places being in ascending order: with 0, 1 and 3 shown, the walk stops
    // at 3 and leaves first at 2.
    for (const std::uint32_t shown : crowd.ShownPlaces()) {
        if (shown != first)
            break;
        ++first;
    }
    for (std::size_t place = first; place < crowd.Size(); ++place) {
        CharacterView* member = crowd.ViewAt(place);
        const CharacterData& data = crowd.DataAt(place);
        if (member->IsShown())
            continue;
        if (playEffect && member->showEffect != nullptr)
            member->showEffect->Play(true);
        engine::Vec3 position;
        GetNavmeshPosition(startPosition + data.offset, position);
        // Placed before it is switched on, so its agent joins the ground where it appears.
        member->GetTransform().SetPosition(position);
        return crowd.Show(*member);
    }
    // The pool is used up; the crowd stays as it is.
    return false;
}

bool CharacterService::KillLastLiving(CrowdMap& crowd) {
    // The living are among the shown.
    const std::vector<std::uint32_t>& shown = crowd.ShownPlaces();
    // Walks from the highest shown place down, passing over members that are shown but no longer
    // living.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (CharacterView* member = crowd.ViewAt(*it); member->IsLiving())
            return crowd.Kill(*member);
    return false;
}

void CharacterService::ShowCharacter(const CrowdMap& characters, const engine::Vec3& startPosition,
                                     bool playEffect) {
    CrowdMap* crowd = Owned(characters, "ShowCharacter");
    if (crowd == nullptr)
        return;
    // Read before the change, or AnnounceIfChanged would have nothing to compare with.
    const int before = crowd->LivingCount();
    ShowFirstPooled(*crowd, startPosition, playEffect);
    AnnounceIfChanged(*crowd, before);
}

void CharacterService::HideCharacter(const CrowdMap& characters) {
    CrowdMap* crowd = Owned(characters, "HideCharacter");
    if (crowd == nullptr)
        return;
    const int before = crowd->LivingCount();
    KillLastLiving(*crowd);
    AnnounceIfChanged(*crowd, before);
}

// Takes no crowd from the caller, so it searches them all; false means that no crowd holds the
// character or that the kill was refused. SniperService counts a kill only on true.
bool CharacterService::KillCharacter(CharacterView& character) {
    for (const std::unique_ptr<CrowdMap>& crowd : _crowds) {
        if (!crowd->Contains(&character))
            continue;
        const int before = crowd->LivingCount();
        const bool killed = crowd->Kill(character);
        AnnounceIfChanged(*crowd, before);
        return killed;
    }
    return false;
}

void CharacterService::PoolCharacters(const CrowdMap& characters) {
    CrowdMap* crowd = Owned(characters, "PoolCharacters");
    if (crowd == nullptr)
        return;
    const int before = crowd->LivingCount();
    crowd->PoolAll();
    AnnounceIfChanged(*crowd, before);
}

// Reads the map directly, without the ownership check that the changing calls make.
int CharacterService::GetLivingCount(const CrowdMap& characters) {
    return characters.LivingCount();
}

const CrowdMap& CharacterService::ModifyCountAndOffset(const CrowdMap& characters, const GateDefinition& def,
                                                       const engine::Vec3& centerPosition) {
    CrowdMap* crowd = Owned(characters, "ModifyCountAndOffset");
    if (crowd == nullptr)
        return characters;
    const int living = crowd->LivingCount();
    const int modified = GetModifiedCount(def, living);
    // The gate's kind picks the branch, not a comparison of the two counts; a difference of zero
    // or less simply runs no loop.
    if (GetIsPositive(def)) {
        // Repeats past the pool's end find nobody; stopping there keeps a huge result cheap.
        const long long toShow = static_cast<long long>(modified) - living;
        // With a pool of 100, 90 living and a gate result of 180, toShow is 90 but the loop ends
        // after 10 rounds.
        const long long pooled = static_cast<long long>(crowd->Size()) - living;
        for (long long i = 0; i < toShow && i < pooled; ++i)
            ShowFirstPooled(*crowd, centerPosition, true);
    } else {
        // Widened before subtracting so that an extreme result can't overflow; a result below zero
        // stops at the living count.
        const long long toKill = static_cast<long long>(living) - modified;
        for (long long i = 0; i < toKill && i < living; ++i)
            KillLastLiving(*crowd);
    }

    // Renumbers the living from 0 without gaps, so the formation closes around the centre after
    // losses: survivors at places 0, 2 and 5 take spiral places 0, 1 and 2.
    int place = 0;
    for (auto [member, data] : crowd->Shown()) {
        if (!member->IsLiving())
            continue;
        data.offset = GetOffset(place, 0);
        engine::Vec3 position;
        // Without ground in reach the member stays where it stands, though its new offset is
        // already stored.
        if (GetNavmeshPosition(centerPosition + data.offset, position))
            member->GetTransform().SetPosition(position);
        ++place;
    }
    // One announcement per gate, however many members it took or gave.
    AnnounceIfChanged(*crowd, living);
    return *crowd;
}

}  // namespace game
