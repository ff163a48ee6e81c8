#include "content/templates/CounterTemplate.h"

#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/run/CounterView.h"

namespace content {

namespace {
constexpr float kLabelSize = 0.6f;
}  // namespace

void CounterTemplate::Register(engine::Templates& templates) {
    templates.Register(kId, [](engine::GameObject& root) {
        engine::GameObject& label = root.CreateChild("Label");
        auto& text = label.AddComponent<engine::TextLabel3D>();
        text.SetSize(kLabelSize);
        text.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        text.SetText("1");
        root.AddComponent<game::CounterView>().textMeshCached = &text;
    });
}

}  // namespace content
