#pragma once

namespace game {

/// The crowds' animation states: driven only by the events it subscribes to, so nothing is offered here.
/// The binding exists so that the container creates the service.
class IAnimationService {
public:
    virtual ~IAnimationService() = default;
};

}  // namespace game
