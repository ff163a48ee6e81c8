#pragma once

#include <string>

namespace engine {

class Container;
class RecordCatalog;

/// Registers one feature's bindings; the composition root runs a list of them in order.
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
    /// How binding errors name this installer; empty names it by its class.
    virtual std::string Name() const { return {}; }
    /// Adds the authored records it binds to `catalog`, so the record editor can reach them.
    virtual void ListRecords(RecordCatalog& /*catalog*/) {}
};

}  // namespace engine
