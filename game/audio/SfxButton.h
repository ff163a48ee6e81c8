#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/ISfxService.h"

namespace engine {
class Button;
}

namespace game {

/// Plays a tap sound when the button on its own object is clicked: the first flag set wins, in the
/// order positive, negative, purchase; with none set it stays silent.
class SfxButton final : public engine::Component, public engine::Injected<SfxButton> {
public:
    bool isPositive = true;
    bool isNegative = false;
    bool isPurchase = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ISfxService& sfxService);
    void OnButtonClicked();

    engine::Ref<engine::Button> _buttonCached;
    ISfxService* _sfxService = nullptr;
    engine::Connections _connections;
};

}  // namespace game
