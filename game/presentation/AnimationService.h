#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "game/interfaces/IAnimationService.h"

namespace engine {
class ContainerAccess;
}

namespace game {

class CharacterView;
class ICharacterService;
class IClashingService;
class IPlayerLoop;
class IStagesService;
struct AnimationConfig;

/// Picks every crowd member's animation each tick (dying, shooting in the clash, running, idle) and
/// keeps the navigation agents of hidden and dead members switched off.
class AnimationService final : public IAnimationService {
public:
    /// The first rule that applies: dead, clash before the finish, moving, else idle.
    std::string_view GetAnimationName(const CharacterView& character) const;

    /// The blend value of an animation name on the members' "Blend" parameter; -1 for an unknown name.
    float GetAnimationId(std::string_view name) const;

private:
    friend class engine::ContainerAccess;

    void Construct(const AnimationConfig& config, ICharacterService& characterService,
                   IStagesService& stagesService, IClashingService& clashingService, IPlayerLoop& playerLoop);

    // An entry of the table of animations, picked without hashing or comparing a name per member.
    std::size_t AnimationOf(const CharacterView& character) const;
    void OnUpdateTick();
    void Animate(CharacterView& character) const;
    // True when the crowds' members are every member, in the same order, so a walk of the crowds' shown
    // members visits the shown ones in the order a walk of all would.
    bool CrowdsHoldEveryMember() const;

    // The members shown at the last tick: one pooled since has its agent switched off at this one.
    std::vector<CharacterView*> _shownBefore;
    // How many members there were at the last walk of all of them, and whether the crowds held them all;
    // a member made since has its agent still on, so any change walks them all again.
    std::size_t _membersWalked = 0;
    std::size_t _crowdsWalked = 0;
    bool _walkedAll = false;
    bool _crowdsHoldAll = false;

    const AnimationConfig* _config = nullptr;
    ICharacterService* _characterService = nullptr;
    IStagesService* _stagesService = nullptr;
    IClashingService* _clashingService = nullptr;
};

}  // namespace game
