#pragma once

#include <vector>

#include "engine/core/Connections.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shared/EUnlockableType.h"

namespace game {

class UnlockableTabButtonView;
class UnlockableTabView;

/// Keeps the tab buttons and pages below it showing one category, the first at the start.
class UnlockableTabsView final : public engine::Component {
public:
    EUnlockableType CurrentTab() const { return _currentTab; }

    /// Switches to `newTab`; the current one changes nothing.
    void ChangeTab(EUnlockableType newTab);
    void RefreshTabs();

protected:
    void Start() override;

private:
    std::vector<engine::Ref<UnlockableTabButtonView>> _tabButtons;
    std::vector<engine::Ref<UnlockableTabView>> _tabWindows;
    EUnlockableType _currentTab = EUnlockableType::None;
    engine::Connections _connections;
};

}  // namespace game
