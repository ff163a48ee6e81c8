#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class CharacterView;
class CrowdMap;
struct GateDefinition;

/// Crowd members of both crowds: their pools, formation and arithmetic. A crowd map is handed in by
/// reference; these operations change its members and records, never which members it holds.
class ICharacterService {
public:
    virtual ~ICharacterService() = default;

    /// Every member ever created, of both crowds, in creation order.
    virtual const std::vector<CharacterView*>& AllCharacters() const = 0;

    /// Switches on the first pooled member; an exhausted pool does nothing.
    virtual void ShowCharacter(CrowdMap& characters, const engine::Vec3& startPosition, bool playEffect) = 0;
    /// Kills the last living member in place; it stays shown.
    virtual void HideCharacter(CrowdMap& characters) = 0;
    /// A new crowd of pooled members, each made from a template id picked at random from `prefabs`.
    virtual CrowdMap InitializeCharacters(const std::vector<std::string>& prefabs,
                                          const engine::Vec3& startPosition) = 0;
    virtual int GetLivingCount(const CrowdMap& characters) = 0;
    /// The crowd size after `def` is applied to `startCount`; unclamped, may be negative.
    virtual int GetModifiedCount(const GateDefinition& def, int startCount) = 0;
    virtual bool GetIsPositive(const GateDefinition& def) = 0;
    /// Formation place `index` relative to the crowd's centre.
    virtual engine::Vec3 GetOffset(int index, int initialCount) = 0;
    /// `position` is the nearest walkable point when there is one, else `inPosition`.
    virtual bool GetNavmeshPosition(const engine::Vec3& inPosition, engine::Vec3& position) = 0;
    /// Grows or shrinks the crowd through a gate and re-forms it around `centerPosition`.
    virtual CrowdMap& ModifyCountAndOffset(CrowdMap& characters, const GateDefinition& def,
                                           const engine::Vec3& centerPosition) = 0;
};

}  // namespace game
