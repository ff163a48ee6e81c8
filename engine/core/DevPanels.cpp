#include "engine/core/DevPanels.h"

#include <algorithm>

namespace engine {

void DevPanels::Add(const void* owner, Draw draw) {
    _panels.push_back(Panel{owner, std::move(draw)});
}

void DevPanels::Remove(const void* owner) {
    std::erase_if(_panels, [owner](const Panel& panel) { return panel.owner == owner; });
}

void DevPanels::DrawAll() const {
    const std::vector<Panel> panels = _panels;
    for (const Panel& panel : panels)
        panel.draw();
}

}  // namespace engine
