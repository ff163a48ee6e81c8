#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// "200 vs 189" at the top of the screen through the clash, above both crowds.
void BuildClashBanner(engine::GameObject& canvas);

}  // namespace content
