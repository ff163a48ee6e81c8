#pragma once

#include "engine/core/Connections.h"
#include "engine/scene/Component.h"

namespace game {

/// Closes the advert on screen, as a player does once its close button shows.
class AdOverlayCloseButton final : public engine::Component {
protected:
    void Awake() override;

private:
    void OnButtonClicked();

    engine::Connections _connections;
};

}  // namespace game
