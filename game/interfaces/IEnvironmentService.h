#pragma once

namespace game {

/// The stage's surroundings: driven only by the events it subscribes to, so nothing is offered here.
/// The binding exists so that the container creates the service.
class IEnvironmentService {
public:
    virtual ~IEnvironmentService() = default;
};

}  // namespace game
