/*
 * Writes an announcement's text and colour into a label that was either assigned beforehand or
 * found on waking.
 */
#include "game/presentation/AnnouncementLabel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

void AnnouncementLabel::Awake() {
    // A label assigned earlier is kept; the search only fills a gap.
    if (_label == nullptr)
        _label = GetGameObject().GetComponentInChildren<engine::TextLabel>(true);
}

void AnnouncementLabel::Show(const std::string& text, const engine::Color& color) {
    if (_label == nullptr) {
        engine::log::Error(
            "AnnouncementLabel on '{}': no text label to show \"{}\" in; add one to the template",
            GetGameObject().GetName(), text);
        // Without a label the announcement is logged and dropped.
        return;
    }
    _label->SetText(text);
    _label->SetColor(color);
}

}  // namespace game
