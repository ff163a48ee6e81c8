#pragma once

namespace game {

/// The snipers: they work only through the events they subscribe to, so nothing is offered here.
/// The binding exists so that the container creates the service.
class ISniperService {
public:
    virtual ~ISniperService() = default;
};

}  // namespace game
