#pragma once

#include <functional>
#include <vector>

namespace engine {

/// Developer panels drawn over the game by the window's developer overlay, in the order they were
/// added. Headless runs have no overlay, so nothing here is ever drawn there.
class DevPanels {
public:
    using Draw = std::function<void()>;
    using Shown = std::function<bool()>;

    /// `owner` names the panel for Remove. `shown` tells whether it has anything to draw now; without
    /// it, it always has.
    void Add(const void* owner, Draw draw, Shown shown = {});
    void Remove(const void* owner);
    bool IsEmpty() const { return _panels.empty(); }
    /// Whether any panel has something to draw now.
    bool AnyShown() const;

    /// Calls every panel that shows; one that adds or removes panels changes only the next call.
    void DrawAll() const;

private:
    struct Panel {
        const void* owner;
        Draw draw;
        Shown shown;
    };
    std::vector<Panel> _panels;
};

}  // namespace engine
