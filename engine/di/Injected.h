#pragma once

#include "engine/di/Container.h"
#include "engine/di/Injectable.h"

namespace engine {

/// The one base a component lists to be injected by type:
///
///     class GoldLabel : public engine::Component, public engine::Injected<GoldLabel> {
///         friend class engine::ContainerAccess;
///         void Construct(IGoldService& gold);
///     };
template <typename Derived>
class Injected : public Injectable {
public:
    bool InjectFrom(Container& container) override { return container.Inject(static_cast<Derived&>(*this)); }
};

}  // namespace engine
