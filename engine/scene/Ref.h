#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/Tracked.h"

namespace engine {

/// A weak, checked handle to an object, component or scene that may be destroyed while it is kept.
/// Get() returns nullptr once the target is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target)
            _token = static_cast<const Tracked*>(target)->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Get()) {
        if (_target)
            _token = static_cast<const Tracked*>(_target)->LifeToken();
    }

    T* Get() const { return _token.expired() ? nullptr : _target; }
    bool IsAlive() const { return !_token.expired(); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        _target = nullptr;
        _token.reset();
    }

    /// Same target, alive or not.
    bool operator==(const Ref& other) const { return _target == other._target; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::weak_ptr<const char> _token;
};

}  // namespace engine
