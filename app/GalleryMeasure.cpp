/*
 * Turns the state of the scene at one moment into JSON boxes measured in fractions of the screen.
 * MeasureMoment builds one camera projection, boxes the living members through it, samples how
 * much of that box the gate panels overlap, and then has the two text passes add their boxes.
 * World labels go through the projection, while interface labels are already in screen units and
 * are only divided by the screen size. Both text passes share one Namer, so world labels must come
 * first for the numbering to stay the same.
 */
#include "app/GalleryMeasure.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/TextFit.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/presentation/CameraView.h"
#include "game/run/GateView.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace app {

namespace {

using engine::Vec2;
using engine::Vec3;

// Head height of a member above its feet.
constexpr float kMemberHeight = 0.6f;
// A panel fainter than this shows what stands behind it: a passed gate's ghost hides nothing.
constexpr float kHidingAlpha = 0.25f;
// Samples across each side of the crowd's box when the panels' share of it is counted.
constexpr int kCoverSamples = 48;

/// A box in fractions of the screen from the top-left: left, top, right, bottom.
struct Box {
    // Starts inside out, so that the first Add sets both edges of each axis. Adding (0.3, 0.8)
    // gives left = right = 0.3 and top = bottom = 0.2. Points that all lie past one side leave an
    // edge at 0 or 1, which OnScreen still rejects.
    float left = 1.0f, top = 1.0f, right = 0.0f, bottom = 0.0f;
    bool Empty() const { return right <= left || bottom <= top; }
    void Add(const Vec2& fromBottomLeft) {
        left = std::min(left, fromBottomLeft.x);
        right = std::max(right, fromBottomLeft.x);
        top = std::min(top, 1.0f - fromBottomLeft.y);
        bottom = std::max(bottom, 1.0f - fromBottomLeft.y);
    }
    bool Contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    // Partly visible boxes count and keep their edges below 0 or above 1, as nothing clips them. A
    // box that merely touches the screen's border does not count.
    bool OnScreen() const { return right > 0.0f && left < 1.0f && bottom > 0.0f && top < 1.0f; }
    nlohmann::ordered_json Json() const { return {left, top, right, bottom}; }
};

// One point without a viewport position drops the whole box, since a box of the remaining points
// would be too small. An empty list gives the inside-out box, so callers pass at least one point.
std::optional<Box> Project(const engine::CameraProjection& view, const std::vector<Vec3>& points) {
    Box box;
    for (const Vec3& point : points) {
        const auto at = view.ToViewport(point);
        if (!at)
            return std::nullopt;
        box.Add(*at);
    }
    return box;
}

/// Drawn at all: active, and no fading group above it faded out.
bool Drawn(const engine::GameObject& object) {
    if (!object.ActiveInHierarchy())
        return false;
    // The walk starts at the object itself, so a group on the label's own object counts as well as
    // those above it.
    for (const engine::GameObject* at = &object; at != nullptr; at = at->GetParent())
        if (const auto* group = at->GetComponent<engine::FadingGroup>(); group && group->Alpha() <= 0.01f)
            return false;
    return true;
}

class Namer {
public:
    // A new name starts at 0 in the map, so two labels named Counter become Counter#0 and
    // Counter#1. Callers ask for a name only once a box is to be written, so skipped labels use up
    // no number.
    std::string Next(const std::string& name) { return name + "#" + std::to_string(_counts[name]++); }

private:
    std::map<std::string, int> _counts;
};

void AddWorldTexts(engine::SceneManager& scenes, const engine::CameraProjection& view,
                   const engine::FontAtlas& font, Namer& names, nlohmann::ordered_json& texts) {
    for (engine::TextLabel3D* label : scenes.GetRegistries().Of<engine::TextLabel3D>()) {
        if (!label->IsActiveAndEnabled() || label->Text().empty() || label->GetColor().a <= 0.0f)
            continue;
        // Laid out as the renderer lays it out: centred on its transform, facing the camera.
        const engine::Transform& transform = label->GetTransform();
        const Vec3 origin = transform.Position();
        const Vec3 scale = transform.LossyScale();
        // The fit is worked out from the unfitted height at the label's depth, then applied to
        // both half extents below so that the text keeps its proportions.
        const float fit =
            label->ScreenFitScale(view.HeightShare(label->Size() * scale.y, view.Depth(origin)));
        // A plate is read as part of its text: its box is the plate's.
        const Vec2 size = font.Layout(label->Text()).Size() + Vec2(2.0f * label->PlateMargin());
        const Vec3 right = (label->FacesCamera() ? view.right : transform.Right()) *
                           (label->Size() * scale.x * fit * size.x * 0.5f);
        const Vec3 up = (label->FacesCamera() ? view.up : transform.Up()) *
                        (label->Size() * scale.y * fit * size.y * 0.5f);
        const auto box = Project(
            view, {origin - right - up, origin + right - up, origin + right + up, origin - right + up});
        const engine::GameObject* named = label->GetGameObject().GetParent();
        // A label is named after its parent, which tells apart labels whose own objects share a
        // name. One sitting on the gate's own object, or without a parent, uses its own name
        // twice, as in Gate/Gate#0.
        const std::string& name = named != nullptr && !label->GetGameObject().GetComponent<game::GateView>()
                                      ? named->GetName()
                                      : label->GetGameObject().GetName();
        if (box && box->OnScreen())
            texts[names.Next(name + "/" + label->GetGameObject().GetName())] = box->Json();
    }
}

// The share of the free space left below and to the left of the text, with y counted upwards, so
// Top is 1.
Vec2 AlignmentAnchor(engine::TextAlignment alignment) {
    switch (alignment) {
        case engine::TextAlignment::TopLeft:
            return {0.0f, 1.0f};
        case engine::TextAlignment::Top:
            return {0.5f, 1.0f};
        case engine::TextAlignment::TopRight:
            return {1.0f, 1.0f};
        case engine::TextAlignment::Left:
            return {0.0f, 0.5f};
        case engine::TextAlignment::Center:
            return {0.5f, 0.5f};
        case engine::TextAlignment::Right:
            return {1.0f, 0.5f};
        case engine::TextAlignment::BottomLeft:
            return {0.0f, 0.0f};
        case engine::TextAlignment::Bottom:
            return {0.5f, 0.0f};
        case engine::TextAlignment::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

void AddInterfaceTexts(engine::SceneManager& scenes, const engine::FontAtlas& font, int width, int height,
                       Namer& names, nlohmann::ordered_json& texts) {
    const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
    const engine::MeasureText measure = [&](std::string_view text) { return font.Layout(text).Size(); };
    for (engine::TextLabel* label : scenes.GetRegistries().Of<engine::TextLabel>()) {
        const engine::GameObject& object = label->GetGameObject();
        if (!label->IsActiveAndEnabled() || label->Text().empty() || label->GetColor().a <= 0.0f ||
            !Drawn(object))
            continue;
        // Fitted into its rectangle as the painter fits it, then placed by its alignment.
        const engine::UiLayout layout = engine::UiLayout::Of(object, screen);
        const engine::ScreenRect rect = layout.OnScreen();
        // Only the vertical scale sizes the font. With a font size of 40, a scale of 0.5 and a
        // MinFontScale of 0.6, the text is fitted with 20 as its size and 12 as its minimum.
        const float fontSize = label->FontSize() * layout.scale.y;
        const engine::FittedText fitted =
            engine::FitText(label->Text(), rect.size, fontSize, fontSize * label->MinFontScale(), measure);
        // Fitting may change both the text and its size, so the fitted text is measured again.
        const Vec2 drawn = measure(fitted.text) * fitted.fontSize;
        const Vec2 anchor = AlignmentAnchor(label->Alignment());
        // In a rectangle starting at 100 and 200 wide, a text 120 wide starts at 140 when centred
        // and at 180 when aligned right. A wider text makes the free space negative and spills
        // over by the same rule.
        const Vec2 min = rect.min + (rect.size - drawn) * anchor;
        Box box;
        box.Add(min / screen);
        box.Add((min + drawn) / screen);
        if (!box.Empty() && box.OnScreen())
            texts[names.Next(object.GetName())] = box.Json();
    }
}

}  // namespace

nlohmann::ordered_json MeasureMoment(engine::SceneManager& scenes, engine::Container& container,
                                     const engine::FontAtlas* font, int width, int height) {
    nlohmann::ordered_json moment;
    // Every key is set before the early return, so a reader finds the same shape even when nothing
    // could be measured.
    moment["crowd"] = nullptr;
    moment["covered"] = 0.0;
    moment["texts"] = nlohmann::ordered_json::object();
    auto* cameras = container.Resolve<game::ICameraService>();
    auto* player = container.Resolve<game::IPlayerService>();
    // The size check also guards the divisions by height and by the screen size further down.
    if (!cameras || !cameras->CameraView() || !cameras->CameraView()->cameraObject || !player || width <= 0 ||
        height <= 0)
        return moment;
    const auto view = engine::CameraProjection::Of(*cameras->CameraView()->cameraObject,
                                                   static_cast<float>(width) / static_cast<float>(height));

    std::vector<Vec3> members;
    for (const game::CharacterView* member : player->Characters().Views())
        if (member != nullptr && member->IsLiving()) {
            const Vec3 feet = member->GetTransform().Position();
            members.push_back(feet);
            members.push_back(feet + Vec3(0.0f, kMemberHeight, 0.0f));
        }
    // A single member point that cannot be projected leaves the crowd null and the cover at 0.
    const std::optional<Box> crowd = members.empty() ? std::nullopt : Project(view, members);
    if (crowd) {
        moment["crowd"] = crowd->Json();
        std::vector<Box> panels;
        for (game::GateView* gate : scenes.GetRegistries().Of<game::GateView>()) {
            const engine::MeshRenderer* panel = gate->rendererCached;
            if (!gate->IsShown() || panel == nullptr || !panel->IsVisible() ||
                panel->DrawColor().a < kHidingAlpha)
                continue;
            // The panel is a unit cube scaled to its size.
            const engine::Transform& t = panel->GetTransform();
            const Vec3 half = t.LossyScale() * 0.5f;
            std::vector<Vec3> corners;
            // The three low bits of i pick the sign on each axis: i = 5 is +x, -y, +z. The half
            // size is applied before the rotation, so the corners turn with the panel.
            for (int i = 0; i < 8; ++i)
                corners.push_back(t.Position() + t.Rotation() * Vec3((i & 1 ? 1.0f : -1.0f) * half.x,
                                                                     (i & 2 ? 1.0f : -1.0f) * half.y,
                                                                     (i & 4 ? 1.0f : -1.0f) * half.z));
            // A panel counts by the upright box around its corners, so a tilted one covers
            // slightly more here than its outline does.
            if (const auto box = Project(view, corners))
                panels.push_back(*box);
        }
        int hidden = 0;
        for (int i = 0; i < kCoverSamples; ++i)
            for (int j = 0; j < kCoverSamples; ++j) {
                // Samples sit at cell centres: a crowd from 0.2 to 0.68 is first sampled at 0.205.
                const float x = crowd->left +
                                (crowd->right - crowd->left) * (static_cast<float>(i) + 0.5f) / kCoverSamples;
                const float y = crowd->top +
                                (crowd->bottom - crowd->top) * (static_cast<float>(j) + 0.5f) / kCoverSamples;
                // A sample behind several panels still adds only 1, so the share cannot pass 1.
                hidden += std::any_of(panels.begin(), panels.end(),
                                      [&](const Box& panel) { return panel.Contains(x, y); });
            }
        // Of the 2304 samples, 576 hidden ones give 0.25.
        moment["covered"] = static_cast<double>(hidden) / (kCoverSamples * kCoverSamples);
    }
    if (font != nullptr) {
        Namer names;
        AddWorldTexts(scenes, view, *font, names, moment["texts"]);
        AddInterfaceTexts(scenes, *font, width, height, names, moment["texts"]);
    }
    return moment;
}

}  // namespace app
