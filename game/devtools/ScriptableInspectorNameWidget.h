#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextLabel;
}

namespace game {

/// The heading row of one record in the record editor.
class ScriptableInspectorNameWidget final : public engine::Component {
public:
    void SetUp(const std::string& name);
    /// The heading's text; empty before SetUp.
    const std::string& Name() const;

protected:
    void Awake() override;

private:
    engine::Ref<engine::TextLabel> _label;
    std::string _name;
};

}  // namespace game
