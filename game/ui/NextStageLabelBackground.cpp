/*
 * Switches an image on or off as the stage progress is reported; until the first report it keeps
 * its authored state.
 */
#include "game/ui/NextStageLabelBackground.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void NextStageLabelBackground::Construct(IStagesService& stagesService) {
    _stagesService = &stagesService;
    _image = GetComponent<engine::Image>();
    if (!_image)
        engine::log::Error("NextStageLabelBackground \"{}\": no image on its object",
                           GetGameObject().GetName());
    _connections.Add(
        _stagesService->OnStageProgressChanged().Connect(this, &NextStageLabelBackground::OnProgressChanged));
}

void NextStageLabelBackground::OnProgressChanged(float progress) {
    // Full counts as on: 0.99 leaves the image off and 1.0 lights it. Progress that falls back, as
    // for a new stage, turns it off again.
    if (engine::Image* image = _image.Get())
        image->SetEnabled(progress >= 1.0f);
}

}  // namespace game
