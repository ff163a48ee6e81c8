#include "content/templates/CounterTemplate.h"

#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/run/CounterView.h"

namespace content {

namespace {
constexpr float kLabelSize = 0.6f;
// Readable from the far end of the zoom, never so big that it hides the crowd under it.
constexpr float kMinScreenShare = 0.04f;
constexpr float kMaxScreenShare = 0.075f;
constexpr float kOutline = 0.09f;
const engine::Color kInk{0.1f, 0.1f, 0.14f, 1.0f};
}  // namespace

void CounterTemplate::Register(engine::Templates& templates) {
    templates.Register(kId, [](engine::GameObject& root) {
        engine::GameObject& label = root.CreateChild("Label");
        auto& text = label.AddComponent<engine::TextLabel3D>();
        text.SetSize(kLabelSize);
        text.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        text.SetText("1");
        text.SetScreenHeightLimits(kMinScreenShare, kMaxScreenShare);
        text.SetOutline(kInk, kOutline);
        root.AddComponent<game::CounterView>().textMeshCached = &text;
    });
}

}  // namespace content
