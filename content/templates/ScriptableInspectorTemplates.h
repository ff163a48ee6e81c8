#pragma once

namespace engine {
class Templates;
}

namespace content {

/// The record editor's heading row and field row. Registers nothing when the editor is left out.
class ScriptableInspectorTemplates {
public:
    static void Register(engine::Templates& templates);
};

}  // namespace content
