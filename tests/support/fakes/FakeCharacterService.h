#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/ICharacterService.h"
#include "game/run/GateRules.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/SniperView.h"

namespace test {

/// Crowd arithmetic on real members without navigation: members stand where they are put. Every
/// member carries a gun on a child object, as the member templates do. Without an engine it makes
/// no members and only holds the ones the test put in `all`. The test owns the crowds it makes with
/// `MakeCrowd` and hands them to the stand-in crowd services; a kill by member looks in `crowds`, which
/// holds the crowds this fake made with `InitializeCharacters` and any the test adds.
class FakeCharacterService : public game::ICharacterService {
public:
    FakeCharacterService() = default;
    explicit FakeCharacterService(engine::Engine& engine, int poolSize = 100)
        : poolSize(poolSize), _engine(&engine) {}

    engine::Subscribable<const game::CrowdMap&, int>& OnLivingCountChanged() override {
        return livingChanged;
    }
    const std::vector<game::CharacterView*>& AllCharacters() const override { return all; }
    std::size_t CrowdCount() const override { return crowds.size(); }
    const game::CrowdMap& CrowdAt(std::size_t index) const override { return *crowds[index]; }
    void ShowCharacter(const game::CrowdMap& characters, const engine::Vec3& startPosition, bool) override {
        game::CrowdMap& crowd = Writable(characters);
        for (auto [member, data] : crowd) {
            if (member->IsShown())
                continue;
            member->GetTransform().SetPosition(startPosition + data.offset);
            crowd.Show(*member);
            livingChanged.Raise(crowd, crowd.LivingCount());
            return;
        }
    }
    void HideCharacter(const game::CrowdMap& characters) override {
        game::CrowdMap& crowd = Writable(characters);
        const auto& views = crowd.Views();
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            if (crowd.Kill(**it)) {
                ++deaths;
                livingChanged.Raise(crowd, crowd.LivingCount());
                return;
            }
    }
    bool KillCharacter(game::CharacterView& character) override {
        for (game::CrowdMap* crowd : crowds)
            if (crowd->Kill(character)) {
                livingChanged.Raise(*crowd, crowd->LivingCount());
                return true;
            }
        return false;
    }
    void PoolCharacters(const game::CrowdMap& characters) override {
        game::CrowdMap& crowd = Writable(characters);
        crowd.PoolAll();
        livingChanged.Raise(crowd, 0);
    }
    const game::CrowdMap& InitializeCharacters(const std::vector<std::string>&,
                                               const engine::Vec3& start) override {
        game::CrowdMap& crowd = *_made.emplace_back(std::make_unique<game::CrowdMap>());
        crowds.push_back(&crowd);
        if (_engine == nullptr)
            return crowd;
        for (int i = 0; i < poolSize; ++i)
            crowd.Insert(&Make(start), game::CharacterData{{0.01f * static_cast<float>(i), 0.0f, 0.0f}});
        return crowd;
    }
    /// A hidden member at `position`; needs the engine.
    game::CharacterView& Make(const engine::Vec3& position) {
        engine::GameObject& object = _engine->GetScenes().CreateGameObject("Member");
        object.GetTransform().SetPosition(position);
        auto& member = object.AddComponent<game::CharacterView>();
        member.gunCached = &object.CreateChild("Gun").AddComponent<game::SniperView>();
        member.gunCached->SetTweens(_engine->GetTweens());
        object.SetActive(false);
        all.push_back(&member);
        return member;
    }
    /// A crowd of `living` shown members and `pooled` hidden ones.
    game::CrowdMap MakeCrowd(int living, int pooled = 0) {
        game::CrowdMap crowd;
        for (int i = 0; i < living + pooled; ++i) {
            game::CharacterView& member = Make({0.0f, 0.0f, 0.0f});
            crowd.Insert(&member, {});
            if (i < living)
                crowd.Show(member);
        }
        return crowd;
    }
    int GetLivingCount(const game::CrowdMap& characters) override { return characters.LivingCount(); }
    int GetModifiedCount(const game::GateDefinition& def, int count) override {
        return game::gates::Apply(def, count);
    }
    bool GetIsPositive(const game::GateDefinition& def) override { return game::gates::Grows(def); }
    engine::Vec3 GetOffset(int, int) override { return {}; }
    bool GetNavmeshPosition(const engine::Vec3& in, engine::Vec3& out) override {
        out = in;
        return onMesh;
    }
    // Never open: the crowds under test search for each member.
    bool GetOpenGround(const engine::Vec3& center, float, engine::Vec3& ground) override {
        ground = center;
        return false;
    }
    const game::CrowdMap& ModifyCountAndOffset(const game::CrowdMap& characters,
                                               const game::GateDefinition& def,
                                               const engine::Vec3& center) override {
        applied.push_back(def);
        const int living = GetLivingCount(characters);
        const int wanted = GetModifiedCount(def, living);
        if (GetIsPositive(def))
            for (int i = living; i < wanted; ++i)
                ShowCharacter(characters, center, true);
        else
            for (int i = wanted; i < living; ++i)
                HideCharacter(characters);
        for (auto [member, data] : characters)
            if (member->IsLiving())
                member->GetTransform().SetPosition(center + data.offset);
        return characters;
    }

    int poolSize = 100;
    bool onMesh = true;
    int deaths = 0;
    std::vector<game::CharacterView*> all;
    std::vector<game::GateDefinition> applied;
    std::vector<game::CrowdMap*> crowds;
    engine::Event<const game::CrowdMap&, int> livingChanged;

private:
    // Every crowd handed in was made writable by the test or by this fake.
    static game::CrowdMap& Writable(const game::CrowdMap& crowd) {
        return const_cast<game::CrowdMap&>(crowd);
    }

    engine::Engine* _engine = nullptr;
    std::vector<std::unique_ptr<game::CrowdMap>> _made;
};

}  // namespace test
