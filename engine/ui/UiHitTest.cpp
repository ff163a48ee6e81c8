/*
 * Resolves a screen point by walking the object trees of the outermost canvases in drawing order,
 * each match overwriting the one before, so the last is the top-most. Group state and layout are
 * handed down during the walk instead of being worked out again from the root for each element.
 * Find then climbs from the winning object to the nearest enabled Selectable and asks it whether
 * it may act.
 */
#include "engine/ui/UiHitTest.h"

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

// Alpha is left out because it has no say in hits: a fully transparent element can still stop a
// tap.
struct GroupState {
    bool interactable = true;
    bool blocksInput = true;
};

// Must agree with FadingGroup::EffectOn, which works upwards where this works downwards. When one
// group ignores its parents, the inherited state is dropped, but the other enabled groups on the
// same object still count.
GroupState Combine(GroupState inherited, const GameObject& object) {
    GroupState own;
    bool ignoreParents = false;
    object.ForEachComponent<FadingGroup>([&](const FadingGroup& group) {
        if (!group.IsEnabled())
            return;
        own.interactable = own.interactable && group.Interactable();
        own.blocksInput = own.blocksInput && group.BlocksInput();
        ignoreParents = ignoreParents || group.IgnoresParentGroups();
    });
    if (ignoreParents)
        return own;
    return GroupState{inherited.interactable && own.interactable, inherited.blocksInput && own.blocksInput};
}

// Whether a Selectable may act is not asked here: one that is enabled but not interactable still
// shields what lies under it.
bool StopsTaps(const GameObject& object) {
    bool stops = false;
    object.ForEachComponent<Selectable>([&](const Selectable& s) { stops = stops || s.IsEnabled(); });
    object.ForEachComponent<Image>(
        [&](const Image& image) { stops = stops || (image.IsEnabled() && image.IsTapTarget()); });
    object.ForEachComponent<TextLabel>(
        [&](const TextLabel& label) { stops = stops || (label.IsEnabled() && label.IsTapTarget()); });
    return stops;
}

struct Search {
    Vec2 pointer;
    GameObject* top = nullptr;

    void Visit(GameObject& object, const UiLayout& layout, GroupState groups) {
        // Returning here skips the children as well.
        if (!object.ActiveInHierarchy())
            return;
        groups = Combine(groups, object);
        // The object is tested before its children, so a child that matches replaces it. The
        // children are visited even when this test fails, since they may reach outside their
        // parent's rectangle.
        if (groups.blocksInput && StopsTaps(object) && layout.OnScreen().Contains(pointer))
            top = &object;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            GameObject& child = object.GetChild(i);
            Visit(child, layout.Child(child), groups);
        }
    }
};

// An inner canvas is reached by the walk from its outer one. Searching it as a root too would
// visit it twice and lay it out over the whole screen.
bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.GetParent(); o; o = o->GetParent())
        if (o->GetComponent<Canvas>())
            return true;
    return false;
}

}  // namespace

UiHit UiHitTest::Find(const SceneManager& scenes, const Vec2& pointer, const Vec2& screenSize) {
    const auto& all = scenes.GetRegistries().Of<Canvas>();
    const auto searched = [](const Canvas* canvas) {
        return canvas->IsEnabled() && !HasCanvasAbove(canvas->GetGameObject());
    };
    Search search{pointer};
    // Lowest order first, so the canvas searched last (drawn last) wins; equal orders keep scene order.
    // Taken order by order from the registry rather than sorted into a list: a tap allocates nothing.
    std::optional<int> done;
    // Each round finds the lowest order above the last one done, then visits every canvas that has
    // it. Orders 5, 0, 5 take a round for 0, a round for both 5s, and a last one that finds none
    // and ends the loop.
    for (;;) {
        std::optional<int> order;
        for (const Canvas* canvas : all)
            if (searched(canvas) && (!done || canvas->SortOrder() > *done) &&
                (!order || canvas->SortOrder() < *order))
                order = canvas->SortOrder();
        if (!order)
            break;
        for (Canvas* canvas : all) {
            if (!searched(canvas) || canvas->SortOrder() != *order)
                continue;
            GameObject& root = canvas->GetGameObject();
            GroupState inherited;
            // Starts at the parent because Visit combines the root's own groups itself.
            if (const GameObject* parent = root.GetParent()) {
                const FadingGroup::Effect above = FadingGroup::EffectOn(*parent);
                inherited = GroupState{above.interactable, above.blocksInput};
            }
            search.Visit(root,
                         UiLayout::Root(screenSize, canvas->ScaleFactor(screenSize), canvas->BottomInset()),
                         inherited);
        }
        done = order;
    }

    UiHit hit;
    hit.object = search.top;
    if (!hit.object)
        return hit;
    // A tap on an image or label inside a button thus resolves to the button.
    for (const GameObject* o = hit.object; o && !hit.selectable; o = o->GetParent())
        o->ForEachComponent<Selectable>([&](Selectable& s) {
            if (!hit.selectable && s.IsEnabled())
                hit.selectable = &s;
        });
    // Asked only after the nearest one is chosen, so a forbidden element does not pass its tap on
    // to a Selectable further up.
    if (hit.selectable && !hit.selectable->IsInteractableInHierarchy())
        hit.selectable = nullptr;
    return hit;
}

Selectable* UiHitTest::FindSelectable(const SceneManager& scenes, const Vec2& pointer,
                                      const Vec2& screenSize) {
    return Find(scenes, pointer, screenSize).selectable;
}

}  // namespace engine
