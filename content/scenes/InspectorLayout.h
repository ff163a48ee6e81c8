#pragma once

namespace engine {
class Scene;
}

namespace content {

/// The record editor's window, closed, with its scrolling list and its F1 and corner-tap toggle, at
/// the root of `scene` (outside the game's canvas: Dear ImGui draws it). Builds nothing when the editor
/// is left out.
void BuildInspectorLayout(engine::Scene& scene);

}  // namespace content
