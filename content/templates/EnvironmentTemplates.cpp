#include "content/templates/EnvironmentTemplates.h"

#include <memory>
#include <string>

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
constexpr float kPropSpacing = 20.0f;

enum class Prop { Tree, Cactus, Pine };

struct Look {
    const char* name;  // "Meadow", used in template and material ids
    Color ground;
    Color side;
    Color propMain;
    Color propTop;
    Color background;
    Prop prop;
};

const Look kLooks[] = {
    {"Meadow",
     {0.78f, 0.72f, 0.6f, 1.0f},
     {0.36f, 0.62f, 0.3f, 1.0f},
     {0.45f, 0.3f, 0.18f, 1.0f},
     {0.22f, 0.5f, 0.22f, 1.0f},
     {0.55f, 0.78f, 0.95f, 1.0f},
     Prop::Tree},
    {"Desert",
     {0.93f, 0.8f, 0.55f, 1.0f},
     {0.86f, 0.68f, 0.42f, 1.0f},
     {0.3f, 0.55f, 0.28f, 1.0f},
     {0.7f, 0.45f, 0.28f, 1.0f},
     {0.98f, 0.82f, 0.6f, 1.0f},
     Prop::Cactus},
    {"Snow",
     {0.82f, 0.88f, 0.95f, 1.0f},
     {0.96f, 0.97f, 1.0f, 1.0f},
     {0.35f, 0.24f, 0.16f, 1.0f},
     {0.12f, 0.32f, 0.22f, 1.0f},
     {0.8f, 0.86f, 0.93f, 1.0f},
     Prop::Pine},
};

struct Materials {
    std::shared_ptr<engine::Material> ground, stripe, side, propMain, propTop;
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

void AddProp(engine::GameObject& side, Prop prop, const Vec3& at, float size, const Materials& m) {
    engine::GameObject& root = side.CreateChild("Prop");
    root.GetTransform().SetLocalPosition(at);
    root.GetTransform().SetLocalScale(Vec3{size});
    switch (prop) {
        case Prop::Tree:
            AddBox(root, "Trunk", {0.0f, 1.0f, 0.0f}, {0.4f, 1.0f, 0.4f}, "cylinder", m.propMain);
            AddBox(root, "Crown", {0.0f, 2.6f, 0.0f}, {2.2f, 2.2f, 2.2f}, "sphere", m.propTop);
            break;
        case Prop::Cactus:
            AddBox(root, "Stem", {0.0f, 1.3f, 0.0f}, {0.5f, 1.3f, 0.5f}, "capsule", m.propMain);
            AddBox(root, "Rock", {1.6f, 0.2f, 0.8f}, {2.0f, 0.7f, 1.6f}, "sphere", m.propTop);
            break;
        case Prop::Pine:
            AddBox(root, "Trunk", {0.0f, 0.6f, 0.0f}, {0.35f, 0.6f, 0.35f}, "cylinder", m.propMain);
            AddBox(root, "Needles", {0.0f, 2.4f, 0.0f}, {1.5f, 1.5f, 1.5f}, "capsule", m.propTop);
            break;
    }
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

// `towardsTrack` is +1 for the left side (its inner edge faces +x) and -1 for the right one.
void RegisterSide(engine::Templates& templates, const std::string& id, const Look& look, const Materials& m,
                  float towardsTrack) {
    const Prop prop = look.prop;
    templates.Register(id, [m, prop, towardsTrack](engine::GameObject& root) {
        const float length = kEndZ - kStartZ + kSideMargin * 2.0f;
        AddBox(root, "Surface", {0.0f, -kGroundThickness * 0.5f - kSideDrop, (kStartZ + kEndZ) * 0.5f},
               {kSideWidth, kGroundThickness, length}, "cube", m.side);
        const float innerEdge = towardsTrack * kSideWidth * 0.5f;
        int index = 0;
        for (float z = kStartZ - kSideMargin * 0.5f; z < kEndZ + kSideMargin; z += kPropSpacing, ++index) {
            // A fixed scatter so every run of the game looks the same.
            const float inset = 3.0f + static_cast<float>((index * 7) % 5) * 4.0f;
            const float size = 0.8f + static_cast<float>((index * 3) % 4) * 0.15f;
            const float jitter = static_cast<float>((index * 5) % 3) * 3.0f;
            AddProp(root, prop, {innerEdge - towardsTrack * inset, -kSideDrop, z + jitter}, size, m);
        }
        root.AddComponent<game::EnvironmentView>();
    });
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
        m.propMain = AddMaterial(assets, "Prop" + name + "Main", look.propMain);
        m.propTop = AddMaterial(assets, "Prop" + name + "Top", look.propTop);
        AddMaterial(assets, "Background" + name, look.background);

        RegisterGround(templates, name + "Ground", m);
        RegisterSide(templates, name + "SideLeft", look, m, 1.0f);
        RegisterSide(templates, name + "SideRight", look, m, -1.0f);
    }
}

}  // namespace content
