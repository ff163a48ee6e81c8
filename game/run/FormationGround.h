#pragma once

#include "engine/core/Math.h"

namespace game {

class CharacterView;
class CrowdMap;
class ICharacterService;
struct CharacterData;

/// Finds the walkable ground under a crowd's formation places for one tick: once for the whole crowd when
/// the ground around its centre is open as far as its farthest place, else one search per member.
class FormationGround {
public:
    /// Which members are sent to their places this tick.
    enum class Members { Living, Shown };

    FormationGround(ICharacterService& characters, const CrowdMap& crowd, const engine::Vec3& center,
                    Members members);

    /// The walkable point of `data`'s place, as ICharacterService::GetNavmeshPosition finds it; false
    /// (with `point` the place itself) when there is none.
    bool Find(const CharacterData& data, engine::Vec3& point) const;
    /// The whole formation was found with one search.
    bool IsOpen() const { return _open; }

private:
    ICharacterService& _characters;
    engine::Vec3 _center;
    engine::Vec3 _ground{0.0f};
    bool _open = false;
};

}  // namespace game
