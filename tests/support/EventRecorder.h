/*
 * Subscribes for its own lifetime and appends a tuple per raise, so a test can count calls or read
 * their arguments in order.
 */
#pragma once

#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"

namespace test {

/// Subscribes to an event and keeps the arguments of every call, for assertions.
template <typename... Args>
class EventRecorder {
public:
    // Holds the event by reference, so the event must outlive the recorder.
    explicit EventRecorder(engine::Subscribable<Args...>& event) : _event(event) {
        _event.Subscribe(this, &EventRecorder::Record);
    }
    ~EventRecorder() { _event.Unsubscribe(this, &EventRecorder::Record); }
    // The subscription is tied to this object's address; a copy would never be recorded into.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    std::size_t Count() const { return _calls.size(); }
    const std::vector<std::tuple<std::decay_t<Args>...>>& Calls() const { return _calls; }
    // Needs at least one recorded call.
    const std::tuple<std::decay_t<Args>...>& Last() const { return _calls.back(); }
    void Clear() { _calls.clear(); }

private:
    void Record(Args... args) { _calls.emplace_back(args...); }

    engine::Subscribable<Args...>& _event;
    std::vector<std::tuple<std::decay_t<Args>...>> _calls;
};

}  // namespace test
