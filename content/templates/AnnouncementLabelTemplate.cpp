/*
 * Registers a builder that turns an empty root into a sized text label with the announcement
 * component attached.
 */
#include "content/templates/AnnouncementLabelTemplate.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/AnnouncementLabel.h"

namespace content {

namespace {
const engine::Vec2 kSize{600.0f, 120.0f};
constexpr float kFontSize = 64.0f;
}  // namespace

void AnnouncementLabelTemplate::Register(engine::Templates& templates, const std::string& id) {
    templates.Register(id, [](engine::GameObject& root) {
        root.AddComponent<engine::UiRect>().SetSize(kSize);
        auto& text = root.AddComponent<engine::TextLabel>();
        text.SetFontSize(kFontSize);
        // The component keeps working on the label through this pointer, so the label is added
        // first, on the same object.
        root.AddComponent<game::AnnouncementLabel>().SetLabel(&text);
    });
}

}  // namespace content
