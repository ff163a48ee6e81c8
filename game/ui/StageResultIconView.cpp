/*
 * Sets the result sprite and toggles the shine when a stage finishes.
 */
#include "game/ui/StageResultIconView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void StageResultIconView::Construct(IStagesService& stagesService) {
    _image = GetComponent<engine::Image>();
    // The public pointer is read only here, so it must be set before Construct; a later change has
    // no effect. The handler skips the shine when there is none.
    _shine = engine::Ref<engine::Image>(shine);
    if (!_image)
        engine::log::Error("StageResultIconView \"{}\": no image on its object", GetGameObject().GetName());
    _connections.Add(stagesService.OnStageFinished().Connect(this, &StageResultIconView::OnStageFinished));
}

void StageResultIconView::OnStageFinished(int, bool success) {
    if (engine::Image* image = _image.Get())
        image->SetSpriteId(success ? successSpriteId : failureSpriteId);
    if (engine::Image* rays = _shine.Get())
        rays->SetEnabled(success);
}

}  // namespace game
