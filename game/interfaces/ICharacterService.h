#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

class CharacterView;
class CrowdMap;
struct GateDefinition;

/// Crowd members of both crowds: their pools, formation and arithmetic. It owns every crowd it makes:
/// whether a member lives changes only here, and every other service sees a crowd read-only.
class ICharacterService {
public:
    virtual ~ICharacterService() = default;

    /// A crowd's number of living members has changed; carries the crowd and the new number.
    virtual engine::Subscribable<const CrowdMap&, int>& OnLivingCountChanged() = 0;

    /// Every member ever created, of both crowds, in creation order.
    virtual const std::vector<CharacterView*>& AllCharacters() const = 0;
    /// The crowds InitializeCharacters made, in the order it made them; their members, crowd after crowd,
    /// are AllCharacters. A walk of their shown members skips the pools.
    virtual std::size_t CrowdCount() const = 0;
    virtual const CrowdMap& CrowdAt(std::size_t index) const = 0;

    /// Switches on the first pooled member; an exhausted pool does nothing.
    virtual void ShowCharacter(const CrowdMap& characters, const engine::Vec3& startPosition,
                               bool playEffect) = 0;
    /// Kills the last living member in place; it stays shown.
    virtual void HideCharacter(const CrowdMap& characters) = 0;
    /// Kills this member, of whichever crowd; a pooled or dead one is left as it is. False when nothing
    /// changed.
    virtual bool KillCharacter(CharacterView& character) = 0;
    /// Switches every member off, back to the pool, for a new stage.
    virtual void PoolCharacters(const CrowdMap& characters) = 0;
    /// A new crowd of pooled members, each made from a template id picked at random from `prefabs`. The
    /// crowd lives as long as this service.
    virtual const CrowdMap& InitializeCharacters(const std::vector<std::string>& prefabs,
                                                 const engine::Vec3& startPosition) = 0;
    virtual int GetLivingCount(const CrowdMap& characters) = 0;
    /// The crowd size after `def` is applied to `startCount`; unclamped, may be negative.
    virtual int GetModifiedCount(const GateDefinition& def, int startCount) = 0;
    virtual bool GetIsPositive(const GateDefinition& def) = 0;
    /// Formation place `index` relative to the crowd's centre.
    virtual engine::Vec3 GetOffset(int index, int initialCount) = 0;
    /// `position` is the nearest walkable point when there is one, else `inPosition`.
    virtual bool GetNavmeshPosition(const engine::Vec3& inPosition, engine::Vec3& position) = 0;
    /// True when every point within `radius` of `center` is walkable ground, so GetNavmeshPosition would
    /// find each of them as it is: a whole formation placed there needs no search per member. `ground` is
    /// the walkable point under `center`.
    virtual bool GetOpenGround(const engine::Vec3& center, float radius, engine::Vec3& ground) = 0;
    /// Grows or shrinks the crowd through a gate and re-forms it around `centerPosition`.
    virtual const CrowdMap& ModifyCountAndOffset(const CrowdMap& characters, const GateDefinition& def,
                                                 const engine::Vec3& centerPosition) = 0;
};

}  // namespace game
