#pragma once

namespace engine {
class Templates;
}

namespace content {

/// One mark of the feature track on the main menu: a dot per stage, joined to the next by a bar.
struct FeatureUnlockWidgetTemplate {
    static constexpr const char* kId = "FeatureUnlockWidget";

    static void Register(engine::Templates& templates);
};

}  // namespace content
