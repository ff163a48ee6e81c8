#include "game/run/GateView.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void GateView::Awake() {
    CacheReferences();
}

void GateView::CacheReferences() {
    if (transformCached == nullptr)
        transformCached = &GetTransform();
    if (gameObjectCached == nullptr)
        gameObjectCached = &GetGameObject();
    if (rendererCached == nullptr)
        rendererCached = GetComponent<engine::MeshRenderer>();
    // A template may add its label and effect after this component, so look again until found.
    if (textMesh == nullptr)
        textMesh = GetGameObject().GetComponentInChildren<engine::TextLabel3D>(true);
    if (effect == nullptr)
        effect = GetGameObject().GetComponentInChildren<engine::ParticleEffect>(true);
}

void GateView::Initialize(int value, const std::string& symbol, std::shared_ptr<engine::Material> mat,
                          const GateDefinition& definition) {
    CacheReferences();
    if (textMesh != nullptr)
        textMesh->SetText(symbol + std::to_string(value));
    if (rendererCached != nullptr)
        rendererCached->SetSharedMaterial(std::move(mat));
    gateDef = definition;
    isTriggered = false;
}

void GateView::Trigger() {
    CacheReferences();
    isTriggered = true;
    if (effect != nullptr)
        effect->Play(true);
}

bool GateView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace game
