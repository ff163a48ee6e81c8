/*
 * Builds the label text once from the injected flags record; a reference assigned before injection
 * wins over the container's, and later flag changes are not shown.
 */
#include "game/publisher/VornRemoteVersionLabel.h"

#include "engine/core/Application.h"
#include "engine/ui/TextLabel.h"
#include "game/publisher/VornRemoteConfig.h"

namespace game {

std::string VornRemoteVersionLabel::Compose(const std::string& version, const VornRemoteConfig* config) {
    std::string text = "v." + version + " - ";
    // Without a record the text ends after the dash: version 1.4 gives "v.1.4 - ", and flags on,
    // off, on give "v.1.4 - 1.0.1".
    if (config == nullptr)
        return text;
    for (std::size_t i = 0; i < config->configurableFeatures.size(); ++i) {
        if (i > 0)
            text += ".";
        text += config->configurableFeatures[i].featureState ? "1" : "0";
    }
    return text;
}

bool VornRemoteVersionLabel::InjectFrom(engine::Container& container) {
    if (configFile == nullptr)
        configFile = container.Find<VornRemoteConfig>();
    return true;
}

// On the first frame, by when the start-up scene has resolved the flags the label shows.
void VornRemoteVersionLabel::Start() {
    _label = GetComponent<engine::TextLabel>();
    if (_label != nullptr)
        _label->SetText(Compose(engine::Application::Version(), configFile));
}

}  // namespace game
