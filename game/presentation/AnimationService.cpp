/*
 * Each tick gives the shown crowd members the blend value of one animation and switches members'
 * navigation agents on or off. Construct subscribes OnUpdateTick, which sends members through
 * Animate; AnimationOf makes the choice for both Animate and GetAnimationName. The walk over shown
 * members alone relies on what earlier ticks left behind: the list of members shown last time and
 * the counts taken at the last full walk.
 */
#include "game/presentation/AnimationService.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "engine/nav/NavAgent.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace game {

namespace {

struct Animation {
    std::string_view name;
    // The value on the members' "Blend" parameter.
    float blend;
};
constexpr std::array<Animation, 5> kAnimations{
    {{"Idle", 0.0f}, {"Running", 1.0f}, {"Shooting", 2.0f}, {"Dancing", 3.0f}, {"Dying", 4.0f}}};
// Indices into kAnimations, so reordering the table means changing these too. "Dancing", entry 3,
// has no constant because no rule here picks it.
constexpr std::size_t kIdle = 0;
constexpr std::size_t kRunning = 1;
constexpr std::size_t kShooting = 2;
constexpr std::size_t kDying = 4;

}  // namespace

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
    for (const Animation& animation : kAnimations)
        if (animation.name == name)
            return animation.blend;
    // Outside the table's blends, which run from 0 to 4, so it cannot be mistaken for an
    // animation.
    return -1.0f;
}

std::string_view AnimationService::GetAnimationName(const CharacterView& character) const {
    return kAnimations[AnimationOf(character)].name;
}

std::size_t AnimationService::AnimationOf(const CharacterView& character) const {
    if (character.IsDead())
        return kDying;
    // Must come before the clash test, or a meeting member would shoot. The velocity test could
    // not stand in for it, since Animate keeps a meeting member's agent off.
    if (_clashingService->IsMeeting(character))
        return kRunning;
    if (_clashingService->isClashing() && !_stagesService->IsStageFinished())
        return kShooting;
    const engine::NavAgent* agent = character.agentCached;
    // The squared speed is enough to tell moving from still, without a square root.
    if (agent != nullptr && glm::dot(agent->Velocity(), agent->Velocity()) > 0.0f)
        return kRunning;
    return kIdle;
}

void AnimationService::Animate(CharacterView& character) const {
    const bool shown = character.IsShown();
    if (character.agentCached != nullptr)
        character.agentCached->SetEnabled(shown && !character.IsDead() &&
                                          !_clashingService->IsMeeting(character));
    // Hidden members keep their last value.
    if (shown)
        character.SetAnimation(kAnimations[AnimationOf(character)].blend);
}

// Lays the crowds end to end over the full list. With members a, b, c and crowds {a, b} and {c},
// `at` goes 0, 2, 3 and matches the size, so the answer is true.
bool AnimationService::CrowdsHoldEveryMember() const {
    const std::vector<CharacterView*>& all = _characterService->AllCharacters();
    std::size_t at = 0;
    for (std::size_t c = 0; c < _characterService->CrowdCount(); ++c) {
        const std::vector<CharacterView*>& members = _characterService->CrowdAt(c).Views();
        // The size test must come first, or std::equal could read past the end of `all`. The
        // subtraction cannot wrap, because each earlier crowd passed the same test.
        if (members.size() > all.size() - at || !std::equal(members.begin(), members.end(), all.begin() + at))
            return false;
        at += members.size();
    }
    return at == all.size();
}

void AnimationService::OnUpdateTick() {
    const std::vector<CharacterView*>& all = _characterService->AllCharacters();
    // A pooled member's agent is switched off once, at the first tick it is found hidden; after that a
    // pooled member needs nothing, so only the shown and the ones pooled since the last tick are walked.
    // The full walk stays for the first tick and whenever members are made or stand outside the crowds.
    if (!_walkedAll || all.size() != _membersWalked || _characterService->CrowdCount() != _crowdsWalked ||
        !_crowdsHoldAll) {
        for (CharacterView* character : all)
            if (character != nullptr)
                Animate(*character);
        _walkedAll = true;
        _membersWalked = all.size();
        _crowdsWalked = _characterService->CrowdCount();
        // Compared only on a full walk; while it is false, every tick walks all members again.
        _crowdsHoldAll = CrowdsHoldEveryMember();
    } else {
        for (std::size_t c = 0; c < _characterService->CrowdCount(); ++c)
            for (const auto [character, data] : _characterService->CrowdAt(c).Shown())
                Animate(*character);
        for (CharacterView* character : _shownBefore)
            if (!character->IsShown() && character->agentCached != nullptr)
                character->agentCached->SetEnabled(false);
    }
    // Rebuilt after either kind of walk, so the next tick can find the members hidden in between.
    _shownBefore.clear();
    for (std::size_t c = 0; c < _characterService->CrowdCount(); ++c)
        for (const auto [character, data] : _characterService->CrowdAt(c).Shown())
            _shownBefore.push_back(character);
}

}  // namespace game
