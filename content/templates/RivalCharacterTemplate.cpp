#include "content/templates/RivalCharacterTemplate.h"

#include <utility>

#include "content/templates/CrowdMemberTemplate.h"
#include "engine/scene/GameObject.h"
#include "game/run/EnemyView.h"
#include "game/shared/CharacterView.h"

namespace content {

namespace {
// A little slower than the player's members: the rival only has to keep its formation, not catch up.
constexpr float kAgentSpeed = 8.0f;
constexpr float kAgentAcceleration = 40.0f;
}  // namespace

void RivalCharacterTemplate::Register(engine::Templates& templates, engine::Assets& assets,
                                      const engine::Time& time) {
    CrowdMemberTemplate::Spec spec;
    spec.id = kId;
    spec.materialId = kMaterial;
    spec.color = kColor;
    spec.burstLookId = "burstRival";
    spec.agentSpeed = kAgentSpeed;
    spec.agentAcceleration = kAgentAcceleration;
    spec.mark = [](engine::GameObject& root, game::CharacterView& character) {
        root.AddComponent<game::EnemyView>().characterCached = &character;
    };
    CrowdMemberTemplate::Register(templates, assets, time, std::move(spec));
}

}  // namespace content
