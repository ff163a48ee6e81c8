#pragma once

namespace engine {

class Container;

/// An object the container injects without knowing its type, such as a scene component: the game
/// frame walks the scene and hands every Injectable to Container::InjectAll. Derive from
/// engine::Injected<YourType> instead of implementing this by hand.
class Injectable {
public:
    virtual ~Injectable() = default;
    /// Calls this object's Construct with the instances bound to its parameter types; false, with an
    /// error line, when one has no binding.
    virtual bool InjectFrom(Container& container) = 0;
};

}  // namespace engine
