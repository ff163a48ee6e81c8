#pragma once

namespace engine {

class Container;

/// Registers one feature's bindings; the composition root runs a list of them in order.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine
