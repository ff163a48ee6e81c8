#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/gl/GlMesh.h"

namespace engine {

class Material;
struct MeshShader;

/// One frame's mesh renderers sorted into instanced draws. Opaque ones are grouped by what a draw
/// binds; groups go nearest first (by their nearest renderer) and so do the renderers within a group,
/// so what stands in front hides the rest before it is shaded. Equal depths keep the order added, so
/// one scene draws alike frame after frame. Translucent ones go from back to front (equal depths in the order
/// added), and neighbours in that order that bind the same share one draw, which keeps the blending exactly
/// as drawn one by one. Once its storage has grown to the largest frame, a frame allocates nothing.
class DrawList {
public:
    /// What one draw binds; the pointers are only compared. `properties` is the material whose
    /// properties the shader reads: null for a shader that reads none, so renderers of any colour
    /// (an instance's own) share the draw.
    struct Key {
        const GlMesh* mesh = nullptr;
        const MeshShader* shader = nullptr;
        const Material* properties = nullptr;
        /// A closed mesh turned inside out by a mirroring scale: its front faces wind the other way.
        bool mirrored = false;
        bool operator==(const Key&) const = default;
    };

    struct Draw {
        Key key;
        /// The first renderer's material, for the shader's uniforms.
        const Material* material = nullptr;
        /// Where its instances begin in Instances(), and how many.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool translucent = false;
    };

    void Clear();
    /// `depth` is the distance in front of the camera.
    void AddOpaque(const Key& key, const Material& material, const MeshInstance& instance,
                   float depth = 0.0f);
    /// `depth` is the distance in front of the camera.
    void AddTranslucent(const Key& key, const Material& material, const MeshInstance& instance, float depth);

    /// Orders what was added since Clear into draws, opaque first.
    void Build();
    const std::vector<Draw>& Draws() const { return _draws; }
    /// Every instance, in the order of the draws.
    const std::vector<MeshInstance>& Instances() const { return _instances; }

private:
    struct Group {
        Key key;
        const Material* material = nullptr;
        std::uint32_t count = 0;
        std::uint32_t next = 0;
        float nearest = 0.0f;
    };
    struct Opaque {
        std::uint32_t group = 0;
        MeshInstance instance;
        float depth = 0.0f;
    };
    struct Translucent {
        Key key;
        const Material* material = nullptr;
        MeshInstance instance;
        float depth = 0.0f;
    };
    // An open-addressed table from key to group, emptied by stamping a new frame on it.
    struct Slot {
        Key key;
        std::uint32_t group = 0;
        std::uint32_t stamp = 0;
    };

    std::uint32_t GroupOf(const Key& key, const Material& material);
    void Rehash(std::size_t capacity);

    std::vector<Group> _groups;
    std::vector<Opaque> _opaque;
    std::vector<Translucent> _translucent;
    std::vector<std::uint32_t> _order;
    std::vector<std::uint32_t> _groupOrder;
    std::vector<Slot> _slots;
    std::uint32_t _stamp = 1;
    std::vector<Draw> _draws;
    std::vector<MeshInstance> _instances;
};

}  // namespace engine
