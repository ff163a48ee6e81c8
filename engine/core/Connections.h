#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/ScopedConnection.h"

namespace engine {

/// The connections of one component or service, all undone together when it goes.
class Connections {
public:
    Connections() = default;
    ~Connections();
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;
    Connections(Connections&&) noexcept = default;
    Connections& operator=(Connections&& other) noexcept;

    void Add(ScopedConnection connection);
    /// Disconnects everything held, newest first.
    void Clear();
    std::size_t Count() const { return _connections.size(); }

private:
    std::vector<ScopedConnection> _connections;
};

}  // namespace engine
