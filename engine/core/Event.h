#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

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

/// The subscribe side of an event, which is all that interfaces hand out.
template <typename... Args>
class Subscribable {
public:
    using Handler = EventHandler<Args...>;
    using List = std::vector<Handler>;

    Subscribable() : _list(EmptyList()) {}
    Subscribable(const Subscribable&) = delete;
    Subscribable& operator=(const Subscribable&) = delete;

    void Subscribe(const Handler& handler) {
        Swap([&](const List& old) {
            auto next = std::make_shared<List>(old);
            next->push_back(handler);
            return next;
        });
    }

    template <typename T>
    void Subscribe(T* receiver, void (T::*method)(Args...)) {
        Subscribe(Handler::Member(receiver, method));
    }
    void Subscribe(void (*fn)(Args...)) { Subscribe(Handler::Free(fn)); }
    void Subscribe(const void* owner, std::function<void(Args...)> fn) {
        Subscribe(Handler::Owned(owner, std::move(fn)));
    }

    /// Removes the last equal handler; a stranger changes nothing. The empty handler is never equal.
    void Unsubscribe(const Handler& handler) {
        Swap([&](const List& old) -> std::shared_ptr<const List> {
            for (std::size_t i = old.size(); i-- > 1;) {
                if (old[i] == handler) {
                    auto next = std::make_shared<List>(old);
                    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                    return next;
                }
            }
            return nullptr;
        });
    }

    template <typename T>
    void Unsubscribe(T* receiver, void (T::*method)(Args...)) {
        Unsubscribe(Handler::Member(receiver, method));
    }
    void Unsubscribe(void (*fn)(Args...)) { Unsubscribe(Handler::Free(fn)); }
    /// Removes the last callable subscribed with this owner.
    void Unsubscribe(const void* owner) { Unsubscribe(Handler::Owned(owner, {})); }

    /// Handlers including the empty one; mostly for tests.
    std::size_t HandlerCount() const { return _list.load()->size(); }

protected:
    std::shared_ptr<const List> Snapshot() const { return _list.load(); }

private:
    static std::shared_ptr<const List> EmptyList() {
        // One empty handler per event type, owned here and never handed out.
        static void (*const kNothing)(Args...) = [](Args...) {};
        static const std::shared_ptr<const List> kEmpty =
            std::make_shared<const List>(List{Handler::Free(kNothing)});
        return kEmpty;
    }

    template <typename Build>
    void Swap(Build&& build) {
        auto old = _list.load();
        for (;;) {
            std::shared_ptr<const List> next = build(*old);
            if (!next)
                return;
            if (_list.compare_exchange_weak(old, next))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _list;
};

/// A multicast event: the list never empties, and a raise calls the list as it stood when the raise began.
template <typename... Args>
class Event : public Subscribable<Args...> {
public:
    void Raise(Args... args) const {
        auto list = this->Snapshot();
        for (const auto& handler : *list)
            handler(args...);
    }
};

}  // namespace engine
