/*
 * Fills its cached references on Awake and again on each SetCount, then writes the count into the
 * label when it differs from the last one written. Showing and hiding switch the whole object, so
 * the stored count outlives a hidden spell.
 */
#include "game/run/CounterView.h"

#include <string>

#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void CounterView::Awake() {
    CacheReferences();
}

void CounterView::CacheReferences() {
    if (transformCached == nullptr)
        transformCached = &GetTransform();
    if (gameObjectCached == nullptr)
        gameObjectCached = &GetGameObject();
    // A template may add its label after this component, so look again until found.
    if (textMeshCached == nullptr)
        textMeshCached = GetGameObject().GetComponentInChildren<engine::TextLabel3D>(true);
}

void CounterView::SetCount(int count) {
    CacheReferences();
    // Without a label the count is not stored, so the same number is still written once a label
    // turns up.
    if (textMeshCached == nullptr || _count == count)
        return;
    _count = count;
    textMeshCached->SetText(std::to_string(count));
}

void CounterView::SetShown(bool shown) {
    GetGameObject().SetActive(shown);
}

bool CounterView::IsShown() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace game
