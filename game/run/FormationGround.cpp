/*
 * Tries one open-ground search reaching the crowd's farthest counted place, and falls back to a
 * navmesh search per place when that fails.
 */
#include "game/run/FormationGround.h"

#include <algorithm>
#include <cmath>

#include "game/interfaces/ICharacterService.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace game {

FormationGround::FormationGround(ICharacterService& characters, const CrowdMap& crowd,
                                 const engine::Vec3& center, Members members)
    : _characters(characters), _center(center) {
    // Kept squared so one root at the end is enough: an offset of (3, 0, 4) gives 25, a radius of
    // 5.
    float farthest = 0.0f;
    bool any = false;
    for (auto [member, data] : crowd.Shown()) {
        if (members == Members::Living ? !member->IsLiving() : !member->IsShown())
            continue;
        any = true;
        farthest = std::max(farthest, glm::dot(data.offset, data.offset));
    }
    // With no member counted no search is made here, and Find asks the navmesh for each place.
    _open = any && characters.GetOpenGround(center, std::sqrt(farthest), _ground);
}

bool FormationGround::Find(const CharacterData& data, engine::Vec3& point) const {
    const engine::Vec3 place = _center + data.offset;
    if (!_open)
        return _characters.GetNavmeshPosition(place, point);
    // Open ground is flat under the whole disc: the place itself, at the ground's height.
    point = {place.x, _ground.y, place.z};
    return true;
}

}  // namespace game
