#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/progression/CrowdHat.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

/// A skin as members wear it: its materials are made once and shared by the whole crowd.
struct CrowdSkinLook {
    std::string itemId;
    std::shared_ptr<engine::Material> body;
    std::shared_ptr<engine::Material> hat;
    CrowdHat hatShape = CrowdHat::None;
};

/// The hook by which a crowd member wears a shop skin: the parts its template colours with the crowd's
/// material take the skin's colour, and a hat of a few pieces sits on its head. Until a skin is worn
/// the member keeps the template's look.
class CrowdSkinView final : public engine::Component {
public:
    /// Adds the view to `root`, with hidden hat pieces under `head`; the renderers below `root` that
    /// draw with the material named `crowdMaterialId` are the ones a skin recolours.
    static CrowdSkinView& AddTo(engine::GameObject& root, engine::GameObject& head,
                                const std::string& crowdMaterialId);

    void Wear(const CrowdSkinLook& look);
    /// Back to the template's look.
    void WearOwnLook();

    /// Empty while the member wears its own look.
    const std::string& WornSkinId() const { return _wornSkinId; }
    CrowdHat WornHat() const { return _wornHat; }
    /// The renderers a skin recolours, for tests and tools.
    std::size_t BodyRendererCount() const { return _bodyRenderers.size(); }
    /// The colour the first recoloured renderer draws with; white without one.
    engine::Color BodyColor() const;

private:
    struct Recoloured {
        engine::Ref<engine::MeshRenderer> renderer;
        std::shared_ptr<engine::Material> own;
    };

    std::vector<Recoloured> _bodyRenderers;
    std::array<engine::Ref<engine::MeshRenderer>, kCrowdHatPieces> _hatPieces;
    std::string _wornSkinId;
    CrowdHat _wornHat = CrowdHat::None;
};

}  // namespace game
