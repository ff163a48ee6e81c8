#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {

/// Draws the record editor's rows with Dear ImGui, inside the developer overlay's frame: a filter box,
/// a heading with an Export button per record, and one widget per field that suits its kind (a text
/// box for numbers and texts, a check box, a combo box for enumerations, a box per vector component,
/// a colour picker, a list's items). Every widget writes through the row's own text box, so an edit
/// converts exactly as typing does.
class ScriptableInspectorPanel {
public:
    struct Result {
        /// The record whose Export button was pressed; empty when none was.
        std::string exportRecord;
        /// The window's close box was pressed.
        bool closeRequested = false;
    };

    /// `rows` holds the headings and field rows in order; `filter` is the filter box's text.
    static Result Draw(engine::GameObject& rows, std::string& filter, const std::string& status);
};

}  // namespace game
