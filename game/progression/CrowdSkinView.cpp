/*
 * Lets one crowd member change its body material and hat without creating objects at each change.
 * AddTo records the renderers that use the crowd's material, together with that material, and
 * makes a fixed set of hidden hat pieces. Wear then swaps materials and fills as many pieces as
 * the hat needs, and an empty look brings back what AddTo recorded.
 */
#include "game/progression/CrowdSkinView.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

// Call it while the parts still draw with the crowd's material: they are picked by material name,
// and the material found now is what WearOwnLook returns to.
CrowdSkinView& CrowdSkinView::AddTo(engine::GameObject& root, engine::GameObject& head,
                                    const std::string& crowdMaterialId) {
    auto& view = root.AddComponent<CrowdSkinView>();
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->SharedMaterial() != nullptr && renderer->SharedMaterial()->Name() == crowdMaterialId)
            view._bodyRenderers.push_back({renderer, renderer->SharedMaterial()});
    // Made with the member, so wearing a skin later only shows, hides and moves them.
    for (std::size_t i = 0; i < kCrowdHatPieces; ++i) {
        engine::GameObject& piece = head.CreateChild("HatPiece" + std::to_string(i));
        view._hatPieces[i] = &piece.AddComponent<engine::MeshRenderer>();
        piece.SetActive(false);
    }
    return view;
}

void CrowdSkinView::Wear(const CrowdSkinLook& look) {
    // Without a body material each part gets its own back, so skins can follow one another without
    // a reset between them.
    for (const Recoloured& part : _bodyRenderers)
        if (engine::MeshRenderer* renderer = part.renderer.Get())
            renderer->SetSharedMaterial(look.body != nullptr ? look.body : part.own);
    const std::vector<CrowdHatPiece> pieces = CrowdHatPieces(look.hatShape);
    for (std::size_t i = 0; i < _hatPieces.size(); ++i) {
        engine::MeshRenderer* renderer = _hatPieces[i].Get();
        if (renderer == nullptr)
            continue;
        // A cap has two pieces, so the third is hidden, also if the hat before it used three.
        // Without a hat material no piece shows.
        const bool shown = i < pieces.size() && look.hat != nullptr;
        if (shown) {
            renderer->SetMeshId(pieces[i].meshId);
            renderer->SetSharedMaterial(look.hat);
            renderer->GetTransform().SetLocalPosition(pieces[i].position);
            renderer->GetTransform().SetLocalScale(pieces[i].scale);
        }
        renderer->GetGameObject().SetActive(shown);
    }
    _wornSkinId = look.itemId;
    // Reports what is seen: a shape without a material counts as no hat.
    _wornHat = look.hat != nullptr ? look.hatShape : CrowdHat::None;
}

void CrowdSkinView::WearOwnLook() {
    Wear(CrowdSkinLook{});
}

engine::Color CrowdSkinView::BodyColor() const {
    for (const Recoloured& part : _bodyRenderers)
        if (const engine::MeshRenderer* renderer = part.renderer.Get())
            return renderer->DrawColor();
    return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace game
