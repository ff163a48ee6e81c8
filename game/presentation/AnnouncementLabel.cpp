#include "game/presentation/AnnouncementLabel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

void AnnouncementLabel::Awake() {
    if (_label == nullptr)
        _label = GetGameObject().GetComponentInChildren<engine::TextLabel>(true);
}

void AnnouncementLabel::Show(const std::string& text, const engine::Color& color) {
    if (_label == nullptr) {
        engine::log::Error("AnnouncementLabel on '" + GetGameObject().GetName() +
                           "': no text label to show \"" + text + "\" in; add one to the template");
        return;
    }
    _label->SetText(text);
    _label->SetColor(color);
}

}  // namespace game
