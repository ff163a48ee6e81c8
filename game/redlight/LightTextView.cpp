/*
 * Caches the transform and label that the light service animates, and registers with that service
 * on injection; an already assigned label is kept.
 */
#include "game/redlight/LightTextView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ILightService.h"

namespace game {

void LightTextView::Awake() {
    transformCached = &GetTransform();
    if (textMeshCached == nullptr)
        textMeshCached = GetComponent<engine::TextLabel>();
}

void LightTextView::Construct(ILightService& lightService) {
    _lightService = &lightService;
    _lightService->Register(*this);
}

}  // namespace game
