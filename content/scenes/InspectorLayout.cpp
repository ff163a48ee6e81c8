/*
 * Assembles the record editor as an object tree of its own, hidden until something opens it. The
 * whole body depends on CROWDLIGHT_DEVTOOLS; without it the function is empty and callers need no
 * condition of their own.
 */
#include "content/scenes/InspectorLayout.h"

#if CROWDLIGHT_DEVTOOLS
// Injecting a component names its collaborators, so their types are complete here.
#include "engine/core/DevPanels.h"
#include "engine/core/Time.h"
#include "engine/data/RecordCatalog.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/FadingGroup.h"
#include "game/devtools/ScriptableInspectorConfig.h"
#include "game/devtools/ScriptableInspectorList.h"
#include "game/devtools/ScriptableInspectorToggle.h"
#include "game/devtools/ScriptableInspectorWindow.h"
#include "game/shared/Window.h"
#endif

namespace content {

void BuildInspectorLayout([[maybe_unused]] engine::Scene& scene) {
#if CROWDLIGHT_DEVTOOLS
    engine::GameObject& root = scene.CreateGameObject("ScriptableInspector");
    // Kept inactive until the last line, so that scrollViewObject is set before the window
    // component wakes.
    root.SetActive(false);
    auto& group = root.AddComponent<engine::FadingGroup>();
    group.SetAlpha(0.0f);
    group.SetInteractable(false);
    group.SetBlocksInput(false);
    root.AddComponent<game::Window>();
    engine::GameObject& scrollView = root.CreateChild("ScrollView");
    scrollView.CreateChild("Content").AddComponent<game::ScriptableInspectorList>();
    root.AddComponent<game::ScriptableInspectorWindow>().scrollViewObject = &scrollView;
    // The toggle sits on the root, which stays active while the window is closed; only the fading
    // group hides it.
    root.AddComponent<game::ScriptableInspectorToggle>();
    root.SetActive(true);
#endif
}

}  // namespace content
