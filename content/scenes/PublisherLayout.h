#pragma once

#include <span>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// Which object of the interface a remote flag removes, by the object's name.
struct FeatureTag {
    const char* objectName;
    const char* featureId;
    /// Removed when the feature is on rather than off.
    bool removeWhenEnabled = false;
};

/// Every flag's object, as the layout tags them.
std::span<const FeatureTag> FeatureTags();

/// What the publisher's services add to the game's interface: the advert placeholders (AdsLayout), the
/// version label on the main menu, the rewarded-gold button on the result screen, and the flags that
/// remove objects of the interface. Call it with the game's canvas once its screens are built, before
/// the canvas is switched on.
void BuildPublisherLayout(engine::Scene& scene, engine::GameObject& gameCanvas);

}  // namespace content
