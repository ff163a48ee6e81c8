#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/di/ContainerAccess.h"
#include "engine/di/Injectable.h"
#include "engine/di/Installer.h"

namespace engine {

/// Holds the single instances of one game scene. Installers bind authored records as instances and
/// interfaces to implementations; Compose then creates every eager instance and everything it needs,
/// all objects before any Construct, and calls each Construct once with the instances bound to its
/// parameter types. Because every object exists before the first Construct, services may need each
/// other in cycles. Where no cycle forbids it, a collaborator's Construct runs before the Construct
/// of the service that asked for it, so reading its set-up state there is safe.
///
/// A service opts in by declaring one non-public `Construct(A&, const B&, ...)` and the line
/// `friend class engine::ContainerAccess;`. A class without Construct is simply created.
class Container {
    struct Implementation;

public:
    /// What Bind returns, so an installer can mark the instance eager.
    class ServiceBinding {
    public:
        /// Created and constructed when composition completes, even if nothing asks for it.
        ServiceBinding& Eager();

    private:
        friend class Container;
        explicit ServiceBinding(Implementation* implementation) : _implementation(implementation) {}
        Implementation* _implementation;
    };

    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// Registers an object that lives elsewhere (an authored record, the stage list, the engine) as the
    /// instance for T. The container neither owns it nor calls its Construct.
    template <typename T>
    void BindInstance(T& instance);

    /// Binds Contract to the single instance of Impl, created at the first request unless marked Eager.
    /// Contracts bound to the same Impl share its one object. A second binding of one contract is an
    /// error: the first stays and Compose fails.
    template <typename Contract, typename Impl = Contract>
    ServiceBinding Bind();

    void Install(Installer& installer);
    /// Runs InstallBindings of each installer in list order.
    void Install(std::span<Installer* const> installers);
    void Install(std::initializer_list<Installer*> installers);

    /// Checks that every Construct parameter of every bound service has a binding, then creates the
    /// eager instances. Returns false, after one error line and with nothing created, when a binding
    /// is missing or a binding error was reported earlier.
    bool Compose();
    bool IsComposed() const { return _composed; }

    template <typename T>
    bool IsBound() const {
        return _bindings.contains(std::type_index(typeid(T)));
    }

    /// The instance bound to T, created and constructed now if nobody asked for it yet. Null, with an
    /// error line, before composition or when T has no binding.
    template <typename T>
    T* Resolve();
    /// The instance bound to T, or null without a line when T has no binding: for readers that work
    /// with whatever part of the game is composed (traces, optional collaborators of components).
    template <typename T>
    T* Find() {
        return IsBound<T>() ? Resolve<T>() : nullptr;
    }

    /// Calls object's Construct (if it has one) with the bound instances; for objects the container
    /// did not create, such as scene components. Call it once per object.
    template <typename T>
    bool Inject(T& object);

    /// Injects every element of `objects` (pointers) that is an Injectable and skips the rest; stops
    /// at the first that fails.
    template <typename Range>
    bool InjectAll(const Range& objects);

private:
    using Key = std::type_index;

    struct Implementation {
        explicit Implementation(Key implementationType) : type(implementationType) {}
        Key type;
        std::vector<Key> dependencies;
        void* (*create)() = nullptr;
        void (*destroy)(void*) = nullptr;
        void (*construct)(void*, Container&) = nullptr;
        void* object = nullptr;
        bool eager = false;
        bool queued = false;
    };

    struct Binding {
        void* instance = nullptr;
        Implementation* implementation = nullptr;
        void* (*upcast)(void*) = nullptr;
    };

    template <typename T>
    static constexpr void CheckReachable() {
        static_assert(!ContainerAccess::DeclaresConstruct<T>() || ContainerAccess::HasConstruct<T>(),
                      "Construct cannot be reached: declare exactly one Construct and add "
                      "`friend class engine::ContainerAccess;` to the class");
    }

    template <typename C, typename R, typename... P>
    static std::vector<Key> ParameterKeys(R (C::*)(P...)) {
        static_assert((std::is_lvalue_reference_v<P> && ...),
                      "Construct receives its collaborators by reference (IFoo&, const FooConfig&)");
        return {Key(typeid(std::remove_cvref_t<P>))...};
    }

