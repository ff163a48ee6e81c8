#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// What the publisher's services add to the game's interface: the advert placeholders (AdsLayout), the
/// version label on the main menu, the rewarded-gold button on the result screen, and the flags that
/// remove objects of the interface. Call it with the game's canvas once its screens are built, before
/// the canvas is switched on.
void BuildPublisherLayout(engine::Scene& scene, engine::GameObject& gameCanvas);

}  // namespace content
