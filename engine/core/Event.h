#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ScopedConnection.h"

namespace engine {

/// One subscriber of an event: a (receiver, member function) pair, a free function, or a callable
/// keyed by an owner. Two handlers are equal when their kind, receiver and function all match.
template <typename... Args>
class EventHandler {
public:
    using Invoke = void (*)(const EventHandler&, Args...);

    template <typename T>
    static EventHandler Member(T* receiver, void (T::*method)(Args...)) {
        EventHandler h;
        h._receiver = receiver;
        static_assert(sizeof(method) <= sizeof(h._method), "member function pointer too large");
        std::memcpy(h._method.data(), &method, sizeof(method));
        h._invoke = [](const EventHandler& self, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, self._method.data(), sizeof(m));
            (static_cast<T*>(const_cast<void*>(self._receiver))->*m)(std::forward<Args>(args)...);
        };
        return h;
    }

    static EventHandler Free(void (*fn)(Args...)) {
        EventHandler h;
        h._receiver = nullptr;
        std::memcpy(h._method.data(), &fn, sizeof(fn));
        h._invoke = [](const EventHandler& self, Args... args) {
            void (*f)(Args...);
            std::memcpy(&f, self._method.data(), sizeof(f));
            f(std::forward<Args>(args)...);
        };
        return h;
    }

    /// A callable that cannot be compared is identified by its owner instead.
    static EventHandler Owned(const void* owner, std::function<void(Args...)> fn) {
        EventHandler h;
        h._receiver = owner;
        h._callable = std::make_shared<const std::function<void(Args...)>>(std::move(fn));
        h._invoke = [](const EventHandler& self, Args... args) {
            (*self._callable)(std::forward<Args>(args)...);
        };
        return h;
    }

    void operator()(Args... args) const { _invoke(*this, std::forward<Args>(args)...); }

    bool operator==(const EventHandler& other) const {
        return _invoke == other._invoke && _receiver == other._receiver && _method == other._method &&
               (_callable == nullptr) == (other._callable == nullptr);
    }

private:
    EventHandler() { _method.fill(0); }

    const void* _receiver = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> _method{};
    std::shared_ptr<const std::function<void(Args...)>> _callable;
    Invoke _invoke = nullptr;
};

namespace detail {

template <typename F, typename Handler, typename... Args>
concept ConnectableCallable =
    std::is_invocable_v<F&, Args...> && !std::is_same_v<std::remove_cvref_t<F>, Handler>;

}  // namespace detail

/// The subscribe side of an event, which is all that interfaces hand out.
template <typename... Args>
class Subscribable {
public:
    using Handler = EventHandler<Args...>;

    Subscribable() : _state(std::make_shared<State>()) {}
    Subscribable(const Subscribable&) = delete;
    Subscribable& operator=(const Subscribable&) = delete;

    void Subscribe(const Handler& handler) { Append(handler, 0); }

    template <typename T>
    void Subscribe(T* receiver, void (T::*method)(Args...)) {
        Subscribe(Handler::Member(receiver, method));
    }
    void Subscribe(void (*fn)(Args...)) { Subscribe(Handler::Free(fn)); }
    void Subscribe(const void* owner, std::function<void(Args...)> fn) {
        Subscribe(Handler::Owned(owner, std::move(fn)));
    }

    /// Removes the last equal handler; a stranger changes nothing. The empty handler is never equal, and
    /// a connection's handler belongs to its connection alone.
    void Unsubscribe(const Handler& handler) {
        const List& list = *_state->list;
        for (std::size_t i = list.size(); i-- > 1;) {
            if (list[i].connection == 0 && list[i].handler == handler) {
                Erase(i);
                return;
            }
        }
    }

    template <typename T>
    void Unsubscribe(T* receiver, void (T::*method)(Args...)) {
        Unsubscribe(Handler::Member(receiver, method));
    }
    void Unsubscribe(void (*fn)(Args...)) { Unsubscribe(Handler::Free(fn)); }
    /// Removes the last callable subscribed with this owner.
    void Unsubscribe(const void* owner) { Unsubscribe(Handler::Owned(owner, {})); }

    /// Subscribes for as long as the returned connection lives.
    [[nodiscard]] ScopedConnection Connect(const Handler& handler) {
        const std::uint64_t id = ++_state->lastConnection;
        Append(handler, id);
        return ScopedConnection(_state, id, &Subscribable::Disconnect);
    }
    template <typename T>
    [[nodiscard]] ScopedConnection Connect(T* receiver, void (T::*method)(Args...)) {
        return Connect(Handler::Member(receiver, method));
    }
    [[nodiscard]] ScopedConnection Connect(void (*fn)(Args...)) { return Connect(Handler::Free(fn)); }
    // A template, so that a lambda without captures is not torn between this and the function pointer.
    template <detail::ConnectableCallable<Handler, Args...> F>
    [[nodiscard]] ScopedConnection Connect(F&& fn) {
        return Connect(Handler::Owned(nullptr, std::function<void(Args...)>(std::forward<F>(fn))));
    }

    /// Handlers including the empty one; mostly for tests.
    std::size_t HandlerCount() const { return _state->list->size(); }

protected:
    struct Entry {
        Handler handler;
        // Which connection owns the handler; 0 for a plain subscription.
        std::uint64_t connection = 0;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const { return _state->list; }

private:
    // Connections see this weakly, so that one outliving its event does nothing.
    struct State {
        // Never changed in place: a raise keeps the list it began with while handlers replace this one.
        std::shared_ptr<const List> list = EmptyList();
        std::uint64_t lastConnection = 0;
    };

    static std::shared_ptr<const List> EmptyList() {
        // One empty handler per event type, owned here and never handed out.
        static void (*const kNothing)(Args...) = [](Args...) {};
        static const std::shared_ptr<const List> kEmpty =
            std::make_shared<const List>(List{Entry{Handler::Free(kNothing)}});
        return kEmpty;
    }

    static void Disconnect(void* state, std::uint64_t connection) {
        auto& self = *static_cast<State*>(state);
        const List& list = *self.list;
        for (std::size_t i = list.size(); i-- > 1;) {
            if (list[i].connection == connection) {
                Erase(self, i);
                return;
            }
        }
    }

    void Append(const Handler& handler, std::uint64_t connection) {
        auto next = std::make_shared<List>(*_state->list);
        next->push_back(Entry{handler, connection});
        _state->list = std::move(next);
    }

    void Erase(std::size_t index) { Erase(*_state, index); }
    static void Erase(State& state, std::size_t index) {
        auto next = std::make_shared<List>(*state.list);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
        state.list = std::move(next);
    }

    std::shared_ptr<State> _state;
};

/// A multicast event: the list never empties, and a raise calls the list as it stood when the raise began.
template <typename... Args>
class Event : public Subscribable<Args...> {
public:
    void Raise(Args... args) const {
        auto list = this->Snapshot();
        for (const auto& entry : *list)
            entry.handler(args...);
    }
};

}  // namespace engine
