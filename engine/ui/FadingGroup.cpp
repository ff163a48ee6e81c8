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
        auto apply = [&](const FadingGroup& group) {
            if (!group.IsEnabled())
                return;
            effect.alpha *= group._alpha;
            effect.interactable = effect.interactable && group._interactable;
            effect.blocksInput = effect.blocksInput && group._blocksInput;
            stop = stop || group._ignoreParentGroups;
        };
        // Painting and every tap ask this of each element, so the usual object, with one group or none,
        // is answered without listing its groups into a new vector.
        std::size_t groups = 0;
        for (std::size_t i = 0; i < o->ComponentCount() && groups < 2; ++i)
            if (dynamic_cast<const FadingGroup*>(&o->GetComponentAt(i)))
                ++groups;
        if (groups == 1) {
            if (const FadingGroup* group = o->GetComponent<FadingGroup>())
                apply(*group);
        } else if (groups > 1) {
            for (const FadingGroup* group : o->GetComponents<FadingGroup>())
                apply(*group);
        }
        if (stop)
            break;
    }
    return effect;
}

}  // namespace engine
