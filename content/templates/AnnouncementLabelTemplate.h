#pragma once

#include <string>

namespace engine {
class Templates;
}

namespace content {

/// A floating interface text: a box with one large centred label.
struct AnnouncementLabelTemplate {
    static constexpr const char* kId = "AnnouncementLabel";

    static void Register(engine::Templates& templates, const std::string& id = kId);
};

}  // namespace content
