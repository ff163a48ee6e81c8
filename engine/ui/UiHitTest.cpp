#include "engine/ui/UiHitTest.h"

#include <algorithm>
#include <vector>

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

struct GroupState {
    bool interactable = true;
    bool blocksInput = true;
};

GroupState Combine(GroupState inherited, const GameObject& object) {
    GroupState own;
    bool ignoreParents = false;
    for (const FadingGroup* group : object.GetComponents<FadingGroup>()) {
        if (!group->IsEnabled())
            continue;
        own.interactable = own.interactable && group->Interactable();
        own.blocksInput = own.blocksInput && group->BlocksInput();
        ignoreParents = ignoreParents || group->IgnoresParentGroups();
    }
    if (ignoreParents)
        return own;
    return GroupState{inherited.interactable && own.interactable, inherited.blocksInput && own.blocksInput};
}

bool StopsTaps(const GameObject& object) {
    for (const Selectable* s : object.GetComponents<Selectable>())
        if (s->IsEnabled())
            return true;
    for (const Image* image : object.GetComponents<Image>())
        if (image->IsEnabled() && image->IsTapTarget())
            return true;
    for (const TextLabel* label : object.GetComponents<TextLabel>())
        if (label->IsEnabled() && label->IsTapTarget())
            return true;
    return false;
}

struct Search {
    Vec2 pointer;
    GameObject* top = nullptr;

    void Visit(GameObject& object, const UiLayout& layout, GroupState groups) {
        if (!object.ActiveInHierarchy())
            return;
        groups = Combine(groups, object);
        if (groups.blocksInput && StopsTaps(object) && layout.OnScreen().Contains(pointer))
            top = &object;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            GameObject& child = object.GetChild(i);
            Visit(child, layout.Child(child), groups);
        }
    }
};

bool HasCanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.GetParent(); o; o = o->GetParent())
        if (o->GetComponent<Canvas>())
            return true;
    return false;
}

}  // namespace

UiHit UiHitTest::Find(const SceneManager& scenes, const Vec2& pointer, const Vec2& screenSize) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scenes.GetRegistries().Of<Canvas>())
        if (canvas->IsEnabled() && !HasCanvasAbove(canvas->GetGameObject()))
            canvases.push_back(canvas);
    // Lowest first, so the canvas searched last (drawn last) wins; equal orders keep scene order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });

    Search search{pointer};
    for (Canvas* canvas : canvases) {
        GameObject& root = canvas->GetGameObject();
        GroupState inherited;
        if (const GameObject* parent = root.GetParent()) {
            const FadingGroup::Effect above = FadingGroup::EffectOn(*parent);
            inherited = GroupState{above.interactable, above.blocksInput};
        }
        search.Visit(root, UiLayout::Root(screenSize, canvas->ScaleFactor(screenSize), canvas->BottomInset()),
                     inherited);
    }

    UiHit hit;
    hit.object = search.top;
    if (!hit.object)
        return hit;
    for (const GameObject* o = hit.object; o && !hit.selectable; o = o->GetParent())
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->IsEnabled()) {
                hit.selectable = s;
                break;
            }
    if (hit.selectable && !hit.selectable->IsInteractableInHierarchy())
        hit.selectable = nullptr;
    return hit;
}

Selectable* UiHitTest::FindSelectable(const SceneManager& scenes, const Vec2& pointer,
                                      const Vec2& screenSize) {
    return Find(scenes, pointer, screenSize).selectable;
}

}  // namespace engine
