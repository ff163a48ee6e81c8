#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}

namespace game {

/// One floating text; its template moves, fades and removes it.
class AnnouncementLabel : public engine::Component {
public:
    void Show(const std::string& text, const engine::Color& color);

    /// The text it writes to; found on its own object when the template left it empty.
    engine::TextLabel* Label() const { return _label; }
    void SetLabel(engine::TextLabel* label) { _label = label; }

protected:
    void Awake() override;

private:
    engine::TextLabel* _label = nullptr;
};

}  // namespace game