    template <typename T>
    static std::vector<Key> DependenciesOf() {
        if constexpr (ContainerAccess::HasConstruct<T>())
            return ParameterKeys(ContainerAccess::ConstructOf<T>());
        else
            return {};
    }

    template <typename T>
    T& Lookup() {
        return *static_cast<T*>(InstanceOf(Key(typeid(T))));
    }

    template <typename T, typename C, typename R, typename... P>
    void Invoke(T& object, R (C::*construct)(P...)) {
        (object.*construct)(Lookup<std::remove_cvref_t<P>>()...);
    }

    template <typename T>
    void CallConstruct(T& object) {
        if constexpr (ContainerAccess::HasConstruct<T>())
            Invoke(object, ContainerAccess::ConstructOf<T>());
    }

    template <typename Impl>
    static void* Create() {
        return new Impl();
    }
    template <typename Impl>
    static void Destroy(void* object) {
        delete static_cast<Impl*>(object);
    }
    template <typename Impl>
    static void ConstructCreated(void* object, Container& container) {
        container.CallConstruct(*static_cast<Impl*>(object));
    }
    template <typename Contract, typename Impl>
    static void* Upcast(void* object) {
        return static_cast<Contract*>(static_cast<Impl*>(object));
    }

    bool CanBind(Key contract);
    void AddBinding(Key contract, const Binding& binding);
    Implementation* AddImplementation(Key type, std::vector<Key> dependencies, void* (*create)(),
                                      void (*destroy)(void*), void (*construct)(void*, Container&));
    bool CheckBound(const std::vector<Key>& dependencies, Key asker) const;
    bool PrepareResolve(Key type);
    bool PrepareInject(const std::vector<Key>& dependencies, Key asker);
    void Realize(const std::vector<Implementation*>& roots);
    void Visit(Implementation* implementation, std::vector<Implementation*>& order);
    void* InstanceOf(Key type) const;
    const char* NotComposedReason() const;

    std::vector<std::unique_ptr<Implementation>> _implementations;
    std::unordered_map<Key, Binding> _bindings;
    std::vector<Implementation*> _created;
    std::string _currentInstaller;
    bool _composed = false;
    bool _failed = false;
};

template <typename T>
void Container::BindInstance(T& instance) {
    const Key key(typeid(T));
    if (!CanBind(key))
        return;
    Binding binding;
    binding.instance = const_cast<void*>(static_cast<const void*>(std::addressof(instance)));
    AddBinding(key, binding);
}

template <typename Contract, typename Impl>
Container::ServiceBinding Container::Bind() {
    static_assert(std::is_same_v<Contract, Impl> || std::is_base_of_v<Contract, Impl>,
                  "the implementation must derive from the interface it is bound to");
    static_assert(!std::is_abstract_v<Impl> && std::is_default_constructible_v<Impl>,
                  "the container creates the implementation with its default constructor");
    CheckReachable<Impl>();
    const Key key(typeid(Contract));
    if (!CanBind(key))
        return ServiceBinding(nullptr);
    Binding binding;
    binding.implementation = AddImplementation(Key(typeid(Impl)), DependenciesOf<Impl>(), &Create<Impl>,
                                               &Destroy<Impl>, &ConstructCreated<Impl>);
    binding.upcast = &Upcast<Contract, Impl>;
    AddBinding(key, binding);
    return ServiceBinding(binding.implementation);
}

template <typename T>
T* Container::Resolve() {
    const Key key(typeid(T));
    if (!PrepareResolve(key))
        return nullptr;
    return static_cast<T*>(InstanceOf(key));
}

template <typename T>
bool Container::Inject(T& object) {
    CheckReachable<T>();
    if (!PrepareInject(DependenciesOf<T>(), Key(typeid(T))))
        return false;
    CallConstruct(object);
    return true;
}

template <typename Range>
bool Container::InjectAll(const Range& objects) {
    for (const auto& element : objects) {
        if (!element)
            continue;
        Injectable* injectable = nullptr;
        if constexpr (std::is_convertible_v<decltype(&*element), Injectable*>)
            injectable = &*element;
        else
            injectable = dynamic_cast<Injectable*>(&*element);
        if (injectable && !injectable->InjectFrom(*this))
            return false;
    }
    return true;
}

}  // namespace engine
