#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class FadingGroup;
class Image;
}  // namespace engine

namespace game {

struct UnlockableConfig;

/// One shop tile: the item's picture and one of three looks, locked, unlocked or selected.
class UnlockableWidgetView final : public engine::Component {
public:
    /// Raised by a tap on the tile, with its item.
    engine::Subscribable<const UnlockableConfig&>& OnItemClicked() { return _onItemClicked; }

    /// Authored by the tile's template.
    engine::Ref<engine::Image> _uiImage;
    engine::Ref<engine::FadingGroup> _lockedState;
    engine::Ref<engine::FadingGroup> _unlockedState;
    engine::Ref<engine::FadingGroup> _selectedState;

    void Initialize(const UnlockableConfig& config);
    /// Only the three looks' alphas change; exactly one shows for any state the service gives.
    void RefreshState(bool unlocked, bool selected);

    /// Null before Initialize.
    const UnlockableConfig* Item() const { return _item; }

protected:
    void Awake() override;

private:
    void OnButtonClicked();

    engine::Event<const UnlockableConfig&> _onItemClicked;
    engine::Ref<engine::Button> _buttonCached;
    const UnlockableConfig* _item = nullptr;
    engine::Connections _connections;
};

}  // namespace game
