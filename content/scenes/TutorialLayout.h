#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// The tutorial's interface on the core canvas: the steering hint in the gameplay overlay, the
/// tutorial window and pop-up with their finish buttons, and the hand cursor on a canvas over everything.
void BuildTutorialLayout(engine::GameObject& canvas);

}  // namespace content
