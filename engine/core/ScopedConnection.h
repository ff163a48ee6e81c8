#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// One subscription to an event, undone when the connection goes or is disconnected. It removes only its
/// own handler, even beside equal ones, and does nothing once the event is gone.
class ScopedConnection {
public:
    using DisconnectFn = void (*)(void* eventState, std::uint64_t connection);

    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<void> eventState, std::uint64_t connection, DisconnectFn disconnect);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept;
    /// Drops the subscription held so far before taking the other's.
    ScopedConnection& operator=(ScopedConnection&& other) noexcept;

    void Disconnect();
    /// Whether the subscription is still in place: neither disconnected nor outlived by its event.
    bool Connected() const;

private:
    std::weak_ptr<void> _eventState;
    std::uint64_t _connection = 0;
    DisconnectFn _disconnect = nullptr;
};

}  // namespace engine
