/*
 * Registers with the light service on injection, and looks for an image on its own object when
 * none was assigned.
 */
#include "game/redlight/LightView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/interfaces/ILightService.h"

namespace game {

void LightView::Awake() {
    if (colorImage == nullptr)
        colorImage = GetComponent<engine::Image>();
}

void LightView::Construct(ILightService& lightService) {
    _lightService = &lightService;
    _lightService->Register(*this);
}

}  // namespace game
