#include "content/templates/AnnouncementLabelTemplate.h"

#include "content/scenes/InterfaceKit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/AnnouncementLabel.h"

namespace content {

namespace {
// Wide enough for the longest reason a loss gives, in every language, at full size.
const engine::Vec2 kSize{860.0f, 120.0f};
constexpr float kFontSize = 60.0f;
}  // namespace

void AnnouncementLabelTemplate::Register(engine::Templates& templates, const std::string& id) {
    templates.Register(id, [](engine::GameObject& root) {
        root.AddComponent<engine::UiRect>().SetSize(kSize);
        auto& text = root.AddComponent<engine::TextLabel>();
        text.SetFontSize(kFontSize);
        // The kit's dark rim, a little wider for words that flash up and go: it reads over the track
        // and on the light result panel alike.
        text.SetOutline(kit::kRim, 0.12f);
        root.AddComponent<game::AnnouncementLabel>().SetLabel(&text);
    });
}

}  // namespace content
