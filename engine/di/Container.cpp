/*
 * Records which contract is served by which object, then creates and connects those objects on
 * demand. Installers fill _bindings and _implementations; Compose checks every registered
 * dependency and closes the container to further bindings. From then on Compose, PrepareResolve
 * and PrepareInject all pass the implementations they need to Realize, which orders them with
 * Visit, creates them and calls their Construct. Errors while binding set _failed, which makes a
 * later Compose refuse.
 */
#include "engine/di/Container.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

// A refused Bind hands back a null implementation, so a chained Eager does nothing. The mark sits
// on the implementation and so holds for all contracts that share it.
Container::ServiceBinding& Container::ServiceBinding::Eager() {
    if (_implementation)
        _implementation->eager = true;
    return *this;
}

Container::Container() = default;

// Destroys only what Realize created; objects bound as instances stay with their owners. Since
// Visit lists collaborators first, a service goes before the ones it uses, except within a cycle.
Container::~Container() {
    // Newest first, so nothing outlives an object created before it.
    for (auto it = _created.rbegin(); it != _created.rend(); ++it)
        (*it)->destroy((*it)->object);
}

void Container::Install(Installer& installer) {
    std::string name = installer.Name();
    if (name.empty())
        name = ReadableTypeName(typeid(installer));
    // The outer name is put back afterwards, so when one installer installs another, later errors
    // name the outer one again.
    std::string outer = std::exchange(_currentInstaller, std::move(name));
    installer.InstallBindings(*this);
    _currentInstaller = std::move(outer);
}

void Container::Install(std::span<Installer* const> installers) {
    for (std::size_t i = 0; i < installers.size(); ++i) {
        // Carries on after a missing entry so the remaining installers still report their own
        // errors; _failed makes Compose return false.
        if (!installers[i]) {
            log::Error("di: installer {} of {} in the list is missing", i + 1, installers.size());
            _failed = true;
            continue;
        }
        Install(*installers[i]);
    }
}

void Container::Install(std::initializer_list<Installer*> installers) {
    Install(std::span<Installer* const>(installers.begin(), installers.size()));
}

// A duplicate contract fails the composition, while a binding that comes too late is only logged
// and dropped, leaving the running container as it was.
bool Container::CanBind(Key contract) {
    if (_composed) {
        log::Error("di: binding {} after composition is ignored", ReadableTypeName(contract));
        return false;
    }
    if (_bindings.contains(contract)) {
        std::string line = "di: " + ReadableTypeName(contract) + " is bound twice";
        if (!_currentInstaller.empty())
            line += ", again by " + _currentInstaller;
        log::Error("{}; the first binding stays", line);
        _failed = true;
        return false;
    }
    return true;
}

void Container::AddBinding(Key contract, const Binding& binding) {
    _bindings.emplace(contract, binding);
}

Container::Implementation* Container::AddImplementation(Key type, std::vector<Key> dependencies,
                                                        void* (*create)(), void (*destroy)(void*),
                                                        void (*construct)(void*, Container&)) {
    // Returning the entry already there is what lets two contracts bound to one class share its
    // single object.
    for (const auto& existing : _implementations)
        if (existing->type == type)
            return existing.get();
    auto implementation = std::make_unique<Implementation>(type);
    implementation->dependencies = std::move(dependencies);
    implementation->create = create;
    implementation->destroy = destroy;
    implementation->construct = construct;
    // Entries are held by unique_ptr, so the raw pointers kept in bindings stay valid when this
    // vector grows.
    _implementations.push_back(std::move(implementation));
    return _implementations.back().get();
}

// Looks at direct dependencies only and stops at the first gap. Compose calls it for every
// implementation, which covers the indirect ones too.
bool Container::CheckBound(const std::vector<Key>& dependencies, Key asker) const {
    for (Key dependency : dependencies) {
        if (!_bindings.contains(dependency)) {
            log::Error("di: no binding for {}, asked for by {}::Construct", ReadableTypeName(dependency),
                       ReadableTypeName(asker));
            return false;
        }
    }
    return true;
}

bool Container::Compose() {
    if (_composed) {
        log::Warning("di: Compose called again; the container is already composed");
        return true;
    }
    if (_failed)
        return false;
    // Every request is checked up front, so nothing is created for a game that cannot start and no
    // later request can fail.
    for (const auto& implementation : _implementations) {
        if (!CheckBound(implementation->dependencies, implementation->type)) {
            _failed = true;
            return false;
        }
    }
    std::vector<Implementation*> eager;
    for (const auto& implementation : _implementations)
        if (implementation->eager)
            eager.push_back(implementation.get());
    // Set before Realize, so that a Resolve made from within a Construct is accepted.
    _composed = true;
    Realize(eager);
    return true;
}

const char* Container::NotComposedReason() const {
    return _failed ? "but composition failed" : "before the container was composed";
}

bool Container::PrepareResolve(Key type) {
    if (!_composed) {
        log::Error("di: {} asked for {}", ReadableTypeName(type), NotComposedReason());
        return false;
    }
    auto it = _bindings.find(type);
    if (it == _bindings.end()) {
        log::Error("di: no binding for {}, asked for by Resolve", ReadableTypeName(type));
        return false;
    }
    // An object that exists is used as it is. During a Realize batch that can mean one whose own
    // Construct has not run yet.
    if (it->second.implementation && !it->second.implementation->object)
        Realize({it->second.implementation});
    return true;
}

bool Container::PrepareInject(const std::vector<Key>& dependencies, Key asker) {
    if (!_composed) {
        log::Error("di: {} injected {}", ReadableTypeName(asker), NotComposedReason());
        return false;
    }
    // The asker was not created here and may be unknown to Compose, so its parameters are checked
    // now.
    if (!CheckBound(dependencies, asker))
        return false;
    std::vector<Implementation*> roots;
    for (Key dependency : dependencies) {
        Implementation* implementation = _bindings.at(dependency).implementation;
        // Two contracts of one implementation can add it twice; Visit drops the repeat.
        if (implementation && !implementation->object)
            roots.push_back(implementation);
    }
    Realize(roots);
    return true;
}

// Works in two passes over the same order: create every object, then construct each one.
void Container::Realize(const std::vector<Implementation*>& roots) {
    std::vector<Implementation*> order;
    for (Implementation* root : roots)
        Visit(root, order);
    // Creating everything first is what makes cycles safe: each Construct receives live objects.
    for (Implementation* implementation : order) {
        implementation->object = implementation->create();
        _created.push_back(implementation);
    }
    for (Implementation* implementation : order)
        implementation->construct(implementation->object, *this);
}

// Post-order: a collaborator that does not need its asker back is constructed before the asker.
void Container::Visit(Implementation* implementation, std::vector<Implementation*>& order) {
    if (implementation->object || implementation->queued)
        return;
    // Marked before descending, which ends cycles. If A and B need each other and A is the root, B
    // finds A queued and is listed first, so B's Construct receives an A that is not yet
    // constructed.
    implementation->queued = true;
    for (Key dependency : implementation->dependencies) {
        auto it = _bindings.find(dependency);
        // Holds because dependencies were checked before Realize and no binding is added or
        // removed after composition.
        assert(it != _bindings.end());
        if (it->second.implementation)
            Visit(it->second.implementation, order);
    }
    order.push_back(implementation);
}

// The caller must have checked that the type is bound and its object created, as at() throws for
// an unknown key.
void* Container::InstanceOf(Key type) const {
    const Binding& binding = _bindings.at(type);
    if (binding.implementation)
        return binding.upcast(binding.implementation->object);
    return binding.instance;
}

}  // namespace engine
