#include "game/run/PlayerControlDragModule.h"

#include "game/run/PlayerControlConfig.h"
#include "game/run/PlayerControlPointer.h"

namespace game {

void PlayerControlDragModule::Tick(const PlayerControlPointer& pointer) {
    if (pointer.wentDown) {
        _onDragStarted.Raise(engine::Vec3{0.0f});
    } else if (pointer.held) {
        // A zero screen height would turn every drag into NaN; report no movement
        // instead.
        const engine::Vec3 delta =
            pointer.screenHeight > 0.0f
                ? (pointer.position - _previousTouchPosition) * _config.dragAmplitude / pointer.screenHeight
                : engine::Vec3{0.0f};
        _onDrag.Raise(delta);
    } else if (pointer.cameUp) {
        _onDragEnded.Raise(engine::Vec3{0.0f});
    } else {
        return;
    }
    _previousTouchPosition = pointer.position;
}

}  // namespace game
