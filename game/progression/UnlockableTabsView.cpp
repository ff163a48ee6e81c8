/*
 * Keeps one current category and shows it on the buttons and pages below this object. Start
 * gathers both and connects each click to ChangeTab. That stores the category, then RefreshTabs
 * compares it with each one's type.
 */
#include "game/progression/UnlockableTabsView.h"

#include "engine/scene/GameObject.h"
#include "game/progression/UnlockableTabButtonView.h"
#include "game/progression/UnlockableTabView.h"

namespace game {

void UnlockableTabsView::Start() {
    // Found on the first frame: while this object wakes, its children are not yet active.
    _currentTab = EUnlockableType::None;
    for (UnlockableTabButtonView* button : GetComponentsInChildren<UnlockableTabButtonView>(false)) {
        _tabButtons.emplace_back(button);
        _connections.Add(button->OnClicked().Connect(this, &UnlockableTabsView::ChangeTab));
    }
    for (UnlockableTabView* tab : GetComponentsInChildren<UnlockableTabView>(false))
        _tabWindows.emplace_back(tab);
    // Called directly, because ChangeTab(None) would return at once: None is already current.
    RefreshTabs();
}

void UnlockableTabsView::ChangeTab(EUnlockableType newTab) {
    if (newTab == _currentTab)
        return;
    // Stored first, as RefreshTabs reads it.
    _currentTab = newTab;
    RefreshTabs();
}

void UnlockableTabsView::RefreshTabs() {
    for (const auto& button : _tabButtons)
        if (UnlockableTabButtonView* b = button.Get())
            b->SetState(b->type == _currentTab);
    for (const auto& tab : _tabWindows)
        if (UnlockableTabView* t = tab.Get())
            t->SetState(t->type == _currentTab);
}

}  // namespace game
