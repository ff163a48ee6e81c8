#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shared/EUnlockableType.h"

namespace game {

class Window;

/// The page of one category, a window that opens while its tab is the current one.
class UnlockableTabView final : public engine::Component {
public:
    EUnlockableType type = EUnlockableType::None;

    /// Opens (at once) or closes the page unless it already is so.
    void SetState(bool isActive);

protected:
    void Awake() override;

private:
    engine::Ref<Window> _windowCached;
};

}  // namespace game
