#include "content/templates/EnvironmentTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/NavSurface.h"
#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/presentation/EnvironmentView.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec3;

// The tracks run from behind the player's start (z 0) to beyond the rival's first rows (z 723); the
// mover keeps within x -2..2 and the crowds spread a little beyond it.
constexpr float kTrackHalfWidth = 4.0f;
constexpr float kStartZ = -8.0f;
constexpr float kEndZ = 745.0f;
constexpr float kGroundThickness = 0.1f;
// Sides reach well past what the widest camera state sees, and sit a hair lower so they never fight
// the ground where they meet.
constexpr float kSideWidth = 60.0f;
constexpr float kSideDrop = 0.05f;
constexpr float kSideMargin = 40.0f;

struct Look {
    const char* name;  // "Meadow", used in template and material ids
    Color ground;
    Color side;
    Color background;
};

// Each track stands out from its ground by at least 3:1 in luminance as drawn, after light and fog: a
// pale path through dark grass, packed red earth through sand, a trodden slate path through snow.
const Look kLooks[] = {
    {"Meadow", {0.92f, 0.86f, 0.72f, 1.0f}, {0.12f, 0.31f, 0.1f, 1.0f}, {0.55f, 0.78f, 0.95f, 1.0f}},
    {"Desert", {0.4f, 0.22f, 0.12f, 1.0f}, {0.93f, 0.8f, 0.55f, 1.0f}, {0.98f, 0.82f, 0.6f, 1.0f}},
    {"Snow", {0.3f, 0.38f, 0.53f, 1.0f}, {0.96f, 0.97f, 1.0f, 1.0f}, {0.8f, 0.86f, 0.93f, 1.0f}},
};

/// A part of a prop: a built-in mesh, placed and sized in the prop's units, in one shared material.
struct Part {
    const char* name;
    const char* mesh;
    Vec3 position;
    Vec3 scale;
    const char* material;
};

struct PropMaterial {
    const char* id;
    Color color;
};

// Every prop of a kind shares its meshes and materials, so a row of them is drawn in a few batches.
const PropMaterial kPropMaterials[] = {
    {"PropBark", {0.45f, 0.3f, 0.18f, 1.0f}},        {"PropLeaves", {0.22f, 0.5f, 0.22f, 1.0f}},
    {"PropLeavesLight", {0.34f, 0.6f, 0.26f, 1.0f}}, {"PropCactus", {0.3f, 0.55f, 0.28f, 1.0f}},
    {"PropSandstone", {0.72f, 0.48f, 0.3f, 1.0f}},   {"PropNeedles", {0.12f, 0.32f, 0.22f, 1.0f}},
    {"PropSnowCap", {0.97f, 0.98f, 1.0f, 1.0f}},     {"PropCoal", {0.1f, 0.1f, 0.12f, 1.0f}},
    {"PropCarrot", {1.0f, 0.5f, 0.12f, 1.0f}},
};

struct PropShape {
    const char* id;
    std::vector<Part> parts;
};

const std::vector<PropShape>& PropShapes() {
    static const std::vector<PropShape> kShapes = {
        {"PropTree",
         {{"Trunk", "cylinder", {0.0f, 1.0f, 0.0f}, {0.4f, 1.0f, 0.4f}, "PropBark"},
          {"Crown", "sphere", {0.0f, 2.6f, 0.0f}, {2.2f, 2.2f, 2.2f}, "PropLeaves"},
          {"Top", "sphere", {0.3f, 3.5f, 0.2f}, {1.3f, 1.3f, 1.3f}, "PropLeavesLight"}}},
        {"PropBush",
         {{"Left", "sphere", {-0.45f, 0.45f, 0.0f}, {1.1f, 0.9f, 1.0f}, "PropLeavesLight"},
          {"Right", "sphere", {0.45f, 0.4f, 0.1f}, {1.0f, 0.8f, 0.9f}, "PropLeaves"}}},
        {"PropCactus",
         {{"Stem", "capsule", {0.0f, 1.3f, 0.0f}, {0.5f, 1.3f, 0.5f}, "PropCactus"},
          {"ArmLeft", "capsule", {-0.5f, 1.5f, 0.0f}, {0.28f, 0.5f, 0.28f}, "PropCactus"},
          {"ArmRight", "capsule", {0.5f, 1.9f, 0.0f}, {0.26f, 0.45f, 0.26f}, "PropCactus"}}},
        {"PropRock",
         {{"Boulder", "sphere", {0.0f, 0.3f, 0.0f}, {2.0f, 0.9f, 1.6f}, "PropSandstone"},
          {"Pebble", "sphere", {1.1f, 0.15f, 0.5f}, {0.8f, 0.45f, 0.7f}, "PropSandstone"}}},
        {"PropPine",
         {{"Trunk", "cylinder", {0.0f, 0.5f, 0.0f}, {0.35f, 0.5f, 0.35f}, "PropBark"},
          {"Lower", "sphere", {0.0f, 1.4f, 0.0f}, {2.1f, 1.1f, 2.1f}, "PropNeedles"},
          {"LowerSnow", "sphere", {0.0f, 1.62f, 0.0f}, {1.7f, 0.7f, 1.7f}, "PropSnowCap"},
          {"Middle", "sphere", {0.0f, 2.25f, 0.0f}, {1.55f, 1.0f, 1.55f}, "PropNeedles"},
          {"Upper", "sphere", {0.0f, 3.0f, 0.0f}, {0.95f, 1.0f, 0.95f}, "PropNeedles"},
          {"Snow", "sphere", {0.0f, 3.45f, 0.0f}, {0.5f, 0.4f, 0.5f}, "PropSnowCap"}}},
        {"PropSnowman",
         {{"Base", "sphere", {0.0f, 0.55f, 0.0f}, {1.1f, 1.1f, 1.1f}, "PropSnowCap"},
          {"Chest", "sphere", {0.0f, 1.35f, 0.0f}, {0.8f, 0.8f, 0.8f}, "PropSnowCap"},
          {"Head", "sphere", {0.0f, 1.95f, 0.0f}, {0.55f, 0.55f, 0.55f}, "PropSnowCap"},
          {"Nose", "cube", {0.0f, 1.95f, -0.32f}, {0.1f, 0.1f, 0.3f}, "PropCarrot"},
          {"Hat", "cylinder", {0.0f, 2.3f, 0.0f}, {0.4f, 0.22f, 0.4f}, "PropCoal"}}},
    };
    return kShapes;
}

