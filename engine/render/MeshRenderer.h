#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

/// Draws a mesh named by id ("cube", "capsule", "plane", …) with a material that other renderers may
/// share. Disabling the component or its object hides it.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string meshId, std::shared_ptr<Material> material = nullptr)
        : _meshId(std::move(meshId)), _sharedMaterial(std::move(material)) {}

    const std::string& MeshId() const { return _meshId; }
    void SetMeshId(std::string meshId) { _meshId = std::move(meshId); }

    /// Writes to the shared material are seen by every renderer that holds it.
    const std::shared_ptr<Material>& SharedMaterial() const { return _sharedMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { _sharedMaterial = std::move(material); }

    /// A tint for this renderer alone, multiplied with the material's colour when drawn.
    const std::optional<Color>& Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    void ClearTint() { _tint.reset(); }

    /// The material's colour times the tint; white without a material.
    Color DrawColor() const;
    bool IsVisible() const { return IsActiveAndEnabled() && _sharedMaterial != nullptr && !_meshId.empty(); }

private:
    std::string _meshId;
    std::shared_ptr<Material> _sharedMaterial;
    std::optional<Color> _tint;
};

}  // namespace engine
