#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace test {

/// A scene with helpers to lay out interface elements in a few lines.
struct UiTestScene {
    engine::SceneManager scenes;
    engine::Scene& scene = scenes.CreateScene("Interface");

    engine::GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        engine::GameObject& object = scene.CreateGameObject(name);
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.SetSortOrder(sortOrder);
        return object;
    }

    /// An element anchored at one point of its parent with its pivot there.
    engine::GameObject& MakeElement(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                                    engine::Vec2 position, engine::Vec2 size,
                                    engine::Vec2 pivot = engine::Vec2(0.5f)) {
        engine::GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<engine::UiRect>();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetSize(size);
        rect.SetAnchoredPosition(position);
        return object;
    }
};

}  // namespace test