struct Materials {
    std::shared_ptr<engine::Material> ground, stripe, side;
};

std::shared_ptr<engine::Material> AddMaterial(engine::Assets& assets, const std::string& id, Color color,
                                              const std::string& shader = engine::Material::kLitShader) {
    auto material = std::make_shared<engine::Material>(id, color, shader);
    assets.Register(id, material);
    return material;
}

engine::GameObject& AddBox(engine::GameObject& parent, const char* name, const Vec3& position,
                           const Vec3& scale, const char* mesh, std::shared_ptr<engine::Material> material) {
    engine::GameObject& box = parent.CreateChild(name);
    box.GetTransform().SetLocalPosition(position);
    box.GetTransform().SetLocalScale(scale);
    box.AddComponent<engine::MeshRenderer>(mesh, std::move(material));
    return box;
}

void RegisterGround(engine::Templates& templates, const std::string& id, const Materials& m) {
    templates.Register(id, [m](engine::GameObject& root) {
        const float length = kEndZ - kStartZ;
        const Vec3 center{0.0f, -kGroundThickness * 0.5f, (kStartZ + kEndZ) * 0.5f};
        const Vec3 size{kTrackHalfWidth * 2.0f, kGroundThickness, length};
        AddBox(root, "Surface", center, size, "cube", m.ground);
        // Ground behind the start line for the camera to look over; not walkable, so the crowd's
        // navigation is the same with or without it.
        const float apronStart = kStartZ - kSideMargin;
        AddBox(root, "Apron", {0.0f, -kGroundThickness * 0.5f, (apronStart + kStartZ) * 0.5f},
               {kTrackHalfWidth * 2.0f, kGroundThickness, kStartZ - apronStart}, "cube", m.ground);
        // A thin line between the player's track and the rival's.
        AddBox(root, "Divider", {0.0f, 0.005f, center.z}, {0.08f, 0.01f, length}, "cube", m.stripe);
        // Only the shown ground is walkable: the navigation mesh is built from switched-on surfaces.
        auto& walkable = root.AddComponent<engine::NavSurface>();
        walkable.SetCenter(center);
        walkable.SetSize(size);
        root.AddComponent<game::EnvironmentView>();
    });
}

void RegisterSide(engine::Templates& templates, const std::string& id, const Materials& m) {
    // The props beside the track are authored with the environment and stand on this piece.
    templates.Register(id, [m](engine::GameObject& root) {
        const float length = kEndZ - kStartZ + kSideMargin * 2.0f;
        AddBox(root, "Surface", {0.0f, -kGroundThickness * 0.5f - kSideDrop, (kStartZ + kEndZ) * 0.5f},
               {kSideWidth, kGroundThickness, length}, "cube", m.side);
        root.AddComponent<game::EnvironmentView>();
    });
}

void RegisterProps(engine::Templates& templates, engine::Assets& assets) {
    for (const PropMaterial& material : kPropMaterials)
        AddMaterial(assets, material.id, material.color);
    for (const PropShape& shape : PropShapes()) {
        std::vector<std::pair<Part, std::shared_ptr<engine::Material>>> parts;
        for (const Part& part : shape.parts)
            parts.emplace_back(part, assets.Find<engine::Material>(part.material));
        templates.Register(shape.id, [parts](engine::GameObject& root) {
            for (const auto& [part, material] : parts)
                AddBox(root, part.name, part.position, part.scale, part.mesh, material);
        });
    }
}

}  // namespace

void EnvironmentTemplates::Register(engine::Templates& templates, engine::Assets& assets) {
    const auto stripe = AddMaterial(assets, "TrackDivider", {1.0f, 1.0f, 1.0f, 0.8f});
    for (const Look& look : kLooks) {
        const std::string name = look.name;
        Materials m;
        m.ground = AddMaterial(assets, "Ground" + name, look.ground, kGroundShader);
        m.stripe = stripe;
        // Sides take the red-light look too when the environment is set to colour them.
        m.side = AddMaterial(assets, "Side" + name, look.side, kGroundShader);
        // The sky's colours are the environment's own and are written at each spawn.
        AddMaterial(assets, "Background" + name, look.background, kSkyShader);

        RegisterGround(templates, name + "Ground", m);
        RegisterSide(templates, name + "SideLeft", m);
        RegisterSide(templates, name + "SideRight", m);
    }
    RegisterProps(templates, assets);
}

}  // namespace content
