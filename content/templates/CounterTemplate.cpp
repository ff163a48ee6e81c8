#include "content/templates/CounterTemplate.h"

#include "content/templates/CharacterTemplate.h"
#include "content/templates/RivalCharacterTemplate.h"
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
// The plate does the rim's work, so the white number only needs a hairline to stay crisp on it.
constexpr float kOutline = 0.03f;
constexpr float kPlateMargin = 0.14f;
constexpr float kPlateRadius = 0.3f;
const engine::Color kInk{0.1f, 0.1f, 0.14f, 0.6f};

void RegisterCounter(engine::Templates& templates, const char* id, engine::Color plate) {
    templates.Register(id, [plate](engine::GameObject& root) {
        engine::GameObject& label = root.CreateChild("Label");
        auto& text = label.AddComponent<engine::TextLabel3D>();
        text.SetSize(kLabelSize);
        text.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        text.SetText("1");
        text.SetScreenHeightLimits(kMinScreenShare, kMaxScreenShare);
        text.SetOutline(kInk, kOutline);
        text.SetPlate(plate, kPlateMargin, kPlateRadius);
        root.AddComponent<game::CounterView>().textMeshCached = &text;
    });
}
}  // namespace

void CounterTemplate::Register(engine::Templates& templates) {
    RegisterCounter(templates, kId, CharacterTemplate::kColor);
    RegisterCounter(templates, kRivalId, RivalCharacterTemplate::kColor);
}

}  // namespace content
