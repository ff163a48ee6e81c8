#pragma once

#include <array>

#include "engine/core/Connections.h"
#include "engine/core/Math.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IStagesService.h"
#include "game/redlight/LightConfig.h"

namespace engine {
class ContainerAccess;
class MeshRenderer;
}  // namespace engine

namespace game {

/// The traffic light on its gantry over the track: it stands a little ahead of the player's crowd, its
/// green lens lit while the crowd may run, the yellow one blinking through the warning and the red one
/// from "STOP!" to "GO!", each in the light record's own colour (an edit of the record shows on the
/// next frame). It only shows the light's state; nothing reads it back. Near the end of the track it
/// stays behind, and it is hidden for the clash, so the two crowds meet in the open.
class LightView3D : public engine::Component, public engine::Injected<LightView3D> {
public:
    enum Lens { kRed = 0, kYellow = 1, kGreen = 2 };

    /// The lenses, top to bottom, and the glow in front of each; any may be missing.
    std::array<engine::MeshRenderer*, 3> lenses{};
    std::array<engine::MeshRenderer*, 3> glows{};
    /// Each lens's colour when lit (the record's red, yellow and green); an unlit lens shows a dark shade
    /// of it.
    engine::Color LensColor(Lens lens) const;
    /// How far ahead of the mover along the track the gantry stands. [Limit: >= 0]
    float leadDistance = 14.0f;
    /// Short of the track's end by this much it stops and lets the crowd run under it, so the final
    /// stretch and the rival waiting there are in the open. [Limit: >= 0]
    float endMargin = 40.0f;

    /// How lit each lens is now, 0 dark to 1 fully lit.
    float LensLight(Lens lens) const { return _light[static_cast<std::size_t>(lens)]; }

protected:
    void LateUpdate() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const LightConfig& config, ILightService& lightService, IMovementService& movementService,
                   IClashingService& clashingService, IStagesService& stagesService);
    void Show(float red, float yellow, float green);
    void Paint();
    void SetShown(bool shown);

    const LightConfig* _config = nullptr;
    IMovementService* _movementService = nullptr;
    std::array<float, 3> _light{0.0f, 0.0f, 1.0f};
    bool _blinking = false;
    engine::Connections _connections;
};

}  // namespace game
