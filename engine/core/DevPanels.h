#pragma once

#include <functional>
#include <vector>

namespace engine {

/// Developer panels drawn over the game by the window's developer overlay, in the order they were
/// added. Headless runs have no overlay, so nothing here is ever drawn there.
class DevPanels {
public:
    using Draw = std::function<void()>;

    /// `owner` names the panel for Remove.
    void Add(const void* owner, Draw draw);
    void Remove(const void* owner);
    bool IsEmpty() const { return _panels.empty(); }

    /// Calls every panel; one that adds or removes panels changes only the next call.
    void DrawAll() const;

private:
    struct Panel {
        const void* owner;
        Draw draw;
    };
    std::vector<Panel> _panels;
};

}  // namespace engine
