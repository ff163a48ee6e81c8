/*
 * Ties one event subscription to an object's lifetime: the destructor, move assignment and
 * explicit calls all end in Disconnect, which hands the connection number to the stored function
 * at most once. The event's state is held weakly, so a connection never keeps its event alive.
 */
#include "engine/core/ScopedConnection.h"

#include <utility>

namespace engine {

ScopedConnection::ScopedConnection(std::weak_ptr<void> eventState, std::uint64_t connection,
                                   DisconnectFn disconnect)
    : _eventState(std::move(eventState)), _connection(connection), _disconnect(disconnect) {}

ScopedConnection::~ScopedConnection() {
    Disconnect();
}

// The source is left without a function, so its destructor undoes nothing and one object owns the
// subscription.
ScopedConnection::ScopedConnection(ScopedConnection&& other) noexcept
    : _eventState(std::move(other._eventState)),
      _connection(std::exchange(other._connection, 0)),
      _disconnect(std::exchange(other._disconnect, nullptr)) {}

ScopedConnection& ScopedConnection::operator=(ScopedConnection&& other) noexcept {
    // Without this check, self-assignment would drop the subscription.
    if (this != &other) {
        Disconnect();
        _eventState = std::move(other._eventState);
        _connection = std::exchange(other._connection, 0);
        _disconnect = std::exchange(other._disconnect, nullptr);
    }
    return *this;
}

void ScopedConnection::Disconnect() {
    // Cleared first, so that a handler disconnecting its own connection from inside the call is harmless.
    const auto disconnect = std::exchange(_disconnect, nullptr);
    const auto connection = std::exchange(_connection, 0);
    // The lock keeps the state alive until the function returns, and is null once the event is
    // gone.
    const std::shared_ptr<void> state = std::exchange(_eventState, {}).lock();
    if (state && disconnect)
        disconnect(state.get(), connection);
}

bool ScopedConnection::Connected() const {
    return _disconnect != nullptr && !_eventState.expired();
}

}  // namespace engine
