#include "engine/ui/FadingGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

void FadingGroup::SetAlpha(float alpha) {
    _alpha = math::Clamp01(alpha);
}

FadingGroup::Effect FadingGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const GameObject* o = &object; o; o = o->GetParent()) {
        bool stop = false;
        o->ForEachComponent<FadingGroup>([&](const FadingGroup& group) {
            if (!group.IsEnabled())
                return;
            effect.alpha *= group._alpha;
            effect.interactable = effect.interactable && group._interactable;
            effect.blocksInput = effect.blocksInput && group._blocksInput;
            stop = stop || group._ignoreParentGroups;
        });
        if (stop)
            break;
    }
    return effect;
}

}  // namespace engine
