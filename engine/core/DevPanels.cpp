/*
 * Keeps callbacks in the order added and draws those whose test is missing or true; owners are
 * compared by address only.
 */
#include "engine/core/DevPanels.h"

#include <algorithm>

namespace engine {

void DevPanels::Add(const void* owner, Draw draw, Shown shown) {
    _panels.push_back(Panel{owner, std::move(draw), std::move(shown)});
}

bool DevPanels::AnyShown() const {
    return std::any_of(_panels.begin(), _panels.end(),
                       [](const Panel& panel) { return !panel.shown || panel.shown(); });
}

void DevPanels::Remove(const void* owner) {
    std::erase_if(_panels, [owner](const Panel& panel) { return panel.owner == owner; });
}

void DevPanels::DrawAll() const {
    // A copy, since a panel that calls Add or Remove while drawing would invalidate a loop over
    // the member.
    const std::vector<Panel> panels = _panels;
    for (const Panel& panel : panels)
        if (!panel.shown || panel.shown())
            panel.draw();
}

}  // namespace engine
