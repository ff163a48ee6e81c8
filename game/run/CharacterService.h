#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ICharacterService.h"
#include "game/shared/CrowdMap.h"

namespace engine {
class ContainerAccess;
class Transform;
}  // namespace engine

namespace game {

class IMovementService;
class TrackNavigation;
struct CharacterConfig;

/// Builds the crowds' pools and owns them, places members in the sunflower formation, applies a gate's
/// arithmetic to a crowd and finds walkable ground near a wanted point. The crowd services keep a
/// read-only view of their crowd and change it through here, so each crowd's living count is kept in one
/// place and announced when it changes.
class CharacterService final : public ICharacterService {
public:
    /// The golden angle, in single precision: consecutive members turn by it around the centre.
    static constexpr float kGoldenAngle = 2.3999631f;

    CharacterService();
    ~CharacterService() override;

    engine::Subscribable<const CrowdMap&, int>& OnLivingCountChanged() override {
        return _onLivingCountChanged;
    }
    const std::vector<CharacterView*>& AllCharacters() const override { return _allCharacters; }
    std::size_t CrowdCount() const override { return _crowds.size(); }
    const CrowdMap& CrowdAt(std::size_t index) const override { return *_crowds[index]; }

    void ShowCharacter(const CrowdMap& characters, const engine::Vec3& startPosition,
                       bool playEffect) override;
    void HideCharacter(const CrowdMap& characters) override;
    bool KillCharacter(CharacterView& character) override;
    void PoolCharacters(const CrowdMap& characters) override;
    const CrowdMap& InitializeCharacters(const std::vector<std::string>& prefabs,
                                         const engine::Vec3& startPosition) override;
    int GetLivingCount(const CrowdMap& characters) override;
    int GetModifiedCount(const GateDefinition& def, int startCount) override;
    bool GetIsPositive(const GateDefinition& def) override;
    engine::Vec3 GetOffset(int index, int initialCount) override;
    bool GetNavmeshPosition(const engine::Vec3& inPosition, engine::Vec3& position) override;
    bool GetOpenGround(const engine::Vec3& center, float radius, engine::Vec3& ground) override;
    const CrowdMap& ModifyCountAndOffset(const CrowdMap& characters, const GateDefinition& def,
                                         const engine::Vec3& centerPosition) override;

private:
    friend class engine::ContainerAccess;

    // The mover is part of the authored signature; the formation is placed by the crowd owners.
    void Construct(const CharacterConfig& config, IMovementService& movementService, engine::Scene& scene,
                   engine::SceneManager& scenes, engine::Templates& templates, engine::Tweens& tweens,
                   const engine::Time& time, engine::Random& random, engine::NavWorld& nav);

    CharacterView& CreateMember(const std::string& prefab, const engine::Vec3& position);
    /// The writable crowd behind a view handed in; null, after an error line, for a crowd made elsewhere.
    CrowdMap* Owned(const CrowdMap& characters, const char* operation);
    bool ShowFirstPooled(CrowdMap& crowd, const engine::Vec3& startPosition, bool playEffect);
    bool KillLastLiving(CrowdMap& crowd);
    void AnnounceIfChanged(const CrowdMap& crowd, int before);

    const CharacterConfig* _config = nullptr;
    engine::Scene* _scene = nullptr;
    engine::SceneManager* _scenes = nullptr;
    engine::Templates* _templates = nullptr;
    engine::Tweens* _tweens = nullptr;
    const engine::Time* _time = nullptr;
    engine::Random* _random = nullptr;
    engine::NavWorld* _nav = nullptr;
    std::vector<CharacterView*> _allCharacters;
    std::vector<std::unique_ptr<CrowdMap>> _crowds;
    engine::Event<const CrowdMap&, int> _onLivingCountChanged;
    // Every pool lives under one object of the game scene, so stage scenes coming and going never take
    // members with them.
    engine::Transform* _poolRoot = nullptr;
    std::unique_ptr<TrackNavigation> _navigation;
};

}  // namespace game
