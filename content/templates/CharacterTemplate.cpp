#include "content/templates/CharacterTemplate.h"

#include <utility>

#include "content/templates/CrowdMemberTemplate.h"
#include "engine/scene/GameObject.h"
#include "game/progression/CrowdSkinView.h"
#include "game/run/PlayerView.h"
#include "game/shared/CharacterView.h"

namespace content {

namespace {
// Faster than the mover, so members that fell behind after a gate catch up with the formation.
constexpr float kAgentSpeed = 9.0f;
constexpr float kAgentAcceleration = 200.0f;
}  // namespace

void CharacterTemplate::Register(engine::Templates& templates, engine::Assets& assets,
                                 const engine::Time& time) {
    CrowdMemberTemplate::Spec spec;
    spec.id = kPlayerId;
    spec.materialId = kPlayerMaterial;
    spec.color = kColor;
    spec.burstLookId = "burstPlayer";
    spec.agentSpeed = kAgentSpeed;
    spec.agentAcceleration = kAgentAcceleration;
    spec.mark = [](engine::GameObject& root, game::CharacterView&) {
        root.AddComponent<game::PlayerView>();
        // The shop's skins recolour what wears the crowd's colour and put their hat on the head.
        engine::GameObject* head = root.FindChild("Head");
        game::CrowdSkinView::AddTo(root, head != nullptr ? *head : root, kPlayerMaterial);
    };
    CrowdMemberTemplate::Register(templates, assets, time, std::move(spec));
}

}  // namespace content
