#include "engine/core/Connections.h"

#include <utility>

namespace engine {

Connections::~Connections() {
    Clear();
}

Connections& Connections::operator=(Connections&& other) noexcept {
    if (this != &other) {
        Clear();
        _connections = std::move(other._connections);
    }
    return *this;
}

void Connections::Add(ScopedConnection connection) {
    _connections.push_back(std::move(connection));
}

void Connections::Clear() {
    // Taken out first, so that the holder is consistent if a handler's captures reach it while they die.
    std::vector<ScopedConnection> held = std::move(_connections);
    _connections.clear();
    while (!held.empty())
        held.pop_back();
}

}  // namespace engine
