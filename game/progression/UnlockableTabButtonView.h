#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shared/EUnlockableType.h"

namespace engine {
class Button;
class FadingGroup;
}  // namespace engine

namespace game {

/// The tab of one category: raises its category when tapped and shows whether it is the current one.
class UnlockableTabButtonView final : public engine::Component {
public:
    EUnlockableType type = EUnlockableType::None;
    /// Authored looks of the current and of any other tab.
    engine::Ref<engine::FadingGroup> _activeGroup;
    engine::Ref<engine::FadingGroup> _inactiveGroup;

    engine::Subscribable<EUnlockableType>& OnClicked() { return _onClicked; }

    void SetState(bool isActive);

protected:
    void Awake() override;

private:
    void OnButtonClicked();

    engine::Event<EUnlockableType> _onClicked;
    engine::Ref<engine::Button> _buttonCached;
    engine::Connections _connections;
};

}  // namespace game
