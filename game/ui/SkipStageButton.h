#pragma once

#include <optional>

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class Button;
class FadingGroup;
}  // namespace engine

namespace game {

/// Offers to skip a stage once it has been lost twice in a row (on stage 0 after the first loss).
class SkipStageButton final : public engine::Component, public engine::Injected<SkipStageButton> {
protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService);
    void RefreshButtonState(int stageId, bool success);
    void SetShown(bool shown);
    void OnButtonClicked();

    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::FadingGroup> _canvasGroup;
    // None until a stage finishes: the first loss of stage 0 is not yet a second loss in a row.
    std::optional<int> _lastFailedStageId;
    engine::Connections _connections;
};

}  // namespace game
