#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// The tutorial's interface on the core canvas: the steering hint in the gameplay overlay, the
/// tutorial window and pop-up with their finish buttons, and the hand cursor over everything. Built
/// last, so that it lies over every other screen.
void BuildTutorialLayout(engine::GameObject& canvas);

}  // namespace content
