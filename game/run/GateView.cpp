#include "game/run/GateView.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
// The panel swells by this share at the height of its pop, then thins to a ghost of itself.
constexpr float kPopSwell = 0.3f;
constexpr float kPassedAlpha = 0.18f;
// The floating number rises this far over the pop and fades out in its second half.
constexpr float kAnnouncementRise = 2.0f;
constexpr float kPi = 3.14159265f;
// A passed row starts to fade once the crowd's centre is this far beyond it and is gone this much
// further on: by then the crowd's back rows have cleared it.
constexpr float kPassedFadeStart = 0.0f;
constexpr float kPassedFadeLength = 1.5f;

engine::Color Darker(engine::Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, 1.0f};
}

engine::Color Paler(engine::Color c, float share) {
    return {c.r + (1.0f - c.r) * share, c.g + (1.0f - c.g) * share, c.b + (1.0f - c.b) * share, 1.0f};
}
}  // namespace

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
    if (announcement == nullptr)
        if (engine::Transform* child = GetTransform().Find("Announcement"))
            announcement = child->GetComponent<engine::TextLabel3D>();
    if (announcement == textMesh)
        announcement = nullptr;
    if (!_restKept && rendererCached != nullptr) {
        _restKept = true;
        _panelScale = rendererCached->GetTransform().LocalScale();
        if (announcement != nullptr)
            _announcementPosition = announcement->GetTransform().LocalPosition();
    }
}

void GateView::Initialize(int value, const std::string& symbol, std::shared_ptr<engine::Material> mat,
                          const GateDefinition& definition) {
    CacheReferences();
    const std::string text = symbol + std::to_string(value);
    // The rim takes the panel's hue, so the sign reads at a glance and the number on any ground.
    const engine::Color rim = mat ? Darker(mat->GetColor(), 0.45f) : engine::Color{0.1f, 0.1f, 0.1f, 1.0f};
    const engine::Color ink = mat ? Paler(mat->GetColor(), 0.6f) : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (textMesh != nullptr) {
        textMesh->SetText(text);
        textMesh->SetColor(ink);
        textMesh->SetOutline(rim, textMesh->OutlineWidth() > 0.0f ? textMesh->OutlineWidth() : 0.1f);
    }
    if (announcement != nullptr) {
        announcement->SetText(text);
        announcement->SetColor({ink.r, ink.g, ink.b, 0.0f});
        announcement->SetOutline(rim,
                                 announcement->OutlineWidth() > 0.0f ? announcement->OutlineWidth() : 0.1f);
    }
    if (rendererCached != nullptr)
        rendererCached->SetSharedMaterial(std::move(mat));
    gateDef = definition;
    isTriggered = false;
    _crowdBeyond = -1.0f;
    _announcementAcross = 0.0f;
    ShowLook();
}

void GateView::Trigger() {
    CacheReferences();
    isTriggered = true;
    // Chosen once, as the pop begins, so the number never jumps sideways while it rises: beside the
    // crowd, towards the middle of the track, where the screen has room for it.
    const float right = GetTransform().Right().x;
    const float side = _crowdX > 0.0f ? -1.0f : 1.0f;
    _announcementAcross = (_crowdX + side * kAnnouncementClearance - GetTransform().Position().x) * right;
    if (effect != nullptr)
        effect->Play(true);
}

float GateView::PopProgress() const {
    if (!isTriggered)
        return 0.0f;
    if (effect == nullptr || !effect->IsPlaying() || effect->Duration() <= 0.0f)
        return 1.0f;
    return engine::math::Clamp01(effect->Elapsed() / effect->Duration());
}

void GateView::ShowCrowdBeyond(float distance) {
    _crowdBeyond = distance;
}

float GateView::PassedFade() const {
    return engine::math::Clamp01((_crowdBeyond - kPassedFadeStart) / kPassedFadeLength);
}

float GateView::FarFadeAt(float ahead) {
    return engine::math::Clamp01((ahead - kFarFadeStart) / kFarFadeLength);
}

float GateView::FarFade() const {
    return FarFadeAt(-_crowdBeyond);
}

float GateView::Kept() const {
    return (1.0f - PassedFade()) * (1.0f - FarFade());
}

void GateView::LateUpdate() {
    // A gate at rest, near enough and not yet passed, keeps its look untouched.
    const float kept = Kept();
    if (isTriggered || kept < 1.0f || _shownKept < 1.0f)
        ShowLook();
    _shownKept = kept;
}

void GateView::ShowLook() {
    if (!_frameFound) {
        _frameFound = true;
        for (engine::MeshRenderer* renderer :
             GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            if (renderer != rendererCached)
                _frameRenderers.push_back(renderer);
    }
    const float kept = Kept();
    for (engine::MeshRenderer* renderer : _frameRenderers) {
        if (kept < 1.0f)
            renderer->SetTint({1.0f, 1.0f, 1.0f, kept});
        else
            renderer->ClearTint();
    }
    ShowPop(PopProgress());
}

void GateView::ShowPop(float t) {
    const float kept = Kept();
    if (rendererCached != nullptr) {
        const float swell = t < 1.0f ? 1.0f + kPopSwell * std::sin(kPi * t) : 1.0f;
        rendererCached->GetTransform().SetLocalScale(_panelScale * swell);
        if (t > 0.0f || kept < 1.0f) {
            // A passed panel thins to a faint ghost, so the row still reads as a row until the crowd has
            // run past it and the whole gate fades.
            const float alpha = t > 0.0f ? engine::math::Lerp(1.0f, kPassedAlpha, t) : 1.0f;
            rendererCached->SetTint({1.0f, 1.0f, 1.0f, alpha * kept});
        } else {
            rendererCached->ClearTint();
        }
    }
    if (textMesh != nullptr) {
        engine::Color c = textMesh->GetColor();
        c.a = t > 0.0f ? 0.0f : kept;
        textMesh->SetColor(c);
    }
    if (announcement != nullptr) {
        const bool shown = t > 0.0f && t < 1.0f;
        engine::Color c = announcement->GetColor();
        c.a = shown ? engine::math::Clamp01(2.0f - 2.0f * t) : 0.0f;
        announcement->SetColor(c);
        announcement->GetTransform().SetLocalPosition(
            _announcementPosition + engine::Vec3{_announcementAcross, kAnnouncementRise * t, 0.0f});
    }
}

bool GateView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace game
