#include "game/presentation/AnimationService.h"

#include <glm/geometric.hpp>

#include "engine/nav/NavAgent.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/shared/CharacterView.h"

namespace game {

void AnimationService::Construct(const AnimationConfig& config, ICharacterService& characterService,
                                 IStagesService& stagesService, IClashingService& clashingService,
                                 IPlayerLoop& playerLoop) {
    _config = &config;
    _characterService = &characterService;
    _stagesService = &stagesService;
    _clashingService = &clashingService;
    playerLoop.OnUpdateTick().Subscribe(this, &AnimationService::OnUpdateTick);
}

float AnimationService::GetAnimationId(std::string_view name) const {
    const auto found = _animationNameToId.find(name);
    return found != _animationNameToId.end() ? found->second : -1.0f;
}

std::string_view AnimationService::GetAnimationName(const CharacterView& character) const {
    if (character.IsDead())
        return "Dying";
    if (_clashingService->IsMeeting(character))
        return "Running";
    if (_clashingService->isClashing() && !_stagesService->IsStageFinished())
        return "Shooting";
    const engine::NavAgent* agent = character.agentCached;
    if (agent != nullptr && glm::dot(agent->Velocity(), agent->Velocity()) > 0.0f)
        return "Running";
    return "Idle";
}

void AnimationService::OnUpdateTick() {
    for (CharacterView* character : _characterService->AllCharacters()) {
        if (character == nullptr)
            continue;
        const bool shown = character->IsShown();
        if (character->agentCached != nullptr)
            character->agentCached->SetEnabled(shown && !character->IsDead() &&
                                               !_clashingService->IsMeeting(*character));
        // Hidden members keep their last value.
        if (shown)
            character->SetAnimation(_animationNameToId.at(GetAnimationName(*character)));
    }
}

}  // namespace game
