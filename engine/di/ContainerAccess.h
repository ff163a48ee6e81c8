#pragma once

#include <type_traits>

namespace engine {

namespace detail {
struct ConstructNameProbe {
    void Construct();
};
template <typename T>
struct ConstructProbe : T, ConstructNameProbe {};
}  // namespace detail

/// Lets the container reach a service's non-public Construct. The one line a service writes:
///
///     friend class engine::ContainerAccess;
///
/// Forgetting it is a compile error, except in a final class: there a private Construct cannot be
/// told from none, so it would silently not be called.
class ContainerAccess {
    friend class Container;

    /// Declares some Construct, public or not (the name is ambiguous in the probe only if T has one).
    template <typename T>
    static constexpr bool DeclaresConstruct() {
        if constexpr (std::is_class_v<T> && !std::is_final_v<T>)
            return !requires {
                &detail::ConstructProbe<T>::Construct;
            };
        else
            return false;
    }

    /// A Construct this class may take the address of: public, or private with the friend line.
    template <typename T>
    static constexpr bool HasConstruct() {
        return requires {
            &T::Construct;
        };
    }

    template <typename T>
    static constexpr auto ConstructOf() {
        return &T::Construct;
    }
};

}  // namespace engine
