/*
 * Mirrors the light service's events as three lens levels and follows the mover along the track.
 * Event handlers set the levels through Show, which paints at once; LateUpdate paints again and
 * moves the gantry. The connections are made in Construct, and until then LateUpdate does nothing.
 */
#include "game/redlight/LightView3D.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IStagesService.h"
#include "game/redlight/LightConfig.h"

namespace game {

namespace {
// A dark lens still shows its colour, so the three read as a traffic light at a glance.
constexpr float kUnlitShade = 0.22f;
constexpr float kGlowAlpha = 0.45f;
}  // namespace

void LightView3D::Construct(const LightConfig& config, ILightService& lightService,
                            IMovementService& movementService, IClashingService& clashingService,
                            IStagesService& stagesService) {
    _config = &config;
    _movementService = &movementService;
    _connections.Add(lightService.OnStartBlinking().Connect([this] {
        _blinking = true;
        Show(0.0f, 0.0f, 1.0f);
    }));
    _connections.Add(lightService.OnBlinkLight().Connect([this](float step) {
        // The warning swaps green for yellow at the blink's pace.
        if (_blinking)
            Show(0.0f, engine::math::Clamp01(step), 1.0f - engine::math::Clamp01(step));
    }));
    _connections.Add(lightService.OnTriggerRedLight().Connect([this] {
        // Cleared here because the service raises OnBlinkLight with 0 right after this event; with
        // the flag still set, that handler would light green over the red.
        _blinking = false;
        Show(1.0f, 0.0f, 0.0f);
    }));
    _connections.Add(lightService.OnEndRedLight().Connect([this] {
        _blinking = false;
        Show(0.0f, 0.0f, 1.0f);
    }));
    _connections.Add(clashingService.OnStartedClashing().Connect([this] { SetShown(false); }));
    _connections.Add(
        stagesService.OnStageSpawned().Connect([this](int, const StageConfig&) { SetShown(true); }));
    Show(0.0f, 0.0f, 1.0f);
}

engine::Color LightView3D::LensColor(Lens lens) const {
    if (_config == nullptr)
        return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    return lens == kRed ? _config->red : lens == kYellow ? _config->yellow : _config->green;
}

void LightView3D::Show(float red, float yellow, float green) {
    _light = {red, yellow, green};
    Paint();
}

void LightView3D::Paint() {
    for (std::size_t i = 0; i < lenses.size(); ++i) {
        const engine::Color lit = LensColor(static_cast<Lens>(i));
        // Runs from 0.22 when dark to 1 when lit; a half-lit lens gets 0.22 + 0.78 * 0.5 = 0.61 of
        // its colour.
        const float shade = kUnlitShade + (1.0f - kUnlitShade) * _light[i];
        if (lenses[i] != nullptr)
            lenses[i]->SetTint({lit.r * shade, lit.g * shade, lit.b * shade, 1.0f});
        if (glows[i] != nullptr)
            glows[i]->SetTint({lit.r, lit.g, lit.b, kGlowAlpha * _light[i]});
    }
}

void LightView3D::SetShown(bool shown) {
    // Switches the children and not this object, so the component itself stays active for the next
    // spawn.
    for (std::size_t i = 0; i < GetTransform().ChildCount(); ++i)
        GetTransform().GetChild(i).GetGameObject().SetActive(shown);
}

void LightView3D::LateUpdate() {
    if (_movementService == nullptr)
        return;
    // The record editor may have changed a colour since the last change of light.
    Paint();
    const float ahead = _movementService->MoverPosition().z + leadDistance;
    const float last = _movementService->EndPosition().z - endMargin;
    // The nearer of the two limits wins: with a lead of 14, a margin of 40 and the end at 200, a
    // mover at 100 puts it at 114, and from 146 on it stays at 160.
    GetTransform().SetPosition({0.0f, 0.0f, ahead < last ? ahead : last});
}

}  // namespace game
